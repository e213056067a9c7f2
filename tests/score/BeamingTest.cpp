// Beams, stems and note heads at cell 96 (LD 12, LT 2, BD 9, BT 6, head width 12, spacing 2):
// which notes a beam joins, its slope and place, partial beams, tremolo strokes, heads beside the
// stem and the stem direction on a grand staff.
#include "NotationTestSupport.h"

#include "score/VKTStaffInfo.h"
#include "score/VKTbeamingclass.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using notation_test::Painted;
using notation_test::Piece;
using painter_test::Call;
using painter_test::GlyphHalfline;
using painter_test::MarkSpec;

// A band's corners are logged after the x range: llx, rrx, then top-left, bottom-left,
// bottom-right, top-right.
int Y(const Call& fill, int corner) {
    return fill.a[3 + 2 * corner];
}

struct RunCase {
    const char* name;
    int numerator, denominatorPower;
    std::vector<MarkSpec> marks;
    // Band segments, polygons (one per beam line and level), flag glyphs of either kind, stems.
    int fills, bands, flags, stems;
};

// Quavers (pitch -1: a quaver rest) at these beats and fractions of bar 1.
std::vector<MarkSpec> Quavers(const std::vector<std::vector<int>>& at, int ld = 8) {
    std::vector<MarkSpec> out;
    for (const std::vector<int>& q : at) {
        out.push_back({q[0], 1, q[1], q[2], q[3], 1, ld});
    }
    return out;
}

TEST(BeamedRuns, WhichNotesShareABeam) {
    const RunCase cases[] = {
        {"4/4: two quavers in a beat share one beam", 4, 2, Quavers({{67, 1, 0, 1}, {67, 1, 1, 2}}), 1, 1, 0,
         2},
        {"4/4: a quaver and a quaver rest give one flag", 4, 2, Quavers({{67, 1, 0, 1}, {-1, 1, 1, 2}}), 0, 0,
         1, 1},
        {"2/2: quaver, rest, quaver, rest: one beam over the rests", 2, 1,
         Quavers({{67, 1, 0, 1}, {-1, 1, 1, 4}, {69, 1, 2, 4}, {-1, 1, 3, 4}}), 1, 1, 0, 2},
        {"6/8: six quavers give two beams of three", 6, 3,
         Quavers({{67, 1, 0, 1}, {67, 2, 0, 1}, {67, 3, 0, 1}, {67, 4, 0, 1}, {67, 5, 0, 1}, {67, 6, 0, 1}}),
         4, 2, 0, 6},
        {"4/4: quavers in two beats are two beams", 4, 2,
         Quavers({{67, 1, 0, 1}, {67, 1, 1, 2}, {67, 2, 0, 1}, {67, 2, 1, 2}}), 2, 2, 0, 4},
        {"3/32, compound: three demisemiquavers in one group, three levels", 3, 5,
         Quavers({{67, 1, 0, 1}, {67, 2, 0, 1}, {67, 3, 0, 1}}, 32), 6, 3, 0, 3},
        {"a quaver, then a quaver and crotchet chord: no run takes either, three lone stems",
         4,
         2,
         {{67, 1, 1, 0, 1, 1, 8}, {64, 1, 1, 1, 2, 1, 8}, {67, 1, 1, 1, 2, 1, 4}, {67, 1, 2, 0, 1, 1, 8}},
         0,
         0,
         2,
         3},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        Painted s({c.numerator, c.denominatorPower, 0, false, {c.marks}});
        const std::vector<Call> fills = s.Fills();
        EXPECT_EQ(static_cast<int>(fills.size()), c.fills);
        std::set<std::vector<int>> bands;
        for (const Call& f : fills) {
            bands.insert(std::vector<int>(f.a.begin() + 2, f.a.end()));
        }
        EXPECT_EQ(static_cast<int>(bands.size()), c.bands);
        EXPECT_EQ(static_cast<int>(s.Glyphs(157).size() + s.Glyphs(156).size()), c.flags);
        EXPECT_EQ(static_cast<int>(s.Stems().size()), c.stems);
    }
}

