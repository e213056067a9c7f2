// The mouse on a page score in its frame, as the document opens it (recording back-end, manual
// timer): the play position dragged, manual beats added, deleted and dragged, the beats added by
// listening shifted together, drags that outlive a repaint and a tapped beat, a scrolling score's
// pointing, and the picture of the beats and a drag line.
#include "app/VKTCFrameWndForScoreView.h"
#include "app/VKTCFrameWndForScoreViewScrolling.h"
#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTStatus.h"
#include "platform/drawing/Cursors.h"
#include "platform/drawing/DC.h"
#include "platform/framework/Menu.h"
#include "platform/messages/CommandIds.h"
#include "platform/messages/Messages.h"
#include "platform/messages/WindowMessages.h"
#include "playback/MidiInOut.h"
#include "resources/VKTCommandIds.h"
#include "resources/VKTCursors.h"
#include "score/MusicFontTestSupport.h"
#include "score/VKTScoreMetrics.h"
#include "score/VKTScoreView.h"
#include "score/VKTScoreViewScrolling.h"
#include "score/VKTTrackProcessingForScrollingScoreView.h"
#include "support/Screenshots.h"
#include "support/program/FrameTestShell.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

namespace {

constexpr plat::UINT ID_FULL_ALL = 32843;
constexpr plat::UINT ID_SCROLLING = 32844;
constexpr plat::UINT ID_FOLLOW = 32852;
constexpr plat::UINT ID_MOUSEACTION_NOTHING = 32867;
constexpr plat::UINT ID_MOUSEACTION_DRAGPLAYPOSITION = 32865;
constexpr plat::UINT ID_MOUSEACTION_ADDMANUALBEATS = 32861;
constexpr plat::UINT ID_MOUSEACTION_DRAGAMANUALBEAT = 32863;
constexpr plat::UINT ID_MOUSEACTION_DRAGLISTENING = 32864;
constexpr plat::UINT ID_MOUSEACTION_DELETEAMANUALBEAT = 32862;
constexpr plat::UINT ID_QUAVER = 32810;
constexpr plat::UINT ID_CROTCHET = 32806;
constexpr int kDivision = 96;

// A 4/4 piece of crotchets on one track after the conductor's, `bars` bars long.
vkt_test::Bytes Piece(int bars) {
    vkt_test::SmfBuilder file(1, kDivision);
    file.Track(vkt_test::TrackBuilder().Tempo(0, 500000).TimeSignature(0, 4, 2).EndOfTrack(0));
    vkt_test::TrackBuilder t;
    t.TrackName(0, "Piano");
    for (int i = 0; i < bars * 4; ++i) {
        const int last = i + 1 == bars * 4 ? 1 : 0;
        t.NoteOn(0, 0, 60 + (i % 5), 64);
        t.NoteOff(static_cast<std::uint32_t>(kDivision - last), 0, 60 + (i % 5));
    }
    t.EndOfTrack(0);
    file.Track(t);
    return file.Build();
}

// The status bar's first pane as the tests read it.
class RecordingStatusBar : public plat::StatusBar {
public:
    void SetFirstPaneText(const plat::String& text) override { texts.push_back(text); }
    std::vector<plat::String> texts;
};

class ScoreViewMouseTest : public ::testing::Test {
protected:
    void SetUp() override {
        musicfont::Install();
        VKT_note_size = 96;
        VKT_make_scaled_music_screen_font();
        shell.app.VKTMakeDocTemplateForVKTScoreView();
        VKTRegisterCursors();
        VKTManualBeatTypeForMouse = VKTMANUALBEATTYPE_Crotchet;
    }
    void TearDown() override { VKTManualBeatTypeForMouse = VKTMANUALBEATTYPE_Crotchet; }

    static int Paints(VKTScoreView* view) { return plat::WindowContentPaintCount(view->GetClientWidget()); }

    static bool Settle(VKTScoreView* view) {
        const int before = Paints(view);
        frametest::RunUntil([&] { return Paints(view) > before; }, 1500);
        plat::ProcessPostedMessages();
        return Paints(view) > before;
    }

