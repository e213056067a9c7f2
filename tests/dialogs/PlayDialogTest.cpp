// The play dialog over a stopped document of the piece that records its requests and acts on none:
// what the buttons post, what the set-up shows and hides, the tool tips, the lock flag, the layout
// when the dialog is resized, the four broadcasts it shows, the track volumes dialog it opens,
// places and deletes, and its picture.
#include "StripTestSupport.h"

#include "dialogs/VKTChannelsDialog.h"
#include "dialogs/VKTScale.h"
#include "dialogs/VKTTracksDialog.h"
#include "dialogs/VKTVeltrinoDialog.h"
#include "dialogs/VKT_ChannelMap_Dialog.h"
#include "document/VKT_MessagesCounter.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKT_ControlMessages.h"
#include "resources/VKTDialogIds.h"
#include "resources/VKTDialogTemplates.h"
#include "resources/VKTIcons.h"

#include "platform/core/TestMessageBoxes.h"
#include "platform/core/TestProfile.h"
#include "platform/drawing/DC.h"
#include "platform/drawing/GdiTypes.h"
#include "platform/drawing/SystemMetrics.h"
#include "platform/messages/Messages.h"
#include "platform/windows/Button.h"
#include "platform/windows/DialogTemplate.h"
#include "platform/windows/WindowStyles.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace plat;
using striptest::Posted;

namespace {

// Records the requests without passing them on: the document answers nothing.
class QuietDoc : public striptest::RecordingDoc {
public:
    // Every request ends here in the recorded list, so a button press alone never changes the
    // document. A test that wants an answer has to make it itself, by a broadcast or by a direct
    // call on the document.
    void VKT_PostMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        posted.push_back({message, wParam, lParam});
    }
};

// Sends the click to the control's own widget, then empties the message queue, so what the handler
// posted has been dealt with before the caller looks. When the control is a Close button the
// dialog may be deleted by the time this returns, so callers keep only its window handle.
void Click(Wnd* control) {
    QTest::mouseClick(control->GetWidget(), Qt::LeftButton);
    striptest::Drain();
}

// A key pressed and let go on a control that need not have the focus; an auto-repeat is a press
// of a key that is already down. Each press is an event of its own: the platform tells a key
// handed on to the parents by the event's identity.
void PressKey(Wnd* control, bool autoRepeat = false) {
    // The presses are kept until the program ends so that no two of them can share an address. A
    // press made on the stack could land where the last one stood and be taken for the same event.
    // The vector holds pointers, so its growth does not move the events.
    static std::vector<std::unique_ptr<QKeyEvent>> presses;
    presses.push_back(
        std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QString("b"), autoRepeat));
    // The event is sent straight to the widget and handled before sendEvent returns, which is why
    // the focus can stay on another control during the press.
    QApplication::sendEvent(control->GetWidget(), presses.back().get());
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_B, Qt::NoModifier, QString("b"));
    QApplication::sendEvent(control->GetWidget(), &up);
    striptest::Drain();
}

class PlayDialog : public ::testing::Test {
protected:
    // Templates and icons are registered before a dialog can be made from them. The document must
    // not delete itself, as the unique_ptr owns it. What opening the file posted is thrown away at
    // the end, so each test starts with an empty list.
    void SetUp() override {
        VKTRegisterDialogTemplates();
        VKTRegisterIcons();
        doc_ = std::make_unique<QuietDoc>();
        doc_->SetAutoDelete(false);
        ASSERT_TRUE(doc_->OnOpenDocument(env_.Write("P.MID", striptest::PieceP())));
        striptest::Drain();
        doc_->posted.clear();
    }
    void TearDown() override {
        if (doc_) {
            // The lock is taken off first, because a test that stopped half-way may have left it
            // set. The dialog is then closed while the document and the environment are still
            // alive.
            doc_->VKTSetFlagToLockDoc(false);
            doc_->VKTCloseVeltrinoDialogBox();
        }
    }
    // Sets the extra features before running the play command, because the dialog reads them as it
    // is set up. With the dialog already open the command yields the same one, whose buttons stay
    // as they were. The requests posted on the way are dropped. The pointer is good only until the
    // dialog is closed.
    VKTVeltrinoDialog* Open(bool features) {
        env_.App().VKTSetFeaturesEnabled(features);
        doc_->OnCmdMsg(32902, CN_COMMAND, nullptr);
        striptest::Drain();
        doc_->posted.clear();
        return doc_->VKTGetVeltrinoDialog();
    }

    // The members are destroyed in reverse order: the document goes first, while the environment
    // it was opened in still exists, and the profile folder goes last.
    plat::TestProfileFolder profile_;
    plat::ScriptedMessageBoxes boxes_;
    vkt_test::DocumentEnvironment env_;
    std::unique_ptr<QuietDoc> doc_;
};

// Reads the control's own visible style, not IsWindowVisible, which would also depend on the
// parent windows being visible. The id must belong to a control of the dialog, as the result of
// GetDlgItem is used unchecked.
bool Shown(VKTVeltrinoDialog* dialog, int id) {
    return (dialog->GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0;
}

} // namespace

TEST_F(PlayDialog, TheTransportButtonsPostTheirRequests) {
    VKTVeltrinoDialog* dialog = Open(true);
    ASSERT_NE(dialog, nullptr);
    // The play command stays enabled while its dialog is open.
    EXPECT_TRUE(doc_->IsCommandEnabled(32902));
    struct Case {
        int id;
        // Skips backwards are negative tick counts carried in an unsigned parameter: 0xFFFFFC18
        // read as a signed 32-bit number is -1000, the mirror of the forward 1000, and 0x80000000
        // is -2147483648, the lowest such number. The unsigned constants keep the upper half zero
        // where WPARAM is 64 bits wide.
        Posted posted;
    } cases[] = {{kIdcVeltrinoStop, {VKT_STOPPLAYING_UP, 0, 0}},
                 {kIdcVeltrinoBackToStart, {VKT_SKIPBYNTICKS_UP, 0x80000000u, 0}},
                 {kIdcVeltrinoSkipBackwards, {VKT_SKIPBYNTICKS_UP, 0xFFFFFC18u, 0}},
                 {kIdcVeltrinoSkipForwards, {VKT_SKIPBYNTICKS_UP, 1000, 0}},
                 {kIdcVeltrinoStopAndMinimise, {VKT_STOPPLAYING_UP, 0, 0}}};
    for (const Case& c : cases) {
        Click(dialog->GetDlgItem(c.id));
        // The whole list is compared, so a second request from the same click would fail too. Take
        // also empties the list, which lets the next button start from nothing.
        EXPECT_EQ(doc_->Take(), (std::vector<Posted>{c.posted})) << c.id;
    }
    // The transpose strip's value stops at the dialog.
    dialog->PostMessage(VKTTRANSPOSECHILDDIALOG_VALUE, kIdVeltrinoTransposeStrip, 5);
    // A sticky message from any other control is not the Play toggle's.
    dialog->PostMessage(VKT_STICKYBUTTON, kIdcVeltrinoStop, 1);
    // Both messages were only queued, so they have to be delivered before an empty list means
    // anything.
    striptest::Drain();
    EXPECT_TRUE(doc_->Take().empty());
}

