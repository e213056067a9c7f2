// The program's output devices: the device list, the saved selection, device users, sends and sysex, all
// notes off, volumes, failed opens, changes while playing.
#include "playback/MidiInOut.h"

#include "platform/core/Profile.h"
#include "platform/core/TestMessageBoxes.h"
#include "platform/core/TestProfile.h"
#include "platform/sound/TestMidiOut.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace plat;
using Rec = RecordedMidiOut;

namespace {

// Drives the static output-device layer against a recording back-end and compares the exact
// sequence of opens, resets, messages and closes. The fixture installs callbacks and initialises
// the layer; a case then selects devices, creates a VKT_UserOf_MidiInOut to open them, clears the
// log, acts, and takes the log for comparison. The layer's state outlives a test, so cases end
// with VKTExitMidiOutDevices, which also saves changed selections to the profile. Device n of the
// program appears in the log, and in calls on the recorder, as n - 1.
int g_selectionChanges = 0;
std::vector<std::pair<int, int>> g_instruments;
// Answer of the volume callback: false means there is no volume to apply. SetUp resets this flag
// but not g_volume, so a case that sets it true must set g_volume as well.
bool g_haveVolume = false;
WORD g_volume = 0;

// Two system devices: device 1 is system device 0, device 2 is system device 1; device 0, the
// mapper, is recorded as -1.
class MidiInOut : public ::testing::Test {
protected:
    // The callbacks are installed before init, and the globals they write are reset first, so
    // nothing from an earlier case is counted.
    void SetUp() override {
        g_selectionChanges = 0;
        g_instruments.clear();
        g_haveVolume = false;
        VKT_MidiInOutAppServices services;
        services.MidiOutDevicesSelectionChanged = [] { ++g_selectionChanges; };
        services.SetInstrumentForChannel = [](int channel, int program) {
            g_instruments.emplace_back(channel, program);
        };
        services.GetVolumeForMidiOutDeviceNFromVolumesDialog = [](UINT, WORD* volume) {
            *volume = g_volume;
            return g_haveVolume;
        };
        VKT_MidiInOut::SetAppServices(services);
        VKT_MidiInOut::init(NullHWND);
    }
    // Runs before the members below are destroyed, so the closing of devices and the saving of the
    // selection still find the recorder and the test profile. Cases that have already called the
    // exit function get a second call here, which has to be harmless.
    void TearDown() override {
        VKT_MidiInOut::VKTExitMidiOutDevices();
        VKT_MidiInOut::SetAppServices({});
    }