    // Handles what the last action posted and lets a repaint it asked for through.
    static void Drain(VKTScoreView* view) {
        plat::ProcessPostedMessages();
        frametest::RunFor(30);
        plat::ProcessPostedMessages();
        static_cast<void>(view);
    }

    VKTScoreView* OpenFullScore(int bars = 8) {
        doc = shell.Open(shell.Write("piece" + std::to_string(++files) + ".mid", Piece(bars)));
        if (doc == nullptr) {
            return nullptr;
        }
        shell.Command(ID_FULL_ALL);
        auto* frame = dynamic_cast<VKTCFrameWndForScoreView*>(shell.main->MDIGetActive());
        if (frame == nullptr || frame->VKTGetpVKTScoreView() == nullptr) {
            return nullptr;
        }
        VKTScoreView* view = frame->VKTGetpVKTScoreView();
        shell.main->GetWidget()->resize(1400, 800);
        shell.main->GetWidget()->show();
        frame->GetWidget()->resize(1250, 560);
        frame->GetWidget()->show();
        Settle(view);
        return view;
    }

    // The painted notes of line 0, and a point in the middle of that line at an x.
    static std::vector<VKTNoteInfo> Notes(VKTScoreView* view, int LineN = 0) {
        std::vector<VKTNoteInfo> out;
        const VKTNotePositionsForLine& line =
            view->VKTVArray_NotePositionsForLines.at(static_cast<std::size_t>(LineN));
        for (int i = 0; i < line.VKTVArray_NoteInfos.GetNUsed(); ++i) {
            if (line.VKTVArray_NoteInfos.GetAt(i)->kind == VKTNOTEINFO_NOTE) {
                out.push_back(*line.VKTVArray_NoteInfos.GetAt(i));
            }
        }
        return out;
    }
    static QPoint At(VKTScoreView* view, int x, int LineN = 0) {
        const VKTNotePositionsForLine& line =
            view->VKTVArray_NotePositionsForLines.at(static_cast<std::size_t>(LineN));
        return QPoint(x, (line.top_y + line.bottom_y) / 2);
    }
    static void Move(VKTScoreView* view, QPoint p) {
        QTest::mouseMove(view->GetClientWidget(), p);
        plat::ProcessPostedMessages();
    }
    static void Press(VKTScoreView* view, QPoint p) {
        QTest::mousePress(view->GetClientWidget(), Qt::LeftButton, Qt::NoModifier, p);
        plat::ProcessPostedMessages();
    }
    static void Release(VKTScoreView* view, QPoint p) {
        QTest::mouseRelease(view->GetClientWidget(), Qt::LeftButton, Qt::NoModifier, p);
        plat::ProcessPostedMessages();
    }
    static void Click(VKTScoreView* view, QPoint p) {
        Move(view, p);
        Press(view, p);
        Release(view, p);
    }
    // Alt itself, pressed and released on the view's window (which has the keyboard).
    static void Focus(VKTScoreView* view) {
        view->SetFocus();
        frametest::RunUntil([&] { return QApplication::focusWidget() == view->GetWidget(); }, 1000);
    }
    static void AltDown(VKTScoreView* view) {
        Focus(view);
        QTest::keyPress(view->GetWidget(), Qt::Key_Alt);
        plat::ProcessPostedMessages();
    }
    static void AltUp(VKTScoreView* view) {
        QTest::keyRelease(view->GetWidget(), Qt::Key_Alt);
        plat::ProcessPostedMessages();
    }

    void Choose(VKTScoreView* view, plat::UINT id) {
        view->GetParentFrame()->SetActiveView(view);
        view->OnCmdMsg(id, plat::CN_COMMAND, nullptr);
        plat::ProcessPostedMessages();
    }

    std::vector<VKT_ManualBeatInfo> Beats() const {
        std::vector<VKT_ManualBeatInfo> out;
        for (int k = 0; k < doc->VKTGet_varray_ManualBeatInfo()->GetNUsed(); ++k) {
            out.push_back(*doc->VKTGet_varray_ManualBeatInfo()->GetAt(k));
        }
        return out;
    }

