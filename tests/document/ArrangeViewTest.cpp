// The arrange view in a main frame: its lines and Play buttons, marking and dropping tracks with
// the mouse, the buttons' requests and the broadcasts that set them, freezing, rebuilding, the
// view count, the right-click menu and printing.
#include "ArrangeViewTestSupport.h"

#include "document/VKT_ViewKinds.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKT_MessageRouter.h"
#include "platform/core/MessageBox.h"
#include "platform/core/TestMessageBoxes.h"
#include "platform/core/TestProfile.h"
#include "platform/drawing/DC.h"
#include "platform/drawing/GdiTypes.h"
#include "platform/framework/Menu.h"
#include "platform/messages/CommandIds.h"
#include "platform/messages/Messages.h"
#include "platform/messages/TestMultimediaTimer.h"
#include "platform/sound/TestMidiOut.h"
#include "platform/windows/Button.h"
#include "support/GuiTestKit.h"

#include <QAbstractButton>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace vkt_test;
using plat::Point;
using plat::ProcessPostedMessages;

// Drives real arrange views inside a main frame and checks what the user would see and what
// reaches the document. Most tests open a built MIDI file through the shell, send mouse events,
// commands or broadcasts, run the posted messages, and then read back text, buttons, marks or
// track order. The document holds the marks, the emphasis and the track order that its views
// share, while the mouse mode belongs to a single view. Much of the work is posted, so results may
// be read only after the message queue has been run.
constexpr plat::UINT ID_MOUSEACTION_NOTHING = 32867;
constexpr plat::UINT ID_MOUSEACTION_MARKTRACKS = 32866;
constexpr plat::UINT ID_MOUSEACTION_REORDERTRACKS = 32868;

// Eight tracks: 1 and 4 without notes, 3 unnamed.
Bytes EightTracks() {
    // The two lists are matched by position: a name, and whether that track gets notes. The second
    // list decides which lines have a Play button, giving the pattern "v.vv.vvv" used further
    // down.
    return NamedTracks({"Strings", "Words", "Flute", "", "Lyrics", "Oboe", "Horn", "Drums"},
                       {true, false, true, true, false, true, true, true});
}

Bytes FiveTracks() {
    return NamedTracks({"A", "B", "C", "D", "E"}, {true, true, true, true, true});
}

// Counts what the document's routers receive and what is sent to the document.
class Counter : public VKT_MessagesCounter {
public:
    void VKT_MessagesSent(int) override {}
    void VKT_MessageSent(plat::UINT message) override { ++sent[message]; }
    void VKT_MessageReceived(plat::UINT message) override { ++received[message]; }
    // Reading with operator[] adds a missing number with the count 0, so a message that never came
    // compares as 0 without a separate lookup.
    std::map<plat::UINT, int> sent, received;
};

VKTVeltrinoDoc* DocOf(plat::View* view) {
    // An unchecked cast: the view must already be attached to a VKTVeltrinoDoc.
    return static_cast<VKTVeltrinoDoc*>(view->GetDocument());
}

bool Pushed(VKTToggleButton* button) {
    return (button->GetState() & plat::BST_PUSHED) != 0;
}

void Command(ArrangeShell& shell, plat::UINT id) {
    // The command goes to the main frame and from there to the active view. A test with several
    // windows must therefore know which one is active. What the handler posts is run before this
    // returns.
    shell.Main()->SendMessage(plat::WM_COMMAND, id, 0);
    ProcessPostedMessages();
}

// A press at `from`, a move to each point, a release at the last.
void Drag(plat::View* view, Point from, std::vector<Point> moves) {
    Mouse(view, QEvent::MouseButtonPress, from);
    for (const Point& p : moves) {
        Mouse(view, QEvent::MouseMove, p);
    }
    // Calling back() on an empty vector is undefined, so a drag without moves releases where it
    // was pressed.
    Mouse(view, QEvent::MouseButtonRelease, moves.empty() ? from : moves.back());
    ProcessPostedMessages();
}

// One character per track in document order, x for marked. The marks are read from the track
// records and not from a view, so the text is the same whichever view made them.
std::string Marks(const VKTVeltrinoDoc& doc) {
    std::string out;
    for (int t = 0; t < doc.VKTGetNDocTracks__int16(); ++t) {
        out += doc.VKTGetAarrange_track_info(t)->Selected ? 'x' : '.';
    }
    return out;
}