    // Members are constructed before SetUp, so init already reads the test profile and finds the
    // recorded devices instead of the machine's.
    TestProfileFolder profile_;
    ScriptedMessageBoxes boxes_;
    RecordingMidiOut recording_;
};

// Builds the log of one device's all-notes-off: 16 channels times 5 controllers, 80 messages, then
// a reset. The argument is the recorded number, -1 for the mapper. Status is the low byte, the
// controller the next and the value 0, so controller 123 on channel 2 is 0x7BB2. The order of the
// controllers matters, as the logs are compared element by element.
std::vector<Rec> AllNotesOff(int device) {
    std::vector<Rec> expected;
    for (DWORD channel = 0; channel < 16; ++channel) {
        for (DWORD controller : {123u, 120u, 0u, 32u, 121u}) {
            expected.push_back(Rec::Short(device, (0xB0 + channel) | (controller << 8)));
        }
    }
    expected.push_back(Rec::Reset(device));
    return expected;
}

TEST_F(MidiInOut, DevicesAreTheMapperThenTheSystemsDevices) {
    EXPECT_EQ(VKT_MidiInOut::GetNMidiOutDevices(), 3);
    EXPECT_EQ(VKT_MidiInOut::GetMidiOutDeviceName(0), "Recording Mapper");
    EXPECT_EQ(VKT_MidiInOut::GetMidiOutDeviceName(1), "Recording Synth");
    EXPECT_EQ(VKT_MidiInOut::GetMidiOutDeviceName(2), "Recording Port");
    // System device 0 is the program's device 1. Its name turns empty without a new init, so the
    // capabilities are read at the time of the call.
    recording_.SetCapsReadable(0, false);
    EXPECT_EQ(VKT_MidiInOut::GetMidiOutDeviceName(1), "");
    std::vector<int> seen;
    // The lambda captures nothing, so the vector travels through the data pointer. The returned
    // count is 3 although the callback runs for only two devices: an unreadable device is skipped
    // but still counted.
    const int count = VKT_MidiInOut::IterateMidiOutDevices(
        [](void* data, int n, const MIDIOUTCAPS&) { static_cast<std::vector<int>*>(data)->push_back(n); },
        &seen);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(seen, (std::vector<int>{0, 2})); // device 1's capabilities cannot be read
    // No saved selection: nothing is selected and a play is silent.
    for (int n = 0; n < 3; ++n) {
        EXPECT_FALSE(VKT_MidiInOut::IsMidiOutDeviceSelectedForUse(n));
    }
    {
        // With nothing selected the devices still count as open for playing as long as a user
        // exists. The send needs that state, as without a user it ends the program. The inner
        // scope closes again before the log is checked.
        VKT_UserOf_MidiInOut user;
        EXPECT_TRUE(VKT_MidiInOut::VKT_AreSelectedMidiOutDevicesOpenForPlaying());
        VKT_MidiInOut::VKTSendShortMsgToMidiOutDevices(0x403C90);
    }
    EXPECT_TRUE(recording_.Messages().empty());
    EXPECT_EQ(boxes_.Count(), 0u);
}

// Stands outside the fixture because it needs its own device list in place before init. 25 system
// devices are cut to 19, and the mapper makes 20.
TEST(MidiInOutCount, MoreThanNineteenDevicesWarnAndOnlyTheFirstAreUsed) {
    TestProfileFolder profile;
    ScriptedMessageBoxes boxes;
    std::vector<RecordingDevice> devices;
    for (int i = 0; i < 25; ++i) {
        devices.emplace_back("Port");
    }
    RecordingMidiOut recording(devices);
    VKT_MidiInOut::init(NullHWND);
    EXPECT_EQ(VKT_MidiInOut::GetNMidiOutDevices(), 20);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "25 MIDI output devices were found.\nOnly the first 19 may be used.");
    // The highest usable number: device 19 is system device 18, the last of the first 19.
    VKT_MidiInOut::SelectSingleMidiOutDevice(19);
    { VKT_UserOf_MidiInOut user; }
    EXPECT_EQ(recording.Messages(),
              (std::vector<Rec>{Rec::Opened(18), Rec::Reset(18), Rec::Reset(18), Rec::Closed(18)}));
    // There is no TearDown here, so the case itself must exit while its recorder still exists.
    VKT_MidiInOut::VKTExitMidiOutDevices();
}