    frametest::Shell shell;
    VKTVeltrinoDoc* doc = nullptr;
    int files = 0;
};

// ---- The play position

TEST_F(ScoreViewMouseTest, ThePlayPositionIsDraggedFromItsCursorAndTheCursorFollows) {
    VKTScoreView* view = OpenFullScore();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->VKTGetPlayCursor().shown);
    const std::vector<VKTNoteInfo> notes = Notes(view);
    ASSERT_GE(notes.size(), 4u);
    const QPoint onCursor = At(view, view->VKTGetPlayCursor().x);
    // Chosen with the pointer resting on the cursor: the sizing cursor at once, without a move.
    QCursor::setPos(view->GetClientWidget()->mapToGlobal(onCursor));
    frametest::RunFor(20);
    Choose(view, ID_MOUSEACTION_DRAGPLAYPOSITION);
    EXPECT_EQ(view->VKTGetMouseAction(), VKT_MouseAction_DragPlayPosition);
    EXPECT_EQ(view->VKTGetMouseFSM().GetState(), 2);
    EXPECT_EQ(view->VKTGetStandardCursorName(), plat::IDC_SIZEWE);
    // A drag from the cursor to the third note: the document publishes that time and the cursor
    // moves there.
    Press(view, onCursor);
    ASSERT_EQ(view->VKTGetMouseFSM().GetState(), 3);
    const QPoint third = At(view, notes[2].x);
    Move(view, third);
    Drain(view);
    EXPECT_EQ(doc->VKTGetPlayPositionInfo().dtFromStart, notes[2].dt_from_start);
    EXPECT_EQ(view->VKTGetPlayCursor().x, notes[2].x);
    Release(view, third);
    EXPECT_EQ(view->VKTGetMouseFSM().GetState(), 2);

    // With Follow score off the drag is refused.
    view->OnCmdMsg(ID_FOLLOW, plat::CN_COMMAND, nullptr);
    EXPECT_FALSE(view->VKT_IsOkToDragPlayPosition());
    view->OnCmdMsg(ID_FOLLOW, plat::CN_COMMAND, nullptr);
    Drain(view);
    EXPECT_TRUE(view->VKT_IsOkToDragPlayPosition());
    // And so while the document plays.
    VKT_MidiInOut::SelectSingleMidiOutDevice(1);
    ASSERT_TRUE(doc->VKT_StartPlaying());
    ASSERT_TRUE(frametest::RunUntil([&] { return shell.timers.Running() == 1; }));
    EXPECT_FALSE(view->VKT_IsOkToDragPlayPosition());
    doc->VKT_StopPlaying(false);
    frametest::RunUntil([] { return !VKTVeltrinoDoc::VKTWeArePlayingNow(); });
}

// ---- Adding beats

