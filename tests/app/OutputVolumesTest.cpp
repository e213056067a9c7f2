// The application and the output volumes dialog: the check's Abort / Retry / Ignore loop with the
// document's lock flag, opening the dialog hidden or shown, the two commands, the devices calling
// back through the registered services, and the dialog going with the main frame.
#include "dialogs/VKTVolumesDialog.h"
#include "playback/MidiInOut.h"
#include "support/program/FrameTestShell.h"

#include "platform/core/MessageBox.h"
#include "platform/core/Profile.h"
#include "platform/messages/Messages.h"
#include "platform/sound/TestAudioMixer.h"
#include "platform/windows/SliderCtrl.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace plat;
using frametest::RunUntil;
using frametest::Shell;
using Rec = RecordedMidiOut;

namespace {

constexpr UINT kPlayNow = 32904;
constexpr UINT kStop = 32906;

// The user drags a slider to a position and lets it go, as the trackbar reports it.
void Drag(SliderCtrl* slider, int pos) {
    // The qualified call picks the base class's SetPos whatever the slider's own class defines, so
    // the dialog learns of the move from the two messages below, as it would from a real drag.
    slider->SliderCtrl::SetPos(pos);
    Wnd* parent = slider->GetParent();
    // The position travels in the high word, which has 16 bits; the values used here, 16384 and
    // 32767, fit. The slider's handle in the last argument tells the parent which slider moved.
    parent->SendMessage(WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, static_cast<unsigned>(pos) & 0xFFFF),
                        static_cast<LPARAM>(slider->GetSafeHwnd()));
    parent->SendMessage(WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), static_cast<LPARAM>(slider->GetSafeHwnd()));
}

class OutputVolumes : public ::testing::Test {
protected:
    void SetUp() override {
        // The three devices are numbered 1 to 3. Selecting device 1 alone makes the result of the
        // volume check depend on that one slider.
        shell_.emplace(std::vector<RecordingDevice>{{"Synth"}, {"Port A"}, {"Port B"}});
        VKT_MidiInOut::SelectSingleMidiOutDevice(1);
    }
    void TearDown() override {
        // The callback set by a test captures that test's locals by reference, and they are gone
        // by now. It is replaced before the shell closes, so a box shown during the closing cannot
        // reach them.
        shell_->boxes.WhileShown({});
        shell_.reset();
    }
    // Asks the application each time, because the dialog can be destroyed and made anew during a
    // test; a kept pointer would then dangle. The result is null while there is no dialog.
    VKTVolumesDialog* Dialog() const { return shell_->app.VKTGetpVolumesDialog(); }

    // Declared before the shell, so it is built first and outlives it: the dialog can still close
    // its mixer while the shell is taken down.
    RecordingAudioMixer mixer_;
    std::optional<Shell> shell_;
};

// Device 1, the one selected, is at 1000 (below an eighth): the check fails until something changes.
struct LoopCase {
    const char* name;
    // Given to the boxes in order, one for each box the check is expected to raise.
    std::vector<int> answers;
    // While the first box is up: nothing, the slider moved to 32767, or the dialog closed.
    enum class Meanwhile { Nothing, RaiseDevice, CloseDialog } meanwhile;
    bool result;
    std::size_t boxes;
};

