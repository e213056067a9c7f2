// Fractions and sub-beat lengths: reduction and the gcd, the arithmetic and comparison tables, the texts, the
// refused operations.
#include "midi/VKT_sub_beat_length.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>

namespace {

using L = VKT_sub_beat_length;

// The input fraction n/d and the exact pair it must reduce to.
struct ReduceCase {
    int n, d, wantN, wantD;
};

// 96/36 has the common divisor 12 and becomes 8/3. A zero numerator keeps its denominator: 0/5
// does not become 0/1.
TEST(ReduceFraction, Table) {
    const ReduceCase cases[] = {
        {6, 8, 3, 4},
        {0, 5, 0, 5},
        {3, 4, 3, 4},
        {12, 4, 3, 1},
        {7, 7, 1, 1},
        {96, 36, 8, 3},
        {1, 1000000, 1, 1000000},
        // The signed remainders may carry a negative numerator's sign into the denominator.
        {-2, 4, 1, -2},
        {INT_MAX, INT_MAX, 1, 1},
    };
    for (const auto& c : cases) {
        // 99 is no expected result, so an output that is left unwritten fails.
        int nn = 99;
        int dd = 99;
        VKT_ReduceFraction(&nn, &dd, c.n, c.d);
        EXPECT_EQ(nn, c.wantN) << c.n << "/" << c.d;
        EXPECT_EQ(dd, c.wantD) << c.n << "/" << c.d;
        // Cross-multiplied in 64 bits to avoid overflow. It holds for the negative row too: -2/4
        // gives 1/-2, and 1 * 4 equals -2 * -2.
        EXPECT_EQ(static_cast<long long>(nn) * c.d, static_cast<long long>(dd) * c.n) << "same value";
    }
}

TEST(Gcd, Table) {
    EXPECT_EQ(VKT_gcd(12, 18), 6);
    EXPECT_EQ(VKT_gcd(18, 12), 6);
    EXPECT_EQ(VKT_gcd(17, 5), 1);
    EXPECT_EQ(VKT_gcd(96, 96), 96);
    // A zero second argument gives back the first.
    EXPECT_EQ(VKT_gcd(7, 0), 7);
    EXPECT_EQ(VKT_gcd(0, 0), 1) << "a safe divisor";
    EXPECT_EQ(VKT_gcd(-12, 18), 6);
}

// Zero results keep the product of the denominators while it fits in int: 1/3 - 1/3 is 0/9, and
// 1/2 % 1/4 is 0/8.
TEST(SubBeatLength, ArithmeticTable) {
    struct Case {
        const char* what;
        L got, want;
    };
    const Case cases[] = {
        {"1/4 + 1/12", L{1, 4} + L{1, 12}, L{1, 3}},
        {"1/2 + 1/2", L{1, 2} + L{1, 2}, L{1, 1}},
        {"3/4 - 1/4", L{3, 4} - L{1, 4}, L{1, 2}},
        {"1/3 - 1/3", L{1, 3} - L{1, 3}, L{0, 9}},
        {"3/8 * 2", L{3, 8} * 2, L{3, 4}},
        {"3/4 % 1/2", L{3, 4} % L{1, 2}, L{1, 4}},
        {"1/2 % 1/4", L{1, 2} % L{1, 4}, L{0, 8}},
        {"1/3 % 1/2", L{1, 3} % L{1, 2}, L{1, 3}},
        // The unreduced products (about 2^40) are beyond 32 bits; the results are small.
        {"big denominators", L{1, 1 << 20} + L{1, 1 << 20}, L{1, 1 << 19}},
        // A zero whose denominator (2^40) would not fit in int becomes 0/1.
        {"big % big", L{3, 1 << 20} % L{1, 1 << 20}, L{0, 1}},
    };
    for (const auto& c : cases) {
        // Compares the parts one by one, because == takes 0/8 and 0/1 as equal and would hide a
        // changed denominator.
        EXPECT_EQ(c.got.n, c.want.n) << c.what;
        EXPECT_EQ(c.got.d, c.want.d) << c.what;
    }
    EXPECT_EQ((L{3, 4} / L{1, 4}), 3);
    // Division yields a whole count: 2^22 / 2^20 = 4.
    EXPECT_EQ((L{1, 1 << 20} / L{1, 1 << 22}), 4);
}

// Equality goes by value, not by parts: 1/2 equals 2/4, since 1 * 4 = 2 * 2.
TEST(SubBeatLength, ComparisonTable) {
    struct Case {
        L a, b;
        bool greater, equal;
    };
    const Case cases[] = {
        {{1, 2}, {2, 4}, false, true},
        {{3, 4}, {2, 3}, true, false},
        {{2, 3}, {3, 4}, false, false},
        {{0, 1}, {0, 7}, false, true},
        {{5, 1}, {9, 2}, true, false},
        {{INT_MAX, 1}, {INT_MAX - 1, 1}, true, false}, // products beyond 32 bits
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a > c.b, c.greater) << c.a.ToString() << c.b.ToString();
        EXPECT_EQ(c.a == c.b, c.equal) << c.a.ToString() << c.b.ToString();
    }
    EXPECT_TRUE((L{4, 2} == 2));
    EXPECT_FALSE((L{4, 2} != 2));
    EXPECT_TRUE((L{1, 2} != 1));
}

TEST(SubBeatLength, Texts) {
    // Each part is padded to two characters, unlike in VKT_FractionToCString below.
    EXPECT_EQ((L{1, 4}).ToString(), "sub_beat_length  1/ 4 ");
    EXPECT_EQ((L{12, 16}).ToString(), "sub_beat_length 12/16 ");
    EXPECT_EQ(VKT_FractionToCString(3, 4), "3/4");
}

// Each statement runs in a child process, so its abort does not end the test run. The pattern ties
// the abort to one particular check.
TEST(SubBeatLengthDeathTest, RefusedOperations) {
    // 3/4 divided by 1/3 is 9/4, not a whole number, so it is refused and not rounded.
    EXPECT_EXIT(static_cast<void>(L{3, 4} / L{1, 3}), ::testing::KilledBySignal(SIGABRT),
                "numerator % denominator == 0");
    EXPECT_EXIT(static_cast<void>(L{3, 4} / L{0, 3}), ::testing::KilledBySignal(SIGABRT), "denominator != 0");
    EXPECT_EXIT(static_cast<void>(L{3, 4} % L{0, 3}), ::testing::KilledBySignal(SIGABRT), "denominator != 0");
    EXPECT_EXIT(static_cast<void>(L{3, 0} == L{1, 3}), ::testing::KilledBySignal(SIGABRT), "d != 0");
    EXPECT_EXIT(static_cast<void>(L{3, 4} == L{1, 0}), ::testing::KilledBySignal(SIGABRT), "v2.d != 0");
    EXPECT_EXIT(
        {
            int nn = 0;
            int dd = 0;
            VKT_ReduceFraction(&nn, &dd, 5, 0);
        },
        ::testing::KilledBySignal(SIGABRT), "d != 0");
    // A sum whose reduced value does not fit in int.
    EXPECT_EXIT(static_cast<void>(L{INT_MAX, 1} + L{INT_MAX, 1}), ::testing::KilledBySignal(SIGABRT),
                "FitsInInt");
    // The absolute value of INT_MIN is one more than INT_MAX and has no place in an int.
    EXPECT_EXIT(static_cast<void>(VKT_gcd(INT_MIN, 0)), ::testing::KilledBySignal(SIGABRT), "INT_MAX");
}

} // namespace