TEST_F(PlayDialog, ExtraFeaturesAtSetUpDecideThreeButtonsUntilItIsOpenedAgain) {
    VKTVeltrinoDialog* dialog = Open(false);
    ASSERT_NE(dialog, nullptr);
    for (int id : {kIdcVeltrinoStopAndMinimise, kIdcVeltrinoConductor, kIdcVeltrinoBeat}) {
        EXPECT_FALSE(Shown(dialog, id)) << id;
    }
    env_.App().VKTSetFeaturesEnabled(true);
    // The second Open turns the features on and runs the command again, but finds the dialog
    // already there. It does not go through the set-up again, so the Beat button stays hidden.
    EXPECT_EQ(Open(true), dialog);
    EXPECT_FALSE(Shown(dialog, kIdcVeltrinoBeat)) << "until it is opened again";
    // After this click the old pointer is dead. The variable is used again only once Open has
    // given it the new dialog.
    Click(dialog->GetDlgItem(VKT_ID_CLOSEBUTTON));
    EXPECT_EQ(doc_->VKTGetVeltrinoDialog(), nullptr);
    dialog = Open(true);
    ASSERT_NE(dialog, nullptr);
    for (int id : {kIdcVeltrinoStopAndMinimise, kIdcVeltrinoConductor, kIdcVeltrinoBeat}) {
        EXPECT_TRUE(Shown(dialog, id)) << id;
    }
    // "Volumes...", "Instruments...", "Conductor..." and "Repeat" open their windows.
    for (int id : {kIdcVeltrinoVolumes, kIdcVeltrinoInstruments, kIdcVeltrinoConductor, kIdcVeltrinoRepeat}) {
        // The buttons are only looked at here, not clicked: being shown and enabled is what the
        // set-up decides.
        EXPECT_TRUE(Shown(dialog, id)) << id;
        EXPECT_TRUE(dialog->GetDlgItem(id)->IsWindowEnabled()) << id;
    }
}

namespace {
// Gives a window's rectangle in screen coordinates by value, so that places taken at different
// moments can be kept and compared.
Rect WindowRect(const Wnd& w) {
    Rect r;
    w.GetWindowRect(&r);
    return r;
}

struct WorkArea {
    // Replaces the screen's work area for as long as the object lives. The destructor takes the
    // replacement away even when a failed ASSERT leaves the test early, so later tests do not
    // inherit it.
    explicit WorkArea(const Rect& area) { SetWorkAreaForTesting(&area); }
    ~WorkArea() { SetWorkAreaForTesting(nullptr); }
};
} // namespace

