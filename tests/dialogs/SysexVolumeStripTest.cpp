// The sysex master volume strip against the real sysex volume controller: the controller's setting
// at set-up, a drag locks and posts, Revert goes back to the file's value, file values while locked
// and unlocked, page steps, and what the devices get for the slider's values.
#include "dialogs/VKT_SysexVolume_ChildDialog.h"

#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKT_MessageRouter.h"
#include "playback/MidiInOut.h"
#include "playback/VKT_SysexVolumeController.h"
#include "resources/VKTDialogIds.h"
#include "resources/VKTDialogTemplates.h"

#include "StripTestSupport.h"
#include "platform/core/TestMessageBoxes.h"
#include "platform/core/TestProfile.h"
#include "platform/sound/TestMidiOut.h"
#include "platform/windows/Button.h"

#include <QTest>

#include <gtest/gtest.h>

#include <optional>

using namespace plat;
using striptest::Posted;
using Rec = RecordedMidiOut;

namespace {

// Hears what the strip posts to the controller (beside the controller's own router).
class UpListener : public VKT_MessageRouter {
public:
    UpListener() { VKT_RegisterForMessage(VKT_SYSEXVOLUMESETTING_UP, nullptr); }
    // Destroyed here and not left to the base class, so that messages arriving up to that point
    // still find this class's WindowProc and its vector.
    ~UpListener() override { Destroy(); }
    // Keeps each message that reaches it and answers 0, without passing it on to the base class.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        heard.push_back({message, wParam, lParam});
        return 0;
    }
    // Hands over what was heard and leaves the list empty, so each check sees what came since the
    // last Take.
    std::vector<Posted> Take() {
        std::vector<Posted> taken;
        taken.swap(heard);
        return taken;
    }
    std::vector<Posted> heard;
};

// The slider's position travels in wParam and the state of Lock, 1 or 0, in lParam.
Posted Up(int value, int locked) {
    return {VKT_SYSEXVOLUMESETTING_UP, static_cast<WPARAM>(value), locked};
}

class SysexVolumeStrip : public ::testing::Test {
protected:
    // The queue is emptied first, so that messages left by an earlier test do not reach this one.
    // The MIDI side is set up and a device selected before the controller is created.
    void SetUp() override {
        VKTRegisterDialogTemplates();
        striptest::Drain();
        VKT_MidiInOut::init(NullHWND);
        VKT_MidiInOut::SelectSingleMidiOutDevice(1);
        VKT_SysexVolumeController::VKT_CreateIt();
    }
    // Takes things down in the reverse order of their making. The strip and the MIDI user are
    // fixture members that would otherwise outlive the controller and the devices, so they are
    // reset by hand first.
    void TearDown() override {
        strip_.reset();
        user_.reset();
        VKT_SysexVolumeController::VKT_DestroyIt();
        VKT_MidiInOut::VKTExitMidiOutDevices();
        striptest::Drain();
    }
    // Creates the strip and discards what the listener has heard up to then. A test that needs a
    // certain setting at opening must give it to the controller before this call. LockTicked and
    // ClickRevert use the strip, so they have to come after it.
    VKT_SysexVolume_ChildDialog& Open() {
        strip_.emplace();
        const Rect at{0, 0, 420, 40};
        strip_->VKTCreateGenericChildDialog(&host_, &at, 1, nullptr);
        striptest::Drain();
        listener_.Take();
        return *strip_;
    }
    bool LockTicked() {
        return static_cast<Button*>(strip_->GetDlgItem(kIdcSysexVolumeLock))->GetCheck() == BST_CHECKED;
    }
    // Drains after the click, so the message has already been handled when a test looks at the
    // slider, the listener or the controller.
    void ClickRevert() {
        QTest::mouseClick(strip_->GetDlgItem(kIdcSysexVolumeRevert)->GetWidget(), Qt::LeftButton);
        striptest::Drain();
    }
    // Needs a living controller, so it is of no use in the test that destroys it.
    static VKT_SysexVolumeControllerSettings Setting() {
        return VKT_SysexVolumeController::VKT_GetIt()->VKT_GetSettings();
    }

    TestProfileFolder profile_;
    ScriptedMessageBoxes boxes_;
    RecordingMidiOut recording_{{{"Synth"}, {"Port"}}};
    UpListener listener_;
    striptest::RecordingHost host_{460, 60};
    std::optional<VKT_UserOf_MidiInOut> user_;
    std::optional<VKT_SysexVolume_ChildDialog> strip_;
};

} // namespace