TEST(BeamedRuns, TwoQuaversOnGStemUpToABeamFiveHalflinesAbove) {
    Painted s({4, 2, 0, false, {{{67, 1, 1, 0, 1, 1, 8}, {67, 1, 1, 1, 2, 1, 8}}}});
    const std::vector<Call> stems = s.Stems();
    ASSERT_EQ(stems.size(), 2u);
    const int headY = (36 * 12 + 2) / 2; // 217
    for (const Call& st : stems) {
        EXPECT_EQ(st.a[2], 183);
        EXPECT_EQ(st.a[4], headY);
    }
    const std::vector<Call> heads = s.Glyphs(207);
    ASSERT_EQ(heads.size(), 2u);
    EXPECT_EQ(stems[0].a[1], heads[0].a[0] + 10); // the stem stands at the head's right
    const std::vector<Call> fills = s.Fills();
    ASSERT_EQ(fills.size(), 1u);
    const int adj = s.P().YAdjustment(0);
    EXPECT_EQ(Y(fills[0], 0) - adj, 181);
    EXPECT_EQ(Y(fills[0], 1) - adj, 187);
    EXPECT_EQ(Y(fills[0], 2) - adj, 187);
    EXPECT_EQ(Y(fills[0], 3) - adj, 181);
    EXPECT_EQ(fills[0].a[0], stems[0].a[1]);
    EXPECT_EQ(fills[0].a[1], stems[1].a[1] + 3);

    // The band fills rows 181 to 186 (the top line of the staff covers 180 and 181).
    const QImage image = s.Env().Image();
    const int x = (stems[0].a[1] + stems[1].a[1]) / 2;
    for (int y = 174; y < 192; ++y) {
        if (y != 180) {
            EXPECT_EQ(qGray(image.pixel(x, y + adj)) < 128, y >= 181 && y <= 186) << y;
        }
    }
}

TEST(BeamedRuns, DottedQuaverAndSemiquaverGetAPartialBeamPointingLeft) {
    Painted s({4, 2, 0, false, {{{67, 1, 1, 0, 1, 3, 16}, {67, 1, 1, 3, 4, 1, 16}}}});
    const std::vector<Call> stems = s.Stems();
    ASSERT_EQ(stems.size(), 2u);
    const std::vector<Call> fills = s.Fills();
    ASSERT_EQ(fills.size(), 2u);
    // The primary beam, outermost, joins both stems.
    EXPECT_EQ(fills[0].a[0], stems[0].a[1]);
    EXPECT_EQ(fills[0].a[1], stems[1].a[1] + 3);
    // The second level, one head long, ends at the semiquaver's stem, 9 px nearer the heads.
    EXPECT_EQ(fills[1].a[1] - fills[1].a[0], 12);
    EXPECT_EQ(fills[1].a[1], stems[1].a[1] + 3);
    EXPECT_EQ(Y(fills[1], 0) - Y(fills[0], 0), 9);
    // Stems reach LD * 3 * 3 / 8 = 13 beyond the line, into the outermost band (9 to 15 beyond it).
    EXPECT_EQ(stems[0].a[2], Y(fills[0], 1) - s.P().YAdjustment(0) - 4);
}

TEST(BeamedRuns, SteepRunsAreLimitedNearlyLevelOnesAreFlat) {
    {
        SCOPED_TRACE("C4 to C5: one half-line per 12 px at most");
        Painted s({4, 2, 0, false, {{{60, 1, 1, 0, 1, 1, 8}, {72, 1, 1, 1, 2, 1, 8}}}});
        const std::vector<Call> fills = s.Fills();
        ASSERT_EQ(fills.size(), 1u);
        const std::vector<Call> stems = s.Stems();
        ASSERT_EQ(stems.size(), 2u);
        const int dx = stems[1].a[1] - stems[0].a[1];
        const int dy = Y(fills[0], 0) - Y(fills[0], 3);
        EXPECT_NEAR(dy, dx / 2, 1);
    }
    {
        SCOPED_TRACE("E E E F: flat");
        Painted s({2,
                   1,
                   0,
                   false,
                   {{{64, 1, 1, 0, 1, 1, 8},
                     {64, 1, 1, 1, 4, 1, 8},
                     {64, 1, 1, 2, 4, 1, 8},
                     {65, 1, 1, 3, 4, 1, 8}}}});
        const std::vector<Call> fills = s.Fills();
        ASSERT_EQ(fills.size(), 3u);
        EXPECT_EQ(Y(fills[0], 0), Y(fills[0], 3));
    }
    {
        SCOPED_TRACE("stems down, a high run: the beam stays below the space under the top line");
        Painted s({4, 2, 0, false, {{{91, 1, 1, 0, 1, 1, 8}, {91, 1, 1, 1, 2, 1, 8}}}});
        const std::vector<Call> fills = s.Fills();
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(Y(fills[0], 0) - s.P().YAdjustment(0), (31 * 12 + 2) / 2);
    }
}