// "Volumes..." puts the track volumes dialog at the play dialog's right edge with its bottom on
// the work area's, pulled left to fit; a window there that starts at or left of that edge and is
// not minimised sends the next new window to its right. Closing the play dialog deletes it.
TEST_F(PlayDialog, VolumesOpensBesideItAndGoesWithIt) {
    const int playWidth = DialogUnitsToPixelsX(453);
    struct Case {
        const char* name;
        // With 1500 pixels to spare the volumes dialog starts exactly at the play dialog's right
        // edge. With 100 it does not fit there, so its right edge lands on the work area's, at
        // playWidth + 100, and its left part covers some of the play dialog.
        int roomRight; // the work area's right edge past the play dialog's
        int bottom;
        bool pulledLeft;
    } cases[] = {{"room to the right", 1500, 1080, false}, {"pulled left to fit", 100, 700, true}};
    for (const Case& c : cases) {
        // The play dialog's frame is at x 0, its window a frame's width further right.
        const WorkArea area({0, 0, playWidth + c.roomRight, c.bottom});
        VKTVeltrinoDialog* dialog = Open(true);
        ASSERT_NE(dialog, nullptr) << c.name;
        const Rect play = WindowRect(*dialog);
        ASSERT_EQ(play.Width(), playWidth) << c.name;
        // With no other window counted as standing beside it, the x for a new one is the play
        // dialog's own right edge.
        EXPECT_EQ(dialog->VKTGetXForNewDialogBox(), play.right) << c.name << ": nothing beside it yet";
        Click(dialog->GetDlgItem(kIdcVeltrinoVolumes));
        VKTTracksDialog* volumes = dialog->VKTGetTracksDialog();
        ASSERT_NE(volumes, nullptr) << c.name;
        EXPECT_TRUE(volumes->IsWindowVisible()) << c.name;
        EXPECT_EQ(volumes->GetParent(), nullptr) << c.name << ": a top-level window";
        const Rect placed = WindowRect(*volumes);
        EXPECT_EQ(placed.bottom, c.bottom) << c.name;
        if (c.pulledLeft) {
            EXPECT_EQ(placed.right, playWidth + c.roomRight) << c.name;
            EXPECT_LT(placed.left, play.right) << c.name;
        } else {
            EXPECT_EQ(placed.left, play.right) << c.name;
        }
        // The volumes dialog starts at the play dialog's right edge in the first case and left of
        // it in the second. Both count as standing beside it, so the next window goes to its right
        // edge.
        EXPECT_EQ(dialog->VKTGetXForNewDialogBox(), placed.right) << c.name << ": the next goes beside it";
        volumes->ShowWindow(SW_MINIMIZE);
        ASSERT_TRUE(volumes->IsIconic());
        EXPECT_EQ(dialog->VKTGetXForNewDialogBox(), play.right) << c.name << ": not beside a minimised one";
        // The same button that made the window now has to restore it from its minimised state,
        // which the unchanged pointer and IsIconic show together.
        Click(dialog->GetDlgItem(kIdcVeltrinoVolumes));
        EXPECT_EQ(dialog->VKTGetTracksDialog(), volumes) << c.name << ": restored, not made again";
        EXPECT_FALSE(volumes->IsIconic()) << c.name;
        // One pixel past the edge is the nearest place that no longer counts as beside the play
        // dialog. A window starting at play.right itself still counts, as the checks above show.
        // SWP_NOSIZE makes the two zero sizes meaningless.
        volumes->SetWindowPos(nullptr, play.right + 1, placed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        EXPECT_EQ(dialog->VKTGetXForNewDialogBox(), play.right) << c.name << ": moved off to the right";

        // The handle is taken while the window exists, because the object behind the pointer is
        // gone after Close. IsWindow can be asked about a dead handle, the object cannot be asked
        // anything.
        const HWND hwnd = volumes->GetSafeHwnd();
        Click(dialog->GetDlgItem(VKT_ID_CLOSEBUTTON));
        EXPECT_EQ(doc_->VKTGetVeltrinoDialog(), nullptr) << c.name;
        EXPECT_FALSE(IsWindow(hwnd)) << c.name << ": deleted with the play dialog";
    }
    EXPECT_TRUE(doc_->Take().empty()) << "opening and placing ask the document nothing";
}

// Close only hides the track volumes dialog; "Volumes..." brings back the same window as it was
// left, and the document's closing of the play dialog deletes it, hidden or not.
TEST_F(PlayDialog, VolumesBringsBackTheHiddenDialogAsItWasLeft) {
    VKTVeltrinoDialog* dialog = Open(true);
    ASSERT_NE(dialog, nullptr);
    Click(dialog->GetDlgItem(kIdcVeltrinoVolumes));
    VKTTracksDialog* volumes = dialog->VKTGetTracksDialog();
    ASSERT_NE(volumes, nullptr);
    // The dialog is changed in two ways before it is hidden, in its width by this button and in
    // its place by the move below. A newly made dialog would show neither, so the rectangle and
    // the button's text tell a returning window from a new one.
    Click(volumes->GetDlgItem(kIdcTracksMore));
    volumes->SetWindowPos(nullptr, 40, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // Taken after both changes, so comparing it later covers the place and the size at once.
    const Rect left = WindowRect(*volumes);
    Click(volumes->GetDlgItem(VKT_ID_CLOSEBUTTON));
    EXPECT_FALSE(volumes->IsWindowVisible()) << "Close hides it";
    EXPECT_EQ(dialog->VKTGetTracksDialog(), volumes);
    Click(dialog->GetDlgItem(kIdcVeltrinoVolumes));
    EXPECT_EQ(dialog->VKTGetTracksDialog(), volumes) << "the same window";
    EXPECT_TRUE(volumes->IsWindowVisible());
    EXPECT_EQ(WindowRect(*volumes), left) << "where and as wide as it was left";
    EXPECT_EQ(volumes->GetDlgItem(kIdcTracksMore)->GetWindowText(), "Less <<");

    Click(volumes->GetDlgItem(VKT_ID_CLOSEBUTTON));
    const HWND hwnd = volumes->GetSafeHwnd();
    // This is the document's own way of closing, not the dialog's Close button. The volumes dialog
    // is hidden at this point, so its deletion cannot depend on its being on screen.
    doc_->VKTCloseVeltrinoDialogBox();
    EXPECT_EQ(doc_->VKTGetVeltrinoDialog(), nullptr);
    EXPECT_FALSE(IsWindow(hwnd)) << "hidden, it goes with the play dialog";
    EXPECT_TRUE(doc_->Take().empty());
}

TEST_F(PlayDialog, ANewAnalysisClosesItAndPlayOpensANewOne) {
    VKTVeltrinoDialog* dialog = Open(true);
    ASSERT_NE(dialog, nullptr);
    // The old and the new dialog are told apart by handle, not by pointer: a new object may be
    // given the address of the deleted one, and equal pointers would then prove nothing.
    const HWND hwnd = dialog->GetSafeHwnd();
    ASSERT_TRUE(doc_->VKTProcessFileAgain());
    EXPECT_EQ(doc_->VKTGetVeltrinoDialog(), nullptr);
    // No window object is attached to the old handle any more, so the dialog itself is gone and
    // not merely forgotten by the document.
    EXPECT_EQ(Wnd::FromHandle(hwnd), nullptr);
    dialog = Open(true);
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog->GetSafeHwnd(), hwnd);
}

TEST_F(PlayDialog, ToolTipsNameTheTransportButtonsOnly) {
    VKTVeltrinoDialog* dialog = Open(true);
    ASSERT_NE(dialog, nullptr);
    struct Case {
        int id;
        const char* tip;
    } cases[] = {{kIdcVeltrinoPlay, "Play"},
                 {kIdcVeltrinoStop, "Stop"},
                 {kIdcVeltrinoRepeat, "Repeat"},
                 {kIdcVeltrinoBackToStart, "Back to start"},
                 {kIdcVeltrinoSkipBackwards, "Skip backwards"},
                 {kIdcVeltrinoSkipForwards, "Skip forwards"},
                 {kIdcVeltrinoStopAndMinimise, "Stop and minimise"},
                 {kIdcVeltrinoVolumes, ""},
                 {kIdcVeltrinoInstruments, ""},
                 {kIdcVeltrinoConductor, ""},
                 {kIdcVeltrinoBeat, ""},
                 {static_cast<int>(VKT_ID_CLOSEBUTTON), ""},
                 {kIdcVeltrinoRunningTimeBox, ""},
                 {static_cast<int>(kIdVeltrinoTempoStrip), ""}};
    for (const Case& c : cases) {
        const HWND tool = dialog->GetDlgItem(c.id)->GetSafeHwnd();
        TOOLTIPTEXT tip;
        // With TTF_IDISHWND the id field of a tool tip request holds the tool's window handle
        // instead of its control id, so the handle is given both as the sender and as the id.
        tip.hdr = {tool, static_cast<UINT>(tool), TTN_NEEDTEXT};
        tip.uFlags = TTF_IDISHWND;
        dialog->SendMessage(WM_NOTIFY, tool, reinterpret_cast<LPARAM>(&tip));
        // A handler may answer through the text pointer or by filling the buffer in the structure.
        // The pointer is read when it is set, the buffer otherwise, and an untouched request reads
        // as an empty text.
        EXPECT_STREQ(tip.lpszText != nullptr ? tip.lpszText : tip.szText, c.tip) << c.id;
        TOOLTIPTEXT again;
        again.uFlags = TTF_IDISHWND;
        LRESULT result = 1;
        // Called directly, the handler also shows its return value: true for a button with a tip,
        // false for one without. The header is left as constructed here, so the tool's handle
        // reaches the handler through the first argument.
        EXPECT_EQ(dialog->OnToolTips(static_cast<UINT>(tool), &again.hdr, &result), c.tip[0] != '\0') << c.id;
    }
    // A tool given by its id rather than its window gets no text.
    TOOLTIPTEXT byId;
    LRESULT result = 1;
    EXPECT_FALSE(dialog->OnToolTips(kIdcVeltrinoPlay, &byId.hdr, &result));
    EXPECT_STREQ(byId.szText, "");
}

// Three clicks on Play with the focus moved away after the first: the first posts a play request
// and leaves the button pressed, the second is used up without a request or a change of state, and
// the third posts a stop request and lets the button out.
TEST_F(PlayDialog, PlayToggleAfterTheFocusLeftTheFirstClickPostsNothing) {
    VKTVeltrinoDialog* dialog = Open(true);
    ASSERT_NE(dialog, nullptr);
    VKTToggleButton* play = dialog->VKTGetPlayButton();
    Click(play);
    EXPECT_EQ(doc_->Take(), (std::vector<Posted>{{VKT_PLAY_UP, 0, 0}}));
    EXPECT_TRUE(play->VKT_GetPressedState()) << "the document answered nothing: left pressed";
    // Only the focus moves here. SetFocus on Stop does not click it, so no stop request comes from
    // this line.
    dialog->GetDlgItem(kIdcVeltrinoStop)->SetFocus();
    Click(play);
    EXPECT_TRUE(doc_->Take().empty());
    EXPECT_TRUE(play->VKT_GetPressedState());
    Click(play);
    EXPECT_EQ(doc_->Take(), (std::vector<Posted>{{VKT_STOPPLAYING_UP, 0, 0}}));
    EXPECT_FALSE(play->VKT_GetPressedState());
}

TEST_F(PlayDialog, ShowsTheFourBroadcasts) {
    VKTVeltrinoDialog* dialog = Open(true);
    ASSERT_NE(dialog, nullptr);
    doc_->VKT_Broadcast(VKT_STARTINGTOPLAY_DN, 0, 0);
    doc_->VKT_Broadcast(VKT_RELATIVETEMPOSETTING_DN, 250, 0);
    // The first value is the tempo being played, in microseconds per crotchet: 60,000,000 /
    // 250,000 gives the 240 expected on the slider. The second, 500,000, would give 120, so the
    // check also shows which of the two the slider follows.
    doc_->VKT_Broadcast(VKT_BEINGPLAYEDAT_USPERQN_DN, 250000, 500000);
    striptest::Drain();
    EXPECT_TRUE(dialog->VKTGetPlayButton()->VKT_GetPressedState());
    EXPECT_EQ(dialog->VKTGetRelativeTempoStrip()->VKTGetSlider()->GetPos(), 250);
    EXPECT_EQ(dialog->VKTGetTempoStrip()->VKTGetSlider()->GetPos(), 240);
    for (WPARAM stopToSkip : {WPARAM{1}, WPARAM{0}}) {
        // The button is pressed anew in each round, so its release is really caused by the stop
        // broadcast. That broadcast lets the button out whether its parameter is 1 or 0.
        doc_->VKT_Broadcast(VKT_STARTINGTOPLAY_DN, 0, 0);
        doc_->VKT_Broadcast(VKT_STOPPINGPLAYING_DN, stopToSkip, 0);
        striptest::Drain();
        EXPECT_FALSE(dialog->VKTGetPlayButton()->VKT_GetPressedState()) << stopToSkip;
    }
    // The sliders and the button were moved by the document and not by the user. If showing a
    // value posted it back as a request, the document would be asked to do what it had just
    // reported.
    EXPECT_TRUE(doc_->Take().empty()) << "showing posts nothing";
}

// Without a scripted responder, so that the check's text reaches the death test's output.
TEST(PlayDialogDeathTest, AZeroTempoReportFailsTheCheck) {
    // The block runs in a child process that is expected to die with this text in its error
    // output, so it builds its own environment and document. A zero tempo has no value in beats
    // per minute, and the report has to be stopped by the check before it is shown.
    EXPECT_DEATH(
        {
            VKTRegisterDialogTemplates();
            VKTRegisterIcons();
            plat::TestProfileFolder profile;
            vkt_test::DocumentEnvironment env;
            QuietDoc doc;
            doc.SetAutoDelete(false);
            doc.OnOpenDocument(env.Write("P.MID", striptest::PieceP()));
            doc.VKTOpenVeltrinoDialogBox(true);
            doc.VKT_Broadcast(VKT_BEINGPLAYEDAT_USPERQN_DN, 0, 500000);
            striptest::Drain();
        },
        "BeingPlayedAt_UsPerQn != 0");
}

TEST_F(PlayDialog, LockedDocumentKeepsTheDialogOpenAndIgnoresTheBeatKey) {
    VKTVeltrinoDialog* dialog = Open(true);
    ASSERT_NE(dialog, nullptr);
    Wnd* stop = dialog->GetDlgItem(kIdcVeltrinoStop);
    doc_->VKTSetFlagToLockDoc(true);
    // Both ways for a user to close the dialog are tried, the button and the system menu's Close.
    // The check after them is an ASSERT, because the rest of the test goes on using the dialog.
    Click(dialog->GetDlgItem(VKT_ID_CLOSEBUTTON));
    dialog->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    striptest::Drain();
    ASSERT_EQ(doc_->VKTGetVeltrinoDialog(), dialog);
    EXPECT_TRUE(dialog->IsWindow());
    // The focus on Stop is the witness for the presses that follow: a Beat key that is acted on
    // moves the focus to the Beat button, and an ignored one leaves it here.
    stop->SetFocus();
    PressKey(dialog->VKTGetBeatButton());
    EXPECT_EQ(Wnd::GetFocus(), stop) << "the Beat key is ignored";

    doc_->VKTSetFlagToLockDoc(false);
    // An auto-repeat of the key is not a new tap: the dialog hears nothing.
    PressKey(dialog->VKTGetBeatButton(), true);
    EXPECT_EQ(Wnd::GetFocus(), stop);
    // The same press as under the lock, now with the lock off, does move the focus. Without this
    // step the two ignored presses could also mean that the key never reached the dialog.
    PressKey(dialog->VKTGetBeatButton());
    EXPECT_EQ(Wnd::GetFocus(), dialog->VKTGetBeatButton());
    EXPECT_EQ(doc_->VKTGet_varray_ManualBeatInfo()->GetNUsed(), 0) << "stopped: no beat";
    EXPECT_TRUE(doc_->Take().empty()) << "and nothing asked of the document";
    dialog->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    striptest::Drain();
    EXPECT_EQ(doc_->VKTGetVeltrinoDialog(), nullptr);
}

// The dialog shares out added width in sixtieths and passes its strips' share on to their own
// controls. Its height is fixed, and its width cannot fall below the template's.
TEST_F(PlayDialog, WidensBySixtiethsAndKeepsItsHeightAndMinimumWidth) {
    VKTVeltrinoDialog* dialog = Open(true);
    ASSERT_NE(dialog, nullptr);
    Rect window;
    dialog->GetWindowRect(&window);
    EXPECT_EQ(window.Width(), DialogUnitsToPixelsX(453));
    EXPECT_EQ(window.Height(), DialogUnitsToPixelsY(182));
    struct Control {
        int id;
        // How many sixtieths of the added width each edge moves. The test adds 60 pixels, so a
        // sixtieth is one pixel: "Volumes..." moves 30 on the left and 32 on the right and so
        // grows by 2, while a control with 0 and 60 takes up the whole widening.
        int dLeft, dRight;
    } controls[] = {{kIdcVeltrinoPlay, 0, 1},
                    {kIdcVeltrinoStop, 1, 2},
                    {kIdcVeltrinoBackToStart, 10, 11},
                    {kIdcVeltrinoVolumes, 30, 32},
                    {kIdcVeltrinoInstruments, 32, 34},
                    {kIdcVeltrinoBeat, 45, 50},
                    {static_cast<int>(VKT_ID_CLOSEBUTTON), 55, 60},
                    {kIdcVeltrinoRunningTimeBox, 0, 60},
                    {kIdcVeltrinoTransposeBox, 0, 60},
                    {static_cast<int>(kIdVeltrinoRunningTimeStrip), 0, 60},
                    {static_cast<int>(kIdVeltrinoTempoStrip), 0, 60}};
    std::vector<Rect> before;
    for (const Control& c : controls) {
        Rect r;
        // Rectangles relative to the parent are compared, so the dialog's own place on the screen
        // plays no part.
        dialog->GetDlgItem(c.id)->GetWindowRectInParent(&r);
        before.push_back(r);
    }
    dialog->MoveWindow(window.left, window.top, window.Width() + 60, window.Height());
    striptest::Drain();
    for (std::size_t i = 0; i < std::size(controls); ++i) {
        Rect r;
        dialog->GetDlgItem(controls[i].id)->GetWindowRectInParent(&r);
        EXPECT_EQ(r.left - before[i].left, controls[i].dLeft) << controls[i].id;
        EXPECT_EQ(r.right - before[i].right, controls[i].dRight) << controls[i].id;
        EXPECT_EQ(r.top, before[i].top) << controls[i].id;
        EXPECT_EQ(r.bottom, before[i].bottom) << controls[i].id;
    }
    // The strips' own controls follow: the running-time slider is 60 pixels longer.
    Rect slider;
    dialog->VKTGetElapsedTimeStrip()->VKTGetSlider()->GetWindowRectInParent(&slider);
    // The slider is 397 dialog units wide in the template and takes all 60 added pixels, because
    // its strip's left edge stays and its right edge moves by 60.
    EXPECT_EQ(slider.Width(), DialogUnitsToPixelsX(397) + 60);

    // Never higher or lower, never narrower than the template.
    QWidget* w = dialog->GetWidget();
    // The widget is resized directly, without MoveWindow, so the limits have to hold on the widget
    // itself. The first call tries to make it higher, the second both narrower and lower.
    w->resize(window.Width() + 60, window.Height() + 40);
    EXPECT_EQ(w->height(), window.Height());
    w->resize(window.Width() - 50, window.Height() - 40);
    EXPECT_EQ(w->width(), window.Width());
    EXPECT_EQ(w->height(), window.Height());
    MINMAXINFO info;
    // A large maximum is filled in first, so the height found afterwards must have been written by
    // the dialog. With the smallest and the largest height equal, dragging cannot change it.
    info.ptMaxTrackSize = {5000, 5000};
    dialog->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, window.Width());
    EXPECT_EQ(info.ptMinTrackSize.y, window.Height());
    EXPECT_EQ(info.ptMaxTrackSize.y, window.Height());
}