TEST_F(SysexVolumeStrip, OpensWithTheControllersSettingAndPostsNothing) {
    VKT_SysexVolumeController::VKT_GetIt()->VKT_SysexVolumeSetting_Up(20000, true);
    striptest::Drain();
    listener_.Take();
    VKT_SysexVolume_ChildDialog& strip = Open();
    EXPECT_EQ(strip.VKTGetSlider()->GetPos(), 20000);
    EXPECT_EQ(strip.VKTGetSlider()->GetRangeMin(), 0);
    EXPECT_EQ(strip.VKTGetSlider()->GetRangeMax(), 32767);
    EXPECT_EQ(strip.VKTGetSlider()->GetPageSize(), 4096);
    EXPECT_TRUE(LockTicked());
    EXPECT_TRUE(listener_.Take().empty());
}

TEST_F(SysexVolumeStrip, WithoutAControllerItShowsTheDefault) {
    // Destroyed before the strip opens, so there is no setting to read and the strip falls back on
    // 0x6000 with Lock clear. TearDown calls VKT_DestroyIt again, which must therefore accept that
    // the controller is already gone.
    VKT_SysexVolumeController::VKT_DestroyIt();
    VKT_SysexVolume_ChildDialog& strip = Open();
    EXPECT_EQ(strip.VKTGetSlider()->GetPos(), 0x6000);
    EXPECT_FALSE(LockTicked());
}

TEST_F(SysexVolumeStrip, ADragTicksLockAndPostsThePosition) {
    VKT_SysexVolume_ChildDialog& strip = Open();
    ASSERT_FALSE(LockTicked());
    striptest::DragSlider(strip.VKTGetSlider(), 10000);
    striptest::Drain();
    EXPECT_TRUE(LockTicked());
    // The lock state is 1 in the very first message, so Lock is ticked before the position is
    // posted and not after it.
    EXPECT_EQ(listener_.Take(), (std::vector<Posted>{Up(10000, 1), Up(10000, 1)})) << "the drag and its end";
    EXPECT_EQ(Setting(), VKT_SysexVolumeControllerSettings(10000, true));
    // Lock cleared by hand posts the slider where it is.
    QTest::mouseClick(strip.GetDlgItem(kIdcSysexVolumeLock)->GetWidget(), Qt::LeftButton);
    striptest::Drain();
    EXPECT_EQ(listener_.Take(), (std::vector<Posted>{Up(10000, 0)}));
    EXPECT_EQ(strip.VKTGetSlider()->GetPos(), 10000);
}

TEST_F(SysexVolumeStrip, RevertBeforeAnyFileValueGoesTo6000AndClearsLock) {
    VKT_SysexVolume_ChildDialog& strip = Open();
    // Moves the slider away and ticks Lock, so that Revert has both to undo. No file has given a
    // value yet, which leaves 0x6000 to go back to.
    striptest::DragSlider(strip.VKTGetSlider(), 1234);
    striptest::Drain();
    listener_.Take();
    ClickRevert();
    EXPECT_EQ(strip.VKTGetSlider()->GetPos(), 0x6000);
    EXPECT_FALSE(LockTicked());
    EXPECT_EQ(listener_.Take(), (std::vector<Posted>{Up(0x6000, 0)}));
    EXPECT_EQ(Setting(), VKT_SysexVolumeControllerSettings(0x6000, false));
}

// A file's value, with the strip locked or not: where the slider goes, what is posted, what a later
// Revert does.
struct FileValueCase {
    const char* name;
    bool locked;
    int sliderAfter;
};

class SysexVolumeStripFileValue : public SysexVolumeStrip,
                                  public ::testing::WithParamInterface<FileValueCase> {};