TEST_F(ScoreViewMouseTest, AClickAddsABeatAtTheNoteAndWithAltAtThePoint) {
    VKTScoreView* view = OpenFullScore();
    ASSERT_NE(view, nullptr);
    const std::vector<VKTNoteInfo> notes = Notes(view);
    ASSERT_GE(notes.size(), 4u);
    Choose(view, ID_MOUSEACTION_ADDMANUALBEATS);
    // On a note: a crotchet beat at its time, not added by listening.
    Click(view, At(view, notes[1].x + 2));
    ASSERT_EQ(Beats().size(), 1u);
    EXPECT_EQ(Beats()[0].dtFromStart, notes[1].dt_from_start);
    EXPECT_EQ(Beats()[0].vVKT_ManualBeatType, VKTMANUALBEATTYPE_Crotchet);
    EXPECT_EQ(Beats()[0].AddedByListening, 0);
    // With Alt between two notes: the time of the point itself.
    const int x = (notes[2].x + notes[3].x) / 2;
    Move(view, At(view, x));
    AltDown(view);
    EXPECT_EQ(view->VKTGetStandardCursorName(), plat::IDC_IBEAM);
    Press(view, At(view, x));
    Release(view, At(view, x));
    AltUp(view);
    ASSERT_EQ(Beats().size(), 2u);
    EXPECT_EQ(Beats()[1].dtFromStart, view->VKTGetDtFromStartFromCPoint({x, At(view, x).y()}));
    EXPECT_GT(Beats()[1].dtFromStart, notes[2].dt_from_start);
    EXPECT_LT(Beats()[1].dtFromStart, notes[3].dt_from_start);
    // After choosing the quaver, a quaver beat.
    Choose(view, ID_QUAVER);
    EXPECT_EQ(VKTManualBeatTypeForMouse, VKTMANUALBEATTYPE_Quaver);
    Click(view, At(view, notes[3].x));
    ASSERT_EQ(Beats().size(), 3u);
    EXPECT_EQ(Beats()[2].dtFromStart, notes[3].dt_from_start);
    EXPECT_EQ(Beats()[2].vVKT_ManualBeatType, VKTMANUALBEATTYPE_Quaver);
    // The beat just added is drawn by its broadcast, without a repaint.
    Choose(view, ID_CROTCHET);
    const int paints = Paints(view);
    const int drawn = view->VKTVArray_NotePositionsForLines[0].VKTVArray_ManualBeats.GetNUsed();
    doc->VKTAddManualBeatAtdtFromStart(notes[0].dt_from_start, VKTMANUALBEATTYPE_Crotchet, 0);
    plat::ProcessPostedMessages();
    EXPECT_EQ(Paints(view), paints);
    EXPECT_EQ(view->VKTVArray_NotePositionsForLines[0].VKTVArray_ManualBeats.GetNUsed(), drawn + 1);
}

// ---- Deleting and dragging one beat

TEST_F(ScoreViewMouseTest, DeleteModeShowsItsCursorOnlyNearABeatAndAClickDeletesIt) {
    VKTScoreView* view = OpenFullScore();
    ASSERT_NE(view, nullptr);
    const std::vector<VKTNoteInfo> notes = Notes(view);
    doc->VKTAddManualBeatAtdtFromStart(notes[2].dt_from_start, VKTMANUALBEATTYPE_Crotchet, 0);
    view->Invalidate();
    Settle(view);
    Choose(view, ID_MOUSEACTION_DELETEAMANUALBEAT);
    Move(view, At(view, notes[0].x));
    EXPECT_EQ(view->VKTGetStandardCursorName(), plat::IDC_ARROW);
    Move(view, At(view, notes[2].x + 1));
    EXPECT_EQ(view->VKTGetMyCursorId(), 132);
    Press(view, At(view, notes[2].x + 1));
    Release(view, At(view, notes[2].x + 1));
    EXPECT_TRUE(Beats().empty());
    Settle(view);
    Move(view, At(view, notes[2].x + 2));
    EXPECT_EQ(view->VKTGetMyCursorId(), 0);
    EXPECT_EQ(view->VKTGetStandardCursorName(), plat::IDC_ARROW);
}

TEST_F(ScoreViewMouseTest, ABeatDraggedLandsOnAMarkStaysBetweenMarksAndWithAltLandsAtThePoint) {
    VKTScoreView* view = OpenFullScore();
    ASSERT_NE(view, nullptr);
    const std::vector<VKTNoteInfo> notes = Notes(view);
    ASSERT_GE(notes.size(), 6u);
    doc->VKTAddManualBeatAtdtFromStart(notes[1].dt_from_start, VKTMANUALBEATTYPE_Crotchet, 0);
    view->Invalidate();
    Settle(view);
    Choose(view, ID_MOUSEACTION_DRAGAMANUALBEAT);
    const auto Drag = [&](int fromX, int toX, bool alt) {
        Move(view, At(view, fromX));
        Press(view, At(view, fromX));
        Move(view, At(view, (fromX + toX) / 2));
        Move(view, At(view, toX));
        if (alt) {
            AltDown(view);
        }
        Release(view, At(view, toX));
        if (alt) {
            AltUp(view);
        }
        Drain(view);
    };
    // Onto the fourth note.
    Drag(notes[1].x, notes[3].x, false);
    ASSERT_EQ(Beats().size(), 1u);
    EXPECT_EQ(Beats()[0].dtFromStart, notes[3].dt_from_start);
    // Between two marks without Alt: it stays.
    const int between = (notes[4].x + notes[5].x) / 2;
    Drag(notes[3].x, between, false);
    ASSERT_EQ(Beats().size(), 1u);
    EXPECT_EQ(Beats()[0].dtFromStart, notes[3].dt_from_start);
    // With Alt: at the point's time.
    Drag(notes[3].x, between, true);
    ASSERT_EQ(Beats().size(), 1u);
    EXPECT_EQ(Beats()[0].dtFromStart, view->VKTGetDtFromStartFromCPoint({between, At(view, between).y()}));
    EXPECT_GT(Beats()[0].dtFromStart, notes[4].dt_from_start);
    // The drop leaves the drag mode, away from beats until the page shows the moved one.
    EXPECT_EQ(view->VKTGetMouseFSM().GetState(), 8);
}