namespace {
// The running-time slider as each play-position copy arrives, before the strip handles it.
class SliderAtEachCopy : public VKT_MessagesCounter {
public:
    // The slider is borrowed, so this object may be used only while the dialog is open.
    explicit SliderAtEachCopy(VKT_CSliderCtrl* slider) : slider_(slider) {}
    void VKT_MessagesSent(int) override {}
    void VKT_MessageSent(UINT) override {}
    // Runs when a message arrives and before it is handled, so the value noted is what the slider
    // showed until then.
    void VKT_MessageReceived(UINT message) override {
        if (message == VKT_SETPLAYPOSITION_DN) {
            seen.push_back(slider_->GetPos());
        }
    }
    std::vector<int> seen;

private:
    VKT_CSliderCtrl* slider_;
};
} // namespace

TEST_F(PlayDialog, OfTwoQueuedPositionCopiesTheFirstShowsTheLatestTheSecondNothing) {
    VKTVeltrinoDialog* dialog = Open(true);
    ASSERT_NE(dialog, nullptr);
    VKTElapsedTimeChildDialog* strip = dialog->VKTGetElapsedTimeStrip();
    SliderAtEachCopy copies(strip->VKTGetSlider());
    // The document keeps working with a counter that lives on this test's stack. It is taken off
    // again below, before the test ends, and no ASSERT stands between the two calls that could
    // skip the removal.
    doc_->VKT_SetMessagesCounter(&copies);
    doc_->VKT_SetPlayPosition(VKT_PlayPositionSource_TimerTicks, 100);
    // Two positions are set before anything is delivered, so two copies wait in the queue. The
    // first finds the slider at 0 and makes it show 300, the document's latest, not the 100 it was
    // posted for. The second finds 300 already there.
    doc_->VKT_SetPlayPosition(VKT_PlayPositionSource_TimerTicks, 300);
    striptest::Drain();
    doc_->VKT_SetMessagesCounter(nullptr);
    EXPECT_EQ(copies.seen, (std::vector<int>{0, 300})) << "the second copy finds the latest already shown";
    EXPECT_EQ(strip->VKTGetSlider()->GetPos(), 300);
    // The strip remembers the stamp of the position it last showed. Its being equal to the
    // document's shows that the strip is up to date.
    EXPECT_EQ(strip->VKTGetLastStamp(), doc_->VKTGetPlayPositionInfo().Stamp);
}