TEST(MidiInOutSystem, WithoutASequencerTheDevicesAreTheMapperAndTheSynthesizer) {
    TestProfileFolder profile;
    ScriptedMessageBoxes boxes;
    VKT_MidiInOut::init(NullHWND);
    // No recorder is installed, so this sees the machine's own devices. The mapper and the
    // synthesizer make two; any more come from a sequencer, and their names cannot be known in
    // advance.
    if (VKT_MidiInOut::GetNMidiOutDevices() > 2) {
        GTEST_SKIP() << "an ALSA sequencer is present";
    }
    EXPECT_EQ(VKT_MidiInOut::GetNMidiOutDevices(), 2);
    EXPECT_EQ(VKT_MidiInOut::GetMidiOutDeviceName(0), "MIDI Mapper");
    EXPECT_EQ(VKT_MidiInOut::GetMidiOutDeviceName(1), "Software Synthesizer (FluidSynth)");
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(MidiInOut, SelectionIsSavedAtExitOnlyWhereItChanged) {
    // Written after the fixture's init has read the profile, so init has to run again to pick it
    // up. The 5 also serves as a marker: a selection rewritten at exit would be stored as 1.
    Profile::WriteInt("MidiOutDevices", "1_IsOpen", 5); // any value above 0 counts as selected
    VKT_MidiInOut::init(NullHWND);
    EXPECT_TRUE(VKT_MidiInOut::IsMidiOutDeviceSelectedForUse(1));
    VKT_MidiInOut::SetMidiOutDeviceSelectedForUse(0, true);
    VKT_MidiInOut::SetMidiOutDeviceSelectedForUse(2, true);
    VKT_MidiInOut::SetMidiOutDeviceSelectedForUse(2, true); // no change: nothing told
    EXPECT_EQ(g_selectionChanges, 2);
    VKT_MidiInOut::VKTExitMidiOutDevices();
    EXPECT_EQ(Profile::GetInt("MidiOutDevices", "0_IsOpen", -1), 1);
    EXPECT_EQ(Profile::GetInt("MidiOutDevices", "1_IsOpen", -1), 5); // unchanged: not written
    EXPECT_EQ(Profile::GetInt("MidiOutDevices", "2_IsOpen", -1), 1);
    VKT_MidiInOut::init(NullHWND);
    // Now device 1 does change, so its 5 is replaced by 0 at exit like the two others.
    VKT_MidiInOut::DeselectAllMidiOutDevices();
    VKT_MidiInOut::VKTExitMidiOutDevices();
    VKT_MidiInOut::init(NullHWND);
    for (int n = 0; n < 3; ++n) {
        EXPECT_FALSE(VKT_MidiInOut::IsMidiOutDeviceSelectedForUse(n)) << n;
        // The default of -1 tells a stored 0 from a key that was never written.
        EXPECT_EQ(Profile::GetInt("MidiOutDevices", StringPrintf("%i_IsOpen", n).c_str(), -1), 0) << n;
    }
}

TEST_F(MidiInOut, DeviceUsersOpenWithTheFirstAndCloseWithTheLast) {
    // The mapper (device 0) can be selected and opened like every other device.
    VKT_MidiInOut::SetMidiOutDeviceSelectedForUse(0, true);
    VKT_MidiInOut::SetMidiOutDeviceSelectedForUse(2, true);
    // On the heap so that the case decides when each user ends. The second user must add nothing
    // to the log, and deleting the first must close nothing.
    auto* first = new VKT_UserOf_MidiInOut;
    auto* second = new VKT_UserOf_MidiInOut;
    EXPECT_EQ(VKT_UserOf_MidiInOut::GetUserCount(), 2);
    EXPECT_EQ(recording_.Take(),
              (std::vector<Rec>{Rec::Opened(-1), Rec::Reset(-1), Rec::Opened(1), Rec::Reset(1)}));
    delete first;
    EXPECT_TRUE(recording_.Messages().empty());
    EXPECT_TRUE(VKT_MidiInOut::IsMidiOutDeviceOpen(0));
    delete second;
    EXPECT_EQ(recording_.Take(),
              (std::vector<Rec>{Rec::Reset(-1), Rec::Closed(-1), Rec::Reset(1), Rec::Closed(1)}));
    // The devices are still selected, but without a user they do not count as open for playing.
    EXPECT_FALSE(VKT_MidiInOut::VKT_AreSelectedMidiOutDevicesOpenForPlaying());
    // The results outlive the closing and hold one entry per selected device, not per device:
    // device 2 is at index 1.
    std::vector<VKTMidiOutOpenResult> results = VKT_MidiInOut::GetLastOpenForPlayingResults();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].DeviceN, 0);
    EXPECT_EQ(results[1].DeviceN, 2);
    EXPECT_EQ(results[1].Result, MMSYSERR_NOERROR);
}

