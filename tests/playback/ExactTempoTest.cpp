// The play position across tempo changes, stepped through the recording back-end with the manual
// timer: every message goes out on the first tick at or after its exact time in the tempo map.
// The exact times are computed here with integer fractions from the tempo map itself; nothing of
// the engine (nor of the time map in midi/) is used for them.
#include "PlaybackHarness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>

using namespace playbacktest;

namespace {

constexpr std::int64_t kTickUs = 5000;

// An event of the generated piece with its exact time: Us + UsNum / Den microseconds at 100 %
// (kept as the numerator over Den, the division, so nothing is rounded).
struct Timed {
    std::uint32_t message;
    std::int64_t timeTimesDivision; // exact time in us x division, at relative tempo 100
};

// Whether a message sent on `tick` (1 = the first callback, at time 0) is 0 to 5 ms after its
// exact time at `relativeTempo` percent: 0 <= (tick - 1) x 5000 - t x 100 / R < 5000, times R x D.
::testing::AssertionResult OnTheFirstTickAtOrAfter(int tick, const Timed& t, int relativeTempo,
                                                   std::int64_t division) {
    const std::int64_t tickTime = (tick - 1) * kTickUs * relativeTempo * division;
    const std::int64_t exact = 100 * t.timeTimesDivision;
    const std::int64_t late = tickTime - exact;
    if (late >= 0 && late < kTickUs * relativeTempo * division) {
        return ::testing::AssertionSuccess();
    }
    char message[16];
    std::snprintf(message, sizeof message, "0x%06X", t.message);
    return ::testing::AssertionFailure()
           << "message " << message << " on tick " << tick << " is "
           << static_cast<double>(late) / static_cast<double>(relativeTempo * division)
           << " us after its exact time";
}

struct Case {
    std::int16_t division;
    int relativeTempo;
};

class CallbackExactTempo : public CallbackTest, public ::testing::WithParamInterface<Case> {};

// A note on every beat and a random tempo (75 to 150 crotchets a minute) on every beat, 2000 of
// them; the note ends half a beat later.
TEST_P(CallbackExactTempo, EveryNoteGoesOutOnTheFirstTickAtOrAfterItsExactTime) {
    const Case c = GetParam();
    const std::int64_t division = c.division;
    constexpr int kBeats = 2000;
    std::mt19937 random(static_cast<std::uint32_t>(c.division) * 1000u +
                        static_cast<std::uint32_t>(c.relativeTempo));
    std::uniform_int_distribution<std::uint32_t> usPerQn(400000, 800000);
    std::vector<VKTMidiOutEvent> entries;
    std::vector<Timed> expected;
    std::int64_t beatStartUs = 0; // exact: the sum of the whole beats before
    for (int b = 0; b < kBeats; ++b) {
        const std::uint32_t tempo = usPerQn(random);
        const std::int32_t dt = static_cast<std::int32_t>(b * division);
        const std::int32_t half = static_cast<std::int32_t>(division / 2);
        const std::uint32_t key = 36 + static_cast<std::uint32_t>(b % 48);
        const std::uint32_t on = 0x400090u | (key << 8);
        const std::uint32_t off = 0x000080u | (key << 8);
        // As the merge gives them: the conductor track (0) before the notes' track (1).
        entries.push_back(Tempo(dt, tempo));
        entries.push_back(Short(dt, on, 1));
        entries.push_back(Short(dt + half, off, 1));
        expected.push_back({on, beatStartUs * division});
        expected.push_back({off, beatStartUs * division + std::int64_t{tempo} * half});
        beatStartUs += tempo;
    }
    entries.push_back(End(static_cast<std::int32_t>(kBeats * division)));
    Start(c.division, c.relativeTempo);
    const int nTicks = static_cast<int>(beatStartUs * 100 / (kTickUs * c.relativeTempo)) + 5;
    const std::vector<Sent> sent = Play(entries, nTicks);
    ASSERT_EQ(sent.size(), expected.size());
    int failures = 0;
    for (std::size_t i = 0; i < sent.size() && failures < 10; ++i) {
        EXPECT_EQ(sent[i].message, Rec::Short(0, expected[i].message)) << i;
        const auto onTime = OnTheFirstTickAtOrAfter(sent[i].tick, expected[i], c.relativeTempo, division);
        EXPECT_TRUE(onTime) << "event " << i;
        failures += onTime ? 0 : 1;
    }
    EXPECT_TRUE(VKTTimerCallback::VKTHasHitEndOfPiece());
    EXPECT_EQ(VKTTimerCallback::VKTGetNUnderflows(), 0);
}

INSTANTIATE_TEST_SUITE_P(DivisionsAndRelativeTempi, CallbackExactTempo,
                         ::testing::Values(Case{96, 100}, Case{192, 100}, Case{480, 100}, Case{960, 100},
                                           Case{96, 250}, Case{192, 250}, Case{480, 250}, Case{960, 250}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return "Division" + std::to_string(info.param.division) + "At" +
                                    std::to_string(info.param.relativeTempo);
                         });

// Division 192 at 500000 us per quarter note moves 1.92 dt a tick: after 100 ticks the position is
// exactly 192, so a tempo change at dt 192 takes effect on tick 101 (a running sum of doubles
// reaches 191.99999999999997 there and met it one tick late). At 240000 the tick moves 4 dt.
TEST_F(CallbackTest, ATempoChangeOnATickTakesEffectOnThatTick) {
    Start(192, 100);
    const std::vector<Sent> sent = Play(
        {Tempo(0, 500000), Tempo(192, 240000), Short(192, 0x0001B0), Short(196, 0x403C90), End(400)}, 101);
    EXPECT_EQ(sent, (std::vector<Sent>{At(101, 0x0001B0)}));
    EXPECT_EQ(VKTTimerCallback::VKTGetBeingPlayedAt_UsPerQn(), 240000);
    EXPECT_DOUBLE_EQ(VKTTimerCallback::VKTGetPlayPosition(), 196.0);
    manual_->Fire(1);
    EXPECT_EQ(recording_.Take(), (std::vector<Rec>{Rec::Short(0, 0x403C90)})); // tick 102
}

// Division 1000: 500000 us per quarter note is 10 dt a tick, 250000 is 20 and 1000000 is 5. A tempo
// change half way through a tick runs the rest of the tick at the new tempo.
TEST_F(CallbackTest, TheRestOfATickAfterATempoChangeRunsAtTheNewTempo) {
    Start(1000, 100);
    // Tick 2 (5 ms) would stand at 10, but the change at 5 came at 2.5 ms, and the 2.5 ms since
    // are 10 dt at 20 dt a tick: 15, where the first note is due (exactly at 5 ms). Tick 4
    // (15 ms) would stand at 55, 10 dt past the change at 45 (12.5 ms) to 1000000: 2.5 ms, which
    // is 2.5 dt at 5 dt a tick: 47.5. The note at 47 (14.5 ms) goes on tick 4, the one at 48
    // (15.5 ms) on tick 5 (20 ms).
    const std::vector<Sent> sent =
        Play({Tempo(5, 250000), Short(15, 0x403C90), Short(16, 0x003C80), Tempo(45, 1000000),
              Short(47, 0x403E90), Short(48, 0x003E80), End(60)},
             6);
    EXPECT_EQ(sent, (std::vector<Sent>{At(2, 0x403C90), At(3, 0x003C80), At(4, 0x403E90), At(5, 0x003E80)}));
    EXPECT_EQ(VKTTimerCallback::VKTGetNUnderflows(), 0);
}

} // namespace