class OutputVolumesLoop : public OutputVolumes, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(OutputVolumesLoop, AbortRefusesRetryChecksAgainIgnorePlays) {
    const LoopCase& c = GetParam();
    // Has to be stored before the check runs, since the dialog that the check makes takes its
    // starting volume from here.
    Profile::WriteInt("MidiOutDevices", "1_Volume", 1000);
    bool lockFlag = false;
    std::vector<bool> flagWhileShown;
    std::vector<bool> dialogShownWhileShown;
    int shown = 0;
    // Runs while a box is up. The lock flag is clear again once the check returns, so its value
    // must be sampled here and compared later. The action is limited to the first box, so that a
    // second one shows what the retry led to.
    shell_->boxes.WhileShown([&](const MessageBoxRequest&) {
        flagWhileShown.push_back(lockFlag);
        dialogShownWhileShown.push_back(Dialog() != nullptr && Dialog()->IsWindowVisible());
        if (shown++ == 0) {
            if (c.meanwhile == LoopCase::Meanwhile::RaiseDevice) {
                Drag(Dialog()->VKTGetDeviceSlider(1), 32767);
            } else if (c.meanwhile == LoopCase::Meanwhile::CloseDialog) {
                Dialog()->DestroyWindow();
            }
        }
    });
    // The answers are queued beforehand because the check does not return until its last box has
    // been answered.
    for (int answer : c.answers) {
        shell_->boxes.Answer(answer);
    }
    EXPECT_EQ(shell_->app.VKTOutputVolumes_AreTheyOk(NullHWND, &lockFlag), c.result);
    EXPECT_FALSE(lockFlag) << "clear after the box";
    // Must stop the test on a mismatch: the loop indexes the sampled vectors and the recorded
    // boxes up to this count.
    ASSERT_EQ(shell_->boxes.Count(), c.boxes);
    for (std::size_t i = 0; i < c.boxes; ++i) {
        EXPECT_TRUE(flagWhileShown[i]) << "the document is locked while the box is up";
        EXPECT_TRUE(dialogShownWhileShown[i]) << "the dialog is shown beside the box";
        const MessageBoxRequest box = shell_->boxes.Boxes()[i];
        EXPECT_EQ(box.owner, NullHWND);
        EXPECT_EQ(box.caption, "Veltrino - Warning");
        EXPECT_EQ(box.flags, MB_ABORTRETRYIGNORE | MB_ICONEXCLAMATION | MB_TOPMOST);
        EXPECT_EQ(box.text,
                  "Volume settings mean that you might not hear anything:\n\n\tAll Midi output devices are "
                  "off, low or not enabled\n\nTo fix these problems, adjust the settings in the Output "
                  "Volumes dialog box, then click Retry.");
    }
    ASSERT_NE(Dialog(), nullptr) << "a dialog exists after the check";
    if (c.meanwhile == LoopCase::Meanwhile::CloseDialog) {
        EXPECT_TRUE(Dialog()->IsWindowVisible()) << "the new dialog was shown for the second box";
    }
}