TEST_F(MidiInOut, OpeningForPlayingAppliesTheVolumesDialogsVolume) {
    g_haveVolume = true;
    g_volume = 0x4000;
    VKT_MidiInOut::SelectSingleMidiOutDevice(1);
    VKT_UserOf_MidiInOut user;
    // The volume follows the open and the reset. 0x4000 is doubled to 0x8000 and put in both
    // halves of the word.
    EXPECT_EQ(recording_.Take(),
              (std::vector<Rec>{Rec::Opened(0), Rec::Reset(0), Rec::Volume(0, 0x80008000)}));
}

TEST_F(MidiInOut, SendsReachEveryOpenDeviceInDeviceOrder) {
    VKT_MidiInOut::SelectAllMidiOutDevices();
    VKT_UserOf_MidiInOut user;
    recording_.Clear();
    VKT_MidiInOut::VKTSendShortMsgToMidiOutDevices(0x403C90);
    EXPECT_EQ(recording_.Take(),
              (std::vector<Rec>{Rec::Short(-1, 0x403C90), Rec::Short(0, 0x403C90), Rec::Short(1, 0x403C90)}));
    // With a user alive the change closes and opens devices at once, so the log is cleared again
    // before the sends.
    VKT_MidiInOut::SelectSingleMidiOutDevice(2);
    recording_.Clear();
    VKT_MidiInOut::SendProgramChangeToMidiOutDevices(9, 25);
    VKT_MidiInOut::VKTSendChannelVolumeToMidiOutDevices(3, 100);
    VKT_MidiInOut::VKT_SetSysexVolume(0x1234);
    // Status is in the low byte and data above it: program 25 on channel 9 gives 0xC9 and 0x19, so
    // 0x19C9, and volume 100 on channel 3 gives 0x6407B3. The sysex volume 0x1234 goes out low
    // byte first, 0x34 then 0x12.
    EXPECT_EQ(recording_.Take(),
              (std::vector<Rec>{Rec::Short(1, 0x19C9), Rec::Short(1, 0x6407B3),
                                Rec::Long(1, {0xF0, 0x7F, 0x7F, 0x04, 0x01, 0x34, 0x12, 0xF7})}));
    EXPECT_EQ(g_instruments, (std::vector<std::pair<int, int>>{{9, 25}}));
    VKT_MidiInOut::SetAllChannelsToInstrument(40);
    std::vector<Rec> expected;
    for (DWORD channel = 0; channel < 16; ++channel) {
        expected.push_back(Rec::Short(1, (0xC0 + channel) | (40u << 8)));
    }
    EXPECT_EQ(recording_.Take(), expected);
    // One program change from before plus one for each of the 16 channels; the callback is told of
    // each.
    EXPECT_EQ(g_instruments.size(), 17u);
}

// length counts the bytes after the leading 0xF0, including the closing 0xF7. 64 is the longest
// that is sent and 65 the shortest that is dropped.
struct LongCase {
    int length;
    bool sent;
};

void PrintTo(const LongCase& c, std::ostream* out) {
    *out << c.length << " bytes";
}

class MidiInOutLong : public MidiInOut, public ::testing::WithParamInterface<LongCase> {};

TEST_P(MidiInOutLong, SysexUpTo64BytesAfterF0IsSentWithItsF0) {
    VKT_MidiInOut::SelectSingleMidiOutDevice(1);
    VKT_UserOf_MidiInOut user;
    recording_.Clear();
    std::vector<BYTE> body(GetParam().length);
    // The mask keeps every filler byte below 0x80, so none of them can pass for a status byte; the
    // last is then replaced by the end mark 0xF7. With length 1 the body is that mark alone, and
    // the device gets F0 F7.
    for (int i = 0; i < GetParam().length; ++i) {
        body[i] = static_cast<BYTE>(i & 0x7F);
    }
    if (!body.empty()) {
        body.back() = 0xF7;
    }
    VKT_MidiInOut::VKTSendLongMsgToMidiOutDevices(body.data(), GetParam().length);
    // Stays empty for a body that is too long: such a message is dropped whole, not cut.
    std::vector<Rec> expected;
    if (GetParam().sent) {
        std::vector<BYTE> whole{0xF0};
        whole.insert(whole.end(), body.begin(), body.end());
        expected.push_back(Rec::Long(0, whole));
    }
    EXPECT_EQ(recording_.Take(), expected);
}

