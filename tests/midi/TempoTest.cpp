// Tick positions and 5 ms timer ticks over tempo lists built by hand; quarter notes per minute.
#include "midi/MidiCalculations.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <utility>
#include <vector>

namespace {

// The list always begins with the default 500000 at tick 0.
void FillTempi(VKT_set_tempo_list* tempi, const std::vector<std::pair<int, int>>& records) {
    VKT_set_tempo* def = tempi->AppendNew();
    def->Default();
    int offset = 40;
    for (auto [dt, usPerQn] : records) {
        VKT_set_tempo* t = tempi->AppendNew();
        t->time_info = {1, dt, INT_MAX, offset};
        t->basic_info.UsPerQn = usPerQn;
        offset += 7;
    }
}

struct TickCase {
    int dt, timerTicks;
};

TEST(TimerTicks, DefaultTempoOnly) {
    VKT_set_tempo_list tempi;
    FillTempi(&tempi, {});
    const TickCase cases[] = {{0, 0}, {96, 100}, {192, 200}, {1, 1}, {48, 50}, {95, 98}};
    for (const auto& c : cases) {
        EXPECT_EQ(VKT_dtFromStart2TimerTicks(c.dt, 96, tempi), c.timerTicks) << c.dt;
    }
    EXPECT_EQ(VKT_TimerTicks2dtFromStart(100, 96, tempi), 96);
    // An empty list plays at the default tempo too.
    VKT_set_tempo_list none;
    EXPECT_EQ(VKT_dtFromStart2TimerTicks(96, 96, none), 100);
    EXPECT_EQ(VKT_TimerTicks2dtFromStart(100, 96, none), 96);
}

TEST(TimerTicks, AcrossOneTempoChange) {
    VKT_set_tempo_list tempi;
    FillTempi(&tempi, {{96, 250000}});
    EXPECT_EQ(VKT_dtFromStart2TimerTicks(192, 96, tempi), 150); // (500 + 250) / 5
    EXPECT_EQ(VKT_dtFromStart2TimerTicks(144, 96, tempi), 125);
    EXPECT_EQ(VKT_dtFromStart2TimerTicks(96, 96, tempi), 100);
    EXPECT_EQ(VKT_TimerTicks2dtFromStart(150, 96, tempi), 192);
    EXPECT_EQ(VKT_TimerTicks2dtFromStart(100, 96, tempi), 96);
    EXPECT_EQ(VKT_TimerTicks2dtFromStart(0, 96, tempi), 0);
}

// Division 480 with three changes; each segment's milliseconds are truncated before the sum.
TEST(TimerTicks, AcrossSeveralTempoChanges) {
    VKT_set_tempo_list tempi;
    FillTempi(&tempi, {{480, 600000}, {1000, 333333}, {5000, 1000000}});
    const TickCase toTicks[] = {{0, 0},      {479, 99},   {480, 100},  {481, 100},  {999, 229},
                                {1000, 230}, {1001, 230}, {4999, 785}, {5000, 785}, {12345, 3845}};
    for (const auto& c : toTicks) {
        EXPECT_EQ(VKT_dtFromStart2TimerTicks(c.dt, 480, tempi), c.timerTicks) << c.dt;
    }
    const TickCase toDt[] = {{0, 0},      {480, 100},   {484, 101},    {880, 200},
                             {2944, 500}, {5515, 1000}, {15115, 5000}, {12343, 3845}};
    for (const auto& c : toDt) {
        EXPECT_EQ(VKT_TimerTicks2dtFromStart(c.timerTicks, 480, tempi), c.dt) << c.timerTicks;
    }
}

// 43 ticks at 600000 us/qn and division 120 are 215 ms exactly, but 43 / 1000.0 * 600000 / 120 is
// 214.99999999999997 in double precision, and that truncation is the program's timing.
TEST(TimerTicks, DoubleTruncationDecidesTheLastTick) {
    VKT_set_tempo_list tempi;
    FillTempi(&tempi, {});
    tempi.GetAt(0)->basic_info.UsPerQn = 600000;
    EXPECT_EQ(VKT_dtFromStart2TimerTicks(43, 120, tempi), 42);
    EXPECT_EQ(VKT_dtFromStart2TimerTicks(51, 120, tempi), 50);
    EXPECT_EQ(VKT_dtFromStart2TimerTicks(44, 120, tempi), 44);
}

// At the slowest tempo and division 1 a tick lasts 16777.215 ms: tick 640000 is the last whose
// timer ticks fit in an int.
TEST(TimerTicks, FitsSaysWhetherTheResultIsAnInt) {
    VKT_set_tempo_list slow;
    FillTempi(&slow, {{0, 0xFFFFFF}});
    EXPECT_TRUE(VKT_dtFromStart2TimerTicksFits(640000, 1, slow));
    EXPECT_EQ(VKT_dtFromStart2TimerTicks(640000, 1, slow), 2147483520);
    for (const int dt : {640001, 1000000, INT_MAX}) {
        EXPECT_FALSE(VKT_dtFromStart2TimerTicksFits(dt, 1, slow)) << dt;
    }
    VKT_set_tempo_list tempi;
    FillTempi(&tempi, {{96, 250000}});
    EXPECT_TRUE(VKT_dtFromStart2TimerTicksFits(192, 96, tempi));
    EXPECT_TRUE(VKT_dtFromStart2TimerTicksFits(INT_MAX, 96, tempi));
    EXPECT_TRUE(VKT_dtFromStart2TimerTicksFits(-5, 96, tempi));
}

TEST(TimerTicksDeathTest, RefusedInputsFailTheCheck) {
    VKT_set_tempo_list tempi;
    FillTempi(&tempi, {{96, 0}});
    EXPECT_EXIT(VKT_dtFromStart2TimerTicks(10, 0, tempi), ::testing::KilledBySignal(SIGABRT), "division > 0");
    EXPECT_EXIT(VKT_TimerTicks2dtFromStart(10, -96, tempi), ::testing::KilledBySignal(SIGABRT),
                "division > 0");
    // A zero tempo that the conversion reaches would be a divisor.
    EXPECT_EXIT(VKT_TimerTicks2dtFromStart(1000, 96, tempi), ::testing::KilledBySignal(SIGABRT), "tempo > 0");
    // The slowest tempo at division 1: a position far into the piece has no int number of timer ticks.
    VKT_set_tempo_list slow;
    FillTempi(&slow, {{0, 0xFFFFFF}});
    EXPECT_EXIT(VKT_dtFromStart2TimerTicks(INT_MAX, 1, slow), ::testing::KilledBySignal(SIGABRT),
                "FitsInInt");
    VKT_set_tempo_list fast;
    FillTempi(&fast, {});
    EXPECT_EXIT(VKT_TimerTicks2dtFromStart(INT_MAX, 32767, fast), ::testing::KilledBySignal(SIGABRT),
                "FitsInInt");
}

TEST(QuarterNotesPerMinute, Table) {
    const struct {
        int usPerQn, qnPerMinute;
    } fromTempo[] = {{500000, 120}, {0, 60000000}, {1, 60000000},  {666667, 90}, {1000000, 60},
                     {60000000, 1}, {0xFFFFFF, 4}, {120000001, 0}, {INT_MAX, 0}};
    for (const auto& c : fromTempo) {
        EXPECT_EQ(VKTUsPerQn2qn_per_minute(c.usPerQn), c.qnPerMinute) << c.usPerQn;
    }
    const struct {
        int qnPerMinute, usPerQn;
    } toTempo[] = {{120, 500000}, {90, 666667}, {0, 60000000}, {1, 60000000}, {60, 1000000}, {7, 8571429}};
    for (const auto& c : toTempo) {
        EXPECT_EQ(VKTqn_per_minute2UsPerQn(c.qnPerMinute), c.usPerQn) << c.qnPerMinute;
    }
}

TEST(QuarterNotesPerMinuteDeathTest, TooFastForAMicrosecondFailsTheCheck) {
    EXPECT_EXIT(VKTqn_per_minute2UsPerQn(200000000), ::testing::KilledBySignal(SIGABRT), "UsPerQn != 0");
}

} // namespace
