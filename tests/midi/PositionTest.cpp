// Song positions: their texts, and the comparisons of beat positions and rounded song positions.
#include "midi/VKT_song_pos.h"

#include <gtest/gtest.h>

namespace {

TEST(Positions, Texts) {
    // The inner braces hold bar and beat, and 68 is the dt. Bar and dt are padded to four digits
    // and the beat to two.
    const VKT_song_pos pos{{5, 2}, 68};
    EXPECT_EQ(pos.beat_pos.ToString(), "beat_pos(0005.02)");
    EXPECT_EQ(pos.beat_pos.ToShortString(), "0005.02");
    EXPECT_EQ(pos.ToString(), "song_pos(beat_pos(0005.02).0068)");
    EXPECT_EQ(pos.ToShortString(), "0005.02.0068");
    plat::String bar, beat, dt;
    pos.ToCStrings(&bar, &beat, &dt);
    EXPECT_EQ(bar, "0005");
    EXPECT_EQ(beat, "02");
    EXPECT_EQ(dt, "0068");
    // The second pair is a fraction of a beat, numerator first, with each part padded to two
    // digits.
    const VKT_rounded_song_pos rounded{{12, 3}, {1, 3}};
    EXPECT_EQ(rounded.ToString(), "rounded_song_pos(beat_pos(0012.03).01/03)");
}

TEST(Positions, BeatPosComparisonTable) {
    struct Case {
        VKT_beat_pos a, b;
        int compare;
    };
    // The bar decides before the beat: {4, 9} comes before {5, 1} although its beat is larger.
    const Case cases[] = {
        {{5, 2}, {5, 2}, 0},  {{5, 2}, {5, 3}, -1}, {{6, 1}, {5, 4}, 1},
        {{0, 1}, {1, 1}, -1}, {{4, 9}, {5, 1}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a.ToString() + " vs " + c.b.ToString());
        EXPECT_EQ(c.a.Compare(c.b), c.compare);
        // Swapping the operands must flip the sign. Compare is held to exactly -1, 0 or 1, not
        // just to a negative or positive value.
        EXPECT_EQ(c.b.Compare(c.a), -c.compare);
        EXPECT_EQ(c.a > c.b, c.compare > 0);
        EXPECT_EQ(c.a < c.b, c.compare < 0);
        EXPECT_EQ(c.a == c.b, c.compare == 0);
        EXPECT_EQ(c.a != c.b, c.compare != 0);
    }
}

TEST(Positions, RoundedSongPosComparisonTable) {
    struct Case {
        VKT_rounded_song_pos a, b;
        int compare;
    };
    // Fractions compare by value, as cross products do: 1/2 equals 2/4 because 1 * 4 is 2 * 2. In
    // the last case the products are 1000000000000 and 999999999999, so they differ by only 1. A
    // position on the beat is written 0/1, which keeps the denominator above zero.
    const Case cases[] = {
        {{{3, 1}, {1, 2}}, {{3, 1}, {2, 4}}, 0},  // equal fractions in other terms
        {{{3, 1}, {1, 3}}, {{3, 1}, {1, 2}}, -1}, // 1/3 before 1/2
        {{{3, 2}, {0, 1}}, {{3, 1}, {3, 4}}, 1},  // the beat decides before the fraction
        {{{2, 4}, {7, 8}}, {{3, 1}, {0, 1}}, -1},
        {{{1, 1}, {1000000, 1000001}}, {{1, 1}, {999999, 1000000}}, 1}, // products beyond 32 bits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a.ToString() + " vs " + c.b.ToString());
        EXPECT_EQ(c.a.Compare(c.b), c.compare);
        EXPECT_EQ(c.b.Compare(c.a), -c.compare);
        // The operators must agree with Compare, so equality also holds for 1/2 and 2/4, whose
        // stored numbers differ.
        EXPECT_EQ(c.a == c.b, c.compare == 0);
        EXPECT_EQ(c.a != c.b, c.compare != 0);
        EXPECT_EQ(c.a >= c.b, c.compare >= 0);
        EXPECT_EQ(c.a > c.b, c.compare > 0);
        EXPECT_EQ(c.a < c.b, c.compare < 0);
    }
}

} // namespace
