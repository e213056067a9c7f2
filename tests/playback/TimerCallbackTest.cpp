// The timer callback: its lock and guarded setters, tempi and the tick each event goes out on, underflows,
// the end of the piece, the filter, sysex, notes, volumes, skip mode.
#include "PlaybackHarness.h"

#include "playback/VKT_StoredMessagesWhileSkipping.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <thread>

using namespace playbacktest;

namespace {

// --- Lock ids and guarded setters.

TEST_F(CallbackTest, SecondLockFailsAndEachUnlockMakesTheNextIdNew) {
    const std::int32_t first = lockId_;
    EXPECT_GT(first, 0);
    EXPECT_EQ(VKTTimerCallback::VKT_GetCurrentLockId(), first);
    std::int32_t other = 0;
    EXPECT_FALSE(VKTTimerCallback::VKT_Lock(&other));
    EXPECT_EQ(other, 0);
    VKTTimerCallback::VKT_Unlock(&lockId_);
    EXPECT_EQ(lockId_, 0);
    EXPECT_EQ(VKTTimerCallback::VKT_GetCurrentLockId(), 0);
    ASSERT_TRUE(VKTTimerCallback::VKT_Lock(&lockId_));
    // The unlock advanced the counter too: an id is never handed out twice.
    EXPECT_EQ(lockId_, first + 2);
}

using CallbackDeathTest = CallbackTest;

TEST_F(CallbackDeathTest, GuardedSettersRefuseAStaleIdAndAFreeState) {
    boxes_.reset();
    const std::int32_t stale = lockId_;
    VKTTimerCallback::VKT_Unlock(&lockId_);
    ASSERT_TRUE(VKTTimerCallback::VKT_Lock(&lockId_));
    ASSERT_NE(stale, lockId_);
    struct Setter {
        const char* name;
        void (*call)(std::int32_t id);
    };
    static VKTCircularBufferInfo ring;
    static VKT_AllowedMidiEvents allowed;
    static VKT_OneTickInfo info;
    const Setter setters[] = {
        {"Init", [](std::int32_t id) { VKTTimerCallback::Init(id, nullptr, 96, &ring, &allowed, &info); }},
        {"Set_File_qn_per_minute",
         [](std::int32_t id) { VKTTimerCallback::Set_File_qn_per_minute(id, 120); }},
        {"Set_RelativeTempo", [](std::int32_t id) { VKTTimerCallback::Set_RelativeTempo(id, 100); }},
        {"SetTranspose", [](std::int32_t id) { VKTTimerCallback::SetTranspose(id, 2); }},
        {"VKTStopPlaying", [](std::int32_t id) { VKTTimerCallback::VKTStopPlaying(id); }},
        {"Set_BeingPlayedAt_qn_per_minute",
         [](std::int32_t id) { VKTTimerCallback::Set_BeingPlayedAt_qn_per_minute(id, 100); }},
    };
    for (const Setter& s : setters) {
        EXPECT_DEATH(s.call(stale), "vktcheck") << s.name;
        EXPECT_DEATH(s.call(0), "vktcheck") << s.name;
    }
    // With nobody holding the state, even the last id is refused.
    const std::int32_t last = lockId_;
    VKTTimerCallback::VKT_Unlock(&lockId_);
    for (const Setter& s : setters) {
        EXPECT_DEATH(s.call(last), "vktcheck") << s.name;
    }
    std::int32_t notMine = last;
    EXPECT_DEATH(VKTTimerCallback::VKT_Unlock(&notMine), "vktcheck");
    std::int32_t nonZero = 5;
    EXPECT_DEATH(VKTTimerCallback::VKT_Lock(&nonZero), "vktcheck");
}

TEST_F(CallbackDeathTest, PlayThreadPointerChangesOnlyFromOrToNull) {
    boxes_.reset();
    VKTVeltrinoThread another;
    EXPECT_DEATH(VKTTimerCallback::VKTSetVeltrinoThread(&another), "vktcheck");
    VKTTimerCallback::VKTSetVeltrinoThread(&thread_); // the same thread again
    VKTTimerCallback::VKTSetVeltrinoThread(nullptr);
    EXPECT_DEATH(VKTTimerCallback::VKTSetVeltrinoThread(nullptr), "vktcheck");
    VKTTimerCallback::VKTSetVeltrinoThread(&thread_);
}

// Every call that belongs to the GUI thread, made from another thread with the lock id that is
// valid there: each fails its check before it changes anything.
TEST_F(CallbackDeathTest, GuiThreadCallsOffTheGuiThreadFailTheCheck) {
    boxes_.reset();
    struct Call {
        const char* name;
        void (*call)(VKTVeltrinoThread* thread, std::int32_t id);
    };
    static VKTCircularBufferInfo ring;
    static VKT_AllowedMidiEvents allowed;
    static VKT_OneTickInfo info;
    const Call calls[] = {
        {"VKT_Lock",
         [](VKTVeltrinoThread*, std::int32_t) {
             std::int32_t other = 0;
             VKTTimerCallback::VKT_Lock(&other);
         }},
        {"VKT_Unlock",
         [](VKTVeltrinoThread*, std::int32_t id) {
             std::int32_t mine = id;
             VKTTimerCallback::VKT_Unlock(&mine);
         }},
        {"Init", [](VKTVeltrinoThread*,
                    std::int32_t id) { VKTTimerCallback::Init(id, nullptr, 96, &ring, &allowed, &info); }},
        {"Set_File_qn_per_minute",
         [](VKTVeltrinoThread*, std::int32_t id) { VKTTimerCallback::Set_File_qn_per_minute(id, 120); }},
        {"Set_RelativeTempo",
         [](VKTVeltrinoThread*, std::int32_t id) { VKTTimerCallback::Set_RelativeTempo(id, 100); }},
        {"SetTranspose", [](VKTVeltrinoThread*, std::int32_t id) { VKTTimerCallback::SetTranspose(id, 2); }},
        {"VKTStopPlaying", [](VKTVeltrinoThread*, std::int32_t id) { VKTTimerCallback::VKTStopPlaying(id); }},
        {"Set_BeingPlayedAt_qn_per_minute",
         [](VKTVeltrinoThread*, std::int32_t id) {
             VKTTimerCallback::Set_BeingPlayedAt_qn_per_minute(id, 100);
         }},
        {"PlayAtAndLockToThisTempoUsPerQn",
         [](VKTVeltrinoThread*, std::int32_t) { VKTTimerCallback::PlayAtAndLockToThisTempoUsPerQn(500000); }},
        {"Set_TempoLocked",
         [](VKTVeltrinoThread*, std::int32_t) { VKTTimerCallback::Set_TempoLocked(true); }},
        {"RevertToFileTempo",
         [](VKTVeltrinoThread*, std::int32_t) { VKTTimerCallback::RevertToFileTempo(); }},
        {"VKTNoteCircularBufferInfo",
         [](VKTVeltrinoThread* thread, std::int32_t) { thread->VKTNoteCircularBufferInfo(&ring); }},
    };
    for (const Call& c : calls) {
        EXPECT_DEATH(
            {
                const std::int32_t id = lockId_;
                std::thread other([&] { c.call(&thread_, id); });
                other.join();
            },
            "vktcheck:\n\\(called on the GUI thread\\)\nis not true at\n")
            << c.name;
    }
}

TEST_F(CallbackTest, TempoConversionsAtTheStatesDivision) {
    Start(1000, 100);
    EXPECT_DOUBLE_EQ(VKTTimerCallback::UsPerQn2dt_per_tick(500000), 10.0);
    EXPECT_DOUBLE_EQ(VKTTimerCallback::qn_per_minute2dt_per_tick(120), 10.0);
    EXPECT_EQ(VKTTimerCallback::dt_per_tick2UsPerQn(20.0), 250000);
    EXPECT_EQ(VKTTimerCallback::dt_per_tick2UsPerQn(3.0), 1666666); // truncated
    EXPECT_EQ(VKTTimerCallback::VKTGetFile_UsPerQn(), 500000);
}

// --- Stepped play with the manual timer.

// Division 1000: 500000 us/qn is 10 dt a tick, 250000 is 20, 1000000 is 5; at 20 % and 500 %
// every step is still a whole number of dt, so the ticks below are exact.
struct TempoCase {
    int relativeTempo;
    int tickOfStart, tickOf200, tickOf400, tickOfEnd;
};

class CallbackTempo : public CallbackTest, public ::testing::WithParamInterface<TempoCase> {};

TEST_P(CallbackTempo, EventsGoOutOnTheTickTheirTempoGives) {
    const TempoCase c = GetParam();
    Start(1000, c.relativeTempo);
    const std::vector<Sent> sent =
        Play({Short(0, 0x403C90), Tempo(100, 250000), Short(200, 0x003C80), Short(200, 0x403E90),
              Tempo(300, 1000000), Short(400, 0x003E80), End(500)},
             c.tickOfEnd + 20);
    const std::vector<Sent> expected = {At(c.tickOfStart, 0x403C90), At(c.tickOf200, 0x003C80),
                                        At(c.tickOf200, 0x403E90), At(c.tickOf400, 0x003E80)};
    EXPECT_EQ(sent, expected);
    EXPECT_TRUE(VKTTimerCallback::VKTHasHitEndOfPiece());
    EXPECT_TRUE(VKTTimerCallback::VKTIsStopped());
    EXPECT_DOUBLE_EQ(VKTTimerCallback::VKTGetPlayPosition(), 500.0);
    EXPECT_EQ(VKTTimerCallback::VKTGetBeingPlayedAt_UsPerQn(), 1000000);
    EXPECT_EQ(VKTTimerCallback::VKTGetNUnderflows(), 0);
    // The end of the piece is reported once, for the play thread's wake-up to find.
    EXPECT_TRUE(VKTTimerCallback::VKTTakeEndOfPieceRequest());
    EXPECT_FALSE(VKTTimerCallback::VKTTakeEndOfPieceRequest());
}

INSTANTIATE_TEST_SUITE_P(RelativeTempi, CallbackTempo,
                         ::testing::Values(TempoCase{20, 1, 76, 201, 301}, // steps 2, 4, 1
                                           TempoCase{100, 1, 16, 41, 61},  // steps 10, 20, 5
                                           TempoCase{500, 1, 4, 9, 13}),   // steps 50, 100, 25
                         [](const ::testing::TestParamInfo<TempoCase>& info) {
                             const auto& c = info.param;
                             return vkt_test::CaseNameOf("tempo", c.relativeTempo);
                         });

TEST_F(CallbackTest, LockedTempoOnARealTickChangesOnlyTheFilesTempo) {
    Start(1000, 100, 500000, /*tempoLocked=*/true);
    const std::vector<Sent> sent = Play({Tempo(100, 250000), Short(200, 0x403C90), End(300)}, 40);
    EXPECT_EQ(sent, (std::vector<Sent>{At(21, 0x403C90)})); // still 10 dt a tick
    EXPECT_EQ(VKTTimerCallback::VKTGetFile_UsPerQn(), 250000);
    EXPECT_EQ(VKTTimerCallback::VKTGetBeingPlayedAt_UsPerQn(), 500000);
    // The elapsed count runs at the file's tempo: 10 dt a tick against 10, then against 20.
    EXPECT_DOUBLE_EQ(VKTTimerCallback::VKTGetElapsed(), 10 + 21 * 0.5); // the end came on tick 31
}

TEST_F(CallbackTest, ZeroTempoPlaysAs500000) {
    Start(1000, 100, 250000);
    const std::vector<Sent> sent = Play({Tempo(0, 0), Short(50, 0x403C90)}, 10);
    EXPECT_EQ(sent, (std::vector<Sent>{At(6, 0x403C90)}));
    EXPECT_EQ(VKTTimerCallback::VKTGetBeingPlayedAt_UsPerQn(), 500000);
}

TEST_F(CallbackTest, EmptyRingCountsAnUnderflowAndHoldsThePosition) {
    Start(1000, 100);
    Play({}, 3);
    EXPECT_EQ(VKTTimerCallback::VKTGetNUnderflows(), 3);
    EXPECT_DOUBLE_EQ(VKTTimerCallback::VKTGetPlayPosition(), 0.0);
    EXPECT_EQ(oneTick_.NUnderflows.load(), 3);
    EXPECT_EQ(oneTick_.Capacity.load(), 500);
}

TEST_F(CallbackTest, AnEntryWaitingForItsTimeAdvancesThePositionOnce) {
    Start(1000, 100);
    Play({Short(1000, 0x403C90)}, 4);
    EXPECT_DOUBLE_EQ(VKTTimerCallback::VKTGetPlayPosition(), 40.0);
    EXPECT_EQ(VKTTimerCallback::VKTGetNUnderflows(), 0);
    // The progress record of the last tick.
    EXPECT_EQ(oneTick_.PlayPosition.load(), 40);
    EXPECT_EQ(oneTick_.Elapsed.load(), 4);
    EXPECT_EQ(oneTick_.NUsed.load(), 0); // the entry is pending, out of the ring
    EXPECT_EQ(oneTick_.NPuts.load(), 1);
    EXPECT_EQ(oneTick_.NGets.load(), 1);
    EXPECT_EQ(oneTick_.GetIndex.load(), 1);
    EXPECT_EQ(oneTick_.PutIndex.load(), 1);
}

TEST_F(CallbackTest, APieceLongerThanTheRingPlaysOutOnExactTicks) {
    Start(1000, 100);
    // 3000 notes 5 dt apart: six times the ring, two due per 10-dt tick.
    std::vector<VKTMidiOutEvent> entries;
    std::vector<Sent> expected;
    for (int i = 0; i < 3000; ++i) {
        const std::uint32_t message = (i % 2 == 0 ? 0x403C90u : 0x003C80u);
        entries.push_back(Short(5 * i, message));
        expected.push_back(At((5 * i + 9) / 10 + 1, message));
    }
    entries.push_back(End(15000));
    const std::vector<Sent> sent = Play(entries, 1600);
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(VKTTimerCallback::VKTGetNUnderflows(), 0);
    EXPECT_TRUE(VKTTimerCallback::VKTHasHitEndOfPiece());
    EXPECT_EQ(ring_.VKTGetNGets(), 3001u);
}

TEST_F(CallbackTest, StopFlagMakesACallDoNothing) {
    Start(1000, 100);
    VKTTimerCallback::VKTStopPlaying(lockId_);
    const std::vector<Sent> sent = Play({Short(0, 0x403C90)}, 3);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(VKTTimerCallback::VKTGetNUnderflows(), 0);
    EXPECT_EQ(ring_.VKTGetNGets(), 0u);
    EXPECT_EQ(VKTTimerCallback::VKTGetNDroppedPosts(), 0); // nothing was even posted
}

TEST_F(CallbackTest, EndOfPieceStopsTheCallbackAfterItsOwnTick) {
    Start(1000, 100);
    const std::vector<Sent> sent = Play({End(20), Short(20, 0x403C90), Short(30, 0x403D90)}, 10);
    EXPECT_TRUE(sent.empty()); // entries after the end entry are never taken
    EXPECT_EQ(ring_.VKTGetNGets(), 1u);
    EXPECT_DOUBLE_EQ(VKTTimerCallback::VKTGetPlayPosition(), 20.0);
    EXPECT_EQ(oneTick_.Elapsed.load(), 3); // the third tick handled the end; later ticks did nothing
}

// --- The event filter: every kind once at dt 0, with one kind forbidden per case.
class CallbackFilter : public CallbackTest, public ::testing::WithParamInterface<int> {};

TEST_P(CallbackFilter, ForbiddenKindIsNotSent) {
    const int forbidden = GetParam(); // -1: none
    if (forbidden >= 0) {
        allowed_.SetAllowed(forbidden, false);
    }
    // The sysex bytes after F0: 43 10 4C 00 00 7E 00 F7 (a GM-on style message, 8 bytes).
    const unsigned char file[] = {0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7};
    thread_.VKTNoteFileCopy(file, sizeof file);
    Start(1000, 100);
    const std::uint32_t shorts[] = {0x003C80, 0x403C90, 0x203CA0, 0x1027B0, 0x0005C0, 0x0030D0, 0x4000E0};
    std::vector<VKTMidiOutEvent> entries;
    std::vector<Sent> expected;
    for (int kind = 0; kind < 7; ++kind) {
        entries.push_back(Short(0, shorts[kind]));
        if (kind != forbidden) {
            expected.push_back(At(1, shorts[kind]));
        }
    }
    entries.push_back(Sysex(0, 0, sizeof file));
    if (forbidden != VKT_AllowedMidiEvents::SysexAndSystem) {
        expected.push_back({1, Rec::Long(0, {0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7})});
    }
    EXPECT_EQ(Play(entries, 2), expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CallbackFilter, ::testing::Range(-1, 8), vkt_test::NameByPrinting());

TEST_F(CallbackTest, SysexOf64BytesAfterF0GoesOut65DoesNotNorOneOutsideTheFileOrEmpty) {
    std::vector<unsigned char> file(64 + 65, 0x11);
    file[63] = 0xF7;
    file[64 + 64] = 0xF7;
    thread_.VKTNoteFileCopy(file.data(), static_cast<plat::DWORD>(file.size()));
    Start(1000, 100);
    const std::vector<Sent> sent =
        Play({Sysex(0, 0, 64), Sysex(0, 64, 65), Sysex(0, 100, 64), Sysex(0, 200, 3), Sysex(0, 129, 0)}, 2);
    // F0 followed by the first 64 bytes of the file (built in one go: GCC 12's -Warray-bounds
    // misreads an insert into a one-byte vector at -O2).
    std::vector<plat::BYTE> message(65);
    message[0] = 0xF0;
    std::copy(file.begin(), file.begin() + 64, message.begin() + 1);
    EXPECT_EQ(sent, (std::vector<Sent>{{1, Rec::Long(0, message)}}));
}

// --- Notes: transposition and the channel map.
struct NoteCase {
    int transpose;
    int channelChoice; // 16 keeps the file's channel
    std::uint32_t in;
    std::uint32_t out; // 0: not sent
};

class CallbackNotes : public CallbackTest, public ::testing::WithParamInterface<NoteCase> {};

TEST_P(CallbackNotes, TransposedExceptOnChannel10AndDroppedOutsideTheKeys) {
    const NoteCase c = GetParam();
    Start(1000, 100);
    VKTTimerCallback::SetTranspose(lockId_, c.transpose);
    thread_.VKT_pVKTTrackInfoInVeltrinoThreads[1].UsersChoiceOfChannelN.store(c.channelChoice);
    const std::vector<Sent> sent = Play({Short(0, c.in, 1)}, 1);
    if (c.out == 0) {
        EXPECT_TRUE(sent.empty());
    } else {
        EXPECT_EQ(sent, (std::vector<Sent>{At(1, c.out)}));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CallbackNotes,
                         ::testing::Values(NoteCase{12, 16, 0x403C90, 0x404890}, // up an octave
                                           NoteCase{12, 16, 0x003C80, 0x004880}, // note offs too
                                           NoteCase{12, 16, 0x403C99, 0x403C99}, // channel 10 stays
                                           NoteCase{12, 9, 0x403C90, 0x403C99},  // mapped to 10: not moved
                                           NoteCase{-12, 3, 0x403C90, 0x403093}, // mapped to 4 and moved
                                           NoteCase{12, 16, 0x407890, 0},        // past 127
                                           NoteCase{-12, 16, 0x400590, 0},       // below 0
                                           NoteCase{0, 16, 0x007F90, 0x007F90}), // velocity 0 stays 0
                         [](const ::testing::TestParamInfo<NoteCase>& info) {
                             const auto& c = info.param;
                             char message[16];
                             std::snprintf(message, sizeof message, "0x%06X", static_cast<unsigned>(c.in));
                             return vkt_test::CaseNameOf("transpose", c.transpose, "channel", c.channelChoice,
                                                         message);
                         });

// --- Controllers: only 7 is the channel volume that the engine takes over.
TEST_F(CallbackTest, Controller39IsAnOrdinaryControllerAnd7IsTakenOver) {
    Start(1000, 100);
    const std::vector<Sent> sent =
        Play({Short(0, 0x6407B0),   // CC7 = 100, ch 1: sent scaled (= 100 at master 128)
              Short(0, 0x1027B0),   // CC39: as it stands
              Short(10, 0x6407B0),  // CC7 again, same value: nothing
              Short(10, 0x2027B0),  // CC39 again: as it stands
              Short(20, 0x5007B0)}, // CC7 = 80: sent
             4);
    EXPECT_EQ(sent, (std::vector<Sent>{At(1, 0x6407B0), At(1, 0x1027B0), At(2, 0x2027B0), At(3, 0x5007B0)}));
    EXPECT_EQ(thread_.VKTFileChannelVolume[0].load(), 80);
}

TEST_F(CallbackTest, ChannelVolumeIsScaledByTheMasterVolume) {
    Start(1000, 100);
    thread_.VKTMasterVolume.store(64);
    EXPECT_EQ(thread_.VKTCalculateChannelVolumeToSendOut(5), 48); // 96 where the file has none
    const std::vector<Sent> sent = Play({Short(0, 0x6407B2)}, 1);
    EXPECT_EQ(sent, (std::vector<Sent>{At(1, 0x3207B2)})); // 100 * 64 / 128
}

TEST_F(CallbackTest, ControllerOnAChannelTheFileDoesNotUseIsNotTakenOver) {
    thread_.VKTChannelUsed[4] = false;
    Start(1000, 100);
    const std::vector<Sent> sent = Play({Short(0, 0x6407B4), Short(0, 0x0005C4)}, 1);
    EXPECT_TRUE(sent.empty()); // neither the volume nor, on an unused channel, the program
}

// --- Skip mode.
TEST_F(CallbackTest, SkipModeSendsNoNotesAndRecordsVolumesProgramsAndSysexVolume) {
    // After F0: 7F 7F 04 01 00 50 F7, the universal master volume 0x5000.
    const unsigned char file[] = {0x7F, 0x7F, 0x04, 0x01, 0x00, 0x50, 0xF7};
    thread_.VKTNoteFileCopy(file, sizeof file);
    // Played locked at 250000 (20 dt a tick) while the file says 120 qpm (10 dt a tick): the
    // skip moves at the file's tempo.
    Start(1000, 100, 250000, /*tempoLocked=*/true);
    VKT_StoredMessagesWhileSkipping stored;
    thread_.pVKT_StoredMessagesWhileSkipping.store(&stored);
    std::vector<VKTMidiOutEvent> entries = {
        Short(0, 0x6407B0),  Short(0, 0x1027B0),        Short(10, 0x403C90),
        Short(20, 0x0005C0), Sysex(30, 0, sizeof file), Short(40, 0x4000E0),
        Tempo(50, 1000000),  Short(60, 0x5007B1),       Short(95, 0x003C80)};
    for (const auto& e : entries) {
        ring_.VKTPutEntry(e);
    }
    std::vector<Sent> sent;
    for (int step = 1; step <= 8; ++step) {
        VKTTimerCallback::TimerCallback(0, 0, 0, 0, 0);
        for (auto& m : recording_.Take()) {
            sent.push_back({step, m});
        }
    }
    thread_.pVKT_StoredMessagesWhileSkipping.store(nullptr);
    const std::vector<Sent> expected = {
        At(1, 0x6407B0), At(1, 0x1027B0),
        At(3, 0x0005C0), {4, Rec::Long(0, {0xF0, 0x7F, 0x7F, 0x04, 0x01, 0x00, 0x50, 0xF7})},
        At(5, 0x4000E0), At(8, 0x5007B1)};
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(stored.VKT_GetChannelVolume_InFile(0), 100); // controller 39 is not a channel volume
    EXPECT_EQ(stored.VKT_GetChannelVolume_SentOut(0), 100);
    EXPECT_EQ(stored.VKT_GetChannelVolume_InFile(1), 80);
    EXPECT_EQ(stored.VKT_GetChannelVolume_SentOut(1), 80);
    EXPECT_EQ(stored.VKT_GetChannelVolume_InFile(2), -1);
    EXPECT_EQ(stored.VKT_GetChannelInstrumentN(0), 5);
    EXPECT_EQ(stored.VKT_GetSysexVolumeSetting_InFile(), 0x5000);
    EXPECT_EQ(thread_.vVKT_ChannelsController.VKT_GetInstrumentNForChannel(0), 5);
    // A skip follows the file's tempi whatever the lock.
    EXPECT_EQ(VKTTimerCallback::VKTGetBeingPlayedAt_UsPerQn(), 1000000);
    EXPECT_DOUBLE_EQ(VKTTimerCallback::VKTGetElapsed(), 8.0);
    // No progress record, no top-up request, no note report: nothing was posted.
    EXPECT_EQ(VKTTimerCallback::VKTGetNDroppedPosts(), 0);
    EXPECT_FALSE(VKTTimerCallback::VKTTakeTopUpRequest());
    EXPECT_EQ(oneTick_.PlayPosition.load(), 0);
}

TEST_F(CallbackTest, LockedSysexVolumeIsRecordedButNotSent) {
    const unsigned char file[] = {0x7F, 0x01, 0x04, 0x01, 0x7F, 0x7F, 0xF7};
    thread_.VKTNoteFileCopy(file, sizeof file);
    thread_.VKTSysexVolumeLocked.store(true);
    Start(1000, 100);
    VKT_StoredMessagesWhileSkipping stored;
    thread_.pVKT_StoredMessagesWhileSkipping.store(&stored);
    ring_.VKTPutEntry(Sysex(0, 0, sizeof file));
    VKTTimerCallback::TimerCallback(0, 0, 0, 0, 0);
    thread_.pVKT_StoredMessagesWhileSkipping.store(nullptr);
    EXPECT_TRUE(recording_.Take().empty());
    EXPECT_EQ(stored.VKT_GetSysexVolumeSetting_InFile(), 0x7F7F);
}

} // namespace