// Ignore gives true although the volume is still low. After the slider goes to 32767, Retry passes
// without a second box. After the dialog is closed, Retry makes a new one that is still at 1000,
// so a second box appears and Ignore ends the loop.
INSTANTIATE_TEST_SUITE_P(
    Answers, OutputVolumesLoop,
    ::testing::Values(
        LoopCase{"Abort", {IDABORT}, LoopCase::Meanwhile::Nothing, false, 1},
        LoopCase{"Ignore", {IDIGNORE}, LoopCase::Meanwhile::Nothing, true, 1},
        LoopCase{"RetryAfterRaisingTheDevice", {IDRETRY}, LoopCase::Meanwhile::RaiseDevice, true, 1},
        LoopCase{
            "RetryAfterClosingTheDialog", {IDRETRY, IDIGNORE}, LoopCase::Meanwhile::CloseDialog, true, 2}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

TEST_F(OutputVolumes, AnAbortedCheckRefusesThePlay) {
    Profile::WriteInt("MidiOutDevices", "1_Volume", 1000);
    VKTVeltrinoDoc* doc = shell_->Open(shell_->Write("a.mid", frametest::LongPiece()));
    ASSERT_NE(doc, nullptr);
    shell_->boxes.Answer(IDABORT);
    shell_->Command(kPlayNow);
    // The condition is never true, so this just waits 100 ms, giving a play that started in spite
    // of the refusal time to show itself.
    RunUntil([] { return false; }, 100);
    EXPECT_FALSE(VKTVeltrinoApp::VKTWeArePlayingNow());
    EXPECT_EQ(shell_->boxes.Count(), 1u);
    EXPECT_EQ(shell_->timers.Running(), 0);
}

TEST_F(OutputVolumes, OpeningHiddenLeavesItHiddenAndShownRestoresIt) {
    shell_->app.VKT_OpenVolumesDialogBox(false);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_FALSE(Dialog()->IsWindowVisible());
    // A second hidden opening finds the dialog already there and must not bring it into view.
    shell_->app.VKT_OpenVolumesDialogBox(false);
    EXPECT_FALSE(Dialog()->IsWindowVisible());
    shell_->app.VKT_OpenVolumesDialogBox(true);
    EXPECT_TRUE(Dialog()->IsWindowVisible());
    Dialog()->ShowWindow(SW_MINIMIZE);
    EXPECT_TRUE(Dialog()->IsIconic());
    VKTVolumesDialog* before = Dialog();
    shell_->app.VKT_OpenVolumesDialogBox(true);
    EXPECT_EQ(Dialog(), before) << "no second dialog";
    EXPECT_FALSE(Dialog()->IsIconic());
    EXPECT_TRUE(Dialog()->IsWindowVisible());
}

TEST_F(OutputVolumes, TheTwoCommandsOpenTheDialogAndTheHelpAddsItsHint) {
    shell_->Command(32871);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(Dialog()->IsWindowVisible());
    EXPECT_EQ(shell_->boxes.Count(), 0u);
    Dialog()->DestroyWindow();
    // The application's pointer is expected to be null only after the posted messages have been
    // handled, so they are run before the second command.
    ProcessPostedMessages();
    EXPECT_EQ(Dialog(), nullptr);
    shell_->Command(32828);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(Dialog()->IsWindowVisible()) << "the box's closing leaves the dialog";
    ASSERT_EQ(shell_->boxes.Count(), 1u);
    const MessageBoxRequest box = shell_->boxes.Boxes()[0];
    EXPECT_EQ(box.text,
              "Try enabling various devices and adjusting the volumes in the Output Volumes dialog box");
    EXPECT_EQ(box.caption, "Veltrino");
    EXPECT_EQ(box.flags & MB_ICONMASK, MB_ICONINFORMATION);
    EXPECT_EQ(box.owner, shell_->main->GetSafeHwnd());
}

// The devices reach the dialog through the services start-up registers: a selection made elsewhere
// ticks its box, and opening for a play takes the sliders' volumes.
TEST_F(OutputVolumes, TheDevicesCallTheDialogBackThroughTheRegisteredServices) {
    shell_->app.VKT_OpenVolumesDialogBox(true);
    ASSERT_NE(Dialog(), nullptr);
    VKT_MidiInOut::SetMidiOutDeviceSelectedForUse(2, true);
    EXPECT_EQ(Dialog()->VKTGetDeviceCheckbox(2)->GetCheck(), BST_CHECKED);
    Dialog()->VKTGetDeviceSlider(1)->SetPos(16384);
    // Drops what was recorded so far, so that the volume found below must come from the opening
    // inside the block.
    shell_->recording.Clear();
    {
        VKT_UserOf_MidiInOut user;
        const std::vector<Rec> sent = shell_->recording.Take();
        // The recording counts devices from 0 and the dialog from 1, so slider 1 appears as device
        // 0. The value holds 0x8000 in both its 16-bit halves. Other records may surround it,
        // hence the search.
        EXPECT_NE(std::find(sent.begin(), sent.end(), Rec::Volume(0, 0x80008000)), sent.end());
    }
}

TEST_F(OutputVolumes, ASliderMovedWhilePlayingSetsItsDevicesVolumeAtOnce) {
    shell_->app.VKT_OpenVolumesDialogBox(true);
    VKTVeltrinoDoc* doc = shell_->Open(shell_->Write("a.mid", frametest::LongPiece()));
    ASSERT_NE(doc, nullptr);
    shell_->Command(kPlayNow);
    // Waits until the play timer runs; the recording is cleared after that, so volumes sent while
    // starting cannot satisfy the search.
    ASSERT_TRUE(RunUntil([&] { return shell_->timers.Running() == 1; }));
    ASSERT_TRUE(VKTVeltrinoApp::VKTWeArePlayingNow());
    shell_->recording.Clear();
    Drag(Dialog()->VKTGetDeviceSlider(1), 16384);
    ProcessPostedMessages();
    const std::vector<Rec> sent = shell_->recording.Take();
    EXPECT_NE(std::find(sent.begin(), sent.end(), Rec::Volume(0, 0x80008000)), sent.end());
    shell_->Command(kStop);
    // Stopping takes effect later than the command, so the test waits for it before the shell is
    // torn down.
    EXPECT_TRUE(RunUntil([] { return !VKTVeltrinoApp::VKTWeArePlayingNow(); }));
}

TEST_F(OutputVolumes, TheHiddenDialogGoesWithTheMainFrameAndSaves) {
    shell_->app.VKT_OpenVolumesDialogBox(false);
    ASSERT_NE(Dialog(), nullptr);
    Dialog()->VKTGetDeviceSlider(3)->SetPos(7000);
    shell_->main->DestroyWindow();
    ProcessPostedMessages();
    EXPECT_EQ(Dialog(), nullptr);
    // The default of -1 differs from any expected value, so a key that was not saved fails the
    // test. The master slider was not touched and is saved as 65535.
    EXPECT_EQ(Profile::GetInt("MidiOutDevices", "3_Volume", -1), 7000);
    EXPECT_EQ(Profile::GetInt("SystemOutDevices", "Master_Volume", -1), 65535);
    EXPECT_FALSE(mixer_.IsOpen());
}

} // namespace
