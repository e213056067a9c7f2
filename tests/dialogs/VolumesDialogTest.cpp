// The output volumes dialog over the recording mixer (Master and SW Synth, each volume 0..65535 and
// mute) and the recording MIDI devices (the mapper and three): the check and its warning, the
// values it starts with, its layout and device rows, the mixer's outside changes, the saving.
#include "dialogs/VKTVolumesDialog.h"

#include "foundation/VKT_ControlMessages.h"
#include "playback/MidiInOut.h"
#include "playback/VKT_SysexVolumeController.h"
#include "resources/VKTDialogIds.h"
#include "support/program/FrameTestShell.h"

#include "StripTestSupport.h"
#include "platform/core/Profile.h"
#include "platform/sound/TestAudioMixer.h"
#include "platform/windows/DialogTemplate.h"
#include "support/PulseServer.h"
#include "support/Screenshots.h"

#include <QTest>

#include <gtest/gtest.h>

#include <optional>

using namespace plat;

namespace {

constexpr DWORD kSpeakers = MIXERLINE_COMPONENTTYPE_DST_SPEAKERS;
constexpr DWORD kSynth = MIXERLINE_COMPONENTTYPE_SRC_SYNTHESIZER;
constexpr DWORD kVolume = MIXERCONTROL_CONTROLTYPE_VOLUME;
constexpr DWORD kMute = MIXERCONTROL_CONTROLTYPE_MUTE;

// The arguments say "enabled", as the dialog's boxes do, while the mixer stores mute, which is the
// opposite: enabled becomes 0 and disabled becomes 1.
RecordingMixerSetup Mixer(DWORD master, bool masterEnabled, DWORD synth, bool synthEnabled) {
    RecordingMixerSetup setup;
    setup.speakers.volume.value = master;
    setup.speakers.mute.value = masterEnabled ? 0 : 1;
    setup.synth.volume.value = synth;
    setup.synth.mute.value = synthEnabled ? 0 : 1;
    return setup;
}

// A test sets up mixer_ and any stored profile values first and then calls Open, because the
// dialog opens the mixer and reads both while it is being built. mixer_ is declared first and so
// outlives the shell and the dialog.
class VolumesDialog : public ::testing::Test {
protected:
    void SetUp() override {
        // These become devices 1 to 3; the mapper is device 0. Selecting device 1 below therefore
        // selects "Synth".
        shell_.emplace(std::vector<RecordingDevice>{{"Synth"}, {"Port A"}, {"Port B"}});
        VKT_SysexVolumeController::VKT_CreateIt();
        VKT_MidiInOut::SelectSingleMidiOutDevice(1);
    }
    void TearDown() override {
        // The dialog goes before the sysex controller and the shell it was built on. If it has
        // already deleted itself, the slot is null and this does nothing.
        delete slot_;
        striptest::Drain();
        VKT_SysexVolumeController::VKT_DestroyIt();
        shell_.reset();
    }
    VKTVolumesDialog* Open(bool show = true) {
        // The new object is not lost: the dialog puts itself in slot_. It is deleted either
        // through the slot or by itself when its window is destroyed.
        new VKTVolumesDialog(&slot_, show, shell_->main);
        striptest::Drain();
        return Dialog();
    }
    // The cast holds because Open puts nothing but a VKTVolumesDialog in the slot.
    VKTVolumesDialog* Dialog() const { return static_cast<VKTVolumesDialog*>(slot_); }
    static void SetSysex(int value) {
        VKT_SysexVolumeController::VKT_GetIt()->VKT_SysexVolumeSetting_Up(value, false);
        striptest::Drain();
    }
    static Rect InParent(Wnd* window) {
        Rect r;
        window->GetWindowRectInParent(&r);
        return r;
    }