namespace {
// A ruler's label as drawn: its text's extent in the ruler's font, placed by the mark's alignment
// as the DC places it.
struct LabelBox {
    std::string text;
    int left, right;
};
// Works out where each label is drawn, in the ruler's own pixels. The marks must come in order
// from left to right, as the caller compares each box with the next.
std::vector<LabelBox> LabelBoxes(Wnd* ruler, const std::vector<VKTRulerMark>& marks) {
    ClientDC dc(ruler->GetWidget());
    // The font has to be selected before measuring, as text extents depend on the font the DC
    // holds.
    dc.SelectStockObject(ANSI_VAR_FONT);
    std::vector<LabelBox> boxes;
    for (const VKTRulerMark& m : marks) {
        // Marks without a label are left out, so neighbours in the result are neighbouring labels
        // even with bare marks between them.
        if (m.Label.empty()) {
            continue;
        }
        const int width = dc.GetTextExtent(m.Label).cx;
        const UINT align = m.Align & TA_HORZMASK;
        // LabelX is the middle, the right end or the left end of the text, depending on the
        // alignment. A centred label 11 pixels wide at 100 starts at 100 - 5 = 95 and ends at 106.
        const int left = align == TA_CENTER  ? m.LabelX - width / 2
                         : align == TA_RIGHT ? m.LabelX - width
                                             : m.LabelX;
        boxes.push_back({m.Label, left, left + width});
    }
    return boxes;
}
// Measured in the same font as the labels, so that the gap and the label widths are on one scale.
int WidthOfZero(Wnd* ruler) {
    ClientDC dc(ruler->GetWidget());
    dc.SelectStockObject(ANSI_VAR_FONT);
    return dc.GetTextExtent(String("0")).cx;
}
} // namespace