TEST(LoneChords, TremoloStrokesAcrossTheStem) {
    Piece piece{4, 2, 0, false, {{{60, 1, 1, 0, 1, 1, 4}, {64, 1, 1, 0, 1, 1, 4}}}};
    Painted s(piece);
    s.Mark(1, 1)->NExtraBeams = 3;
    s.Mark(1, 2)->NExtraBeams = 3;
    s.Repaint();
    const std::vector<Call> stems = s.Stems();
    ASSERT_EQ(stems.size(), 1u);
    const int x = stems[0].a[1];
    const std::vector<Call> fills = s.Fills();
    ASSERT_EQ(fills.size(), 3u);
    const int adj = s.P().YAdjustment(0);
    const int headY = (38 * 12 + 2) / 2; // E4, the highest head, stem up
    for (int k = 0; k < 3; ++k) {
        const Call& f = fills[static_cast<std::size_t>(k)];
        EXPECT_EQ(f.a[0], x - 6);
        EXPECT_EQ(f.a[1], x + 9);
        EXPECT_EQ(Y(f, 1) - Y(f, 2), 6); // rising left to right
        EXPECT_EQ(Y(f, 1) - Y(f, 0), 6); // a beam level thick
        EXPECT_EQ(Y(f, 1) - adj, headY - 3 * (k + 2) * 12 / 4 + 3);
    }
}

TEST(HeadsBesideTheStem, SecondsOnBassStavesAndDottedChordWidth) {
    {
        SCOPED_TRACE("C4 D4 on a bass staff: stem down, D moves right, C stays");
        Painted s({4, 2, 0, false, {{{60, 1, 1, 0, 1, 1, 4}, {62, 1, 1, 0, 1, 1, 4}}}, {4}});
        const std::vector<Call> heads = s.Glyphs(207);
        ASSERT_EQ(heads.size(), 2u);
        int xC = 0, xD = 0;
        for (const Call& h : heads) {
            (GlyphHalfline(h.a[1]) == 40 ? xC : xD) = h.a[0];
        }
        EXPECT_EQ(xD - xC, 10);
        const std::vector<Call> stems = s.Stems();
        ASSERT_EQ(stems.size(), 1u);
        EXPECT_EQ(stems[0].a[1], xD); // the stem between them
        EXPECT_EQ(stems[0].a[2], (39 * 12 + 2) / 2);
    }
    {
        SCOPED_TRACE("the column of a dotted chord with a second is 34 wide; without the second 24");
        for (const bool second : {true, false}) {
            Painted s(
                {4,
                 2,
                 0,
                 false,
                 {{{60, 1, 1, 0, 1, 3, 8}, {second ? 62 : 64, 1, 1, 0, 1, 3, 8}, {72, 1, 3, 0, 1, 1, 4}}}});
            const std::vector<Call> heads = s.Glyphs(207);
            ASSERT_EQ(heads.size(), 3u);
            // The next instant starts 4/3 of a head (16) after the column.
            EXPECT_EQ(heads[2].a[0] - heads[0].a[0], (second ? 34 : 24) + 16);
        }
    }
}

TEST(StemDirection, GrandStaffPairsOfRegions) {
    const VKTStaffInfo& grand = *VKT_GetStaffTypeInfo(0);
    struct Case {
        int t, b;
        bool up;
    };
    // Regions: 3 above 34, 2 for 34-40, 1 for 41-46, 0 below 46.
    const Case cases[] = {
        {50, 50, true},  // (0, 0)
        {44, 50, false}, // (1, 0)
        {44, 44, false}, // (1, 1)
        {36, 36, true},  // (2, 2)
        {36, 44, true},  // (2, 1)
        {36, 50, true},  // (2, 0)
        {30, 50, true},  // (3, 0)
        {30, 44, true},  // (3, 1)
        {30, 36, true},  // (3, 2)
        {30, 30, false}, // (3, 3)
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VKTbeamingclass::TopAndBottomhalflineNs2DoBeamingAboveNoteHeads(c.t, c.b, grand), c.up)
            << c.t << " " << c.b;
    }
    EXPECT_EQ(VKTbeamingclass::halflineN2udregion(33), 3);
    EXPECT_EQ(VKTbeamingclass::halflineN2udregion(34), 2);
    EXPECT_EQ(VKTbeamingclass::halflineN2udregion(40), 2);
    EXPECT_EQ(VKTbeamingclass::halflineN2udregion(41), 1);
    EXPECT_EQ(VKTbeamingclass::halflineN2udregion(46), 1);
    EXPECT_EQ(VKTbeamingclass::halflineN2udregion(47), 0);
}

TEST(LoneChords, AMixedQuaverAndCrotchetIsDrawnOnce) {
    // Without the beamed run taking the quaver too: one stem, two heads, two play-position records.
    Painted s({4, 2, 0, false, {{{64, 1, 1, 0, 1, 1, 8}, {67, 1, 1, 0, 1, 1, 4}}}});
    EXPECT_EQ(s.Stems().size(), 1u);
    EXPECT_EQ(s.Glyphs(207).size(), 2u);
    EXPECT_TRUE(s.Glyphs(157).empty()); // flags by the least value: none
    EXPECT_TRUE(s.Fills().empty());
}

} // namespace
