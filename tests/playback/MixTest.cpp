// The play thread's mix: the channels controller's rules, the handlers of the document's setting
// broadcasts (mute and solo, master volume, instruments, reverts, the channel map) through the
// play thread's router, the channel of note-offs after a channel-map change, and the set-up's
// sysex master volume.
#include "PlaybackHarness.h"

#include "document/VKT_MuteSoloSettings.h"
#include "document/VKT_TrackVolumeSetting.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKT_MessageRouter.h"
#include "platform/messages/Messages.h"
#include "platform/messages/Window.h"
#include "playback/VKTVeltrinoThread_MessageRouter.h"
#include "playback/VKT_SysexVolumeControllerSettings.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <functional>

using namespace playbacktest;

namespace {

// The defaulted comparison covers all three fields, so a test that compares vectors of these
// checks message, both parameters, order and count in one expectation.
struct Received {
    plat::UINT message;
    plat::WPARAM wParam;
    plat::LPARAM lParam;
    bool operator==(const Received&) const = default;
};
// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the same
// namespace as Received. It prints the message in hex and switches back to decimal for the
// parameters.
void PrintTo(const Received& r, std::ostream* out) {
    *out << "{0x" << std::hex << r.message << ", " << std::dec << r.wParam << ", " << r.lParam << "}";
}

// Stands in for the document's router window: records what it gets and answers the master
// volume query with `master`.
class DocumentWindow : public plat::Window {
public:
    std::vector<Received> received;
    // 128 is the neutral master: a channel volume of 100 goes out as 100. A test that needs
    // another answer sets this before it triggers the query.
    int master = 128;
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override {
        received.push_back({message, wParam, lParam});
        // The query carries the address of an int in wParam and the answer is written through it,
        // so the asker's variable must still be alive while this runs. The query itself is
        // recorded as well, before it is answered.
        if (message == VKT_MASTERVOLUMESETTING_GETNOW_UP) {
            *reinterpret_cast<int*>(wParam) = master;
        }
        return 0;
    }
};

// Builds a program change with the status in the low byte and the instrument in the next one. Both
// numbers count from zero: Program(2, 40) is 0x28C2, instrument 40 on channel 3.
constexpr std::uint32_t Program(int ch, int instrument) {
    return 0xC0u | static_cast<std::uint32_t>(ch) | (static_cast<std::uint32_t>(instrument) << 8);
}

// ---- The channels controller alone.

TEST(ChannelsController, ChoicesLocksOverrideAndRevertsSayWhenAnInstrumentChanged) {
    VKT_ChannelsController c;
    // With true the file's program change goes out, so 10 becomes both the file's instrument and
    // the current one. The reverts further down must come back to it.
    c.VKT_ProgramChangetoMidiOut(true, 2, 10); // the file plays 10 on channel 3
    // The steps share one controller and build on each other, so moving or removing one changes
    // what the later ones should find.
    struct Step {
        const char* what;
        std::function<bool()> act;
        // The expected return value: true only when the call changed an instrument that is in
        // effect. Repeating a choice gives false, and so does choosing 50 for channel 4 while the
        // override hides it.
        bool changed;
        int current2, current3; // the current instruments of channels 3 and 4 afterwards
        bool locked2;
    };
    // Channel index 16 stands for the override instrument, one past the real channels 0 to 15. A
    // choice made during the override is kept: channel 4 still reads 0 then, and 50 once the
    // override is off. Choosing an instrument also locks its channel, and a revert unlocks it.
    const Step steps[] = {
        {"choose 40 on ch 3", [&] { return c.VKT_UserChoosesAnInstrumentForAChannel(2, 40); }, true, 40, 0,
         true},
        {"the same again", [&] { return c.VKT_UserChoosesAnInstrumentForAChannel(2, 40); }, false, 40, 0,
         true},
        {"override on (instrument 0)", [&] { return c.VKT_UserChoosesOverrideAllInstrumentsSetting(true); },
         true, 0, 0, true},
        {"override on again", [&] { return c.VKT_UserChoosesOverrideAllInstrumentsSetting(true); }, false, 0,
         0, true},
        {"choose 50 on ch 4 while overridden",
         [&] { return c.VKT_UserChoosesAnInstrumentForAChannel(3, 50); }, false, 0, 0, true},
        {"override instrument 7", [&] { return c.VKT_UserChoosesAnInstrumentForAChannel(16, 7); }, true, 0, 0,
         true},
        {"override off: the locked choices",
         [&] { return c.VKT_UserChoosesOverrideAllInstrumentsSetting(false); }, true, 40, 50, true},
        {"override instrument while off", [&] { return c.VKT_UserChoosesAnInstrumentForAChannel(16, 9); },
         false, 40, 50, true},
        {"revert ch 3: the file's 10", [&] { return c.VKT_UserPressesRevertForAChannel(2); }, true, 10, 50,
         false},
        {"revert ch 3 again", [&] { return c.VKT_UserPressesRevertForAChannel(2); }, false, 10, 50, false},
        {"revert all", [&] { return c.VKT_UserPressesRevertAll(); }, true, 10, 0, false},
        {"revert all again", [&] { return c.VKT_UserPressesRevertAll(); }, false, 10, 0, false},
    };
    for (const Step& s : steps) {
        // The action has to run before the getters below, which read the state it leaves behind.
        EXPECT_EQ(s.act(), s.changed) << s.what;
        EXPECT_EQ(c.VKT_GetInstrumentNForChannel(2), s.current2) << s.what;
        EXPECT_EQ(c.VKT_GetInstrumentNForChannel(3), s.current3) << s.what;
        EXPECT_EQ(c.VKT_GetLockStateForChannel(2), s.locked2) << s.what;
    }
    EXPECT_EQ(c.Channels[2].UserChosenInstrumentN.load(), 0); // cleared by the revert
    EXPECT_FALSE(c.VKT_GetAllChannelsOverride());
    // The 9 chosen while the override was off is still stored, and neither kind of revert cleared
    // it.
    EXPECT_EQ(c.VKT_GetAllChannelsOverrideInstrumentN(), 9);
}

TEST(ChannelsController, LocksDecideWhetherTheFilesProgramChangesGoOut) {
    VKT_ChannelsController c;
    // Locking all closes the sixteen channels to the file's program changes. Unlocking index 5
    // afterwards opens that one alone, so the single setting overrules the earlier general one.
    c.VKT_UserPressesLockUnlockAll(true);
    for (int ch = 0; ch < 16; ++ch) {
        EXPECT_FALSE(c.VKT_MayFileProgramChangeGoOut(ch)) << ch;
    }
    c.VKT_UserChoosesLockSettingForAChannel(5, false);
    EXPECT_TRUE(c.VKT_MayFileProgramChangeGoOut(5));
    // A program change that may not go out changes only the file's instrument.
    c.VKT_ProgramChangetoMidiOut(false, 4, 33);
    // The file's instrument is remembered even though it was held back, which gives a later revert
    // something to return to. The current instrument stays at 0.
    EXPECT_EQ(c.Channels[4].FileInstrumentN.load(), 33);
    EXPECT_EQ(c.VKT_GetInstrumentNForChannel(4), 0);
    // The copy must carry the file's instruments and the separate locks. Channel indexes 4 and 5
    // differ in their lock, so copying one common lock state would fail here.
    VKT_ChannelsController copy;
    copy.VKT_Copy(c);
    EXPECT_EQ(copy.Channels[4].FileInstrumentN.load(), 33);
    EXPECT_TRUE(copy.VKT_GetLockStateForChannel(4));
    EXPECT_FALSE(copy.VKT_GetLockStateForChannel(5));
}

// ---- Mute and solo.

struct MuteSoloCase {
    const char* what;
    // Settings and expected results share the track index: tracks[1] belongs to muted[1].
    VKT_MuteSoloSettings tracks[3];
    bool muted[3];
};

TEST(MixMuteSolo, EveryCombinationOfThreeTracks) {
    const VKT_MuteSoloSettings none, mute(true, false), solo(false, true), both(true, true);
    // Two rules decide the rows. A track's own mute wins over its solo, and once some track is
    // solo, the tracks without solo are silent. A muted solo still counts as a solo, so with
    // {both, none, none} nothing sounds.
    const MuteSoloCase cases[] = {
        {"nothing set", {none, none, none}, {false, false, false}},
        {"one muted", {mute, none, none}, {true, false, false}},
        {"one solo silences the others", {none, solo, none}, {true, false, true}},
        {"two solo", {solo, solo, none}, {false, false, true}},
        {"mute on a solo track", {both, solo, none}, {true, false, true}},
        {"the only solo is muted", {both, none, none}, {true, true, true}},
        {"mute beside a solo", {mute, none, solo}, {true, true, false}},
    };
    for (const MuteSoloCase& c : cases) {
        // Mute and solo settings stay in the thread, so each case gets a new one and cannot
        // inherit a solo from the case before.
        VKTVeltrinoThread thread;
        const bool used[16] = {};
        thread.VKT_InitPlaySettings(3, plat::NullHWND, plat::NullHWND, used);
        for (int t = 0; t < 3; ++t) {
            thread.VKT_TrackMuteSoloSettings_Dn(t, c.tracks[t].VKT_GetValue());
        }
        // Checked only after the three settings are in, because a later track can silence an
        // earlier one: in the one-solo case track 0 becomes muted only when track 1 goes solo.
        for (int t = 0; t < 3; ++t) {
            EXPECT_EQ(thread.VKT_pVKTTrackInfoInVeltrinoThreads[t].IsMuted.load(), c.muted[t]) << c.what << t;
            // No volume setting has been given, so an audible track passes velocity 100 on
            // unchanged, and a muted one gives 0.
            EXPECT_EQ(thread.VKTCalculateNoteVelocityToSendOut(t, 100), c.muted[t] ? 0 : 100) << c.what << t;
        }
    }
}

TEST(MixMuteSolo, TheWordKeepsOnlyItsTwoBits) {
    EXPECT_EQ(VKT_MuteSoloSettings(true, false).VKT_GetValue(), 0x20000000u);
    EXPECT_EQ(VKT_MuteSoloSettings(false, true).VKT_GetValue(), 0x10000000u);
    // The explicit DWORD selects the constructor that takes a whole packed word, as opposed to the
    // one with separate mute and solo arguments.
    const VKT_MuteSoloSettings both(plat::DWORD{0x30000000});
    EXPECT_TRUE(both.VKT_GetMute());
    EXPECT_TRUE(both.VKT_GetSolo());
    EXPECT_EQ(VKT_MuteSoloSettings(7, 0).VKT_GetValue(), 0x20000000u); // any nonzero integer is true
    // Bits other than the two flags are masked off, so a word full of ones reads back as
    // 0x30000000.
    EXPECT_EQ(VKT_MuteSoloSettings(plat::DWORD{0xFFFFFFFF}).VKT_GetValue(), 0x30000000u);
    VKT_MuteSoloSettings s(true, true);
    s.VKT_SetMuteSoloToDefault();
    EXPECT_EQ(s.VKT_GetValue(), 0u);
    const VKT_TrackVolumeSetting packed(3, 320);
    // The track number sits above bit 16 and the volume below it, so track 3 with volume 320 packs
    // to 0x30140. This lets one wParam carry both.
    EXPECT_EQ(static_cast<plat::WPARAM>(packed), (3u << 16) | 320u);
    EXPECT_EQ(VKT_TrackVolumeSetting(packed).VKT_GetTrackN(), 3);
    EXPECT_EQ(VKT_TrackVolumeSetting(packed).VKT_GetVolumeSetting(), 320);
}

// ---- The handlers, reached through the play thread's router.

class MixRouter : public CallbackTest {
protected:
    void SetUp() override {
        // The base fixture is set up first. The document window must then exist before its handle
        // is given to the thread, and a failed Create ends the set-up here.
        CallbackTest::SetUp();
        ASSERT_TRUE(document_.Create());
        thread_.VKT_HwndForVKTVeltrinoDoc = document_.GetSafeHwnd();
        // Only channels 1 and 2 count as in use, which is why the volume tests expect two messages
        // and not sixteen.
        for (int ch = 0; ch < 16; ++ch) {
            thread_.VKTChannelUsed[ch] = ch == 0 || ch == 1;
        }
        // The address of docTag_ serves as the document's identity. Broadcast posts with the same
        // address, and the registration is what makes the router receive those messages.
        thread_.VKTGetRouter()->VKT_RegisterNow(&docTag_);
    }
    void TearDown() override {
        // The router goes first, then the queue is emptied so that no message posted by this test
        // is left for the next one, and the base fixture is taken down last.
        thread_.VKTDestroyRouter();
        plat::ProcessPostedMessages();
        CallbackTest::TearDown();
    }
    // Broadcasts as the document does, and lets the router handle it.
    std::vector<Rec> Broadcast(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
        // Clearing first means the result holds only what this broadcast caused. MIDI output that
        // a test still wants must be taken from the recording before the call.
        recording_.Clear();
        // The returned count of 1 shows that exactly one window was registered for the message
        // under this tag. Posting only queues it, and the handler runs in the pump on the next
        // line.
        EXPECT_EQ(VKT_MessageRouter::VKT_PostToRegistered(message, &docTag_, wParam, lParam), 1);
        plat::ProcessPostedMessages();
        return recording_.Take();
    }
    static std::vector<Rec> Programs(std::initializer_list<std::uint32_t> messages) {
        std::vector<Rec> out;
        for (std::uint32_t m : messages) {
            out.push_back(Rec::Short(0, m));
        }
        return out;
    }
    // Expects sixteen messages in ascending channel order, including channels not in use:
    // switching the override or reverting all sends a program for each channel. The array
    // reference makes the compiler insist on sixteen entries.
    static std::vector<Rec> AllPrograms(const int (&instruments)[16]) {
        std::vector<Rec> out;
        for (int ch = 0; ch < 16; ++ch) {
            out.push_back(Rec::Short(0, Program(ch, instruments[ch])));
        }
        return out;
    }
    int docTag_ = 0;
    DocumentWindow document_;
};

TEST_F(MixRouter, MasterVolumeScalesTheChannelVolumesOfTheChannelsInUse) {
    thread_.VKTFileChannelVolume[0].store(100); // channel 2 has none: 96
    struct Case {
        int master;
        std::uint32_t ch1, ch2;
    };
    // Up to 128 the master scales down, and from 128 to 384 it moves the volume towards 127. At
    // 256, halfway, 100 becomes 100 + 27 / 2 = 113 and 96 becomes 96 + 31 / 2 = 111, fractions
    // dropped.
    const Case cases[] = {{128, 100, 96}, {384, 127, 127}, {0, 0, 0}, {256, 113, 111}};
    for (const Case& c : cases) {
        document_.received.clear();
        // 0x07B0 is a control change on channel 1 for controller 7, the channel volume, with the
        // value in the third byte. The vectors also fix the order, channel 1 before channel 2.
        EXPECT_EQ(
            Broadcast(VKT_MASTERVOLUMECHANGED_DN, static_cast<plat::WPARAM>(c.master), 0),
            (std::vector<Rec>{Rec::Short(0, 0x07B0 | (c.ch1 << 16)), Rec::Short(0, 0x07B1 | (c.ch2 << 16))}))
            << c.master;
        // Delivers notices to the document that may still be queued after the broadcast. They must
        // report the scaled volumes that went out, not the file's own.
        plat::ProcessPostedMessages();
        EXPECT_EQ(document_.received,
                  (std::vector<Received>{
                      {VKT_CONTROLCHANGE_CHANNELVOLUME_SENTOUT_UP, 0, static_cast<plat::LPARAM>(c.ch1)},
                      {VKT_CONTROLCHANGE_CHANNELVOLUME_SENTOUT_UP, 1, static_cast<plat::LPARAM>(c.ch2)}}))
            << c.master;
    }
}

TEST_F(MixRouter, TrackVolumeAndMuteSoloApplyToTheNextNotes) {
    // A track's volume works on note velocities, so changing it sends nothing by itself.
    EXPECT_TRUE(Broadcast(VKT_TRACKVOLUMECHANGED_DN, VKT_TrackVolumeSetting(0, 320), 0).empty());
    EXPECT_EQ(thread_.VKTMaxVolumeSliderSetting.load(), 320);
    EXPECT_EQ(thread_.VKTCalculateNoteVelocityToSendOut(0, 10), 127);
    // Track 1 is still at 128, but the highest slider is 320, which is 64 above 256. The other
    // track is reduced by that amount: 100 * (128 - 64) / 128 = 50.
    EXPECT_EQ(thread_.VKTCalculateNoteVelocityToSendOut(1, 100), 50);
    Broadcast(VKT_TRACKMUTESOLOSETTINGS_DN, 1, VKT_MuteSoloSettings(false, true).VKT_GetValue());
    EXPECT_EQ(thread_.VKTCalculateNoteVelocityToSendOut(0, 100), 0);
    // Solo leaves the reduction in place, so the solo track still gives 50 although the emphasised
    // track is now silent.
    EXPECT_EQ(thread_.VKTCalculateNoteVelocityToSendOut(1, 100), 50);
}

TEST_F(MixRouter, RevertAllEmphasisVolumeMuteSoloAsksForTheMasterAgain) {
    Broadcast(VKT_TRACKVOLUMECHANGED_DN, VKT_TrackVolumeSetting(1, 300), 0);
    Broadcast(VKT_TRACKMUTESOLOSETTINGS_DN, 0, VKT_MuteSoloSettings(true, false).VKT_GetValue());
    // The window answers 384 from here on. The thread can learn this only by asking, so the
    // volumes expected below prove that the handler sent the query.
    document_.master = 384;
    document_.received.clear();
    // At master 384 both channels reach 127, or 0x7F, whatever they started from.
    EXPECT_EQ(Broadcast(VKT_REVERTALLEMPHASISVOLUMEMUTESOLO_DN, 0, 0),
              (std::vector<Rec>{Rec::Short(0, 0x7F07B0), Rec::Short(0, 0x7F07B1)}));
    EXPECT_EQ(thread_.VKTMasterVolume.load(), 384);
    // The highest slider must fall back from 300 to 128 together with the tracks, otherwise track
    // 0 would stay reduced and 90 would not come out as 90.
    EXPECT_EQ(thread_.VKTMaxVolumeSliderSetting.load(), 128);
    EXPECT_EQ(thread_.VKTCalculateNoteVelocityToSendOut(0, 90), 90);
    EXPECT_EQ(thread_.VKTCalculateNoteVelocityToSendOut(1, 90), 90);
    // A fatal check, because the next line reads the first element. The query has to come before
    // the notices about the volumes computed from its answer.
    ASSERT_FALSE(document_.received.empty());
    EXPECT_EQ(document_.received[0].message, static_cast<plat::UINT>(VKT_MASTERVOLUMESETTING_GETNOW_UP));
}

TEST_F(MixRouter, InstrumentsChosenLockedOverriddenAndRevertedSendOnlyWhatChanged) {
    thread_.vVKT_ChannelsController.VKT_ProgramChangetoMidiOut(true, 2, 10);
    const int allSeven[16] = {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
    // Locked choices return when the override ends: 40 and 50 on channels 3 and 4. Channel 5 was
    // locked without a choice and returns to 0.
    const int afterOverride[16] = {0, 0, 40, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const int allFile[16] = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    struct Step {
        const char* what;
        plat::UINT message;
        plat::WPARAM wParam;
        plat::LPARAM lParam;
        std::vector<Rec> sent;
    };
    // As in the controller test, the steps build on each other. The override instrument 7 is
    // stored silently while the override is off and reaches the sixteen channels when it is
    // switched on. Locks change what may go out later, so they send nothing themselves.
    const Step steps[] = {
        {"choose 40 on ch 3", VKT_CHANNELUSERCHOOSESINSTRUMENTN_DN, 2, 40, Programs({Program(2, 40)})},
        {"the same again", VKT_CHANNELUSERCHOOSESINSTRUMENTN_DN, 2, 40, {}},
        {"lock ch 5", VKT_CHANNELINSTRUMENTLOCKEDSETTING_DN, 4, 1, {}},
        {"override instrument while off", VKT_CHANNELUSERCHOOSESINSTRUMENTN_DN, 16, 7, {}},
        {"override on", VKT_OVERRIDEALLINSTRUMENTSSETTING_DN, 1, 0, AllPrograms(allSeven)},
        {"override on again", VKT_OVERRIDEALLINSTRUMENTSSETTING_DN, 1, 0, {}},
        {"choose 50 on ch 4 while overridden", VKT_CHANNELUSERCHOOSESINSTRUMENTN_DN, 3, 50, {}},
        {"override off", VKT_OVERRIDEALLINSTRUMENTSSETTING_DN, 0, 0, AllPrograms(afterOverride)},
        {"lock all", VKT_LOCKUNLOCKALLINSTRUMENTS_DN, 1, 0, {}},
        {"revert ch 4", VKT_CHANNELINSTRUMENTREVERTED_DN, 3, 0, Programs({Program(3, 0)})},
        {"revert ch 4 again", VKT_CHANNELINSTRUMENTREVERTED_DN, 3, 0, {}},
        {"revert all", VKT_REVERTALLINSTRUMENTS_DN, 0, 0, AllPrograms(allFile)},
        {"revert all again", VKT_REVERTALLINSTRUMENTS_DN, 0, 0, {}},
    };
    for (const Step& s : steps) {
        // An empty expected list is a real check: a repeated choice or revert must not send the
        // same programs again.
        EXPECT_EQ(Broadcast(s.message, s.wParam, s.lParam), s.sent) << s.what;
    }
    EXPECT_FALSE(thread_.vVKT_ChannelsController.VKT_GetLockStateForChannel(4)); // reverted by revert all
}

TEST_F(MixRouter, TempoBroadcastsReachTheCallback) {
    Start(96, 100);
    // One broadcast both sets the tempo and locks it. 400000 microseconds per quarter note is 150
    // beats per minute.
    Broadcast(VKT_PLAYATANDLOCKTOTHISTEMPOUSPERQN_DN, 400000, 0);
    EXPECT_EQ(VKTTimerCallback::VKTGetBeingPlayedAt_UsPerQn(), 400000);
    EXPECT_TRUE(VKTTimerCallback::VKTGetTempoLocked());
    Broadcast(VKT_TEMPOLOCKEDSETTING_DN, 0, 0);
    EXPECT_FALSE(VKTTimerCallback::VKTGetTempoLocked());
    // Locked again so that the revert has a lock to release. The tempo then returns from 400000 to
    // 500000, which is 120 beats per minute.
    Broadcast(VKT_TEMPOLOCKEDSETTING_DN, 1, 0);
    Broadcast(VKT_REVERTTOFILETEMPO_DN, 0, 0);
    EXPECT_FALSE(VKTTimerCallback::VKTGetTempoLocked());
    EXPECT_EQ(VKTTimerCallback::VKTGetBeingPlayedAt_UsPerQn(), 500000);
}

TEST_F(MixRouter, SysexVolumeSettingIsKeptFromTheBroadcastOfNoDocument) {
    // Posted with a null document, not with docTag_, and still received by one window, so the
    // router is registered for this message independently of a document. The lParam of 1 carries
    // the lock.
    EXPECT_EQ(VKT_MessageRouter::VKT_PostToRegistered(VKT_SYSEXVOLUMESETTING_DN, nullptr, 0x1234, 1), 1);
    plat::ProcessPostedMessages();
    EXPECT_EQ(thread_.VKTSysexVolumeSetting.load(), 0x1234);
    EXPECT_TRUE(thread_.VKTSysexVolumeLocked.load());
}

// ---- Velocities through the callback, with the settings given by the broadcasts.

struct StepVelocityCase {
    int setting0, setting1; // the two tracks' volume settings
    // Both notes come in with the same velocity, so a difference between out0 and out1 comes from
    // the track settings alone.
    int in;                 // the file's velocity of both notes
    int out0, out1;
};

class MixVelocity : public MixRouter, public ::testing::WithParamInterface<StepVelocityCase> {};

TEST_P(MixVelocity, NotesOfBothTracksGoOutWithTheirTracksVelocity) {
    const StepVelocityCase c = GetParam();
    Start(1000, 100);
    // The two settings depend on each other through the highest slider, so both are in place
    // before a note is played.
    Broadcast(VKT_TRACKVOLUMECHANGED_DN, VKT_TrackVolumeSetting(0, c.setting0), 0);
    Broadcast(VKT_TRACKVOLUMECHANGED_DN, VKT_TrackVolumeSetting(1, c.setting1), 0);
    // Key 60 on channel 1 for track 0 and key 62 on channel 2 for track 1, so the two notes can be
    // told apart in the output.
    const std::uint32_t in = 0x3C90u | (static_cast<std::uint32_t>(c.in) << 16);
    const std::uint32_t other = 0x3E91u | (static_cast<std::uint32_t>(c.in) << 16);
    EXPECT_EQ(Play({Short(0, in, 0), Short(0, other, 1)}, 1),
              (std::vector<Sent>{At(1, 0x3C90u | (static_cast<std::uint32_t>(c.out0) << 16)),
                                 At(1, 0x3E91u | (static_cast<std::uint32_t>(c.out1) << 16))}));
}

// With 300 beside 320, both tracks are above 256 and are raised to 127 first. The lower one then
// loses the difference of 20: 127 * (128 - 20) / 128 = 107. A setting of 192 is halfway from 128
// to 256 and lifts 100 about halfway to 127.
INSTANTIATE_TEST_SUITE_P(Cases, MixVelocity,
                         ::testing::Values(StepVelocityCase{128, 128, 100, 100, 100}, // unchanged
                                           StepVelocityCase{128, 128, 1, 1, 1},
                                           StepVelocityCase{128, 128, 127, 127, 127},
                                           StepVelocityCase{320, 128, 100, 127, 50}, // emphasis: 64/128
                                           StepVelocityCase{320, 128, 127, 127, 63},
                                           StepVelocityCase{300, 320, 20, 107, 127}, // below the top
                                           StepVelocityCase{0, 192, 100, 0, 114}),
                         [](const ::testing::TestParamInfo<StepVelocityCase>& info) {
                             const auto& c = info.param;
                             // The name is made from the settings and the input velocity, so two
                             // rows must differ in at least one of these: GoogleTest rejects
                             // duplicate names.
                             return vkt_test::CaseNameOf("settings", c.setting0, c.setting1, "velocity",
                                                         c.in);
                         });

// ---- The channel map while notes sound.

TEST_F(MixRouter, ANoteOffGoesWhereItsNoteOnWentAfterAChannelMapChange) {
    Start(1000, 100);
    VKTTimerCallback::SetTranspose(lockId_, 12);
    // Track 1 on file channel 1: key 60 on at 0 and off at 20, both before the map goes back to
    // the file's channel; key 62 on at 10, after the change to channel 10, and off at 30 (a note-on
    // of velocity 0), after the change back.
    entries_ = {Short(0, 0x403C90, 1), Short(10, 0x403E90, 1), Short(20, 0x003C80, 1),
                Short(30, 0x003E90, 1)};
    next_ = 0;
    TopUp();
    ASSERT_TRUE(timer_.Start(5, VKTTimerCallback::MultimediaTimerEntry, nullptr));
    std::vector<Rec> sent;
    // Fires the timer once, which moves playback on by 5, and collects the output at once. Waiting
    // would lose it, because Broadcast clears the recording.
    auto tick = [&] {
        manual_->Fire(1);
        for (Rec& r : recording_.Take()) {
            sent.push_back(r);
        }
    };
    tick(); // 0: key 60 on, channel 1, transposed to 72
    Broadcast(VKT_CHANNELMAP_USERHASCHOSENCHANNELN_DN, 1, 9);
    tick(); // 5
    tick(); // 10: key 62 on, now channel 10, not transposed
    tick(); // 15
    tick(); // 20: key 60 off, to channel 1 where it sounds, transposed
    // 16 is one past the last channel and means the file's own channel again.
    Broadcast(VKT_CHANNELMAP_USERHASCHOSENCHANNELN_DN, 1, 16);
    tick(); // 25
    tick(); // 30: key 62 off, to channel 10, not transposed
    // Key 60 appears as 0x48, which is 72, in both its on and its off. Key 62 stays 0x3E on
    // channel 10. An off sent by the current map would miss its note in both cases and leave it
    // sounding.
    EXPECT_EQ(sent, (std::vector<Rec>{Rec::Short(0, 0x404890), Rec::Short(0, 0x403E99),
                                      Rec::Short(0, 0x004880), Rec::Short(0, 0x003E99)}));
}

TEST(MixChannelMap, ANoteOffWithoutItsNoteOnFollowsTheMapNow) {
    VKTVeltrinoThread thread;
    const bool used[16] = {};
    thread.VKT_InitPlaySettings(2, plat::NullHWND, plat::NullHWND, used);
    thread.VKT_ChannelMap_UserHasChosenChannelN_Dn(1, 4);
    // The arguments are file channel, track and key. Nothing is remembered for this key yet, so
    // the map decides and gives 4.
    EXPECT_EQ(thread.VKTGetChannelNForNoteOff(0, 1, 60), 4);
    // This call also records where the note went, which the first note-off after the map change
    // relies on.
    EXPECT_EQ(thread.VKTGetChannelNForNoteOn(0, 1, 60), 4);
    thread.VKT_ChannelMap_UserHasChosenChannelN_Dn(1, 16);
    EXPECT_EQ(thread.VKTGetChannelNForNoteOff(0, 1, 60), 4); // where it went
    EXPECT_EQ(thread.VKTGetChannelNForNoteOff(0, 1, 60), 0); // forgotten once off
    // Remembered per track and file channel: the same key elsewhere is not this note.
    EXPECT_EQ(thread.VKTGetChannelNForNoteOn(0, 0, 60), 0);
    thread.VKT_ChannelMap_UserHasChosenChannelN_Dn(0, 7);
    // File channel 1 of track 0 has no remembered note, so the new map entry 7 applies. The next
    // line differs only in the file channel and finds the note remembered at 0.
    EXPECT_EQ(thread.VKTGetChannelNForNoteOff(1, 0, 60), 7);
    EXPECT_EQ(thread.VKTGetChannelNForNoteOff(0, 0, 60), 0);
}

// ---- Set-up: the user's sysex master volume reaches the devices before the set-up returns.

// Stands in for the sysex volume controller: answers the query with its settings and records
// the setting request.
class SysexController : public VKT_MessageRouter {
public:
    SysexController() {
        // Registered under a null document, which matches how the sysex volume messages are sent.
        VKT_RegisterForMessage(VKT_SYSEXVOLUMESETTING_GETNOW_UP, nullptr);
        VKT_RegisterForMessage(VKT_SYSEXVOLUMESETTING_UP, nullptr);
    }
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override {
        // The query is answered through the pointer in wParam and not recorded, so the list holds
        // only the other messages, here the setting request.
        if (message == VKT_SYSEXVOLUMESETTING_GETNOW_UP) {
            *reinterpret_cast<VKT_SysexVolumeControllerSettings*>(wParam) =
                VKT_SysexVolumeControllerSettings(0x2345, true);
        } else {
            received.push_back({message, wParam, lParam});
        }
        return 0;
    }
    std::vector<Received> received;
};

TEST(MixSetUp, TheSysexMasterVolumeIsSentNotPosted) {
    DocumentWindow document;
    ASSERT_TRUE(document.Create());
    // The controller must exist before the thread is set up, because the set-up asks it for the
    // settings.
    SysexController controller;
    VKTVeltrinoThread thread;
    const bool used[16] = {};
    int docTag = 0;
    thread.VKT_InitInVKTVeltrinoThread(1, &docTag, document.GetSafeHwnd(), plat::NullHWND, used);
    // Before any posted message is handled.
    EXPECT_EQ(controller.received, (std::vector<Received>{{VKT_SYSEXVOLUMESETTING_UP, 0x2345, 1}}));
    EXPECT_EQ(thread.VKTSysexVolumeSetting.load(), 0x2345);
    EXPECT_TRUE(thread.VKTSysexVolumeLocked.load());
    // The router is destroyed while the thread still exists, and the queue is then emptied so that
    // later tests start without leftover messages.
    thread.VKTDestroyRouter();
    plat::ProcessPostedMessages();
}

} // namespace