// At the template's width, and wider, every numbered ruler, the transpose ruler's 25 labels above
// all, keeps at least the width of "0" between two neighbouring labels, each label inside its ruler.
TEST_F(PlayDialog, RulerLabelsKeepAGapOfAtLeastOneCharacter) {
    VKTVeltrinoDialog* dialog = Open(true);
    ASSERT_NE(dialog, nullptr);
    struct Ruler {
        const char* name;
        VKTScale* scale;
    } rulers[] = {{"transpose", dialog->VKTGetTransposeStrip()->VKTGetRuler()},
                  {"relative tempo", dialog->VKTGetRelativeTempoStrip()->VKTGetRuler()},
                  {"tempo", dialog->VKTGetTempoStrip()->VKTGetRuler()}};
    // Label counts at the template's width: every semitone; steps of 40 percent and 30 crotchets.
    const std::size_t labelsAtTemplateWidth[] = {25, 13, 16};
    Rect window;
    dialog->GetWindowRect(&window);
    for (int widening : {0, 150, 400}) {
        dialog->MoveWindow(window.left, window.top, window.Width() + widening, window.Height());
        striptest::Drain();
        for (std::size_t n = 0; n < std::size(rulers); ++n) {
            const Ruler& r = rulers[n];
            Rect client;
            r.scale->GetClientRect(&client);
            // The marks are computed anew for the width the ruler has after this widening, so a
            // different choice of labels on a wider ruler is checked as well.
            const std::vector<LabelBox> boxes = LabelBoxes(r.scale, r.scale->VKTComputeMarks(client.right));
            if (widening == 0) {
                // The counts are listed in the order of the rulers and hold for the template's
                // width only, so the wider rounds do not check them.
                ASSERT_EQ(boxes.size(), labelsAtTemplateWidth[n]) << r.name;
            }
            const int zero = WidthOfZero(r.scale);
            // The gap test is only as strong as this width. If the font measured as nothing,
            // labels that touch would pass it.
            ASSERT_GT(zero, 3) << r.name;
            // Written as i + 1 < size because the size is unsigned: size - 1 would wrap round to a
            // huge number for an empty list.
            for (std::size_t i = 0; i + 1 < boxes.size(); ++i) {
                EXPECT_GE(boxes[i + 1].left - boxes[i].right, zero)
                    << r.name << " widened by " << widening << ": " << boxes[i].text << " and "
                    << boxes[i + 1].text;
            }
            // The first and the last label are enough here, since the gaps checked above put each
            // label to the right of the one before it.
            EXPECT_GE(boxes.front().left, 0) << r.name << " widened by " << widening;
            EXPECT_LE(boxes.back().right, client.right) << r.name << " widened by " << widening;
        }
    }
}

