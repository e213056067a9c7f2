// The exact count under the timer callback's play position and elapsed count: whole units carried,
// no rounding summed over many moves, a change of units keeping the value, and a tempo change the
// count has moved past counting its overshoot in the new units.
#include "playback/ExactCount.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Step {
    enum Kind { Add, Convert, RescaleBeyond } kind;
    std::int64_t a = 0;
    std::int64_t b = 0;
    int times = 1;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
    std::int64_t whole;
    std::int64_t rem;
    std::int64_t den;
};

// 100 x 500000 us per quarter note, the units of a tick's move at the default tempo; one tick at
// 100 % and division 960 moves 100 x 960 x 5000 of them.
constexpr std::int64_t kDefaultTempoDen = 100 * 500000;
constexpr std::int64_t kTickMoveAt960 = std::int64_t{100} * 960 * 5000;

const Case kCases[] = {
    {"AddCarriesWholeUnits", {{Step::Convert, 100}, {Step::Add, 250}}, 2, 50, 100},
    {"ManySmallMovesSumWithoutRounding", {{Step::Convert, 3}, {Step::Add, 1, 0, 10}}, 3, 1, 3},
    {"TheFirstConvertSetsTheUnitsOnly", {{Step::Convert, 7}}, 0, 0, 7},
    {"ConvertKeepsTheValueToWithinOneNewUnit",
     {{Step::Convert, 100}, {Step::Add, 150}, {Step::Convert, 30}},
     1,
     15,
     30},
    {"ConvertToTheSameUnitsChangesNothing",
     {{Step::Convert, 100}, {Step::Add, 150}, {Step::Convert, 100}},
     1,
     50,
     100},
    {"RescaleBeyondCountsTheOvershootInTheNewUnits",
     {{Step::Convert, 100}, {Step::Add, 1050}, {Step::RescaleBeyond, 8, 50}},
     13,
     0,
     50},
    {"RescaleBeyondKeepsARemainderOfTheNewUnits",
     {{Step::Convert, 100}, {Step::Add, 1070}, {Step::RescaleBeyond, 10, 30}},
     12,
     10,
     30},
    {"RescaleBeyondInTheSameUnitsChangesNothing",
     {{Step::Convert, 100}, {Step::Add, 1050}, {Step::RescaleBeyond, 8, 100}},
     10,
     50,
     100},
    {"RescaleBeyondBeforeAnyCountSetsTheUnits", {{Step::RescaleBeyond, 0, 40}}, 0, 0, 40},
    {"OneSecondAtTheDefaultTempoAndDivision960Is1920Dt",
     {{Step::Convert, kDefaultTempoDen}, {Step::Add, kTickMoveAt960, 0, 200}},
     1920,
     0,
     kDefaultTempoDen},
    {"AThirdOfATickAtATempoOf3UsPerQuarterNoteAddsUpOverThreeTicks",
     {{Step::Convert, 3}, {Step::Add, 1, 0, 2}, {Step::Add, 1}},
     1,
     0,
     3},
};

class ExactCountArithmetic : public ::testing::TestWithParam<Case> {};

TEST_P(ExactCountArithmetic, EndsWhereTheFractionsSay) {
    const Case& c = GetParam();
    ExactCount count;
    for (const Step& step : c.steps) {
        for (int i = 0; i < step.times; ++i) {
            switch (step.kind) {
            case Step::Add:
                count.Add(step.a);
                break;
            case Step::Convert:
                count.Convert(step.a);
                break;
            case Step::RescaleBeyond:
                count.RescaleBeyond(step.a, step.b);
                break;
            }
        }
    }
    EXPECT_EQ(count.Whole, c.whole);
    EXPECT_EQ(count.Rem, c.rem);
    EXPECT_EQ(count.Den, c.den);
    EXPECT_GE(count.Rem, 0);
    EXPECT_LT(count.Rem, count.Den);
    EXPECT_DOUBLE_EQ(count.Value(), static_cast<double>(c.whole) + static_cast<double>(c.rem) / c.den);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExactCountArithmetic, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

TEST(ExactCount, ValueBeforeAnyUnitsIsTheWholeCount) {
    ExactCount count;
    EXPECT_DOUBLE_EQ(count.Value(), 0.0);
    count.Convert(4);
    count.Add(6);
    EXPECT_DOUBLE_EQ(count.Value(), 1.5);
    count.Clear();
    EXPECT_EQ(count.Den, 0);
    EXPECT_DOUBLE_EQ(count.Value(), 0.0);
}

} // namespace
