// The mean and variance and the trend line: tables of series, and exact sums over a long series.
#include "foundation/VKTMeanAndVariance.h"
#include "foundation/VKTTrendLine.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

struct MeanCase {
    const char* name;
    std::vector<int> values;
    double mean, variance, deviation;
};

TEST(MeanAndVariance, Table) {
    const MeanCase cases[] = {
        {"textbook series", {2, 4, 4, 4, 5, 5, 7, 9}, 5.0, 4.0, 2.0},
        {"empty", {}, 0.0, 0.0, 0.0},
        {"one value", {-3}, -3.0, 0.0, 0.0},
        {"negative and positive", {-1, 1}, 0.0, 1.0, 1.0},
        // x * x overflows 32 bits here; the sums are exact in 64 bits and more.
        {"squares beyond 32 bits", {100000, -100000}, 0.0, 1e10, 1e5},
        {"extremes of int", {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, INT_MAX, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        VKTMeanAndVariance mv;
        for (int v : c.values) {
            mv.VKTAdd(v);
        }
        EXPECT_DOUBLE_EQ(mv.VKTMean(), c.mean) << c.name;
        EXPECT_DOUBLE_EQ(mv.VKTVariance(), c.variance) << c.name;
        EXPECT_DOUBLE_EQ(mv.VKTStandardDeviation(), c.deviation) << c.name;
    }
}

// A long track: 200,000 values of 127 overflow a 32-bit sum of squares (3,225,800,000).
TEST(MeanAndVariance, LongSeriesKeepsExactSums) {
    VKTMeanAndVariance mv;
    for (int i = 0; i < 200000; ++i) {
        mv.VKTAdd(127);
    }
    EXPECT_EQ(mv.VKTMean(), 127.0);
    EXPECT_EQ(mv.VKTVariance(), 0.0);
    EXPECT_EQ(mv.VKTStandardDeviation(), 0.0);
}

struct SlopeCase {
    const char* name;
    std::vector<std::pair<int, int>> points;
    double slope;
};

TEST(TrendLine, Table) {
    const SlopeCase cases[] = {
        {"straight line", {{0, 1}, {1, 3}, {2, 5}}, 2.0},
        {"falling", {{0, 10}, {5, 0}}, -2.0},
        {"least squares", {{0, 0}, {1, 1}, {2, 1}, {3, 2}}, 0.6},
        {"no point", {}, 0.0},
        {"one point", {{4, 7}}, 0.0},
        {"all x equal", {{3, 1}, {3, 9}, {3, 4}}, 0.0},
        // n * sum of x*x is far beyond 32 bits here.
        {"large x", {{0, 0}, {1000000, 1000}, {2000000, 2000}}, 0.001},
    };
    for (const auto& c : cases) {
        VKTTrendLine line;
        for (auto [x, y] : c.points) {
            line.VKTAddPoint(x, y);
        }
        EXPECT_DOUBLE_EQ(line.VKTGetSlope(), c.slope) << c.name;
    }
}

} // namespace