INSTANTIATE_TEST_SUITE_P(Lengths, MidiInOutLong,
                         ::testing::Values(LongCase{1, true}, LongCase{7, true}, LongCase{63, true},
                                           LongCase{64, true}, LongCase{65, false}, LongCase{200, false}),
                         vkt_test::NameByPrinting());

TEST_F(MidiInOut, AllNotesOffSendsEightyControllersThenAResetPerOpenDevice) {
    VKT_MidiInOut::SetMidiOutDeviceSelectedForUse(0, true);
    VKT_MidiInOut::SetMidiOutDeviceSelectedForUse(2, true);
    VKT_MidiInOut::VKTStopAllNotes(); // nothing open: nothing sent
    EXPECT_TRUE(recording_.Messages().empty());
    VKT_UserOf_MidiInOut user;
    recording_.Clear();
    VKT_MidiInOut::VKTStopAllNotes();
    // The first device gets all its 81 entries before the second gets its first; the two sequences
    // are not interleaved.
    std::vector<Rec> expected = AllNotesOff(-1);
    const std::vector<Rec> second = AllNotesOff(1);
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(recording_.Take(), expected);
}

// word is what the device gets for volume, with the same 16-bit value in both halves.
struct VolumeCase {
    UINT volume;
    DWORD word;
};

void PrintTo(const VolumeCase& c, std::ostream* out) {
    *out << "volume " << c.volume;
}

class MidiInOutVolume : public ::testing::TestWithParam<VolumeCase> {};

// Volumes above 0x7FFF are held at 0x7FFF before doubling. Twice 0x8000 would be 0x10000, which no
// longer fits 16 bits, so 0x8000 and 0x9000 both give 0xFFFE in each half.
TEST_P(MidiInOutVolume, VolumeWordIsTwiceTheVolumeOnBothChannels) {
    EXPECT_EQ(VKT_MidiInOut::VKTMIDIOUTDEVICE_VOLUME2VKTMIDIOUTDEVICE_VOLUMELEFTANDRIGHT(GetParam().volume),
              GetParam().word);
}

INSTANTIATE_TEST_SUITE_P(Words, MidiInOutVolume,
                         ::testing::Values(VolumeCase{0, 0}, VolumeCase{1, 0x00020002},
                                           VolumeCase{0x4000, 0x80008000}, VolumeCase{0x7FFF, 0xFFFEFFFE},
                                           VolumeCase{0x8000, 0xFFFEFFFE}, VolumeCase{0x9000, 0xFFFEFFFE}),
                         vkt_test::NameByPrinting());

// The user's sysex master volume as the devices get it: each data byte clamped to 0x7F, so no
// status byte lands inside the message; values whose bytes are both data bytes go out as they are.
struct SysexVolumeCase {
    const char* name;
    int setting;
    BYTE low;
    BYTE high;
};

class MidiInOutSysexVolume : public MidiInOut, public ::testing::WithParamInterface<SysexVolumeCase> {};

// Each byte is limited, not masked: for 0x6080 the low byte 0x80 becomes 0x7F, where a mask would
// give 0, and the high byte stays 0x60.
TEST_P(MidiInOutSysexVolume, DataBytesAreClampedTo7F) {
    VKT_MidiInOut::SelectSingleMidiOutDevice(1);
    VKT_UserOf_MidiInOut user;
    recording_.Clear();
    VKT_MidiInOut::VKT_SetSysexVolume(GetParam().setting);
    EXPECT_EQ(recording_.Take(), (std::vector<Rec>{Rec::Long(0, {0xF0, 0x7F, 0x7F, 0x04, 0x01, GetParam().low,
                                                                 GetParam().high, 0xF7})}));
}