// ---- The beats added by listening

TEST_F(ScoreViewMouseTest, TappedBeatsDraggedTogetherShowTheirFitAndMoveByTheDrag) {
    VKTScoreView* view = OpenFullScore();
    ASSERT_NE(view, nullptr);
    const std::vector<VKTNoteInfo> notes = Notes(view);
    // Three beats as the play dialog's Beat key adds them while the piece plays.
    for (int k : {1, 2, 3}) {
        doc->VKTAddManualBeatAtdtFromStart(notes[static_cast<std::size_t>(k)].dt_from_start + 10,
                                           VKTMANUALBEATTYPE_Crotchet, 1);
    }
    view->Invalidate();
    Settle(view);
    RecordingStatusBar bar;
    plat::StatusBar* before = VKTStatus::VKT_GetStatusBar();
    VKTStatus::VKT_InitIn_VKTStatus(&bar);
    Choose(view, ID_MOUSEACTION_DRAGLISTENING);
    // From the second beat to where the time is 100 ticks later.
    plat::Rect from{};
    plat::Rect to{};
    ASSERT_TRUE(view->VKTDtFromStart2CRect(Beats()[1].dtFromStart, &from, nullptr));
    ASSERT_TRUE(view->VKTDtFromStart2CRect(Beats()[1].dtFromStart + 100, &to, nullptr));
    const int dtTo = view->VKTGetDtFromStartFromCPoint({to.left, At(view, to.left).y()});
    const int delta = dtTo - Beats()[1].dtFromStart;
    ASSERT_GE(delta, 95);
    ASSERT_LE(delta, 105);
    Move(view, At(view, from.left));
    Press(view, At(view, from.left));
    Move(view, At(view, to.left));
    ASSERT_FALSE(bar.texts.empty());
    EXPECT_EQ(bar.texts.back(), plat::StringPrintf("%g", doc->VKT_MeanDistanceToNoteStarts(delta)));
    Release(view, At(view, to.left));
    VKTStatus::VKT_InitIn_VKTStatus(before);
    ASSERT_EQ(Beats().size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(Beats()[static_cast<std::size_t>(k)].dtFromStart,
                  notes[static_cast<std::size_t>(k + 1)].dt_from_start + 10 + delta)
            << k;
        EXPECT_EQ(Beats()[static_cast<std::size_t>(k)].dtFromStart_Target,
                  Beats()[static_cast<std::size_t>(k)].dtFromStart);
    }
}

TEST_F(ScoreViewMouseTest, NoAltReleaseAfterUseReachesTheMenuBar) {
    VKTScoreView* view = OpenFullScore();
    ASSERT_NE(view, nullptr);
    const std::vector<VKTNoteInfo> notes = Notes(view);
    Choose(view, ID_MOUSEACTION_ADDMANUALBEATS);
    Move(view, At(view, (notes[0].x + notes[1].x) / 2));
    AltDown(view);
    EXPECT_EQ(view->VKTGetMouseFSM().GetState(), 5);
    EXPECT_TRUE(view->VKTGetMouseFSM().GetAltFlag());
    AltUp(view);
    frametest::RunFor(30);
    EXPECT_EQ(view->VKTGetMouseFSM().GetState(), 4);
    EXPECT_FALSE(view->VKTGetMouseFSM().GetAltFlag());
    EXPECT_EQ(view->VKTGetStandardCursorName(), plat::IDC_ARROW);
    QMenuBar* bar = static_cast<QMainWindow*>(shell.main->GetWidget())->menuBar();
    EXPECT_EQ(bar->activeAction(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), view->GetWidget());
    // Alt tapped where the mouse does nothing goes on to the menu bar, as everywhere.
    Choose(view, ID_MOUSEACTION_NOTHING);
    AltDown(view);
    AltUp(view);
    frametest::RunFor(30);
    EXPECT_NE(bar->activeAction(), nullptr);
    QTest::keyClick(bar, Qt::Key_Escape);
    frametest::RunFor(30);
}

