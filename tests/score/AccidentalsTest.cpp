// Spelling and accidentals at cell 96: the half-line and sign of notes outside the key from their
// neighbours, the bar's and the previous bar's signs, the columns that keep signs apart, and the
// order the painter must keep its calls in.
#include "NotationTestSupport.h"

#include "score/VKTAccidentalsGroupMark2.h"
#include "score/VKTAccidentalsMark2.h"
#include "score/VKTFontInfo.h"
#include "score/VKTInfoOnTracksRequiringProcessingForScrollingScoreView.h"
#include "score/VKTscorepntForTrackProcessingForScrollingScoreView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using notation_test::Painted;
using notation_test::Piece;
using painter_test::Call;
using painter_test::GlyphHalfline;
using painter_test::MarkSpec;

TEST(Spelling, EveryPitchInEveryKeyModeAndDirectionLandsOnTheStaff) {
    for (const bool minor : {false, true}) {
        for (int k = -7; k <= 7; ++k) {
            for (int d = -1; d <= 1; ++d) {
                for (int pitch = 0; pitch <= 127; ++pitch) {
                    int h = -1, NSharps = 99;
                    VKTAccidentalsMark2::VKTSpell(pitch, k, minor, d, &h, &NSharps);
                    ASSERT_TRUE(h >= 0 && h <= 76) << pitch << " " << k << " " << minor << " " << d;
                    ASSERT_TRUE(NSharps >= -2 && NSharps <= 2)
                        << pitch << " " << k << " " << minor << " " << d;
                }
            }
        }
    }
}

// Crotchets of one track, four to a 4/4 bar, from bar 1.
std::vector<MarkSpec> Crotchets(const std::vector<int>& pitches) {
    std::vector<MarkSpec> out;
    for (std::size_t i = 0; i < pitches.size(); ++i) {
        out.push_back({pitches[i], static_cast<int>(i / 4) + 1, static_cast<int>(i % 4) + 1, 0, 1, 1, 4});
    }
    return out;
}

bool IsAccidental(int code) {
    static const std::set<int> codes = {186, 98, 110, 35, 220, 21, 20, 19};
    return codes.count(code) != 0;
}

struct SpeltNotes {
    std::vector<int> heads;                       // half-lines, left to right
    std::vector<std::pair<int, int>> accidentals; // {glyph, half-line}, left to right
};