// The Lock box's text stands at the right of its box, on the same rows, and fits the control;
// each Revert button carries its own text, which fits inside it. Nothing stands under them.
TEST_F(PlayDialog, LockShowsItsTextBesideItsBoxAndEachRevertButtonItsOwn) {
    VKTVeltrinoDialog* dialog = Open(true);
    ASSERT_NE(dialog, nullptr);
    // The cast checks that the control is a real check box and gives null if it is not. The Lock
    // box belongs to the tempo strip, so its id is looked up there and not in the play dialog.
    auto* lock = qobject_cast<QCheckBox*>(dialog->VKTGetTempoStrip()->GetDlgItem(kIdcTempoLock)->GetWidget());
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->text(), "Lock");
    QStyleOptionButton option;
    // The style needs the widget's rectangle, font and state to work out where the parts go.
    // initFrom copies those but not the text, which is set separately.
    option.initFrom(lock);
    option.text = lock->text();
    const QRect box = lock->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, lock);
    const QRect text = lock->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, lock);
    EXPECT_GT(text.left(), box.right()) << "the text is right of the box";
    EXPECT_LE(text.left() + QFontMetrics(lock->font()).horizontalAdvance(lock->text()), lock->width())
        << "and fits the control";
    // Two spans of rows overlap when each starts above the end of the other, so the text need not
    // have exactly the box's height.
    EXPECT_TRUE(text.top() < box.bottom() && box.top() < text.bottom()) << "on the box's rows";
    EXPECT_LE(box.bottom(), lock->height()) << "the whole box shows";
    // As drawn: ink right of the box, on the box's rows.
    const QImage picture = lock->grab().toImage();
    int inkRightOfBox = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        // Counting starts two pixels right of the box, so the box's own edge is not taken for
        // text. A pixel counts as ink when its grey value is below 100 of 255, and more than ten
        // are needed, so that a stray dark dot does not pass.
        for (int x = box.right() + 2; x < picture.width(); ++x) {
            inkRightOfBox += qGray(picture.pixel(x, y)) < 100 ? 1 : 0;
        }
    }
    EXPECT_GT(inkRightOfBox, 10);

    struct Revert {
        const char* strip;
        Wnd* button;
    } reverts[] = {
        {"relative tempo", dialog->VKTGetRelativeTempoStrip()->GetDlgItem(kIdcRelativeTempoRevert)},
        {"tempo", dialog->VKTGetTempoStrip()->GetDlgItem(kIdcTempoRevert)},
        {"transpose", dialog->VKTGetTransposeStrip()->GetDlgItem(kIdcTransposeRevert)}};
    for (const Revert& r : reverts) {
        auto* button = qobject_cast<QPushButton*>(r.button->GetWidget());
        ASSERT_NE(button, nullptr) << r.strip;
        EXPECT_EQ(button->text(), "Revert") << r.strip;
        // Four pixels of the button's width are kept back from the text, so a text that only just
        // filled the button would fail.
        EXPECT_LT(QFontMetrics(button->font()).horizontalAdvance(button->text()), button->width() - 4)
            << r.strip;
        Rect strip;
        // The button's parent is its strip. The strip's client rectangle and the button's place in
        // its parent share one origin, so the edges can be compared directly.
        r.button->GetParent()->GetClientRect(&strip);
        Rect placed;
        r.button->GetWindowRectInParent(&placed);
        EXPECT_LE(placed.right, strip.right) << r.strip;
        EXPECT_LE(placed.bottom, strip.bottom) << r.strip;
    }
    Rect lockPlaced, revertPlaced;
    dialog->VKTGetTempoStrip()->GetDlgItem(kIdcTempoLock)->GetWindowRectInParent(&lockPlaced);
    dialog->VKTGetTempoStrip()->GetDlgItem(kIdcTempoRevert)->GetWindowRectInParent(&revertPlaced);
    EXPECT_LE(lockPlaced.right, revertPlaced.left) << "Lock and Revert side by side";
}

TEST_F(PlayDialog, Picture) {
    VKTVeltrinoDialog* dialog = Open(false);
    ASSERT_NE(dialog, nullptr);
    striptest::Drain();
    // The test fails if the dialog does not open or the picture cannot be saved. What the picture
    // shows is not compared with anything.
    ASSERT_TRUE(dialog->GetWidget()->grab().save(vkt_test::ScreenshotPath("play-dialog.png")));
}

// Extra features on, widened by 120 pixels, as the document reports playing at bar 3.
TEST_F(PlayDialog, PicturePlayingAtBarThreeWidened) {
    VKTVeltrinoDialog* dialog = Open(true);
    ASSERT_NE(dialog, nullptr);
    // At tick 900 this piece is in bar 3, which the bar field has to show once the queue is empty.
    // Setting the position does not press Play, so the start broadcast below has to do that.
    doc_->VKT_SetPlayPosition(VKT_PlayPositionSource_TimerTicks, 900);
    doc_->VKT_Broadcast(VKT_STARTINGTOPLAY_DN, 0, 0);
    striptest::Drain();
    EXPECT_EQ(dialog->VKTGetElapsedTimeStrip()->GetDlgItem(kIdcElapsedTimeBarEdit)->GetWindowText(), "3");
    EXPECT_TRUE(dialog->VKTGetPlayButton()->VKT_GetPressedState());
    Rect r;
    dialog->GetWindowRect(&r);
    // 120 added pixels make each sixtieth two pixels wide, so the controls' edges move by whole
    // pixels.
    dialog->MoveWindow(r.left, r.top, r.Width() + 120, r.Height());
    striptest::Drain();
    ASSERT_TRUE(dialog->GetWidget()->grab().save(vkt_test::ScreenshotPath("play-dialog-playing.png")));
}