    // Optional, so that each test can fill it with its own setup before the dialog opens, or leave
    // it empty as the PulseAudio test does.
    std::optional<RecordingAudioMixer> mixer_;
    std::optional<frametest::Shell> shell_;
    VKT_GenericModelessDialog* slot_ = nullptr;
};

// One row of the check: the mixer, the device selection and volume, the sysex volume; the answer.
struct CheckCase {
    const char* name;
    // When false, the master and SW Synth values of the row have no effect on the answer: no
    // warning about them is expected, even at 0 and muted.
    bool mixerPresent;
    DWORD master;
    bool masterEnabled;
    DWORD synth;
    bool synthEnabled;
    bool device1Selected;
    int device1Volume;
    int sysex;
    const char* lines; // nullptr: the settings are fine
};

// One line covers all devices together, whether none is selected or the selected one is too low.
constexpr const char kDevices[] = "\tAll Midi output devices are off, low or not enabled\n";

class VolumesDialogCheck : public VolumesDialog, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(VolumesDialogCheck, GivesTheWarningOfEveryConditionThatHolds) {
    const CheckCase& c = GetParam();
    // The mixer, the device selection and the sysex volume are set before the dialog opens. The
    // device volume comes after, since the check takes it from the dialog's slider.
    RecordingMixerSetup setup = Mixer(c.master, c.masterEnabled, c.synth, c.synthEnabled);
    setup.mixerPresent = c.mixerPresent;
    mixer_.emplace(setup);
    // SetUp has selected device 1, so just the rows without a device have something to do here.
    if (!c.device1Selected) {
        VKT_MidiInOut::DeselectAllMidiOutDevices();
    }
    SetSysex(c.sysex);
    VKTVolumesDialog* dialog = Open();
    dialog->VKTGetDeviceSlider(1)->SetPos(c.device1Volume);
    // A marker text: when all is well the check must leave the caller's string alone, not empty
    // it.
    String warning = "untouched";
    const bool ok = dialog->VKTOutputVolumes_AreTheyOk(&warning);
    if (c.lines == nullptr) {
        EXPECT_TRUE(ok);
        EXPECT_EQ(warning, "untouched");
    } else {
        EXPECT_FALSE(ok);
        // The whole text is compared, so the order of the lines counts too: sysex, master, SW
        // Synth, devices.
        EXPECT_EQ(warning,
                  String("Volume settings mean that you might not hear anything:\n\n") + c.lines +
                      "\nTo fix these problems, adjust the settings in the Output Volumes dialog box, "
                      "then click Retry.");
    }
}

// The rows sit on both sides of the limits. A device is low at 4094 and fine at 4095, about an
// eighth of 32767; the master is low at 8190 and fine at 8191, about an eighth of 65535. At 0 a
// control is "off" and no longer "low", and "not enabled" is a line of its own that can come with
// either.
INSTANTIATE_TEST_SUITE_P(
    Rows, VolumesDialogCheck,
    ::testing::Values(
        CheckCase{"AllFine", true, 30000, true, 65535, true, true, 32767, 0x6000, nullptr},
        CheckCase{"NoDeviceSelected", true, 30000, true, 65535, true, false, 32767, 0x6000, kDevices},
        CheckCase{"Device1At4094", true, 30000, true, 65535, true, true, 4094, 0x6000, kDevices},
        CheckCase{"Device1At4095", true, 30000, true, 65535, true, true, 4095, 0x6000, nullptr},
        CheckCase{"Sysex4095", true, 30000, true, 65535, true, true, 32767, 4095,
                  "\tSysex volume control is low\n"},
        CheckCase{"Sysex0", true, 30000, true, 65535, true, true, 32767, 0,
                  "\tSysex volume control is off\n"},
        CheckCase{"Master8190", true, 8190, true, 65535, true, true, 32767, 0x6000,
                  "\tMaster volume control is low\n"},
        CheckCase{"Master8191", true, 8191, true, 65535, true, true, 32767, 0x6000, nullptr},
        CheckCase{"Master0NotEnabled", true, 0, false, 65535, true, true, 32767, 0x6000,
                  "\tMaster volume control is off\n\tMaster volume control is not enabled\n"},
        CheckCase{
            "EveryCondition", true, 0, false, 100, false, false, 32767, 0,
            "\tSysex volume control is off\n\tMaster volume control is off\n\tMaster volume control is not "
            "enabled\n\tSW Synth volume control is low\n\tSW Synth volume control is not enabled\n\tAll Midi "
            "output devices are off, low or not enabled\n"},
        CheckCase{"NoMixerChecksOnlySysexAndDevices", false, 0, false, 0, false, true, 32767, 0x6000,
                  nullptr},
        CheckCase{"NoMixerNoDevice", false, 0, false, 0, false, false, 32767, 4000,
                  "\tSysex volume control is low\n\tAll Midi output devices are off, low or not enabled\n"}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST_F(VolumesDialog, WithNothingStoredDevicesAt32767AndTheMixersCurrentValues) {
    mixer_.emplace(Mixer(30000, true, 40000, false));
    VKTVolumesDialog* dialog = Open();
    // The mapper and the three devices of SetUp.
    ASSERT_EQ(dialog->VKTGetNDeviceRows(), 4);
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(dialog->VKTGetDeviceSlider(n)->GetPos(), 32767) << n;
    }
    EXPECT_EQ(dialog->VKTGetMasterSlider()->GetPos(), 30000);
    EXPECT_EQ(dialog->VKTGetSWSynthSlider()->GetPos(), 40000);
    EXPECT_EQ(dialog->VKTGetMasterCheckbox()->GetCheck(), BST_CHECKED);
    EXPECT_EQ(dialog->VKTGetSWSynthCheckbox()->GetCheck(), BST_UNCHECKED);
    EXPECT_TRUE(mixer_->Sets().empty()) << "opening changes no mixer value";
}

TEST_F(VolumesDialog, AStoredSystemVolumeIsAnUpperBoundAndThePlayAppliesIt) {
    mixer_.emplace(Mixer(50000, true, 50000, false));
    // Stored before Open, since the dialog reads the profile when it is built.
    Profile::WriteInt("SystemOutDevices", "Master_Volume", 20000);
    Profile::WriteInt("SystemOutDevices", "SWSynth_Volume", 60000);
    Profile::WriteInt("MidiOutDevices", "1_Volume", 40000);
    Profile::WriteInt("MidiOutDevices", "2_Volume", 1000);
    VKTVolumesDialog* dialog = Open();
    // The smaller of stored and current wins: 20000 against 50000 here, and 50000 against 60000
    // for the SW Synth below.
    EXPECT_EQ(dialog->VKTGetMasterSlider()->GetPos(), 20000);
    EXPECT_EQ(dialog->VKTGetSWSynthSlider()->GetPos(), 50000) << "stored 60000 shows the current 50000";
    // The stored 40000 is above the device slider's top, so it shows 32767; the 1000 of device 2
    // fits and is shown as it is.
    EXPECT_EQ(dialog->VKTGetDeviceSlider(1)->GetPos(), 32767);
    EXPECT_EQ(dialog->VKTGetDeviceSlider(2)->GetPos(), 1000);
    EXPECT_TRUE(mixer_->Sets().empty());
    // The next play: Master ("Enabled" ticked) gets its slider and is unmuted; SW Synth (clear)
    // is left alone.
    dialog->VKTSetSystemVolumeControls();
    // The vectors are compared in order: the volume is set before the mute is lifted, so the line
    // does not sound at its old level first.
    EXPECT_EQ(mixer_->Take(),
              (std::vector<RecordedMixerSet>{{kSpeakers, kVolume, 20000}, {kSpeakers, kMute, 0}}));
    VKTMIDIOUTDEVICE_VOLUME volume = 0;
    EXPECT_TRUE(dialog->VKTGetVolumeForMidiOutDeviceN(2, &volume));
    EXPECT_EQ(volume, 1000);
    // The devices run from 0 to 3, so 4 is refused.
    EXPECT_FALSE(dialog->VKTGetVolumeForMidiOutDeviceN(4, &volume));
}

TEST_F(VolumesDialog, SitsTopRightOnTheMainFrameWithOneRowPerDevice) {
    mixer_.emplace();
    shell_->main->ShowWindow(SW_SHOW);
    VKTVolumesDialog* dialog = Open();
    Rect window;
    dialog->GetWindowRectInParent(&window);
    const Rect client = shell_->main->GetClientRectOnScreen();
    EXPECT_EQ(window.right, client.right);
    EXPECT_EQ(window.top, client.top);
    EXPECT_EQ(dialog->GetWindowText(), "Veltrino - Output Volumes");
    const char* names[] = {"Recording Mapper", "Synth", "Port A", "Port B"};
    // The spacing is measured between the two system rows and then expected of the device rows.
    // The two dialog unit positions are converted separately and then subtracted, because
    // converting the difference could round to another pixel.
    const int pitch =
        InParent(dialog->VKTGetSWSynthSlider()).top - InParent(dialog->VKTGetMasterSlider()).top;
    EXPECT_EQ(pitch, DialogUnitsToPixelsY(23) - DialogUnitsToPixelsY(7));
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(dialog->VKTGetDeviceSlider(n)->GetDlgCtrlID(), 0x8000 + n);
        EXPECT_EQ(dialog->VKTGetDeviceCheckbox(n)->GetDlgCtrlID(), 0x8000 + n);
        // Slider and box of a row share one id, and GetDlgItem returns the first child that has
        // it. Creating the box first would make this lookup return the box.
        EXPECT_EQ(dialog->GetDlgItem(0x8000 + n), dialog->VKTGetDeviceSlider(n)) << "the slider, made first";
        EXPECT_EQ(dialog->VKTGetDeviceLabel(n)->GetWindowText(), names[n]);
        EXPECT_EQ(dialog->VKTGetDeviceCheckbox(n)->GetCheck(), n == 1 ? BST_CHECKED : BST_UNCHECKED);
        EXPECT_EQ(InParent(dialog->VKTGetDeviceSlider(n)).top, DialogUnitsToPixelsY(93) + n * pitch);
        EXPECT_EQ(InParent(dialog->VKTGetDeviceSlider(n)).Height(), 20);
    }
    // The template has room for one device row; the other three push the button down by three
    // pitches.
    EXPECT_EQ(InParent(dialog->GetDlgItem(static_cast<int>(VKT_ID_CLOSEBUTTON))).top,
              DialogUnitsToPixelsY(118) + 3 * pitch);
    EXPECT_EQ(InParent(dialog->GetDlgItem(kIdcVolumesDevicesBox)).bottom,
              DialogUnitsToPixelsY(93) + 4 * pitch);
    // The sysex strip fills its group box, inside the margins.
    const Rect strip = InParent(dialog->VKTGetSysexStrip());
    const Rect box = InParent(dialog->GetDlgItem(kIdcVolumesSysexBox));
    EXPECT_EQ(strip.left, box.left + 2);
    EXPECT_EQ(strip.top, box.top + 15);
    EXPECT_EQ(box.bottom, strip.bottom + 6);
}

TEST_F(VolumesDialog, ABoxSelectsItsDeviceAndASliderSendsNothingWhileNothingPlays) {
    mixer_.emplace();
    VKTVolumesDialog* dialog = Open();
    dialog->VKTGetDeviceCheckbox(2)->ShowWindow(SW_SHOW);
    QTest::mouseClick(dialog->VKTGetDeviceCheckbox(2)->GetWidget(), Qt::LeftButton);
    striptest::Drain();
    EXPECT_TRUE(VKT_MidiInOut::IsMidiOutDeviceSelectedForUse(2));
    // The selection is changed behind the dialog's back, so the dialog has to be told before its
    // box follows.
    VKT_MidiInOut::SetMidiOutDeviceSelectedForUse(3, true);
    dialog->VKTMidiOutDevicesSelectionChanged();
    EXPECT_EQ(dialog->VKTGetDeviceCheckbox(3)->GetCheck(), BST_CHECKED);
    // Cleared just before the drag, so that output from opening or selecting a device is not
    // blamed on the slider.
    shell_->recording.Clear();
    striptest::DragSlider(dialog->VKTGetDeviceSlider(1), 16384);
    striptest::Drain();
    EXPECT_TRUE(shell_->recording.Take().empty());
    EXPECT_TRUE(mixer_->Sets().empty());
}

TEST_F(VolumesDialog, OtherProgramsChangesReachTheSlidersAndBoxes) {
    mixer_.emplace(Mixer(30000, true, 65535, true));
    VKTVolumesDialog* dialog = Open();
    mixer_->ChangeFromOutside(kSpeakers, kVolume, 1000);
    EXPECT_EQ(dialog->VKTGetMasterSlider()->GetPos(), 30000) << "a posted message: not before the queue runs";
    striptest::Drain();
    EXPECT_EQ(dialog->VKTGetMasterSlider()->GetPos(), 1000);
    // Mute is the opposite of the box: 1 clears it, and the user's click further down sends 0.
    mixer_->ChangeFromOutside(kSynth, kMute, 1);
    striptest::Drain();
    EXPECT_EQ(dialog->VKTGetSWSynthCheckbox()->GetCheck(), BST_UNCHECKED);
    // The user's own changes go to the mixer.
    QTest::mouseClick(dialog->VKTGetSWSynthCheckbox()->GetWidget(), Qt::LeftButton);
    striptest::DragSlider(dialog->VKTGetMasterSlider(), 2000);
    striptest::Drain();
    // The list holds the user's changes and nothing before them, so following an outside change
    // did not send it back to the mixer. The drag gives the same volume twice.
    EXPECT_EQ(mixer_->Take(),
              (std::vector<RecordedMixerSet>{
                  {kSynth, kMute, 0}, {kSpeakers, kVolume, 2000}, {kSpeakers, kVolume, 2000}}));
}

TEST_F(VolumesDialog, DestroyingWritesChangedDeviceVolumesAndAvailableLinesOnly) {
    RecordingMixerSetup setup = Mixer(30000, true, 40000, true);
    // The SW Synth line has no volume control here, so there is no value to save for it, although
    // the setup gives one.
    setup.synth.volume.present = false;
    mixer_.emplace(setup);
    Profile::WriteInt("MidiOutDevices", "2_Volume", 1000);
    VKTVolumesDialog* dialog = Open();
    dialog->VKTGetDeviceSlider(1)->SetPos(5000);
    // Destroying the window makes the dialog save, close the mixer and delete itself. The pointer
    // "dialog" is dead after the drain.
    dialog->DestroyWindow();
    striptest::Drain();
    EXPECT_EQ(slot_, nullptr) << "the dialog deleted itself";
    EXPECT_EQ(Profile::GetInt("SystemOutDevices", "Master_Volume", -1), 30000);
    EXPECT_FALSE(Profile::Contains("SystemOutDevices", "SWSynth_Volume"));
    EXPECT_EQ(Profile::GetInt("MidiOutDevices", "1_Volume", -1), 5000);
    // Still the value stored before opening, as this slider was not moved.
    EXPECT_EQ(Profile::GetInt("MidiOutDevices", "2_Volume", -1), 1000);
    EXPECT_FALSE(Profile::Contains("MidiOutDevices", "0_Volume")) << "unchanged: not written";
    EXPECT_FALSE(Profile::Contains("MidiOutDevices", "3_Volume"));
    EXPECT_FALSE(mixer_->IsOpen());
}

// The picture: Master disabled (no card), SW Synth, the mapper and three devices, the sysex strip.
TEST_F(VolumesDialog, PictureWithoutACard) {
    RecordingMixerSetup setup = Mixer(0, true, 50000, true);
    // Without a speakers line there is nothing for Master to control, so its slider and box are
    // disabled while those of the SW Synth stay in use.
    setup.speakers.present = false;
    mixer_.emplace(setup);
    VKTVolumesDialog* dialog = Open();
    EXPECT_FALSE(dialog->VKTGetMasterSlider()->IsWindowEnabled());
    EXPECT_FALSE(dialog->VKTGetMasterCheckbox()->IsWindowEnabled());
    EXPECT_TRUE(dialog->VKTGetSWSynthSlider()->IsWindowEnabled());
    const QImage image = dialog->GetWidget()->grab().toImage();
    // Enlarged to twice its size for the saved picture.
    ASSERT_TRUE(image.scaled(image.size() * 2).save(vkt_test::ScreenshotPath("output-volumes.png")));
}

// On a PulseAudio server of the test's own, "default" has a real "Master": the server's changes
// reach an open dialog's slider and box.
TEST_F(VolumesDialog, OnAPulseAudioServerMasterFollowsTheSink) {
    // Declared first so that it is destroyed last: the system mixer and the changed environment
    // are given up while the server object still exists.
    vkt_test::PulseServer pulse;
    if (!pulse.Start()) {
        GTEST_SKIP() << "no PulseAudio server could be started";
    }
    vkt_test::EnvironmentScope runtime("XDG_RUNTIME_DIR", pulse.Environment().value("XDG_RUNTIME_DIR"));
    vkt_test::EnvironmentScope home("HOME", pulse.Environment().value("HOME"));
    SystemAudioMixerScope system;
    VKTVolumesDialog* dialog = Open();
    ASSERT_TRUE(dialog->VKTGetMasterSlider()->IsWindowEnabled());
    EXPECT_EQ(dialog->VKTGetMasterCheckbox()->GetCheck(), BST_CHECKED);
    pulse.Pactl({"set-sink-volume", "null", "25%"});
    // The change comes from another process at its own time, so the test runs messages until it
    // arrives or the wait is over. 25% of PulseAudio's full volume, 65536, is 16384.
    EXPECT_TRUE(frametest::RunUntil([&] { return dialog->VKTGetMasterSlider()->GetPos() == 16384; }, 500));
    pulse.Pactl({"set-sink-mute", "null", "1"});
    EXPECT_TRUE(frametest::RunUntil(
        [&] { return dialog->VKTGetMasterCheckbox()->GetCheck() == BST_UNCHECKED; }, 500));
    delete slot_; // closes the mixer while the server runs
    slot_ = nullptr;
}

// Deleted by its owner while its window lives (the application's exit with the dialog hidden):
// it saves and closes the mixer all the same, and no callback reaches the deleted object.
TEST_F(VolumesDialog, DeletedByItsOwnerItSavesAndClosesTheMixer) {
    mixer_.emplace(Mixer(30000, true, 40000, true));
    // Opened without being shown, so the dialog is deleted while its window exists but is hidden.
    VKTVolumesDialog* dialog = Open(false);
    EXPECT_FALSE(dialog->IsWindowVisible());
    dialog->VKTGetDeviceSlider(3)->SetPos(7000);
    delete slot_;
    EXPECT_EQ(slot_, nullptr);
    EXPECT_FALSE(mixer_->IsOpen());
    EXPECT_EQ(Profile::GetInt("MidiOutDevices", "3_Volume", -1), 7000);
    // Written although nobody moved it: the system lines are saved when they are available, while
    // a device volume is saved when it has changed.
    EXPECT_EQ(Profile::GetInt("SystemOutDevices", "SWSynth_Volume", -1), 40000);
    // There is no expectation after this change; the test passes if running the queue does not
    // reach into the deleted dialog.
    mixer_->ChangeFromOutside(kSpeakers, kVolume, 5);
    striptest::Drain();
}

} // namespace
