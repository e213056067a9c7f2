// The output-buffer monitor, the messages window and the event filter over the whole engine: the
// piece played from the play dialog through two recording devices with the manual timer, the play
// thread and the GUI queue drained after each tick. Extra features are on.
#include "StripTestSupport.h"

#include "dialogs/VKTVeltrinoDialog.h"
#include "dialogs/VKT_FilterMidiEventsDialog.h"
#include "dialogs/VKT_Messages_Dialog.h"
#include "dialogs/VKT_MidiEventOutputBuffer_Dialog.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKT_MessageRouter.h"
#include "playback/TimerCallback.h"
#include "resources/VKTDialogIds_Diagnostics.h"
#include "resources/VKTDialogTemplates.h"
#include "support/Screenshots.h"
#include "support/program/FrameTestShell.h"

#include "platform/messages/Messages.h"
#include "platform/windows/Button.h"
#include "playback/MidiInOut.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace plat;

namespace {

// Reports each message it hears to the document, as the windows' routers do.
class Receiver : public VKT_MessageRouter {
public:
    // Subscribes the object while it is being built, so deliveries can start as soon as the queue
    // runs. The document pointer is kept and used on each delivery, so the document has to outlive
    // the messages sent here.
    Receiver(VKTVeltrinoDoc* doc, UINT message) : doc_(doc) { doc->VKT_RegisterForMessage(message, this); }
    LRESULT WindowProc(UINT message, WPARAM, LPARAM) override {
        // Tells the document that this copy of the message has arrived. The messages window sets
        // such receipts against what was sent, so a listener that left this out would keep its
        // messages counted as in transit.
        doc_->VKT_NoteMessageReceived(message);
        ++heard;
        return 0;
    }
    int heard = 0;

private:
    VKTVeltrinoDoc* doc_;
};

// Runs a check when its message comes out of the queue.
class Probe : public VKT_MessageRouter {
public:
    // The check usually captures a test's locals by reference, so the queue has to be drained
    // before those locals go out of scope.
    explicit Probe(std::function<void()> check) : check_(std::move(check)) {}
    LRESULT WindowProc(UINT, WPARAM, LPARAM) override {
        check_();
        return 0;
    }

private:
    std::function<void()> check_;
};

// Gives each test its own shell, document and tick counter. A test opens the windows it wants,
// calls StartPlaying once, and then steps the piece with Tick, which returns after the windows
// have handled the tick. What the windows show can therefore be compared directly after each step.
class DiagnosticsWindowsThreads : public ::testing::Test {
protected:
    void SetUp() override {
        VKTRegisterDialogTemplates();
        // The device selection is reached through static calls and not through the shell, so it is
        // cleared before devices 1 and 2 are chosen. A selection left by an earlier test in the
        // same process would otherwise add to these two.
        VKT_MidiInOut::DeselectAllMidiOutDevices();
        VKT_MidiInOut::SetMidiOutDeviceSelectedForUse(1, true);
        VKT_MidiInOut::SetMidiOutDeviceSelectedForUse(2, true);
        shell_.app.VKTSetFeaturesEnabled(true);
        // With updates off the main window does not repaint while hundreds of ticks are run. The
        // play dialog gets the same treatment in OpenPlayDialog.
        shell_.main->GetWidget()->setUpdatesEnabled(false);
        doc_ =
            dynamic_cast<striptest::RecordingDoc*>(shell_.Open(shell_.Write("P.MID", striptest::PieceP())));
        // A null here means that the file did not open or gave another document type. The
        // assertion ends SetUp before the receiver registers with the document, and the test body
        // is then skipped.
        ASSERT_NE(doc_, nullptr);
        ticks_ = std::make_unique<Receiver>(doc_, VKT_TIMERCALLBACK_ONETICK_DN);
        striptest::Drain();
    }
    void TearDown() override {
        // The filter window is held statically and not by the fixture, so a test that opened it
        // would leave it for the next one. It is closed here while the shell still exists, since
        // members are destroyed after TearDown.
        VKT_FilterMidiEventsDialog::VKT_DestroyTheWindow();
        striptest::Drain();
    }
    // Returns null when the command opened no dialog, so callers assert on the result before they
    // use it.
    VKTVeltrinoDialog* OpenPlayDialog() {
        shell_.Command(32902);
        VKTVeltrinoDialog* dialog = doc_->VKTGetVeltrinoDialog();
        if (dialog != nullptr) {
            dialog->GetWidget()->setUpdatesEnabled(false);
        }
        striptest::Drain();
        return dialog;
    }
    void StartPlaying() {
        doc_->VKT_PostMessage(VKT_PLAY_UP, 0, 0);
        striptest::Drain();
        // The post merely asks for the play. Tick fires a timer, so this waits until one is
        // running; a tick fired earlier would have nothing to drive.
        striptest::RunPostedUntilThenDrain([&] { return shell_.timers.Running() == 1; });
    }
    void Tick() {
        // The count is read before the timer fires. Read afterwards, it might already include the
        // new tick, and the wait below would then be for one more: with 7 heard, the wait has to
        // end at 8.
        const int before = ticks_->heard;
        shell_.timers.Fire(1);
        // The second condition covers the end of the piece, when the play stops and no further
        // tick message may come to raise the count.
        striptest::RunPostedUntilThenDrain(
            [&] { return ticks_->heard > before || !doc_->VKT_IsDocumentBeingPlayedNow(); });
    }
    // Asks for the state of a command as a menu would, by routing an update through the main
    // frame. The command itself is not run.
    bool Enabled(UINT id) {
        TestCmdUI ui(id);
        ui.DoUpdate(shell_.main, true);
        return ui.m_bEnabled;
    }

