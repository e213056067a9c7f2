// 180 tempo changes over more than ten minutes of music, stepped at three relative tempi: each
// tempo change and the last note before the next one go out on the exact tick that the time map
// gives, so the callback's double-precision position does not drift.
#include "PlaybackHarness.h"

#include "midi/MidiCalculations.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

using namespace playbacktest;

namespace {

constexpr std::int16_t kDivision = 1000;
// 6600 dt a segment: at 10, 20 and 5 dt a tick (500000, 250000, 1000000 us/qn) and at 20 % and
// 500 % of those, both the segment and its last note (100 dt before its end) are whole ticks.
constexpr int kSegment = 6600;
constexpr int kSegments = 180;
constexpr std::uint32_t kTempi[] = {250000, 1000000, 500000};

class CallbackTempoMap : public CallbackTest, public ::testing::WithParamInterface<int> {};

TEST_P(CallbackTempoMap, TempoChangesAndLastNotesLandOnTheTimeMapsTicks) {
    const int relativeTempo = GetParam();
    Start(kDivision, relativeTempo);
    VKT_set_tempo_list tempi;
    std::vector<VKTMidiOutEvent> entries;
    std::vector<Sent> expected;
    auto tickOf = [&](int dt) {
        const int timerTicks = VKT_dtFromStart2TimerTicks(dt, kDivision, tempi);
        EXPECT_EQ(timerTicks * 100 % relativeTempo, 0) << dt;
        return timerTicks * 100 / relativeTempo + 1;
    };
    for (int s = 0; s < kSegments; ++s) {
        const int start = s * kSegment;
        VKT_set_tempo* rec = tempi.AppendNew();
        rec->Default();
        rec->time_info.dt_from_start = start;
        rec->basic_info.UsPerQn = static_cast<std::int32_t>(kTempi[s % 3]);
        entries.push_back(Tempo(start, kTempi[s % 3]));
        // A controller marks the tempo change's tick on the devices.
        entries.push_back(Short(start, 0x000AB0 | (static_cast<std::uint32_t>(s % 128) << 16)));
        entries.push_back(Short(start + kSegment - 100, 0x403C90));
    }
    const int end = kSegments * kSegment;
    entries.push_back(End(end));
    for (int s = 0; s < kSegments; ++s) {
        const int start = s * kSegment;
        expected.push_back(At(tickOf(start), 0x000AB0 | (static_cast<std::uint32_t>(s % 128) << 16)));
        expected.push_back(At(tickOf(start + kSegment - 100), 0x403C90));
    }
    const int endTick = tickOf(end);
    if (relativeTempo == 100) {
        EXPECT_GT(endTick, 10 * 60 * 200); // over ten minutes of music
    }
    EXPECT_EQ(Play(entries, endTick + 5), expected);
    EXPECT_TRUE(VKTTimerCallback::VKTHasHitEndOfPiece());
    // Timer ticks at the file's tempi: the map's count, plus the end's own tick at this tempo.
    EXPECT_EQ(oneTick_.Elapsed.load(),
              VKT_dtFromStart2TimerTicks(end, kDivision, tempi) + relativeTempo / 100);
    EXPECT_EQ(VKTTimerCallback::VKTGetNUnderflows(), 0);
}

INSTANTIATE_TEST_SUITE_P(RelativeTempi, CallbackTempoMap, ::testing::Values(20, 100, 500),
                         vkt_test::NameByPrinting());

} // namespace
