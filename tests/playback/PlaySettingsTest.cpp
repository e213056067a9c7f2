// The play thread's routines that the callback calls, at the formulas' edges, and the reports
// they make to the document.
#include "PlaybackHarness.h"

#include "foundation/VKTMessageNumbers.h"
#include "platform/messages/Messages.h"
#include "platform/messages/Window.h"
#include "playback/VKT_StoredMessagesWhileSkipping.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

using namespace playbacktest;

namespace {

// The defaulted comparison lets a test compare a whole vector of messages at once, so a missing,
// extra or reordered message fails as surely as a wrong parameter.
struct Received {
    plat::UINT message;
    plat::WPARAM wParam;
    plat::LPARAM lParam;
    bool operator==(const Received&) const = default;
};

// Keeps each message that reaches it, in order of arrival, and answers 0 without passing it on to
// the base class.
class RecordingWindow : public plat::Window {
public:
    std::vector<Received> received;
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override {
        received.push_back({message, wParam, lParam});
        return 0;
    }
};

// Track settings s, the maximum M over all tracks and the velocity in, and what goes out.
struct VelocityCase {
    // The first setting belongs to track 0, whose note is sent, and the second to track 1, which
    // matters only through the maximum it can raise.
    int setting, otherSetting;
    bool muted;
    int in, out;
};

class PlaySettingsVelocity : public ::testing::TestWithParam<VelocityCase> {};

TEST_P(PlaySettingsVelocity, VelocityFromTheTrackSettings) {
    const VelocityCase c = GetParam();
    VKTVeltrinoThread thread;
    const bool used[16] = {};
    // Two tracks, because the settings of tracks 0 and 1 are both written below.
    thread.VKT_InitPlaySettings(2, plat::NullHWND, plat::NullHWND, used);
    thread.VKT_pVKTTrackInfoInVeltrinoThreads[0].VolumeSetting.store(c.setting);
    thread.VKT_pVKTTrackInfoInVeltrinoThreads[0].IsMuted.store(c.muted);
    thread.VKT_pVKTTrackInfoInVeltrinoThreads[1].VolumeSetting.store(c.otherSetting);
    // Has to follow the stores, since the velocity depends on the maximum as well as on the
    // track's own setting. With track 0 at 128, a velocity of 100 stays 100 while track 1 is at
    // 128 but becomes 50 when track 1 is at 320.
    thread.VKTCalculateVKTMaxVolumeSliderSetting();
    EXPECT_EQ(thread.VKTCalculateNoteVelocityToSendOut(0, c.in), c.out);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaySettingsVelocity,
                         ::testing::Values(VelocityCase{128, 128, false, 100, 100}, // the defaults pass
                                           VelocityCase{128, 128, false, 1, 1},
                                           VelocityCase{128, 128, false, 127, 127},
                                           VelocityCase{128, 128, false, 0, 0},    // a note off stays one
                                           VelocityCase{128, 128, true, 100, 0},   // muted
                                           VelocityCase{0, 128, false, 100, 0},    // silenced
                                           VelocityCase{64, 128, false, 100, 50},  // v * s / 128
                                           VelocityCase{255, 128, false, 1, 127},  // nearly every note at 127
                                           VelocityCase{320, 128, false, 10, 127}, // emphasised: 127
                                           VelocityCase{128, 320, false, 100, 50}, // the others * 64 / 128
                                           VelocityCase{300, 320, false, 20, 107}, // below the top emphasis
                                           VelocityCase{385, 128, false, 100, 0}), // beyond the range
                         [](const ::testing::TestParamInfo<VelocityCase>& info) {
                             // The muted word is needed in the name: two rows have setting 128,
                             // others 128 and velocity 100 and differ only in muting, and
                             // GoogleTest rejects duplicate names.
                             const auto& c = info.param;
                             return vkt_test::CaseNameOf("setting", c.setting, "others", c.otherSetting,
                                                         c.muted ? "muted" : "", "velocity", c.in);
                         });

TEST(PlaySettings, ChannelMapKeepsTheFilesChannelOnlyFor16) {
    VKTVeltrinoThread thread;
    const bool used[16] = {};
    thread.VKT_InitPlaySettings(1, plat::NullHWND, plat::NullHWND, used);
    // The first argument is the channel in the file, the second the track. Straight after the
    // set-up the track imposes no channel, so 5 comes back as 5; once 9 is chosen, it replaces the
    // file's channel.
    EXPECT_EQ(thread.VKTGetChannelNForDocTrack(5, 0), 5);
    thread.VKT_pVKTTrackInfoInVeltrinoThreads[0].UsersChoiceOfChannelN.store(9);
    EXPECT_EQ(thread.VKTGetChannelNForDocTrack(5, 0), 9);
}

TEST(PlaySettings, ProgramChangesGoOutOnlyOnUsedChannelsThatAreNeitherLockedNorOverridden) {
    VKTVeltrinoThread thread;
    bool used[16] = {};
    // Channels 0 to 2 are in use, so channel 1 can fail only because of its lock and channel 3
    // only because it is unused.
    used[0] = used[1] = used[2] = true;
    thread.VKT_InitPlaySettings(1, plat::NullHWND, plat::NullHWND, used);
    thread.vVKT_ChannelsController.Channels[1].Locked.store(true);
    EXPECT_TRUE(thread.VKTMayProgramChangeGoOut(0));
    EXPECT_FALSE(thread.VKTMayProgramChangeGoOut(1));
    EXPECT_FALSE(thread.VKTMayProgramChangeGoOut(3));
    // Channel 0 passed the check above, so the override alone is what blocks it now.
    thread.vVKT_ChannelsController.AllChannelsOverride.store(true);
    EXPECT_FALSE(thread.VKTMayProgramChangeGoOut(0));
}

// Channel volume sent for a file volume and a master volume (96 where the file gave none).
struct ChannelVolumeCase {
    // A file volume of 0 is a real value and differs from -1: it stays 0 even at master 384, while
    // -1 is replaced by 96 before scaling. Master 128 leaves the volume as it is. Below that the
    // volume is scaled down, as 101 * 64 / 128 = 50.5 gives 51, and above it the volume is moved
    // towards 127.
    int fileVolume; // -1: none met
    int master;
    int out;
};

class PlaySettingsChannelVolume : public ::testing::TestWithParam<ChannelVolumeCase> {};

TEST_P(PlaySettingsChannelVolume, ScaledByTheMaster) {
    const ChannelVolumeCase c = GetParam();
    VKTVeltrinoThread thread;
    const bool used[16] = {};
    thread.VKT_InitPlaySettings(1, plat::NullHWND, plat::NullHWND, used);
    // Both inputs are stored after the set-up call, so that it cannot overwrite them. The channel
    // written here must be the one asked for below.
    thread.VKTFileChannelVolume[3].store(c.fileVolume);
    thread.VKTMasterVolume.store(c.master);
    EXPECT_EQ(thread.VKTCalculateChannelVolumeToSendOut(3), c.out);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaySettingsChannelVolume,
                         ::testing::Values(ChannelVolumeCase{100, 128, 100}, ChannelVolumeCase{-1, 128, 96},
                                           ChannelVolumeCase{100, 384, 127}, ChannelVolumeCase{100, 0, 0},
                                           ChannelVolumeCase{0, 384, 0},
                                           ChannelVolumeCase{100, 256, 113}, // 127 - 13.5 rounded away from 0
                                           ChannelVolumeCase{101, 64, 51}),  // MulDiv rounds 50.5 up
                         [](const ::testing::TestParamInfo<ChannelVolumeCase>& info) {
                             // A volume of -1 is spelled as none because a minus sign is not
                             // allowed in a GoogleTest case name.
                             const auto& c = info.param;
                             return vkt_test::CaseNameOf("volume",
                                                         c.fileVolume < 0 ? std::string("none")
                                                                          : std::to_string(c.fileVolume),
                                                         "master", c.master);
                         });

TEST_F(CallbackTest, ReportsReachTheDocumentFromThePlayThreadsRelays) {
    RecordingWindow document;
    RecordingWindow messages;
    ASSERT_TRUE(document.Create());
    ASSERT_TRUE(messages.Create());
    // The fixture set the thread up with null windows, so both handles are filled in here before
    // any relay is called.
    thread_.VKT_HwndForVKTVeltrinoDoc = document.GetSafeHwnd();
    thread_.VKT_HwndForVKT_Messages_Dialog.store(messages.GetSafeHwnd());
    // The last argument packs two volumes: the low word is the file's 100 and the high word the 75
    // sent out. The relay splits them into two posts, which is why three calls give four reports.
    thread_.OnVKT_TIMERCALLBACK_CONTROLCHANGE_CHANNEL_VOLUME_INFILE(2, 100 | (75 << 16));
    thread_.OnVKT_TIMERCALLBACK_PROGRAMCHANGETOMIDIOUT(true, 0x0028C2);
    thread_.OnVKT_TIMERCALLBACK_BEINGPLAYEDAT_USPERQN(400000, 500000);
    // The reports are posted, not sent, so neither window has received them until the queue is
    // processed.
    plat::ProcessPostedMessages();
    EXPECT_EQ(document.received, (std::vector<Received>{{VKT_CONTROLCHANGE_CHANNELVOLUME_INFILE_UP, 2, 100},
                                                        {VKT_CONTROLCHANGE_CHANNELVOLUME_SENTOUT_UP, 2, 75},
                                                        {VKT_PROGRAMCHANGETOMIDIOUT_UP, 1, 0x0028C2},
                                                        {VKT_BEINGPLAYEDAT_USPERQN_UP, 400000, 500000}}));
    EXPECT_EQ(messages.received.size(), 4u); // one VKT_MESSAGESENT per post
    EXPECT_EQ(messages.received[0], (Received{VKT_MESSAGESENT, 1, 0}));
    // The relay also records the instrument. In 0x0028C2 the low byte is a program change on
    // channel 2 and the next byte is program 0x28.
    EXPECT_EQ(thread_.vVKT_ChannelsController.VKT_GetInstrumentNForChannel(2), 0x28);

    // Once stopped, the relays post nothing.
    document.received.clear();
    // The document's list was emptied first, so anything found in it later must come from the
    // calls after the stop.
    thread_.VKTStopPlaying();
    thread_.OnVKT_TIMERCALLBACK_CONTROLCHANGE_CHANNEL_VOLUME_INFILE(2, 100);
    thread_.OnVKT_TIMERCALLBACK_PROGRAMCHANGETOMIDIOUT(true, 0x0029C2);
    plat::ProcessPostedMessages();
    EXPECT_TRUE(document.received.empty());
    // The second program change carried 0x29, so the unchanged 0x28 shows that a stopped thread
    // does not record the instrument either, besides posting nothing.
    EXPECT_EQ(thread_.vVKT_ChannelsController.VKT_GetInstrumentNForChannel(2), 0x28);
}

// A master volume message has two value bytes after 04 01, at indices 4 and 5 here. Index 4 is
// already the closing F7 and index 5 lies past the end, so the length has to be checked before a
// value is read.
TEST_F(CallbackTest, ShortSysexIsNotReadAsAMasterVolume) {
    // 7F 7F 04 01 and the closing F7 only: too short to carry a value, sent as any other sysex.
    const unsigned char file[] = {0x7F, 0x7F, 0x04, 0x01, 0xF7};
    thread_.VKTNoteFileCopy(file, sizeof file);
    // The volume lock and the store for skipped messages are both switched on, so that a message
    // taken for a master volume would meet them. The result must still be that it may go out.
    thread_.VKTSysexVolumeLocked.store(true);
    VKT_StoredMessagesWhileSkipping stored;
    thread_.pVKT_StoredMessagesWhileSkipping.store(&stored);
    EXPECT_TRUE(thread_.VKTMaySendSysex(0, sizeof file));
    // The store is a local while the thread object belongs to the fixture and outlives it, so the
    // pointer is cleared before the test ends.
    thread_.pVKT_StoredMessagesWhileSkipping.store(nullptr);
    // Nothing in this test gives the store a volume, so 0x6000 is what it reports without one, and
    // the short message has left it unchanged.
    EXPECT_EQ(stored.VKT_GetSysexVolumeSetting_InFile(), 0x6000);
}

} // namespace
