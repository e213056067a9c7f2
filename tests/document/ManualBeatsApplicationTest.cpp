// The plan of applying manual beats, worked out from beats, division, tempi and event times: the
// new event times of every track, the tempo rewrites and inserts, the tempo map that results, and
// the refusals that leave the piece as it is.
#include "document/VKT_ManualBeatsApplication.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <vector>

// Found by argument-dependent lookup, so beside the record's own namespace.
bool operator==(const VKT_ManualBeatsTempo& a, const VKT_ManualBeatsTempo& b) {
    return a.dtFromStart == b.dtFromStart && a.UsPerQn == b.UsPerQn;
}
void PrintTo(const VKT_ManualBeatsTempo& t, std::ostream* os) {
    *os << "{" << t.dtFromStart << ", " << t.UsPerQn << "}";
}

namespace {

VKT_ManualBeatInfo Beat(int t, VKT_ManualBeatType type = VKTMANUALBEATTYPE_Crotchet) {
    return VKT_ManualBeatInfo{t, t, type, 0};
}

const std::vector<VKT_ManualBeatsTempo> kDefaultTempoOnly = {{0, 500000}};

std::vector<std::int64_t> I64(std::initializer_list<std::int64_t> v) {
    return v;
}

// Beats at 0, 1000 and 2000, crotchets at division 480; track 0 only ends (at 2500), track 1 has
// events at 500, 1500, 2000, 2100 and ends at 2200.
const std::vector<std::vector<int>> kExampleTracks = {{2500}, {500, 1500, 2000, 2100, 2200}};

TEST(ManualBeatsApplication, ThreeCrotchetBeatsSqueezeTheMusicAndKeepItsSound) {
    const VKT_ManualBeatsApplication plan = VKT_ComputeManualBeatsApplication(
        {Beat(0), Beat(1000), Beat(2000)}, 480, kDefaultTempoOnly, kExampleTracks);
    ASSERT_FALSE(plan.Refused) << plan.Reason;
    EXPECT_TRUE(plan.TempoRewrites.empty());
    ASSERT_EQ(plan.TempoInserts.size(), 3u);
    EXPECT_EQ(plan.TempoInserts[0].dtFromStart, 0);
    EXPECT_EQ(plan.TempoInserts[0].UsPerQn, 1041667); // 500000 x 1000 / 480, rounded
    EXPECT_EQ(plan.TempoInserts[1].dtFromStart, 1000);
    EXPECT_EQ(plan.TempoInserts[1].UsPerQn, 1041667);
    EXPECT_EQ(plan.TempoInserts[2].dtFromStart, 2000);
    EXPECT_EQ(plan.TempoInserts[2].UsPerQn, 500000);
    ASSERT_EQ(plan.Tracks.size(), 2u);
    // Track 0 holds the tempi at 0, 1000 and 2000 before it is re-timed; its end keeps its delta.
    EXPECT_EQ(plan.Tracks[0].NewTimes, I64({0, 480, 960}));
    EXPECT_EQ(plan.Tracks[0].NewDeltas, I64({0, 480, 480}));
    // 500 -> 240, 1500 -> 720, 2000 -> 960; later events keep their deltas (they move by -1040).
    EXPECT_EQ(plan.Tracks[1].NewTimes, I64({240, 720, 960}));
    EXPECT_EQ(plan.Tracks[1].NewDeltas, I64({240, 480, 240}));
    EXPECT_EQ(plan.NewTempi,
              (std::vector<VKT_ManualBeatsTempo>{{0, 500000}, {0, 1041667}, {480, 1041667}, {960, 500000}}));
}

TEST(ManualBeatsApplication, ATempoChangeInsideABeatIntervalIsScaledAndMoves) {
    const std::vector<VKT_ManualBeatsTempo> tempi = {{0, 500000}, {1500, 600000}};
    const VKT_ManualBeatsApplication plan =
        VKT_ComputeManualBeatsApplication({Beat(0), Beat(1000), Beat(2000)}, 480, tempi, {{1500, 2500}});
    ASSERT_FALSE(plan.Refused) << plan.Reason;
    ASSERT_EQ(plan.TempoRewrites.size(), 1u);
    EXPECT_EQ(plan.TempoRewrites[0].TempoN, 1);
    EXPECT_EQ(plan.TempoRewrites[0].UsPerQn, 1250000); // 600000 x 1000 / 480
    // The tempo after the last beat is the file's tempo in force there, unscaled.
    ASSERT_EQ(plan.TempoInserts.size(), 3u);
    EXPECT_EQ(plan.TempoInserts[2].UsPerQn, 600000);
    EXPECT_EQ(plan.NewTempi, (std::vector<VKT_ManualBeatsTempo>{
                                 {0, 500000}, {0, 1041667}, {480, 1041667}, {720, 1250000}, {960, 600000}}));
}

TEST(ManualBeatsApplication, TempoRecordsAtABeatAreScaledAndTakeThePlaceOfAnInsert) {
    // A record at the first beat and one at the last: the first is scaled, the last stays, and
    // only the middle beat gets a new tempo. A record before the first beat stays as it is.
    const std::vector<VKT_ManualBeatsTempo> tempi = {
        {0, 500000}, {50, 400000}, {100, 300000}, {2100, 700000}};
    const VKT_ManualBeatsApplication plan = VKT_ComputeManualBeatsApplication(
        {Beat(100), Beat(1100), Beat(2100)}, 480, tempi, {{50, 100, 2100, 2100}});
    ASSERT_FALSE(plan.Refused) << plan.Reason;
    ASSERT_EQ(plan.TempoRewrites.size(), 1u);
    EXPECT_EQ(plan.TempoRewrites[0].TempoN, 2);
    EXPECT_EQ(plan.TempoRewrites[0].UsPerQn, 625000); // 300000 x 1000 / 480
    ASSERT_EQ(plan.TempoInserts.size(), 1u);
    EXPECT_EQ(plan.TempoInserts[0].dtFromStart, 1100);
    EXPECT_EQ(plan.TempoInserts[0].UsPerQn, 625000);
    EXPECT_EQ(plan.NewTempi, (std::vector<VKT_ManualBeatsTempo>{
                                 {0, 500000}, {50, 400000}, {100, 625000}, {580, 625000}, {1060, 700000}}));
}

// Beats in any list order, and beats sharing a target, give the plan of the ordered distinct beats.
struct SameAsExampleCase {
    const char* what;
    std::vector<VKT_ManualBeatInfo> beats;
};
void PrintTo(const SameAsExampleCase& c, std::ostream* os) {
    *os << c.what;
}
class ManualBeatsSameAsExample : public ::testing::TestWithParam<SameAsExampleCase> {};

TEST_P(ManualBeatsSameAsExample, GivesTheExamplesPlan) {
    const VKT_ManualBeatsApplication plan =
        VKT_ComputeManualBeatsApplication(GetParam().beats, 480, kDefaultTempoOnly, kExampleTracks);
    ASSERT_FALSE(plan.Refused) << plan.Reason;
    ASSERT_EQ(plan.Beats.size(), 3u);
    EXPECT_EQ(plan.NominalLengths, (std::vector<int>{480, 480, 480}));
    EXPECT_EQ(plan.Tracks[1].NewTimes, I64({240, 720, 960}));
    EXPECT_EQ(plan.NewTempi,
              (std::vector<VKT_ManualBeatsTempo>{{0, 500000}, {0, 1041667}, {480, 1041667}, {960, 500000}}));
}

INSTANTIATE_TEST_SUITE_P(
    Orders, ManualBeatsSameAsExample,
    ::testing::Values(SameAsExampleCase{"out of order", {Beat(2000), Beat(0), Beat(1000)}},
                      // The first beat in list order at a shared time gives its note value.
                      SameAsExampleCase{
                          "equal targets once",
                          {Beat(0), Beat(1000), Beat(1000, VKTMANUALBEATTYPE_Minim), Beat(2000)}},
                      SameAsExampleCase{"targets, not placings",
                                        {VKT_ManualBeatInfo{30, 0, VKTMANUALBEATTYPE_Crotchet, 1},
                                         VKT_ManualBeatInfo{990, 1000, VKTMANUALBEATTYPE_Crotchet, 1},
                                         VKT_ManualBeatInfo{2010, 2000, VKTMANUALBEATTYPE_Crotchet, 1}}}),
    vkt_test::NameByPrinting());

TEST(ManualBeatsApplication, ATrackWhoseEventsAllLieBeforeTheFirstBeatKeepsItsDeltas) {
    const VKT_ManualBeatsApplication plan = VKT_ComputeManualBeatsApplication(
        {Beat(1000), Beat(2000)}, 480, kDefaultTempoOnly, {{0, 3000}, {100, 200, 300}});
    ASSERT_FALSE(plan.Refused) << plan.Reason;
    EXPECT_EQ(plan.Tracks[1].NewTimes, I64({100, 200, 300}));
    EXPECT_EQ(plan.Tracks[1].NewDeltas, I64({100, 100, 100}));
}

TEST(ManualBeatsApplication, TempiPastTheEndOfAShortTrack0MoveItsEnd) {
    // Track 0 ends at 500: the tempo at 1000 goes after its end (which moves to 1000), the one at
    // 2000 after that, and the end follows the last tempo.
    const VKT_ManualBeatsApplication shortTrack =
        VKT_ComputeManualBeatsApplication({Beat(0), Beat(1000), Beat(2000)}, 480, kDefaultTempoOnly, {{500}});
    EXPECT_EQ(VKT_EventTimesAfterTempoInserts(shortTrack, {500}), (std::vector<int>{0, 1000, 2000, 2000}));
    ASSERT_FALSE(shortTrack.Refused) << shortTrack.Reason;
    EXPECT_EQ(shortTrack.Tracks[0].NewTimes, I64({0, 480, 960}));
    // A tempo at a time where events stand goes in front of all of them.
    EXPECT_EQ(VKT_EventTimesAfterTempoInserts(shortTrack, {0, 1000, 1000, 3000}),
              (std::vector<int>{0, 0, 1000, 1000, 1000, 2000, 3000}));
}

// Refusals: nothing of the plan is used, and the reason is shown as "The change was not made: %s.".
struct RefusalCase {
    const char* what;
    std::vector<VKT_ManualBeatInfo> beats;
    int division;
    std::vector<VKT_ManualBeatsTempo> tempi;
    std::vector<std::vector<int>> tracks;
    const char* reason;
};
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.what;
}