// The file's value, 0x4000, is given to the controller and reaches the strip from there. While
// locked, the slider stays at 30000 but the value is still remembered, as the Revert at the end
// shows by going to 0x4000. In the unlocked case the slider is there already, and Revert posts all
// the same.
TEST_P(SysexVolumeStripFileValue, MovesTheSliderOnlyWhileUnlockedAndRevertUsesIt) {
    VKT_SysexVolume_ChildDialog& strip = Open();
    if (GetParam().locked) {
        // The drag is what ticks Lock here, so no separate click is needed.
        striptest::DragSlider(strip.VKTGetSlider(), 30000);
        striptest::Drain();
        listener_.Take();
    }
    VKT_SysexVolumeController::VKT_GetIt()->VKT_SysexVolumeSetting_InFile_Up(0x4000);
    striptest::Drain();
    EXPECT_EQ(strip.VKTGetSlider()->GetPos(), GetParam().sliderAfter);
    EXPECT_EQ(LockTicked(), GetParam().locked);
    EXPECT_TRUE(listener_.Take().empty()) << "a file value posts nothing";
    ClickRevert();
    EXPECT_EQ(strip.VKTGetSlider()->GetPos(), 0x4000);
    EXPECT_EQ(listener_.Take(), (std::vector<Posted>{Up(0x4000, 0)}));
}

INSTANTIATE_TEST_SUITE_P(Cases, SysexVolumeStripFileValue,
                         ::testing::Values(FileValueCase{"Locked", true, 30000},
                                           FileValueCase{"Unlocked", false, 0x4000}),
                         [](const ::testing::TestParamInfo<FileValueCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SysexVolumeStrip, PageDownAndPageUpMove4096) {
    VKT_SysexVolume_ChildDialog& strip = Open();
    host_.ShowWindow(SW_SHOW);
    QTest::keyClick(strip.VKTGetSlider()->GetWidget(), Qt::Key_PageDown);
    striptest::Drain();
    // Page Down raises the value: from the default 24576 to 28672. The two Page Ups then lower it
    // by 8192 to 20480, one page below the start.
    EXPECT_EQ(strip.VKTGetSlider()->GetPos(), 0x6000 + 4096);
    QTest::keyClick(strip.VKTGetSlider()->GetWidget(), Qt::Key_PageUp);
    QTest::keyClick(strip.VKTGetSlider()->GetWidget(), Qt::Key_PageUp);
    striptest::Drain();
    EXPECT_EQ(strip.VKTGetSlider()->GetPos(), 0x6000 - 4096);
    EXPECT_TRUE(LockTicked()) << "a key move is a move";
}

// With a device open for playing, what the slider's values send: each data byte at most 0x7F.
TEST_F(SysexVolumeStrip, TheDevicesGetDataBytesOnly) {
    VKT_SysexVolume_ChildDialog& strip = Open();
    user_.emplace();
    // Drops whatever was sent when the device was opened, so the lists below hold the slider's
    // messages alone.
    recording_.Clear();
    // This is the MIDI master volume message, with the low data byte before the high one. 32767 is
    // 0x7FFF, whose low byte 0xFF is limited to 0x7F.
    const Rec top = Rec::Long(0, {0xF0, 0x7F, 0x7F, 0x04, 0x01, 0x7F, 0x7F, 0xF7});
    // 0x6080 has the low byte 0x80, which is raised to the limit and sent as 0x7F. Merely cutting
    // off the top bit would send 0x00 here, while for 0xFF both ways give the same, so this value
    // is the one that tells them apart.
    const Rec lowByte80 = Rec::Long(0, {0xF0, 0x7F, 0x7F, 0x04, 0x01, 0x7F, 0x60, 0xF7});
    const Rec plain = Rec::Long(0, {0xF0, 0x7F, 0x7F, 0x04, 0x01, 0x00, 0x60, 0xF7});
    striptest::DragSlider(strip.VKTGetSlider(), 32767);
    striptest::Drain();
    // A drag posts twice, for the move and for its end, and the device gets a message for each.
    EXPECT_EQ(recording_.Take(), (std::vector<Rec>{top, top}));
    striptest::DragSlider(strip.VKTGetSlider(), 0x6080);
    striptest::Drain();
    EXPECT_EQ(recording_.Take(), (std::vector<Rec>{lowByte80, lowByte80}));
    EXPECT_EQ(Setting(), VKT_SysexVolumeControllerSettings(0x6080, true)) << "the setting keeps its value";
    EXPECT_EQ(strip.VKTGetSlider()->GetPos(), 0x6080);
    ClickRevert();
    // Revert posts once, so there is a single message: 0x6000 gives the low byte 0x00 and the high
    // byte 0x60, with nothing to limit.
    EXPECT_EQ(recording_.Take(), (std::vector<Rec>{plain}));
}