// What the painting pass drew after the line's start (the key signature's signs left out).
SpeltNotes Spell(int sharps, bool minor, const std::vector<MarkSpec>& marks) {
    Painted s(Piece(4, 2, sharps, minor, {marks}));
    const std::vector<Call> heads = s.Glyphs(207);
    std::vector<std::pair<int, Call>> glyphs;
    for (const Call& c : s.P().Painted("glyph")) {
        if (c.a[3] == 207 || (IsAccidental(c.a[3]) && !heads.empty() && c.a[0] > heads[0].a[0] - 60)) {
            glyphs.push_back({c.a[0], c});
        }
    }
    std::stable_sort(glyphs.begin(), glyphs.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    SpeltNotes out;
    for (const auto& [x, c] : glyphs) {
        if (c.a[3] == 207) {
            out.heads.push_back(GlyphHalfline(c.a[1]));
        } else {
            out.accidentals.push_back({c.a[3], GlyphHalfline(c.a[1])});
        }
    }
    return out;
}

TEST(Spelling, NotesOutsideTheKeyFromTheirNeighbours) {
    struct Case {
        const char* name;
        int sharps;
        bool minor;
        std::vector<int> pitches;
        std::vector<int> heads;
        std::vector<std::pair<int, int>> accidentals;
    };
    const Case cases[] = {
        {"C major, C Db Eb: the pattern {0, 1, 3} spells flat",
         0,
         false,
         {60, 61, 63},
         {40, 39, 38},
         {{98, 39}, {98, 38}}},
        {"C major, C C# D: the next note in the scale, entry [2][1], spells sharp",
         0,
         false,
         {60, 61, 62},
         {40, 40, 39},
         {{35, 40}}},
        {"C major, D Db C: no pattern in either key; entry [0][1] spells flat",
         0,
         false,
         {62, 61, 60},
         {39, 39, 40},
         {{98, 39}}},
        {"G major, a lone F: a natural, and none for a second F in the bar",
         1,
         false,
         {65, 65},
         {37, 37},
         {{110, 37}}},
        {"C major, G F# G F | F# G: sharp, natural, then a plain sharp in the next bar",
         0,
         false,
         {67, 66, 67, 65, 66, 67},
         {36, 37, 36, 37, 37, 36},
         {{35, 37}, {110, 37}, {35, 37}}},
        {"C major, G F# G | F E: sharp, then a courtesy natural in the next bar",
         0,
         false,
         {67, 66, 67, 79, 65, 64},
         {36, 37, 36, 29, 37, 38},
         {{35, 37}, {20, 37}}},
        {"nine sharps in the file are spelt as C major", 9, false, {66, 71}, {37, 34}, {{35, 37}}},
        {"A minor, G# A: the leading note sharpened", 0, true, {68, 69}, {36, 35}, {{35, 36}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SpeltNotes s = Spell(c.sharps, c.minor, Crotchets(c.pitches));
        EXPECT_EQ(s.heads, c.heads);
        EXPECT_EQ(s.accidentals, c.accidentals);
    }
}

// The accidentals of one instant on each staff, read back: {x offset, glyph, half-line, staff}.
std::vector<std::vector<int>> Column(int NStaves, const std::vector<std::vector<int>>& added) {
    VKTAccidentalsGroupMark2 group(NStaves);
    for (const std::vector<int>& a : added) {
        group.CountAccidental(a[2]);
    }
    std::vector<std::vector<int>> out;
    if (!group.GotSomeAccidentals()) {
        return out;
    }
    group.PrepareToAddAccidentals();
    for (const std::vector<int>& a : added) {
        group.AddAccidental(a[0], a[1], a[2]);
    }
    group.ProcessAccidentals();
    group.PrepareToReadBackAccidentals();
    int x = 0, charN = 0, h = 0, staff = 0;
    while (group.ReadBackOneAccidental(&x, &charN, &h, &staff)) {
        out.push_back({x, charN, h, staff});
    }
    return out;
}

TEST(AccidentalColumns, OverlappingSignsMoveLeftEveryColumnEndsAtTheRightEdge) {
    painter_test::PainterEnvironment env; // the font at cell 96
    VKTFontInfo::VKTUsingScreenMusicFont();
    const int sharp = VKTFontInfo::VKTGetGlyphWidth(35);
    ASSERT_EQ(sharp, 13);
    // Added lowest first; read back highest first, each lower one past the box it overlaps.
    EXPECT_EQ(Column(1, {{35, 38, 0}, {35, 37, 0}, {35, 36, 0}}),
              (std::vector<std::vector<int>>{{34, 35, 36, 0}, {17, 35, 37, 0}, {0, 35, 38, 0}}));
    // Signs far apart share the right edge, also that of a wider column on another staff.
    EXPECT_EQ(Column(2, {{35, 45, 0}, {35, 30, 0}, {35, 36, 1}, {35, 37, 1}, {35, 38, 1}}),
              (std::vector<std::vector<int>>{
                  {34, 35, 30, 0}, {34, 35, 45, 0}, {34, 35, 36, 1}, {17, 35, 37, 1}, {0, 35, 38, 1}}));
    EXPECT_TRUE(Column(2, {}).empty());
    VKTFontInfo::VKTDoneUsingMusicFont();
}

TEST(AccidentalColumns, AClusterChordStacksItsSignsInThePicture) {
    // C# D# E#... as a chord of sharps on adjacent half-lines in C major: three columns.
    Painted s(
        Piece(4, 2, 0, false, {{{61, 1, 1, 0, 1, 1, 4}, {63, 1, 1, 0, 1, 1, 4}, {66, 1, 1, 0, 1, 1, 4}}}));
    std::set<int> xs;
    for (const Call& c : s.Glyphs(35)) {
        xs.insert(c.a[0]);
    }
    EXPECT_GE(xs.size(), 2u);
}

// Each step of the call-order check after every step it may not follow.
constexpr bool kActionAllowed[7][7] = {
    // after:   0  1  2  3  4  5  6
    /* 0 */ {0, 0, 0, 0, 0, 0, 0},
    /* 1 */ {1, 0, 0, 0, 0, 0, 0},
    /* 2 */ {0, 1, 0, 0, 1, 0, 1},
    /* 3 */ {0, 1, 0, 0, 0, 0, 0},
    /* 4 */ {0, 0, 0, 1, 0, 0, 1},
    /* 5 */ {0, 0, 0, 0, 0, 0, 1},
    /* 6 */ {0, 0, 0, 0, 1, 1, 1},
};
constexpr bool kSubActionAllowed[5][5] = {
    // after:   0  1  2  3  4
    /* 0 */ {1, 0, 1, 1, 0},
    /* 1 */ {1, 0, 0, 1, 0},
    /* 2 */ {0, 1, 1, 1, 0},
    /* 3 */ {0, 1, 1, 1, 1},
    /* 4 */ {0, 1, 1, 1, 0},
};

// Allowed steps that lead from construction to each state.
void ReachAction(VKTAccidentalsMark2* a, int state) {
    const std::vector<int> paths[7] = {{}, {}, {2}, {3}, {3, 4}, {3, 4, 6, 5}, {3, 4, 6}};
    for (const int step : paths[state]) {
        a->Action(static_cast<VKTAccidentalsMark2Action>(step));
    }
}
void ReachSubAction(VKTAccidentalsMark2* a, int state) {
    const std::vector<int> paths[5] = {{}, {1}, {1, 2}, {1, 3}, {1, 4}};
    for (const int step : paths[state]) {
        a->SubAction(static_cast<VKTAccidentalsMark2SubAction>(step));
    }
}

TEST(AccidentalsCallOrderDeathTest, EveryForbiddenStepEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // "None" comes before construction only, so its row cannot be reached from outside.
    for (int last = 1; last <= 6; ++last) {
        for (int next = 1; next <= 6; ++next) {
            if (kActionAllowed[next][last]) {
                continue;
            }
            SCOPED_TRACE("action " + std::to_string(next) + " after " + std::to_string(last));
            EXPECT_DEATH(
                {
                    VKTAccidentalsMark2 a;
                    ReachAction(&a, last);
                    a.Action(static_cast<VKTAccidentalsMark2Action>(next));
                },
                "vktcheck");
        }
    }
    for (int last = 0; last <= 4; ++last) {
        for (int next = 0; next <= 4; ++next) {
            if (kSubActionAllowed[next][last]) {
                continue;
            }
            SCOPED_TRACE("sub-action " + std::to_string(next) + " after " + std::to_string(last));
            EXPECT_DEATH(
                {
                    VKTAccidentalsMark2 a;
                    ReachSubAction(&a, last);
                    a.SubAction(static_cast<VKTAccidentalsMark2SubAction>(next));
                },
                "vktcheck");
        }
    }
}

TEST(AccidentalsCallOrder, ABarOfRestsOnlyPasses) {
    Painted s(Piece(4, 2, 0, false, {{{-1, 1, 1, 0, 1, 1, 1}, {-1, 2, 1, 0, 1, 1, 1}}}));
    EXPECT_TRUE(s.Glyphs(207).empty());
    EXPECT_FALSE(s.P().Painted("bar-completed").empty());
    // And each bar laid out alone, as a scrolling view does.
    VKTScoreViewPaintInfo view;
    s.Env().MakeView(&view, {1});
    view.VKTpStaffYs = std::make_unique<int[]>(1);
    view.VKTpStaffYs[0] = 0;
    VKTInfoOnTracksRequiringProcessingForScrollingScoreView record;
    record.NBarsinDoc = 2;
    VKTNotePositionsForLine line;
    const int doc2view[2] = {-1, 0};
    const int tracks[1] = {1};
    for (int bar = 1; bar <= 2; ++bar) {
        VKTscorepntForTrackProcessingForScrollingScoreView painter;
        painter.VKTDoIt(&view, &s.Env().dc, bar, s.Env().Doc(), 0, 0, 2, doc2view, 1, 1, tracks, true, false,
                        true, false, false, false, false, false, &line, &record);
    }
    EXPECT_GT(record.VKTVArray_ProcessedInfo.GetNUsed(), 0);
}

} // namespace