// ---- The cursor

TEST_F(ScoreViewMouseTest, TheViewKeepsItsCursorOverTheClientAreaAndShowsIt) {
    VKTScoreView* view = OpenFullScore();
    ASSERT_NE(view, nullptr);
    const std::vector<VKTNoteInfo> notes = Notes(view);
    doc->VKTAddManualBeatAtdtFromStart(notes[2].dt_from_start, VKTMANUALBEATTYPE_Crotchet, 0);
    view->Invalidate();
    Settle(view);
    // No cursor chosen yet: the layer's arrow.
    EXPECT_FALSE(view->OnSetCursor(nullptr, plat::HTCLIENT, plat::WM_MOUSEMOVE));
    // Near a beat to delete: the program's own cursor, kept over the client area.
    Choose(view, ID_MOUSEACTION_DELETEAMANUALBEAT);
    Move(view, At(view, notes[2].x + 1));
    EXPECT_EQ(view->VKTGetMyCursorId(), 132);
    EXPECT_EQ(view->GetClientWidget()->cursor().shape(), Qt::BitmapCursor);
    EXPECT_TRUE(view->OnSetCursor(nullptr, plat::HTCLIENT, plat::WM_MOUSEMOVE));
    // The drag mode chosen there: the sizing cursor at once.
    Choose(view, ID_MOUSEACTION_DRAGAMANUALBEAT);
    EXPECT_EQ(view->VKTGetMyCursorId(), 0);
    EXPECT_EQ(view->VKTGetStandardCursorName(), plat::IDC_SIZEWE);
    EXPECT_EQ(view->GetClientWidget()->cursor().shape(), Qt::SizeHorCursor);
    EXPECT_TRUE(view->OnSetCursor(nullptr, plat::HTCLIENT, plat::WM_MOUSEMOVE));
    // Elsewhere than the client area the default decides.
    EXPECT_FALSE(view->OnSetCursor(nullptr, plat::HTNOWHERE, plat::WM_MOUSEMOVE));
}

// ---- The popup

TEST_F(ScoreViewMouseTest, ARightClickOpensThePopupOnlyWithExtraFeaturesForTheViewClicked) {
    VKTScoreView* first = OpenFullScore();
    ASSERT_NE(first, nullptr);
    const QPoint p = At(first, Notes(first)[1].x);
    {
        // Without extra features no popup.
        plat::ScriptedPopupMenus menus(0);
        QTest::mouseClick(first->GetClientWidget(), Qt::RightButton, Qt::NoModifier, p);
        plat::ProcessPostedMessages();
        EXPECT_EQ(menus.Count(), 0);
    }
    shell.app.VKTSetFeaturesEnabled(true);
    // A second score window of the document is active; the first one's view is clicked.
    shell.Command(ID_FULL_ALL);
    auto* second = dynamic_cast<VKTCFrameWndForScoreView*>(shell.main->MDIGetActive());
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second->VKTGetpVKTScoreView(), first);
    Settle(second->VKTGetpVKTScoreView());
    shell.boxes.Clear();
    {
        plat::ScriptedPopupMenus menus(ID_POPUPFORSCOREVIEW_CONTROLCHANNELVOLUME);
        QTest::mouseClick(first->GetClientWidget(), Qt::RightButton, Qt::NoModifier, p);
        plat::ProcessPostedMessages();
        frametest::RunFor(20);
        ASSERT_EQ(menus.Count(), 1);
        EXPECT_TRUE(menus.LastEnabled());
        EXPECT_EQ(shell.main->MDIGetActive(), first->GetParentFrame());
        EXPECT_EQ(first->VKTGetRightClickPoint(), (plat::Point{p.x(), p.y()}));
        const plat::Menu popup = menus.LastMenu();
        ASSERT_EQ(popup.GetMenuItemCount(), 3);
        EXPECT_EQ(popup.GetMenuItemID(0), ID_POPUPFORSCOREVIEW_BARLINENEEDEDHERE);
        EXPECT_EQ(popup.GetMenuItemID(1), ID_POPUPFORSCOREVIEW_MANUALBEAT_ADDHERE);
        // With extra features every item is there.
        EXPECT_EQ(popup.GetMenuState(0, plat::MF_BYPOSITION) & plat::MF_GRAYED, 0u);
        EXPECT_EQ(popup.GetMenuState(1, plat::MF_BYPOSITION) & plat::MF_GRAYED, 0u);
        EXPECT_EQ(popup.GetMenuState(2, plat::MF_BYPOSITION) & plat::MF_GRAYED, 0u);
    }
    ASSERT_EQ(shell.boxes.Count(), 1u);
    EXPECT_EQ(shell.boxes.Boxes()[0].text, "NYI");
}