TEST(ArrangeView, ShowsOneLinePerTrackAndAPlayButtonBesideEachTrackWithNotes) {
    // Built before the shell and so destroyed after it: a message box raised while the shell
    // closes its windows still meets the script and cannot block the run.
    plat::ScriptedMessageBoxes boxes;
    ArrangeShell shell;
    ASSERT_NE(shell.Main(), nullptr);
    VKTArrangeView* view = shell.OpenArrange("eight.MID", EightTracks());
    ASSERT_NE(view, nullptr);
    // The analysis names a track without a name event "(Unnamed)".
    EXPECT_EQ(CopiedText(view), "Strings\nWords\nFlute\n(Unnamed)\nLyrics\nOboe\nHorn\nDrums\n");
    EXPECT_EQ(view->VKT_GetViewTitle(), "Track Names");
    EXPECT_EQ(VKT_ViewKindList::VKT_KindOf(*view), VKT_VIEWTYPE_ArrangeView);

    // Track 5 gets emphasis; the rebuilt view shows it pressed.
    DocOf(view)->VKT_SetDocTrackEmphasis(5, true);
    // Setting the emphasis directly does not test the broadcast path. The rebuild has to read the
    // emphasis back from the document when it makes the buttons.
    view->PostMessage(VKT_REINITIALISE);
    ProcessPostedMessages();
    const int h = view->VKTGetLineHeightForScreen();
    ASSERT_GE(h, 18);
    // Tracks without notes still have an entry, which keeps the index equal to the track number.
    // Their button just has no window, so test IsWindow before asking for its place or text.
    ASSERT_EQ(view->VKTGetNPlayButtons(), 8);
    for (int t = 0; t < 8; ++t) {
        VKTToggleButton* button = view->VKTGetPlayButton(t);
        const bool notes = t != 1 && t != 4;
        ASSERT_EQ(button->IsWindow(), notes) << t;
        if (!notes) {
            continue;
        }
        plat::Rect rect;
        button->GetWindowRectInParent(&rect);
        // The button fills the height of its line: with h = 18, track 3 lies from 54 to 72. The
        // control number is the track number.
        EXPECT_EQ(rect, (plat::Rect{0, t * h, 50, (t + 1) * h})) << t;
        EXPECT_EQ(button->GetWindowText(), "Play");
        EXPECT_EQ(button->GetDlgCtrlID(), t);
        EXPECT_EQ(Pushed(button), t == 5) << t;
    }
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST(ArrangeView, ButtonsStandBesideTheirLinesWhenScrolledAlsoAfterARebuild) {
    plat::ScriptedMessageBoxes boxes;
    ArrangeShell shell;
    VKTArrangeView* view = shell.OpenArrange("eight.MID", EightTracks());
    ASSERT_NE(view, nullptr);
    // Low enough that eight lines do not fit, as otherwise there would be nothing to scroll.
    ArrangeShell::SizeView(view, 300, 100);
    const int h = view->VKTGetLineHeightForScreen();
    view->ScrollToPosition(Point{0, 2 * h});
    guitest::RunFor(20);
    ASSERT_EQ(view->GetDeviceScrollPosition().y, 2 * h);
    plat::Rect rect;
    view->VKTGetPlayButton(5)->GetWindowRectInParent(&rect);
    EXPECT_EQ(rect.top, 3 * h);
    view->PostMessage(VKT_REINITIALISE);
    ProcessPostedMessages();
    guitest::RunFor(20);
    EXPECT_EQ(view->GetDeviceScrollPosition().y, 2 * h);
    view->VKTGetPlayButton(5)->GetWindowRectInParent(&rect);
    EXPECT_EQ(rect.top, 3 * h);
    EXPECT_EQ(rect.bottom, 4 * h);
}

TEST(ArrangeView, APressAndAMoveMarkEveryTrackOnTheWay) {
    plat::ScriptedMessageBoxes boxes;
    ArrangeShell shell;
    VKTArrangeView* view = shell.OpenArrange("eight.MID", EightTracks());
    ASSERT_NE(view, nullptr);
    VKTVeltrinoDoc& doc = *DocOf(view);
    const int h = view->VKTGetLineHeightForScreen();
    // The middle of a line, so that a rounding of one pixel cannot reach a neighbour.
    const auto line = [h](int t) { return Point{100, t * h + h / 2}; };

    // One move from 2 to 6 marks 2 to 6; moving back over them changes nothing.
    Drag(view, line(2), {line(6), line(3)});
    EXPECT_EQ(Marks(doc), "..xxxxx.");
    // From a marked track the gesture unmarks.
    Drag(view, line(4), {line(7)});
    EXPECT_EQ(Marks(doc), "..xx....");
    // With "nothing" the mouse marks nothing; the popup shows this view's mode checked.
    Command(shell, ID_MOUSEACTION_NOTHING);
    EXPECT_EQ(view->VKTGetMouseAction(), VKTArrangeView::VKT_MOUSEACTION_Nothing);
    Drag(view, line(0), {line(7)});
    EXPECT_EQ(Marks(doc), "..xx....");
    for (const auto& [id, checked] :
         std::vector<std::pair<plat::UINT, int>>{{ID_MOUSEACTION_NOTHING, 1},
                                                 {ID_MOUSEACTION_MARKTRACKS, 0},
                                                 {ID_MOUSEACTION_REORDERTRACKS, 0}}) {
        // Asks the view as a menu would before it is shown. The view must both handle the update
        // and check the one item that matches its own mode.
        plat::TestCmdUI ui(id);
        EXPECT_TRUE(view->OnCmdMsg(id, plat::CN_UPDATE_COMMAND_UI, &ui));
        EXPECT_EQ(ui.m_nCheck, checked) << id;
    }
    // A second arrange view of the document has its own mode and shows the same marks.
    VKTArrangeView* second = dynamic_cast<VKTArrangeView*>(shell.NewWindow(&doc));
    ASSERT_NE(second, nullptr);
    // The new window starts in the default mode although the first view has been switched to
    // Nothing, so the mode is not shared through the document.
    EXPECT_EQ(second->VKTGetMouseAction(), VKTArrangeView::VKT_MOUSEACTION_MarkTracks);
    EXPECT_EQ(view->VKTGetMouseAction(), VKTArrangeView::VKT_MOUSEACTION_Nothing);
    EXPECT_EQ(doc.VKT_GetNArrangeViews(), 2);
}

// A drop aims at a gap: gap t for the upper half of line t, gap t + 1 for the lower. The gaps d
// and d + 1 beside the dragged track change nothing. Track 1 on the lower half of 3 aims at gap 4
// and moves down, the first of 1..3 becoming the last. Track 3 on the upper half of 1 aims at gap
// 1 and moves up. The range is given with the smaller number first in both directions.
TEST(ArrangeView, TheDropChoosesOneMoveFromTheDraggedTrackAndTheHalfLineUnderThePoint) {
    using V = VKTArrangeView;
    struct Case {
        int d, t;
        bool above;
        V::VKT_DropCall call;
    };
    const Case cases[] = {
        {1, 3, false, {V::VKT_DROP_FirstToLast, 1, 3}}, {3, 1, true, {V::VKT_DROP_LastToFirst, 1, 3}},
        {1, 2, true, {V::VKT_DROP_None, 0, 0}},         {1, 1, true, {V::VKT_DROP_None, 0, 0}},
        {1, 1, false, {V::VKT_DROP_None, 0, 0}},        {1, 0, false, {V::VKT_DROP_None, 0, 0}},
        {1, 0, true, {V::VKT_DROP_LastToFirst, 0, 1}},  {0, 4, false, {V::VKT_DROP_FirstToLast, 0, 4}},
        {4, 0, true, {V::VKT_DROP_LastToFirst, 0, 4}},  {2, 3, true, {V::VKT_DROP_None, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(V::VKT_DropCallFor(c.d, c.t, c.above), c.call) << c.d << " on " << c.t << " " << c.above;
    }
}

TEST(ArrangeView, DroppingATrackMovesItsChunkAndRebuildsEveryArrangeView) {
    plat::ScriptedMessageBoxes boxes;
    ArrangeShell shell;
    struct Case {
        const char* what;
        int press;   // line, or -1 for below the lines
        int release; // line, or -1 below the lines, -2 right of the window
        bool upper;
        std::vector<std::pair<int, int>> before; // earlier press and release lines (upper halves)
        const char* order;
    };
    const Case cases[] = {
        {"1 on the lower half of 3", 1, 3, false, {}, "A C D B E"},
        {"3 on the upper half of 1", 3, 1, true, {}, "A D B C E"},
        {"1 on the upper half of 2", 1, 2, true, {}, "A B C D E"},
        {"1 on its own upper half", 1, 1, true, {}, "A B C D E"},
        {"1 below the lines", 1, -1, true, {}, "A B C D E"},
        {"1 outside the window", 1, -2, false, {}, "A B C D E"},
        {"a press below the lines after a drop, a release on 0", -1, 0, true, {{1, 1}}, "A B C D E"},
    };
    // Has to be a reference: the file name takes the case's index from its address within the
    // array, which a copy would not have.
    for (const Case& c : cases) {
        VKTArrangeView* view =
            shell.OpenArrange(std::string("five") + std::to_string(&c - cases) + ".MID", FiveTracks());
        ASSERT_NE(view, nullptr) << c.what;
        ArrangeShell::SizeView(view, 300, 200);
        Command(shell, ID_MOUSEACTION_REORDERTRACKS);
        ASSERT_EQ(view->VKTGetMouseAction(), VKTArrangeView::VKT_MOUSEACTION_ReorderTracks);
        const int h = view->VKTGetLineHeightForScreen();
        const auto at = [&](int line, bool upper) {
            if (line == -1) {
                return Point{100, 5 * h + 3};
            }
            if (line == -2) {
                return Point{view->GetClientRect().right + 20, 3 * h + 2};
            }
            return Point{100, line * h + (upper ? 2 : h - 2)};
        };
        for (const auto& [press, release] : c.before) {
            Drag(view, at(press, true), {at(release, true)});
        }
        Drag(view, at(c.press, true), {at(c.release, c.upper)});
        EXPECT_EQ(TrackNames(*DocOf(view)), c.order) << c.what;
        // The dragged track must be forgotten after every release, also when nothing moved, so
        // that the next gesture starts clean.
        EXPECT_EQ(view->VKTGetDraggedDocTrackN(), -1) << c.what;
        // A drop that leaves the order as it was must not mark the document as changed.
        EXPECT_EQ(DocOf(view)->IsModified(), std::string(c.order) != "A B C D E") << c.what;
        // Cleared so that closing the frame does not meet a modified document; the test expects no
        // message box at its end.
        DocOf(view)->SetModifiedFlag(false);
        view->GetParentFrame()->OnClose();
        ProcessPostedMessages();
    }
    EXPECT_TRUE(shell.Template()->GetDocuments().empty());
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST(ArrangeView, EndToEndEachDropRebuildsBothArrangeViewsWithTheNewNamesAndButtons) {
    plat::ScriptedMessageBoxes boxes;
    ArrangeShell shell;
    // Track 1 (B) has no notes: after the move its line, and so its missing button, is line 3.
    const Bytes bytes = NamedTracks({"A", "B", "C", "D", "E"}, {true, false, true, true, true});
    VKTArrangeView* view = shell.OpenArrange("moves.MID", bytes);
    ASSERT_NE(view, nullptr);
    VKTArrangeView* second = dynamic_cast<VKTArrangeView*>(shell.NewWindow(view->GetDocument()));
    ASSERT_NE(second, nullptr);
    Command(shell, ID_MOUSEACTION_REORDERTRACKS); // the active view: the new window
    ASSERT_EQ(second->VKTGetMouseAction(), VKTArrangeView::VKT_MOUSEACTION_ReorderTracks);
    const int h = second->VKTGetLineHeightForScreen();
    Drag(second, Point{100, h + 2}, {Point{100, 4 * h - 2}});
    ProcessPostedMessages();
    EXPECT_EQ(TrackNames(*DocOf(view)), "A C D B E");
    for (VKTArrangeView* v : {view, second}) {
        EXPECT_EQ(CopiedText(v), "A\nC\nD\nB\nE\n");
        std::string buttons;
        for (int t = 0; t < 5; ++t) {
            buttons += v->VKTGetPlayButton(t)->IsWindow() ? 'P' : '.';
        }
        EXPECT_EQ(buttons, "PPP.P");
        EXPECT_FALSE(v->VKT_IsFrozen());
    }
    // The second drop, from the new order: D (line 2) on the upper half of line 1.
    Drag(second, Point{100, 2 * h + 2}, {Point{100, h + 2}});
    ProcessPostedMessages();
    EXPECT_EQ(TrackNames(*DocOf(view)), "A D C B E");
    EXPECT_EQ(CopiedText(view), "A\nD\nC\nB\nE\n");
    EXPECT_EQ(boxes.Count(), 0u);
}

// The buttons' requests, end to end: the document gives the track emphasis and 320 and plays.
class ArrangePlay : public ::testing::Test {
protected:
    // These belong to the fixture and the shell is a local of the test, so the profile folder,
    // message boxes, MIDI output and timers outlive the document that uses them.
    plat::TestProfileFolder profile_;
    plat::ScriptedMessageBoxes boxes_;
    plat::RecordingMidiOut recording_;
    plat::ManualMultimediaTimers timers_;
};

TEST_F(ArrangePlay, APlayButtonAsksForEmphasisAndTheDocumentPlays) {
    ArrangeShell shell;
    VKTArrangeView* view = shell.OpenArrange("play.MID", EightTracks());
    ASSERT_NE(view, nullptr);
    VKTVeltrinoDoc& doc = *DocOf(view);
    Counter counter;
    doc.VKT_SetMessagesCounter(&counter);
    // The click goes to the Qt widget behind the button, so the whole path from the widget's
    // signal to the document's request is tested.
    auto* button = static_cast<QAbstractButton*>(view->VKTGetPlayButton(2)->GetWidget());
    QTest::mouseClick(button, Qt::LeftButton);
    ProcessPostedMessages();
    EXPECT_EQ(counter.sent[VKT_PLAYBUTTONTOGGLED_UP], 1);
    // The button only asks; emphasis and volume are changed by the document. The volume goes from
    // 128 to 320 with emphasis and back to 128 with the second click.
    EXPECT_TRUE(doc.VKTGetDocTrackEmphasis(2));
    EXPECT_EQ(doc.VKTGetDocTrackVolume(2), 320);
    // Playing does not have to start within the click, so the event loop is run until the document
    // reports it.
    EXPECT_TRUE(guitest::RunUntil([&] { return doc.VKT_IsDocumentBeingPlayedNow(); }));
    EXPECT_TRUE(Pushed(view->VKTGetPlayButton(2)));
    QTest::mouseClick(button, Qt::LeftButton);
    ProcessPostedMessages();
    EXPECT_EQ(counter.sent[VKT_PLAYBUTTONTOGGLED_UP], 2);
    EXPECT_FALSE(doc.VKTGetDocTrackEmphasis(2));
    EXPECT_EQ(doc.VKTGetDocTrackVolume(2), 128);
    EXPECT_FALSE(Pushed(view->VKTGetPlayButton(2)));
    // A post that names a track the view has no button for asks for nothing.
    for (plat::WPARAM t : {plat::WPARAM{9}, plat::WPARAM{1}, plat::WPARAM{0xFFFFFFFF}}) {
        view->PostMessage(VKT_STICKYBUTTON, t, 1);
        ProcessPostedMessages();
    }
    EXPECT_EQ(counter.sent[VKT_PLAYBUTTONTOGGLED_UP], 2);
    // The document keeps a plain pointer to the counter, which as a later local is destroyed
    // before the shell. It must be taken away before the document sends anything more while it
    // stops and closes.
    doc.VKT_SetMessagesCounter(nullptr);
    VKTVeltrinoDoc::VKT_StopPlayingDocNowPlaying();
    // Stopping is waited for, so that the test does not tear down the document while it is still
    // being played.
    EXPECT_TRUE(guitest::RunUntil([&] { return !doc.VKT_IsDocumentBeingPlayedNow(); }));
}

TEST(ArrangeView, BroadcastsFreezeTheButtonsAndSetOrReleaseThem) {
    plat::ScriptedMessageBoxes boxes;
    ArrangeShell shell;
    VKTArrangeView* view = shell.OpenArrange("eight.MID", EightTracks());
    ASSERT_NE(view, nullptr);
    VKTVeltrinoDoc& doc = *DocOf(view);
    const auto visible = [&] {
        std::string out;
        for (int t = 0; t < 8; ++t) {
            out += view->VKTGetPlayButton(t)->IsWindowVisible() ? 'v' : '.';
        }
        return out;
    };
    ASSERT_EQ(visible(), "v.vv.vvv");
    // The first parameter is the switch: 1 freezes, 0 releases. Views get a broadcast through the
    // queue, so visibility is read after the posted messages have run.
    doc.VKT_Broadcast(VKT_FREEZEVIEWS_DN, 1, 0);
    ProcessPostedMessages();
    EXPECT_TRUE(view->VKT_IsFrozen());
    EXPECT_EQ(visible(), "........");
    doc.VKT_Broadcast(VKT_FREEZEVIEWS_DN, 0, 0);
    ProcessPostedMessages();
    EXPECT_FALSE(view->VKT_IsFrozen());
    // Thawing must bring back the earlier pattern and not show a button for tracks 1 and 4, which
    // have no window.
    EXPECT_EQ(visible(), "v.vv.vvv");

    const auto pushed = [&] {
        std::string out;
        for (int t = 0; t < 8; ++t) {
            out += Pushed(view->VKTGetPlayButton(t)) ? 'p' : '.';
        }
        return out;
    };
    // Either message must release all buttons, so the set is pushed anew for each. Track 9 has no
    // button and its message must pass without effect, leaving 0 and 5 pushed.
    for (plat::UINT releaseAll :
         {VKT_REVERTALLEMPHASISVOLUMEMUTESOLO_DN, VKT_SETALLEMPHASISANDVOLUMESTODEFAULT_DN}) {
        for (int t : {0, 5, 9}) {
            doc.VKT_Broadcast(VKT_TRACKEMPHASISCHANGEDINFO_DN, static_cast<plat::WPARAM>(t), 1);
        }
        ProcessPostedMessages();
        EXPECT_EQ(pushed(), "p....p..");
        doc.VKT_Broadcast(releaseAll, 0, 0);
        ProcessPostedMessages();
        EXPECT_EQ(pushed(), "........") << releaseAll;
    }
}

TEST(ArrangeView, RebuildsKeepOneRecordPerMessageAndTheMouseMode) {
    plat::ScriptedMessageBoxes boxes;
    ArrangeShell shell;
    VKTArrangeView* view = shell.OpenArrange("eight.MID", EightTracks());
    ASSERT_NE(view, nullptr);
    VKTVeltrinoDoc& doc = *DocOf(view);
    Command(shell, ID_MOUSEACTION_REORDERTRACKS);
    // Counted after the view is complete, so it is the number that ten rebuilds must reproduce. A
    // rebuild that registered again without removing the old records would raise it, and each
    // broadcast would then be handled several times.
    const int records = VKT_MessageRouter::VKT_RegistrationCount();
    for (int i = 0; i < 10; ++i) {
        view->PostMessage(VKT_REINITIALISE);
    }
    ProcessPostedMessages();
    EXPECT_EQ(VKT_MessageRouter::VKT_RegistrationCount(), records);
    EXPECT_EQ(view->VKTGetMouseAction(), VKTArrangeView::VKT_MOUSEACTION_ReorderTracks);
    Counter counter;
    doc.VKT_SetMessagesCounter(&counter);
    // The text view's router and the arrange view's own hear each broadcast once.
    doc.VKT_Broadcast(VKT_FREEZEVIEWS_DN, 1, 0);
    doc.VKT_Broadcast(VKT_FREEZEVIEWS_DN, 0, 0);
    doc.VKT_Broadcast(VKT_REVERTALLEMPHASISVOLUMEMUTESOLO_DN, 0, 0);
    ProcessPostedMessages();
    // Two broadcasts times two routers make 4. The revert message is sent once and taken by one
    // router, so 1; a left-over registration would show as a higher count.
    EXPECT_EQ(counter.received[VKT_FREEZEVIEWS_DN], 4);
    EXPECT_EQ(counter.received[VKT_REVERTALLEMPHASISVOLUMEMUTESOLO_DN], 1);
    doc.VKT_SetMessagesCounter(nullptr);
}

TEST(ArrangeView, CountsItselfForTheDocumentWhichClosesWithItsLastArrangeView) {
    plat::ScriptedMessageBoxes boxes;
    ArrangeShell shell;
    VKTArrangeView* view = shell.OpenArrange("eight.MID", EightTracks());
    ASSERT_NE(view, nullptr);
    VKTVeltrinoDoc* doc = DocOf(view);
    int count = 0;
    // Holds the address of the counter. Each arrange view that gets the hint adds itself there,
    // which is how the document learns the number of its arrange views.
    VKT_ArrangeViewInfo info(&count);
    view->OnUpdate(nullptr, VKT_HINT_COUNTARRANGEVIEWS, &info);
    EXPECT_EQ(count, 1);
    plat::View* second = shell.NewWindow(doc);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(doc->VKT_GetNArrangeViews(), 2);
    second->GetParentFrame()->OnClose();
    ProcessPostedMessages();
    ASSERT_EQ(shell.Template()->GetDocuments().size(), 1u);
    // The document may still be asked, as one arrange view is left. After the next close it no
    // longer exists, so the last check goes to the template and not through doc.
    EXPECT_EQ(doc->VKT_GetNArrangeViews(), 1);
    view->GetParentFrame()->OnClose();
    ProcessPostedMessages();
    EXPECT_TRUE(shell.Template()->GetDocuments().empty());
}

TEST(ArrangeView, AHintOneWithAnotherObjectFailsTheCheck) {
    VKTArrangeView view;
    plat::Object other;
    // Runs in a child process, so the failed check ends that one and the tests go on. The second
    // text is matched against the error output; renaming the checked variable in the view would
    // fail this test.
    EXPECT_DEATH(view.OnUpdate(nullptr, VKT_HINT_COUNTARRANGEVIEWS, &other), "pInfo != nullptr");
}

TEST(ArrangeView, ADoubleClickOpensNothingAndShowsNoBox) {
    plat::ScriptedMessageBoxes boxes;
    ArrangeShell shell;
    VKTArrangeView* view = shell.OpenArrange("eight.MID", EightTracks());
    ASSERT_NE(view, nullptr);
    const int h = view->VKTGetLineHeightForScreen();
    const Point p{100, 2 * h + 3};
    // Qt reports a double click as press, release, double click, release, and the view gets the
    // same sequence here. One document with one view afterwards shows that no further window was
    // opened.
    Mouse(view, QEvent::MouseButtonPress, p);
    Mouse(view, QEvent::MouseButtonRelease, p);
    Mouse(view, QEvent::MouseButtonDblClick, p);
    Mouse(view, QEvent::MouseButtonRelease, p);
    ProcessPostedMessages();
    guitest::RunFor(20);
    EXPECT_EQ(shell.Template()->GetDocuments().size(), 1u);
    EXPECT_EQ(view->GetDocument()->GetViews().size(), 1u);
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST(ArrangeView, WithExtraFeaturesARightClickShowsAddDeleteModifyAndEachWarnsNyi) {
    plat::ScriptedMessageBoxes boxes;
    ArrangeShell shell;
    VKTArrangeView* view = shell.OpenArrange("eight.MID", EightTracks());
    ASSERT_NE(view, nullptr);
    const int h = view->VKTGetLineHeightForScreen();
    {
        // The script answers 0, which is a menu closed without a choice. The block ends its life
        // before the next script is set up. Without the extra features no menu appears and the
        // clicked line stays at -1.
        plat::ScriptedPopupMenus menus(0);
        Mouse(view, QEvent::MouseButtonPress, Point{100, 3}, Qt::RightButton);
        Mouse(view, QEvent::MouseButtonRelease, Point{100, 3}, Qt::RightButton);
        EXPECT_EQ(menus.Count(), 0);
        EXPECT_EQ(view->VKTGetRightClickLineN(), -1);
    }
    shell.Env().App().VKTSetFeaturesEnabled(true);
    for (const plat::UINT id : {32776u, 32782u, 32783u}) {
        // A new script per command, so Count starts at zero and the menu answers with this
        // command. Each choice then adds one warning, three in all.
        plat::ScriptedPopupMenus menus(id);
        Mouse(view, QEvent::MouseButtonPress, Point{100, 3}, Qt::RightButton);
        Mouse(view, QEvent::MouseButtonRelease, Point{100, 3}, Qt::RightButton);
        ProcessPostedMessages();
        ASSERT_EQ(menus.Count(), 1) << id;
        EXPECT_TRUE(menus.LastEnabled()) << id;
        EXPECT_EQ(menus.LastMenu().GetMenuItemCount(), 3);
        EXPECT_EQ(view->VKTGetRightClickLineN(), 0);
        EXPECT_TRUE(view->VKTGetRightClickAboveCentre());
    }
    ASSERT_EQ(boxes.Count(), 3u);
    for (const auto& box : boxes.Boxes()) {
        EXPECT_EQ(box.text, "NYI");
        EXPECT_EQ(box.caption, "Veltrino Warning");
    }
    // Below the last line: the place after it, above centre.
    plat::ScriptedPopupMenus menus(0);
    Mouse(view, QEvent::MouseButtonRelease, Point{100, 8 * h + h - 1}, Qt::RightButton);
    EXPECT_EQ(view->VKTGetRightClickLineN(), 8);
    EXPECT_TRUE(view->VKTGetRightClickAboveCentre());
}

TEST(ArrangeView, WithoutTracksARightClickGivesLineZeroAboveCentre) {
    plat::ScriptedMessageBoxes boxes;
    ArrangeShell shell;
    shell.Env().App().VKTSetFeaturesEnabled(true);
    const Bytes empty = SmfBuilder(1, 96).Build();
    VKTArrangeView* view = shell.OpenArrange("empty.MID", empty);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->VKTGetNPlayButtons(), 0);
    EXPECT_EQ(CopiedText(view), "");
    plat::ScriptedPopupMenus menus(0);
    Mouse(view, QEvent::MouseButtonRelease, Point{100, 30}, Qt::RightButton);
    EXPECT_EQ(menus.Count(), 1);
    EXPECT_EQ(view->VKTGetRightClickLineN(), 0);
    EXPECT_TRUE(view->VKTGetRightClickAboveCentre());
}

// An arrange view that notes the margins and lines the print asks for.
class NotingArrangeView : public VKTArrangeView {
public:
    std::vector<int> margins;
    std::vector<std::string> lines;

protected:
    int Derived_VKTDrawLinesGetMarginWidth(plat::DC* pDC) override {
        const int margin = VKTArrangeView::Derived_VKTDrawLinesGetMarginWidth(pDC);
        // The screen uses the same routine, so calls are noted only while printing; otherwise
        // repaints would mix into the lists. The value of the base class is passed on unchanged.
        if (pDC->IsPrinting()) {
            margins.push_back(margin);
        }
        return margin;
    }
    void Derived_VKTDrawOneLineActionRoutine(const plat::String& line, int n, void* pData) override {
        // pData carries the drawing data as an untyped pointer, and the cast relies on the caller
        // passing a VKTDrawLinesInfo. The base class still draws the line, so the PDF checked
        // later has real content.
        if (static_cast<VKTDrawLinesInfo*>(pData)->pDC->IsPrinting()) {
            lines.push_back(line);
        }
        VKTArrangeView::Derived_VKTDrawOneLineActionRoutine(line, n, pData);
    }
};

TEST(ArrangeView, PrintsTheNamesIn18PointArialWithoutButtonsOrMargin) {
    plat::ScriptedMessageBoxes boxes;
    // The shell takes a factory, which lets the noting view take the place of the usual one while
    // frame, document and template stay as in the other tests.
    ArrangeShell shell([] { return new NotingArrangeView; });
    auto* view = dynamic_cast<NotingArrangeView*>(shell.Open("eight.MID", EightTracks()));
    ASSERT_NE(view, nullptr);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("tracks.pdf"));
    // Fixed so that the expected line height can be worked out below with the same number; the two
    // values of 150 must be changed together.
    printer.setResolution(150);
    const plat::PrintJobReport report =
        view->VKTPrint(plat::PrintJobOptions{.printer = &printer, .direct = true});
    EXPECT_EQ(report.result, plat::PrintResult::Printed);
    EXPECT_EQ(view->lines, (std::vector<std::string>{"Strings", "Words", "Flute", "(Unnamed)", "Lyrics",
                                                     "Oboe", "Horn", "Drums"}));
    // One margin request per printed line, each 0: on paper there are no buttons to leave room
    // for.
    EXPECT_EQ(view->margins, std::vector<int>(8, 0));
    // The line height is the cell of 18-point Arial at the printer's 150 pixels per inch.
    plat::Font arial;
    // The size is in tenths of a point, so 180 is 18 points. At 150 pixels per inch that is 18 *
    // 150 / 72 = 37.5 pixels for the type size; the line height also depends on the font, so it is
    // measured and not written as a number.
    ASSERT_TRUE(arial.CreatePointFont(180, "Arial", 150));
    plat::MemoryDC dc;
    dc.CreateCompatibleDC();
    dc.SelectObject(&arial);
    plat::TEXTMETRIC tm{};
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    EXPECT_EQ(view->VKTGetLineHeightForPrinting(), tm.tmHeight + tm.tmExternalLeading);
    QFile pdf(dir.filePath("tracks.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    // The font names are looked for in the raw bytes of the PDF. Liberation Sans is the usual
    // replacement for Arial on systems without it, so this check depends on the fonts installed.
    // Finding the Mono face would mean that text was printed in a fixed-width font.
    EXPECT_TRUE(bytes.contains("LiberationSans"));
    EXPECT_FALSE(bytes.contains("LiberationMono"));
    EXPECT_EQ(boxes.Count(), 0u);
}

} // namespace