INSTANTIATE_TEST_SUITE_P(Settings, MidiInOutSysexVolume,
                         ::testing::Values(SysexVolumeCase{"Top7FFF", 0x7FFF, 0x7F, 0x7F},
                                           SysexVolumeCase{"LowByte80", 0x6080, 0x7F, 0x60},
                                           SysexVolumeCase{"Default6000", 0x6000, 0x00, 0x60},
                                           SysexVolumeCase{"DataBytes1234", 0x1234, 0x34, 0x12},
                                           SysexVolumeCase{"Zero", 0, 0x00, 0x00}),
                         [](const ::testing::TestParamInfo<SysexVolumeCase>& info) {
                             // googletest makes this part of the test's name, so each name must be
                             // unique and hold only letters, digits or underscores.
                             return std::string(info.param.name);
                         });

TEST_F(MidiInOut, VolumeOfAClosedDeviceOpensItForTheCall) {
    // No user exists, so the device is opened just for this call, then reset and closed again.
    // 0x7FFF doubled is 0xFFFE.
    VKT_MidiInOut::SetMidiOutDeviceVolume(2, 0x7FFF, true);
    EXPECT_EQ(recording_.Take(),
              (std::vector<Rec>{Rec::Opened(1), Rec::Volume(1, 0xFFFEFFFE), Rec::Reset(1), Rec::Closed(1)}));
    EXPECT_FALSE(VKT_MidiInOut::IsMidiOutDeviceOpen(2));
    // Open already: only the volume.
    VKT_MidiInOut::SelectSingleMidiOutDevice(2);
    VKT_UserOf_MidiInOut user;
    recording_.Clear();
    VKT_MidiInOut::SetMidiOutDeviceVolume(2, 0x10, false);
    EXPECT_EQ(recording_.Take(), (std::vector<Rec>{Rec::Volume(1, 0x00200020)}));
}

TEST_F(MidiInOut, FailedOpenAtPlayStartIsSilentAndReportsItsText) {
    // The recorder counts system devices, so this makes the program's device 2 fail while device 1
    // still opens.
    recording_.SetOpenResult(1, MMSYSERR_ALLOCATED, "held by another client");
    VKT_MidiInOut::SetMidiOutDeviceSelectedForUse(1, true);
    VKT_MidiInOut::SetMidiOutDeviceSelectedForUse(2, true);
    VKT_UserOf_MidiInOut user;
    // The failure at the start of a play is only kept in the results, so no box may interrupt the
    // play.
    EXPECT_EQ(boxes_.Count(), 0u);
    EXPECT_TRUE(VKT_MidiInOut::IsMidiOutDeviceOpen(1));
    EXPECT_FALSE(VKT_MidiInOut::IsMidiOutDeviceOpen(2));
    const std::vector<VKTMidiOutOpenResult> results = VKT_MidiInOut::GetLastOpenForPlayingResults();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].Result, MMSYSERR_NOERROR);
    EXPECT_EQ(results[1].DeviceN, 2);
    EXPECT_EQ(results[1].Result, MMSYSERR_ALLOCATED);
    EXPECT_EQ(results[1].Name, "Recording Port");
    // The stored text joins the general message for the error code with the detail the back-end
    // gave.
    EXPECT_EQ(results[1].ErrorText, "The device is already in use: held by another client");
    // After a selection change while playing, the failure shows the warning.
    VKT_MidiInOut::ToggleMidiOutDeviceSelectedForUse(2); // off: it was not open
    VKT_MidiInOut::ToggleMidiOutDeviceSelectedForUse(2); // on: the open fails again
    // Exactly one box: neither the failed open at the start nor switching off a device that was
    // never open shows any.
    ASSERT_EQ(boxes_.Count(), 1u);
    EXPECT_EQ(
        boxes_.Boxes()[0].text,
        "Midi Output Device #2 Recording Port\nError - The device is already in use: held by another client");
    EXPECT_EQ(boxes_.Boxes()[0].caption, "Veltrino Warning");
}