// "Instruments..." puts the instruments window at the play dialog's right edge (x taken before the
// window exists), bottom on the work area's; a track volumes window opened next goes to its right,
// and the other way round. Close only hides it; the button shows it again as it was left; closing
// the play dialog deletes both.
TEST_F(PlayDialog, InstrumentsOpensBesideItAndBesideTheVolumes) {
    const int playWidth = DialogUnitsToPixelsX(453);
    // There is room for both windows beside the play dialog, so neither is pulled left and the
    // edges can be compared exactly. One work area serves both rounds.
    const WorkArea area({0, 0, playWidth + 1500, 900});
    for (const bool volumesFirst : {false, true}) {
        const std::string name = volumesFirst ? "volumes first" : "instruments first";
        VKTVeltrinoDialog* dialog = Open(true);
        ASSERT_NE(dialog, nullptr);
        const Rect play = WindowRect(*dialog);
        const int first = volumesFirst ? kIdcVeltrinoVolumes : kIdcVeltrinoInstruments;
        const int second = volumesFirst ? kIdcVeltrinoInstruments : kIdcVeltrinoVolumes;
        Click(dialog->GetDlgItem(first));
        // The first window is in place before the second button is clicked, so the x asked for the
        // second is already the first one's right edge.
        Click(dialog->GetDlgItem(second));
        VKTChannelsDialog* instruments = dialog->VKTGetChannelsDialog();
        VKTTracksDialog* volumes = dialog->VKTGetTracksDialog();
        ASSERT_NE(instruments, nullptr) << name;
        ASSERT_NE(volumes, nullptr) << name;
        EXPECT_EQ(instruments->GetWindowText(), "Instruments for " + doc_->GetTitle()) << name;
        EXPECT_EQ(instruments->GetParent(), nullptr) << name << ": a top-level window";
        const Rect i = WindowRect(*instruments);
        const Rect v = WindowRect(*volumes);
        EXPECT_EQ(i.bottom, 900) << name;
        EXPECT_EQ(v.bottom, 900) << name;
        // The window opened first starts at the play dialog's right edge and the other at the
        // first one's right edge. With volumes first the order on screen is play, volumes,
        // instruments; in the other round the last two change places.
        if (volumesFirst) {
            EXPECT_EQ(v.left, play.right) << name;
            EXPECT_EQ(i.left, v.right) << name;
        } else {
            EXPECT_EQ(i.left, play.right) << name << ": not over the play dialog";
            EXPECT_EQ(v.left, i.right) << name;
        }
        Click(instruments->GetDlgItem(VKT_ID_CLOSEBUTTON));
        EXPECT_FALSE(instruments->IsWindowVisible()) << name;
        Click(dialog->GetDlgItem(kIdcVeltrinoInstruments));
        EXPECT_EQ(dialog->VKTGetChannelsDialog(), instruments) << name << ": shown again, not made again";
        EXPECT_TRUE(instruments->IsWindowVisible()) << name;
        EXPECT_EQ(WindowRect(*instruments), i) << name << ": as it was left";

        // Both handles are taken before the play dialog closes, as neither pointer may be used
        // after it.
        const HWND ih = instruments->GetSafeHwnd();
        const HWND vh = volumes->GetSafeHwnd();
        Click(dialog->GetDlgItem(VKT_ID_CLOSEBUTTON));
        EXPECT_EQ(doc_->VKTGetVeltrinoDialog(), nullptr) << name;
        EXPECT_FALSE(IsWindow(ih)) << name << ": deleted with the play dialog";
        EXPECT_FALSE(IsWindow(vh)) << name;
    }
}

// Diagnostics > Channel Map... (32791): enabled only with extra features and the play dialog open;
// it has the play dialog open the channel map, or bring it up; the play dialog's own entry does
// nothing. Closing the play dialog deletes the map.
TEST_F(PlayDialog, TheChannelMapCommandOpensTheMapThroughThePlayDialog) {
    constexpr UINT kChannelMap = 32791;
    // Asks a command target for the state of the menu entry. The inner check makes sure that the
    // target has an entry for the command at all, so a false result means disabled and not
    // unhandled.
    const auto enabled = [&](CmdTarget* target) {
        TestCmdUI ui(kChannelMap);
        EXPECT_TRUE(target->OnCmdMsg(kChannelMap, CN_UPDATE_COMMAND_UI, &ui));
        return ui.m_bEnabled;
    };
    // The two conditions are tested one at a time: here the features are on with no play dialog,
    // and after Open(false) the dialog is there with the features off.
    env_.App().VKTSetFeaturesEnabled(true);
    EXPECT_FALSE(enabled(doc_.get())) << "no play dialog";
    VKTVeltrinoDialog* dialog = Open(false);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(enabled(doc_.get())) << "no extra features";
    EXPECT_FALSE(enabled(dialog));
    // The command is sent although its entry is disabled, and it must still open nothing.
    doc_->OnCmdMsg(kChannelMap, CN_COMMAND, nullptr);
    EXPECT_EQ(dialog->VKTGetChannelMapDialog(), nullptr);
    // Unlike the three buttons settled at set-up, the menu entry follows the features at once,
    // with the same dialog still open.
    env_.App().VKTSetFeaturesEnabled(true);
    EXPECT_TRUE(enabled(doc_.get()));
    EXPECT_TRUE(enabled(dialog));
    dialog->OnCmdMsg(kChannelMap, CN_COMMAND, nullptr);
    EXPECT_EQ(dialog->VKTGetChannelMapDialog(), nullptr) << "the play dialog's own entry does nothing";
    doc_->OnCmdMsg(kChannelMap, CN_COMMAND, nullptr);
    striptest::Drain();
    VKT_ChannelMap_Dialog* map = dialog->VKTGetChannelMapDialog();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetWindowText(), "Channel Map for " + doc_->GetTitle());
    for (int t = 0; t < doc_->VKTGetNDocTracks__int16(); ++t) {
        // Before the user has chosen anything, the map answers 16 for each track of the document.
        EXPECT_EQ(map->VKTGetUsersChoiceOfFileChannelForDocTrack(t), 16) << t;
    }
    // Minimised first, so that bringing the map up leaves a visible trace: the pointer is
    // unchanged and the window is no longer an icon.
    map->ShowWindow(SW_MINIMIZE);
    doc_->OnCmdMsg(kChannelMap, CN_COMMAND, nullptr);
    EXPECT_EQ(dialog->VKTGetChannelMapDialog(), map) << "brought up, not made again";
    EXPECT_FALSE(map->IsIconic());
    const HWND mh = map->GetSafeHwnd();
    Click(dialog->GetDlgItem(VKT_ID_CLOSEBUTTON));
    EXPECT_FALSE(IsWindow(mh)) << "deleted with the play dialog";
    env_.App().VKTSetFeaturesEnabled(false);
}