// A track whose events climb to near INT_MAX with the largest deltas a file can hold.
std::vector<int> NearIntMax() {
    std::vector<int> times = {10};
    for (int k = 1; k <= 7; ++k) {
        times.push_back(10 + k * 0x0FFFFFFF);
    }
    times.push_back(INT_MAX - 10);
    return times;
}

const RefusalCase kRefusals[] = {
    {"a beat before 0",
     {Beat(-1), Beat(1000)},
     480,
     kDefaultTempoOnly,
     {{2000}},
     "a manual beat lies before the start of the piece"},
    {"a hemidemisemiquaver at division 1",
     {Beat(0, VKTMANUALBEATTYPE_Hemidemisemiquaver), Beat(10, VKTMANUALBEATTYPE_Hemidemisemiquaver)},
     1,
     kDefaultTempoOnly,
     {{20}},
     "a manual beat's note value is shorter than one tick at this division"},
    {"one time only",
     {Beat(1000), Beat(1000)},
     480,
     kDefaultTempoOnly,
     {{2000}},
     "the manual beats do not mark two different times"},
    {"no track",
     {Beat(0), Beat(1000)},
     480,
     kDefaultTempoOnly,
     {},
     "the file has no track to hold the tempi"},
    {"a tempo above 0xFFFFFF",
     {Beat(0), Beat(20000)},
     480,
     kDefaultTempoOnly,
     {{30000}},
     "a tempo would lie outside 1 to 16777215 microseconds per quarter note"},
    {"a tempo that rounds to 0",
     {Beat(0, VKTMANUALBEATTYPE_Semibreve), Beat(1, VKTMANUALBEATTYPE_Semibreve)},
     480,
     {{0, 500000}, {0, 1}},
     {{0, 10}},
     "a tempo would lie outside 1 to 16777215 microseconds per quarter note"},
    {"a stretched delta",
     {Beat(0, VKTMANUALBEATTYPE_Semibreve), Beat(2)},
     480,
     kDefaultTempoOnly,
     {{0}, {0x0FFFFFF0}},
     "a delta time would exceed 268435455 ticks"},
    // The tempo at the last beat goes in 300,000,000 ticks after track 0's only event before
    // re-timing brings it near.
    {"a tempo insert's delta on the way",
     {Beat(0, VKTMANUALBEATTYPE_Semibreve), Beat(300000000)},
     32767,
     {{0, 500000}, {0, 1}},
     {{0, 0}},
     "a delta time would exceed 268435455 ticks"},
    {"a time past INT_MAX",
     {Beat(0, VKTMANUALBEATTYPE_Semibreve), Beat(10)},
     480,
     kDefaultTempoOnly,
     {{0}, NearIntMax()},
     "an event would lie at or after 2147483647 ticks"},
};

class ManualBeatsRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ManualBeatsRefusal, NamesItsReason) {
    const RefusalCase& c = GetParam();
    const VKT_ManualBeatsApplication plan =
        VKT_ComputeManualBeatsApplication(c.beats, c.division, c.tempi, c.tracks);
    EXPECT_TRUE(plan.Refused);
    EXPECT_EQ(plan.Reason, c.reason);
}

INSTANTIATE_TEST_SUITE_P(Cases, ManualBeatsRefusal, ::testing::ValuesIn(kRefusals),
                         vkt_test::NameByPrinting());

TEST(ManualBeatsApplication, NominalLengthsFollowTheNoteValues) {
    const int expected[VKT_NMANUALBEATTYPES] = {1920, 960, 480, 240, 120, 60, 30};
    for (int type = 0; type < VKT_NMANUALBEATTYPES; ++type) {
        EXPECT_EQ(VKT_ManualBeatNominalLength(480, type), expected[type]) << type;
    }
    // Rounded to the nearest tick: 25 / 16 is 1.56.
    EXPECT_EQ(VKT_ManualBeatNominalLength(25, VKTMANUALBEATTYPE_Hemidemisemiquaver), 2);
    EXPECT_EQ(VKT_ManualBeatNominalLength(7, VKTMANUALBEATTYPE_Hemidemisemiquaver), 0);
}

} // namespace