TEST_F(MidiInOut, SelectionChangesWhilePlayingOpenAndCloseAtOnce) {
    VKT_MidiInOut::SelectSingleMidiOutDevice(1);
    VKT_UserOf_MidiInOut user;
    recording_.Clear();
    VKT_MidiInOut::ToggleMidiOutDeviceSelectedForUse(1);
    VKT_MidiInOut::ToggleMidiOutDeviceSelectedForUse(2);
    EXPECT_EQ(recording_.Take(),
              (std::vector<Rec>{Rec::Reset(0), Rec::Closed(0), Rec::Opened(1), Rec::Reset(1)}));
    // "All Output Devices on" leaves device 2 as it is and opens the others.
    VKT_MidiInOut::SelectAllMidiOutDevices();
    EXPECT_EQ(recording_.Take(),
              (std::vector<Rec>{Rec::Opened(-1), Rec::Reset(-1), Rec::Opened(0), Rec::Reset(0)}));
    // The mapper is already selected and open, yet it is closed with the others and opened again:
    // everything is deselected first and then the one device is selected.
    VKT_MidiInOut::SelectSingleMidiOutDevice(0);
    EXPECT_EQ(recording_.Take(),
              (std::vector<Rec>{Rec::Reset(-1), Rec::Closed(-1), Rec::Reset(0), Rec::Closed(0), Rec::Reset(1),
                                Rec::Closed(1), Rec::Opened(-1), Rec::Reset(-1)}));
    // "All Output Devices off" closes whether or not something plays.
    VKT_MidiInOut::DeselectAllMidiOutDevices();
    EXPECT_EQ(recording_.Take(), (std::vector<Rec>{Rec::Reset(-1), Rec::Closed(-1)}));
    // One notification per call, however many devices it changes: two single selections, two
    // toggles, one select-all and one deselect-all.
    EXPECT_EQ(g_selectionChanges, 6);
}

TEST_F(MidiInOut, ClosingAllClosesADeviceWhoseCapabilitiesVanished) {
    VKT_MidiInOut::SelectAllMidiOutDevices();
    // On the heap so that the last user can end right after the capabilities have become
    // unreadable.
    auto* user = new VKT_UserOf_MidiInOut;
    recording_.SetCapsReadable(1, false); // the port went away while open
    recording_.Clear();
    delete user;
    // The close must not depend on reading the capabilities first, or the handle of the vanished
    // device would stay open.
    EXPECT_EQ(recording_.OpenHandles(1), 0);
    EXPECT_EQ(recording_.Take(), (std::vector<Rec>{Rec::Reset(-1), Rec::Closed(-1), Rec::Reset(0),
                                                   Rec::Closed(0), Rec::Reset(1), Rec::Closed(1)}));
    // The next play opens it again without a failed check.
    recording_.SetCapsReadable(1, true);
    VKT_UserOf_MidiInOut again;
    EXPECT_TRUE(VKT_MidiInOut::IsMidiOutDeviceOpen(2));
}

TEST_F(MidiInOut, ExitResetsAndClosesTheOpenDevices) {
    VKT_MidiInOut::SelectSingleMidiOutDevice(2);
    // Opened directly, without a user, so the closing below can only come from the exit call.
    VKT_MidiInOut::OpenMidiOutDevice(2, true, true);
    recording_.Clear();
    VKT_MidiInOut::VKTExitMidiOutDevices();
    EXPECT_EQ(recording_.Take(), (std::vector<Rec>{Rec::Reset(1), Rec::Closed(1)}));
    EXPECT_EQ(Profile::GetInt("MidiOutDevices", "2_IsOpen", -1), 1);
}