// ---- The mends: drags outlive repaints and taps

TEST_F(ScoreViewMouseTest, ABeatDraggedAcrossARepaintAndATappedBeatDropsWhereReleased) {
    VKTScoreView* view = OpenFullScore();
    ASSERT_NE(view, nullptr);
    const std::vector<VKTNoteInfo> notes = Notes(view);
    ASSERT_GE(notes.size(), 6u);
    doc->VKTAddManualBeatAtdtFromStart(notes[1].dt_from_start, VKTMANUALBEATTYPE_Crotchet, 0);
    view->Invalidate();
    Settle(view);
    Choose(view, ID_MOUSEACTION_DRAGAMANUALBEAT);
    Move(view, At(view, notes[1].x));
    Press(view, At(view, notes[1].x));
    Move(view, At(view, notes[3].x));
    // The page is painted again (its line records freed and made anew) and beats are tapped,
    // growing the line's list of drawn beats, while the beat is held.
    view->Invalidate();
    ASSERT_TRUE(Settle(view));
    for (int k = 0; k < 40; ++k) {
        doc->VKTAddManualBeatAtdtFromStart(notes[4].dt_from_start + k, VKTMANUALBEATTYPE_Crotchet, 1);
        plat::ProcessPostedMessages();
    }
    Move(view, At(view, notes[5].x));
    Release(view, At(view, notes[5].x));
    Drain(view);
    int mouseBeats = 0;
    for (const VKT_ManualBeatInfo& b : Beats()) {
        if (b.AddedByListening == 0) {
            ++mouseBeats;
            EXPECT_EQ(b.dtFromStart, notes[5].dt_from_start);
        }
    }
    EXPECT_EQ(mouseBeats, 1);
    EXPECT_EQ(Beats().size(), 41u);
}