    // Declared before ticks_, so it is built first and destroyed last. The factory makes
    // RecordingDoc, which is what the cast in SetUp relies on.
    frametest::Shell shell_{{{"Recording Synth"}, {"Recording Port"}},
                            [] { return new striptest::RecordingDoc; }};
    striptest::RecordingDoc* doc_ = nullptr;
    // Counts the ticks and reports each receipt, as every window of the document does.
    std::unique_ptr<Receiver> ticks_;
};

void Click(Wnd* control) {
    // ASSERT leaves just this helper. A missing control fails the test, but the caller carries on
    // with its next line.
    ASSERT_NE(control, nullptr);
    QTest::mouseClick(control->GetWidget(), Qt::LeftButton);
    striptest::Drain();
}

int EditValue(Wnd* dialog, int id) {
    // An edit whose text does not start with a number makes stoi throw, so an empty edit fails the
    // test instead of passing as 0.
    return std::stoi(dialog->GetDlgItem(id)->GetWindowText());
}

TEST_F(DiagnosticsWindowsThreads, TheMonitorShowsEachTicksRecordAndGoesWithThePlayDialog) {
    shell_.app.VKTSetFeaturesEnabled(false);
    EXPECT_FALSE(Enabled(32817));
    shell_.app.VKTSetFeaturesEnabled(true);
    EXPECT_FALSE(Enabled(32817)) << "no play dialog";
    VKTVeltrinoDialog* dialog = OpenPlayDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(Enabled(32817));
    shell_.Command(32817);
    VKT_MidiEventOutputBuffer_Dialog* monitor = dialog->VKTGetOutBufferDialog();
    ASSERT_NE(monitor, nullptr);
    EXPECT_EQ(monitor->GetWindowText(), "Veltrino - Midi output buffer");
    for (VKT_CSliderCtrl* slider :
         {monitor->VKTGetEventsSlider(), monitor->VKTGetHeadSlider(), monitor->VKTGetTailSlider()}) {
        EXPECT_EQ(slider->GetPos(), 0);
    }
    for (int id : {kIdcOutBufferUnderflows, kIdcOutBufferTaken, kIdcOutBufferPut}) {
        EXPECT_EQ(EditValue(monitor, id), 0) << id;
    }
    shell_.Command(32817);
    EXPECT_EQ(dialog->VKTGetOutBufferDialog(), monitor) << "one monitor";

    StartPlaying();
    // This points at the document's live record and is not a copy. The loads below therefore see
    // the state after the latest tick, and they are stable because the timer moves on only when
    // Tick fires it.
    const VKT_OneTickInfo* info = doc_->VKTGetOneTickInfo();
    for (int i = 0; i < 40; ++i) {
        Tick();
        ASSERT_EQ(monitor->VKTGetEventsSlider()->GetRangeMax(), 500);
        ASSERT_EQ(monitor->VKTGetEventsSlider()->GetRangeMin(), 0);
        ASSERT_EQ(monitor->VKTGetEventsSlider()->GetPos(), info->NUsed.load());
        ASSERT_EQ(monitor->VKTGetHeadSlider()->GetPos(), info->GetIndex.load());
        ASSERT_EQ(monitor->VKTGetTailSlider()->GetPos(), info->PutIndex.load());
        ASSERT_EQ(EditValue(monitor, kIdcOutBufferUnderflows), info->NUnderflows.load());
        ASSERT_EQ(EditValue(monitor, kIdcOutBufferTaken), info->NGets.load());
        ASSERT_EQ(EditValue(monitor, kIdcOutBufferPut), info->NPuts.load());
    }
    // Shows that events really flowed. Without it the comparisons in the loop could have passed
    // with zeros on both sides.
    EXPECT_GT(info->NGets.load(), 0);
    monitor->GetWidget()->setUpdatesEnabled(true);
#if !defined(__SANITIZE_THREAD__)
    // The picture (not under ThreadSanitizer, which takes the hand-over between the threads Qt's
    // uninstrumented painting may use for a race).
    EXPECT_TRUE(monitor->GetWidget()->grab().save(vkt_test::ScreenshotPath("monitor-playing.png")));
#endif
    // A slider moved by hand posts nothing, and the next tick puts it back.
    doc_->posted.clear();
    striptest::DragSlider(monitor->VKTGetHeadSlider(), 3);
    striptest::Drain();
    EXPECT_TRUE(doc_->Take().empty());
    Tick();
    EXPECT_EQ(monitor->VKTGetHeadSlider()->GetPos(), info->GetIndex.load());

    // The play dialog's close destroys the monitor and clears its slot.
    doc_->VKT_PostMessage(VKT_STOPPLAYING_UP, 0, 0);
    // The stop is just posted, so the test waits until no timer runs before it closes the dialog
    // that the play reports to.
    striptest::RunPostedUntilThenDrain([&] { return shell_.timers.Running() == 0; });
    // The handle is taken before the close, because the monitor object goes with the play dialog
    // and its pointer may not be used afterwards. IsWindow can still be asked about an old handle.
    const HWND monitorWindow = monitor->GetSafeHwnd();
    doc_->VKTCloseVeltrinoDialogBox();
    striptest::Drain();
    EXPECT_EQ(doc_->VKTGetVeltrinoDialog(), nullptr);
    EXPECT_FALSE(IsWindow(monitorWindow));
}

// Puts a probe between two ticks in the queue to see what the monitor shows after the first. With
// the flag off the first record is shown, so the probe reads 1. With it on the first tick is
// passed over because another waits, so the probe reads the reset value 0. Both ways end at 2.
TEST_F(DiagnosticsWindowsThreads, DebugFlagThreeShowsOnlyTheLastOfTwoWaitingTicks) {
    VKTVeltrinoDialog* dialog = OpenPlayDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->VKTOpenOutBufferDialogBox();
    VKT_MidiEventOutputBuffer_Dialog* monitor = dialog->VKTGetOutBufferDialog();
    ASSERT_NE(monitor, nullptr);
    // The records are posted as bare pointers, so they have to live until Drain has delivered both
    // messages.
    VKT_OneTickInfo first;
    first.Capacity = 500;
    first.NUnderflows = 1;
    VKT_OneTickInfo second;
    second.Capacity = 500;
    second.NUnderflows = 2;
    for (bool flag : {false, true}) {
        shell_.app.VKTSetDebugFlag(3, flag);
        // Puts the display back to 0 underflows. Otherwise the second pass would start with the 2
        // left by the first, and the probe's expected 0 would not hold.
        monitor->VKT_ShowOneTickInfo(VKT_OneTickInfo{});
        // Stays at -1 if the probe does not run, which matches neither expected value.
        int seenBetween = -1;
        Probe probe([&] { seenBetween = EditValue(monitor, kIdcOutBufferUnderflows); });
        const HWND router = monitor->VKTGetRouter()->GetSafeHwnd();
        PostMessage(router, VKT_TIMERCALLBACK_ONETICK_DN, reinterpret_cast<WPARAM>(&first), 0);
        // The probe ignores the message number, so WM_USER serves. What matters is the place of
        // this post between the two ticks.
        PostMessage(probe.GetSafeHwnd(), WM_USER, 0, 0);
        PostMessage(router, VKT_TIMERCALLBACK_ONETICK_DN, reinterpret_cast<WPARAM>(&second), 0);
        striptest::Drain();
        EXPECT_EQ(seenBetween, flag ? 0 : 1) << "flag " << flag;
        EXPECT_EQ(EditValue(monitor, kIdcOutBufferUnderflows), 2) << "flag " << flag;
    }
}

TEST_F(DiagnosticsWindowsThreads, TheMessagesWindowCountsABroadcastAndItsReceipts) {
    shell_.Command(32893);
    VKT_Messages_Dialog* messages = doc_->VKTGetMessagesDialog();
    ASSERT_NE(messages, nullptr);
    EXPECT_EQ(messages->GetWindowText(), "Veltrino - Messages");
    std::vector<std::unique_ptr<Receiver>> receivers;
    for (int i = 0; i < 3; ++i) {
        receivers.push_back(std::make_unique<Receiver>(doc_, VKT_RELATIVETEMPOSETTING_DN));
    }
    // The qualified name calls the VKTVeltrinoDoc version directly, without virtual dispatch, so
    // an override in RecordingDoc cannot step in.
    doc_->VKTVeltrinoDoc::VKT_SendMessage(VKT_RELATIVETEMPOSETTING_UP, 120, 0);
    // One request and three notifications, one for each receiver, make 4. The request is received
    // within the call, which leaves 4 - 1 = 3 in transit until the queue runs.
    EXPECT_EQ(messages->VKTGetNSent(), 4);
    EXPECT_EQ(messages->VKTGetNInTransit(), 3) << "before the listeners run";
    striptest::Drain();
    EXPECT_EQ(messages->VKTGetNSent(), 4);
    EXPECT_EQ(messages->VKTGetNReceived(), 4);
    EXPECT_EQ(EditValue(messages, kIdcMessagesSent), 4);
    EXPECT_EQ(EditValue(messages, kIdcMessagesReceived), 4);
    EXPECT_EQ(EditValue(messages, kIdcMessagesInTransit), 0);
#if !defined(__SANITIZE_THREAD__)
    // The picture (not under ThreadSanitizer, which takes the hand-over between the threads Qt's
    // uninstrumented painting may use for a race).
    EXPECT_TRUE(messages->GetWidget()->grab().save(vkt_test::ScreenshotPath("messages.png")));
#endif

    // Reset, then closed and reopened: 0; closed: nothing counted.
    Click(messages->GetDlgItem(kIdcMessagesReset));
    EXPECT_EQ(EditValue(messages, kIdcMessagesSent), 0);
    Click(messages->GetDlgItem(1101));
    EXPECT_EQ(doc_->VKTGetMessagesDialog(), nullptr);
    doc_->VKTVeltrinoDoc::VKT_SendMessage(VKT_RELATIVETEMPOSETTING_UP, 110, 0);
    striptest::Drain();
    shell_.Command(32893);
    ASSERT_NE(doc_->VKTGetMessagesDialog(), nullptr);
    EXPECT_EQ(doc_->VKTGetMessagesDialog()->VKTGetNSent(), 0);
    EXPECT_EQ(EditValue(doc_->VKTGetMessagesDialog(), kIdcMessagesSent), 0);
}

TEST_F(DiagnosticsWindowsThreads, ASteppedPlayDrainedLeavesNothingInTransitAndResetStartsAgain) {
    shell_.Command(32893);
    VKT_Messages_Dialog* messages = doc_->VKTGetMessagesDialog();
    ASSERT_NE(messages, nullptr);
    VKTVeltrinoDialog* dialog = OpenPlayDialog();
    ASSERT_NE(dialog, nullptr);
    StartPlaying();
    for (int i = 0; i < 30; ++i) {
        Tick();
    }
    // The reset below has to find nothing on its way. A message sent before it and received after
    // it would put the later counts out of balance.
    striptest::Drain();
    // Guards the equality that follows, which would also hold at 0 sent and 0 received.
    EXPECT_GT(messages->VKTGetNSent(), 30);
    EXPECT_EQ(messages->VKTGetNSent(), messages->VKTGetNReceived());
    Click(messages->GetDlgItem(kIdcMessagesReset));
    EXPECT_EQ(messages->VKTGetNSent(), 0);
    for (int i = 0; i < 30; ++i) {
        Tick();
    }
    striptest::Drain();
    EXPECT_EQ(messages->VKTGetNInTransit(), 0);
    EXPECT_EQ(EditValue(messages, kIdcMessagesInTransit), 0);
}

TEST_F(DiagnosticsWindowsThreads, AMessagesWindowOpenedDuringAPlayHearsThePlayThreadsReceipts) {
    VKTVeltrinoDialog* dialog = OpenPlayDialog();
    ASSERT_NE(dialog, nullptr);
    StartPlaying();
    Tick();
    // Opened between two ticks, when the queue has been drained, so the new window does not start
    // with receipts for messages it did not see sent.
    shell_.Command(32893);
    VKT_Messages_Dialog* messages = doc_->VKTGetMessagesDialog();
    ASSERT_NE(messages, nullptr);
    striptest::Drain();
    Tick();
    for (int i = 0; i < 5; ++i) {
        // Posts the values 60 to 64. A drain, a tick and another drain follow, so that the GUI
        // queue and the play thread have both had their turn before the balance is read.
        doc_->VKTVeltrinoDoc::VKT_PostMessage(VKT_TRACKVOLUMECHANGED_UP, static_cast<WPARAM>(60 + i), 0);
    }
    striptest::Drain();
    Tick();
    striptest::Drain();
    EXPECT_GT(messages->VKTGetNSent(), 10);
    EXPECT_EQ(messages->VKTGetNInTransit(), 0);
}

TEST_F(DiagnosticsWindowsThreads, ClearingNoteOnStopsNoteOnsFromTheNextTickAndSettingItLetsThemAgain) {
    VKTVeltrinoDialog* dialog = OpenPlayDialog();
    ASSERT_NE(dialog, nullptr);
    shell_.Command(32797);
    VKT_FilterMidiEventsDialog* filter = VKT_FilterMidiEventsDialog::VKT_GetTheWindow();
    ASSERT_NE(filter, nullptr);
    StartPlaying();
    // Plays the given number of ticks and counts the short messages sent in that time by the high
    // half of their status byte. A low byte of 0x93 gives (0x93 >> 4) & 0xF = 9, a note-on,
    // whatever its channel; 8 is a note-off.
    const auto Kinds = [&](int ticks) {
        std::vector<int> kinds(16, 0);
        // Throws away what was recorded earlier, so that the counts cover these ticks alone.
        shell_.recording.Take();
        for (int i = 0; i < ticks; ++i) {
            Tick();
        }
        for (const RecordedMidiOut& m : shell_.recording.Take()) {
            if (m.kind == RecordedMidiOut::Kind::Short) {
                ++kinds[(m.value >> 4) & 0xF];
            }
        }
        return kinds;
    };
    // The baseline: note-ons do flow while they are allowed, so the later 0 can be put down to the
    // filter.
    EXPECT_GT(Kinds(250)[9], 0);
    Click(filter->GetDlgItem(kIdcFilterNoteOn));
    EXPECT_FALSE(shell_.app.VKTGetpAllowedMidiEvents()->IsAllowed(VKT_AllowedMidiEvents::NoteOn));
    // Runs longer than the baseline's 250 ticks, so a stretch without notes is a less likely
    // reason for the 0. Counting starts with the first tick after the click.
    const std::vector<int> cleared = Kinds(400);
    EXPECT_EQ(cleared[9], 0);
    EXPECT_GT(cleared[8], 0) << "note-offs still go";
    Click(filter->GetDlgItem(kIdcFilterNoteOn));
    EXPECT_GT(Kinds(250)[9], 0);
}

} // namespace