// No message-box responder here: the check's box text goes to stderr.
TEST(MidiInOutDeathTest, ProgramErrorsEndTheProgram) {
    // Each EXPECT_DEATH runs its statement in a child process, so the calls that end the program
    // leave the log and the devices here unchanged.
    TestProfileFolder profile;
    RecordingMidiOut recording;
    VKT_MidiInOut::init(NullHWND);
    VKT_MidiInOut::SelectSingleMidiOutDevice(1);
    // Device 1 is selected, but no user exists yet, so nothing is open for playing.
    EXPECT_DEATH(VKT_MidiInOut::VKTSendShortMsgToMidiOutDevices(0x90),
                 "VKT_AreSelectedMidiOutDevicesOpenForPlaying");
    // With three devices the valid numbers are 0 to 2, so 3 is the first one refused.
    EXPECT_DEATH(VKT_MidiInOut::SelectSingleMidiOutDevice(3), "n >= 0 && n < g_deviceCount");
    // Needed for the checks that follow: without a user the sends could stop at the open check
    // before reaching the range checks, and device 1 has to be open already for the second open to
    // be refused.
    VKT_UserOf_MidiInOut user;
    EXPECT_DEATH(VKT_MidiInOut::SendProgramChangeToMidiOutDevices(16, 0),
                 "ChannelN >= 0 && ChannelN < kChannels");
    EXPECT_DEATH(VKT_MidiInOut::SendProgramChangeToMidiOutDevices(0, 128), "ProgramN >= 0 && ProgramN < 128");
    EXPECT_DEATH(VKT_MidiInOut::OpenMidiOutDevice(1, true, false), "IsMidiOutDeviceOpen");
    // Device 0, the mapper, is a device like the others.
    VKT_MidiInOut::SetMidiOutDeviceVolume(0, 0x100, false);
    // Device 0 was not selected and therefore closed, so the call opened it for itself and its
    // last act was to close it.
    EXPECT_EQ(recording.Messages().back(), Rec::Closed(-1));
}

class MidiInOutThreads : public MidiInOut {};

// One thread sends without pause while this one opens and closes device 2. The log, read
// afterwards, shows whether anything reached a device outside an open and its close.
TEST_F(MidiInOutThreads, TogglingADeviceWhileSendingNeverSendsToAClosedDevice) {
    VKT_MidiInOut::SelectAllMidiOutDevices();
    VKT_UserOf_MidiInOut user;
    std::atomic<bool> done{false};
    std::thread timer([&] {
        while (!done.load(std::memory_order_acquire)) {
            VKT_MidiInOut::VKTSendShortMsgToMidiOutDevices(0x403C90);
            VKT_MidiInOut::VKT_SetSysexVolume(0x3FFF);
        }
    });
    // An even number of toggles, so device 2 ends selected and open, as it began.
    for (int i = 0; i < 200; ++i) {
        VKT_MidiInOut::ToggleMidiOutDeviceSelectedForUse(2);
    }
    done.store(true, std::memory_order_release);
    timer.join();
    bool open[3] = {false, false, false};
    // Replays the whole log, which was never cleared, so the first opens are in it and the flags
    // can start as false. The mapper's -1 becomes slot 0. Resets are checked like messages and
    // must also fall between an open and its close.
    for (const Rec& message : recording_.Messages()) {
        const int slot = message.device + 1;
        if (message.kind == Rec::Kind::Open) {
            open[slot] = true;
        } else if (message.kind == Rec::Kind::Close) {
            open[slot] = false;
        } else {
            ASSERT_TRUE(open[slot]) << "device " << message.device;
        }
    }
    // A failed open during a toggle would have shown a warning box.
    EXPECT_EQ(boxes_.Count(), 0u);
}

} // namespace