TEST_F(ScoreViewMouseTest, AScrollingScoreScrolledFarAddsTheBeatAtTheMarkUnderThePointer) {
    shell.app.VKTMemoryDC.CreateCompatibleDC();
    shell.app.VKTSetFeaturesEnabled(true);
    doc = shell.Open(shell.Write("long.mid", Piece(120)));
    ASSERT_NE(doc, nullptr);
    doc->VKTGetAarrange_track_info(1)->Selected = true;
    shell.Command(ID_SCROLLING);
    auto* frame = dynamic_cast<VKTCFrameWndForScoreViewScrolling*>(shell.main->MDIGetActive());
    ASSERT_NE(frame, nullptr);
    auto* view = dynamic_cast<VKTScoreViewScrolling*>(frame->VKTGetpVKTScoreView());
    ASSERT_NE(view, nullptr);
    shell.main->GetWidget()->resize(1600, 900);
    shell.main->GetWidget()->show();
    frame->GetWidget()->resize(1000, 500);
    frame->GetWidget()->show();
    while (VKTTrackProcessingForScrollingScoreView::VKTDoIdleProcessing()) {
    }
    frametest::RunFor(50);
    ASSERT_TRUE(view->VKTIsProcessingFinished());
    ASSERT_GT(view->VKTGetTotalWidth(), 6000);
    view->VKTScrollTo(5000);
    frametest::RunFor(50);
    ASSERT_EQ(view->VKTGetScrollX(), 5000);
    // The first note whose line x lies in the window, 100 pixels or more from its left.
    const VKTNotePositionsForLine* line = view->VKTGetpNotePositionsForTheLine();
    const VKTNoteInfo* target = nullptr;
    for (int i = 0; i < line->VKTVArray_NoteInfos.GetNUsed(); ++i) {
        const VKTNoteInfo* n = line->VKTVArray_NoteInfos.GetAt(i);
        if (n->kind == VKTNOTEINFO_NOTE && n->x >= 5100) {
            target = n;
            break;
        }
    }
    ASSERT_NE(target, nullptr);
    const QPoint p(target->x - 5000, 60);
    view->OnCmdMsg(ID_MOUSEACTION_ADDMANUALBEATS, plat::CN_COMMAND, nullptr);
    Move(view, p);
    EXPECT_EQ(view->VKTGetMouseFSM().GetState(), 5);
    Press(view, p);
    Release(view, p);
    ASSERT_EQ(Beats().size(), 1u);
    EXPECT_EQ(Beats()[0].dtFromStart, target->dt_from_start);
    // Below the last staff the pointer is on no line.
    EXPECT_EQ(view->VKTCPoint2LineNOfMusic({p.x(), view->GetClientRect().Height() - 1}), -1);
}

// ---- The picture

TEST_F(ScoreViewMouseTest, PictureOfGreenRedAndYellowBeatsAndADragLine) {
    VKTScoreView* view = OpenFullScore();
    ASSERT_NE(view, nullptr);
    const std::vector<VKTNoteInfo> notes = Notes(view);
    ASSERT_GE(notes.size(), 8u);
    doc->VKTAddManualBeatAtdtFromStart(notes[1].dt_from_start, VKTMANUALBEATTYPE_Crotchet, 0);
    doc->VKTAddManualBeatAtdtFromStart(notes[5].dt_from_start, VKTMANUALBEATTYPE_Crotchet, 0);
    doc->VKTAddManualBeatAtdtFromStart(notes[3].dt_from_start + 30, VKTMANUALBEATTYPE_Crotchet, 1);
    doc->VKTQuantiseManualBeatsAddedByListening();
    view->Invalidate();
    Settle(view);
    // A drag of the beat at note 5 held over note 7.
    Choose(view, ID_MOUSEACTION_DRAGAMANUALBEAT);
    Move(view, At(view, notes[5].x));
    Press(view, At(view, notes[5].x));
    Move(view, At(view, notes[7].x));
    const QImage image = plat::WindowSurfaceImage(view->GetClientWidget());
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(vkt_test::ScreenshotPath("score-manual-beats-and-drag-line.png")));
    // Above the staves, where the beats cross no ink.
    const int y = view->VKTVArray_NotePositionsForLines[0].top_y + 3;
    const auto Has = [&](int x, QRgb colour) {
        return image.pixel(x, y) == colour || image.pixel(x - 1, y) == colour ||
               image.pixel(x + 1, y) == colour;
    };
    EXPECT_TRUE(Has(notes[1].x, qRgb(0, 160, 0)));
    EXPECT_TRUE(Has(notes[5].x, qRgb(0, 160, 0)));
    plat::Rect red{};
    ASSERT_TRUE(view->VKTDtFromStart2CRect(notes[3].dt_from_start + 30, &red, nullptr));
    EXPECT_TRUE(Has(red.left, qRgb(180, 0, 0)));
    EXPECT_TRUE(Has(notes[3].x, qRgb(230, 230, 0)));
    EXPECT_TRUE(Has(notes[7].x, qRgb(64, 64, 64)));
    Release(view, At(view, notes[7].x));
}

} // namespace
