// The score painter at cell 96 with "Variable gaps" off, seen through the calls it makes: staff
// geometry, note values, ledger lines, key and time signatures, track names, line breaks, the page
// that shows nothing and the play-position records.
#include "PainterTestSupport.h"

#include "document/VKTStaffType.h"
#include "document/VKT_arrange_track_info.h"
#include "platform/drawing/Printing.h"
#include "score/VKTFontInfo.h"
#include "score/VKTMusicFont.h"
#include "score/VKTScoreMetrics.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using painter_test::Call;
using painter_test::GlyphHalfline;
using painter_test::LoggingPainter;
using painter_test::MarkSpec;
using painter_test::PainterEnvironment;
using painter_test::PieceTrack;
using vkt_test::TrackBuilder;

constexpr int kDivision = 96; // a crotchet; a 4/4 bar is 384

// A glyph's width in the screen table the painter used.
int ScreenWidth(int code) {
    // The table begins at VKTMinChar, so the code has to be turned into an index first.
    return VKTScreenGlyphSizes.pVKTGlyphInfo[code - VKTScreenGlyphSizes.VKTMinChar].width;
}

// A piece of one named track (document track 1) with the conductor's events in track 0; its marks
// are then replaced by hand-made ones when given.
VKTVeltrinoDoc* OpenPiece(PainterEnvironment& env, const TrackBuilder& conductor,
                          const std::vector<std::string>& names,
                          const std::vector<std::vector<MarkSpec>>& marks) {
    std::vector<PieceTrack> tracks;
    for (const std::string& name : names) {
        // Each track gets one crotchet on middle C as a placeholder, so that the file has a track
        // to hang the hand-made marks on.
        tracks.push_back({name, {{60, 0, 96}}});
    }
    VKTVeltrinoDoc* doc = env.Open(painter_test::PieceFile(kDivision, conductor, tracks));
    // marks[t] goes to document track t + 1, as track 0 is the conductor's. With fewer mark lists
    // than names, the remaining tracks keep the marks that came from the placeholder note.
    for (std::size_t t = 0; t < marks.size(); ++t) {
        env.SetMarks(static_cast<int>(t) + 1, marks[t]);
    }
    return doc;
}

TrackBuilder FourFour() {
    // The denominator is given as a power of two: 2 means 2 * 2 = 4, so this is 4/4. The builder
    // is moved out before the temporary it was chained on ends with the statement.
    return std::move(TrackBuilder().TimeSignature(0, 4, 2));
}

// Painted glyphs of one code.
std::vector<Call> Glyphs(const LoggingPainter& p, int code) {
    std::vector<Call> out;
    for (const Call& c : p.Painted("glyph")) {
        if (c.a[3] == code) {
            out.push_back(c);
        }
    }
    return out;
}

// Keeps the drawing order, so a comparison with a list checks the order and the number of glyphs
// as well as their places.
std::vector<int> Halflines(const std::vector<Call>& glyphs) {
    std::vector<int> out;
    for (const Call& c : glyphs) {
        out.push_back(GlyphHalfline(c.a[1]));
    }
    return out;
}

// Painted rectangles on a track's staff of the given width and height (either -1 for any).
std::vector<Call> TrackRects(const LoggingPainter& p, int w, int h) {
    std::vector<Call> out;
    for (const Call& c : p.Painted("track-rect")) {
        // a[1] to a[4] are left, top, right and bottom, so the differences are width and height.
        // Sizes are matched exactly, which is how the tests tell stems (2 wide, 39 high), ledger
        // lines (20 wide, 2 high) and bar lines (50 high) apart.
        if ((w < 0 || c.a[3] - c.a[1] == w) && (h < 0 || c.a[4] - c.a[2] == h)) {
            out.push_back(c);
        }
    }
    return out;
}

TEST(PainterGeometry, TrebleStaffLinesStemsFlagsLedgersAndBarLines) {
    PainterEnvironment env;
    // E4 semiquaver (stem up) and E6 crotchet (stem down, three ledger lines above).
    OpenPiece(env, FourFour(), {"Flute"}, {{{64, 1, 1, 0, 1, 1, 16}, {88, 1, 2, 0, 1, 1, 4}}});
    VKTScoreViewPaintInfo view;
    LoggingPainter p;
    env.Paint(&p, &view, {1}, {});

    std::set<int> lineYs;
    for (const Call& c : TrackRects(p, -1, 2)) {
        // Ledger lines are 2 high as well but 20 wide, so the width picks out the staff lines. The
        // set merges a line that is drawn in several pieces.
        if (c.a[3] - c.a[1] > 100) {
            lineYs.insert(c.a[2]);
        }
    }
    EXPECT_EQ(lineYs, (std::set<int>{180, 192, 204, 216, 228}));

    const std::vector<Call> clef = Glyphs(p, 154);
    ASSERT_EQ(clef.size(), 1u);
    EXPECT_EQ(clef[0].a[1], 6 * 36 + 1);
    const std::vector<Call> across = p.Painted("vline-across");
    ASSERT_EQ(across.size(), 1u);
    EXPECT_EQ(across[0].a[1] - across[0].a[0], 4);
    EXPECT_EQ(clef[0].a[0], across[0].a[1] + 8);

    const std::vector<Call> heads = Glyphs(p, 207);
    ASSERT_EQ(heads.size(), 2u);
    EXPECT_EQ(heads[0].a[1], 6 * 38 + 1);
    EXPECT_EQ(heads[1].a[1], 6 * 24 + 1);
    const std::vector<Call> four = Glyphs(p, 52);
    // Both digits of 4/4 have the code 52. The first head starts 16 pixels after the right edge of
    // the upper one.
    ASSERT_EQ(four.size(), 2u);
    EXPECT_EQ(heads[0].a[0], four[0].a[0] + ScreenWidth(52) + 16);

    const std::vector<Call> stems = TrackRects(p, 2, 39);
    ASSERT_EQ(stems.size(), 2u);
    // The upward stem runs from y 190 down to the head's y of 229, and the downward one starts at
    // its head's y of 145. Both are 39 high.
    EXPECT_EQ(stems[0].a[2], 6 * 38 + 1 - 39); // up from the E4's head
    EXPECT_EQ(stems[1].a[2], 6 * 24 + 1);      // down from the E6's head
    const std::vector<Call> flags = Glyphs(p, 157);
    // A semiquaver has two flags, and the crotchet adds none. They start at the stem's left edge,
    // the first at y 223 and the second 9 pixels higher at 214.
    ASSERT_EQ(flags.size(), 2u);
    EXPECT_EQ(flags[0].a[1], 6 * 37 + 1);
    EXPECT_EQ(flags[1].a[1], 6 * 37 + 1 - 9);
    EXPECT_EQ(flags[0].a[0], stems[0].a[1]);

    const std::vector<Call> ledgers = TrackRects(p, 20, 2);
    ASSERT_EQ(ledgers.size(), 3u);
    for (const Call& l : ledgers) {
        // The ledger lines reach 4 pixels out to the left of the head they carry.
        EXPECT_EQ(l.a[1], heads[1].a[0] - 4);
    }

    // The final bar line: 4 wide, a gap of 8, then 12 wide.
    std::vector<Call> barLines;
    // Bar lines span the staff from the top line's upper edge at 180 to the bottom line's lower
    // edge at 230, hence a height of 50.
    for (const Call& c : TrackRects(p, -1, 50)) {
        barLines.push_back(c);
    }
    ASSERT_EQ(barLines.size(), 2u);
    EXPECT_EQ(barLines[0].a[3] - barLines[0].a[1], 4);
    EXPECT_EQ(barLines[1].a[1] - barLines[0].a[3], 8);
    EXPECT_EQ(barLines[1].a[3] - barLines[1].a[1], 12);
}

// The lines are half-line numbers and not pixels, so a case does not depend on the 6 pixels a
// half-line takes at this cell height.
struct StaffCase {
    int staffType;
    std::set<int> lines;
};

// An empty fixture: it just gives the parameterized cases a suite to belong to. Each test builds
// its own environment.
class PainterStaves : public ::testing::TestWithParam<StaffCase> {};

TEST_P(PainterStaves, DrawsTheLinesOfTheStaff) {
    PainterEnvironment env;
    // A pitch of -1 makes the mark a rest, here a whole one that fills the bar.
    OpenPiece(env, FourFour(), {"Flute"}, {{{-1, 1, 1, 0, 1, 1, 1}}});
    // The staff type is set on the document's track, so it has to come after OpenPiece and before
    // Paint.
    env.SetStaffType(1, GetParam().staffType);
    VKTScoreViewPaintInfo view;
    LoggingPainter p;
    env.Paint(&p, &view, {1}, {});
    std::set<int> lines;
    for (const Call& c : TrackRects(p, -1, 2)) {
        if (c.a[3] - c.a[1] > 100) {
            // Turns the line's y back into its half-line: 180 / 6 = 30.
            lines.insert(c.a[2] / 6);
        }
    }
    EXPECT_EQ(lines, GetParam().lines);
}

// The names of the staff types, by VKTStaffType.
const char* const kStaffTypeNames[] = {"GrandStaff",       "Treble", "CClef",
                                       "TrebleOctaveDown", "Bass",   "BassOctaveDown"};

INSTANTIATE_TEST_SUITE_P(SixKinds, PainterStaves,
                         ::testing::Values(StaffCase{VKTStaffType_Treble, {30, 32, 34, 36, 38}},
                                           StaffCase{VKTStaffType_CClef, {36, 38, 40, 42, 44}},
                                           StaffCase{VKTStaffType_TrebleOctaveDown, {37, 39, 41, 43, 45}},
                                           StaffCase{VKTStaffType_Bass, {42, 44, 46, 48, 50}},
                                           StaffCase{VKTStaffType_BassOctaveDown, {49, 51, 53, 55, 57}},
                                           StaffCase{VKTStaffType_GrandStaff,
                                                     {30, 32, 34, 36, 38, 42, 44, 46, 48, 50}}),
                         [](const ::testing::TestParamInfo<StaffCase>& info) {
                             // The staff type indexes the name table directly, so the table has to
                             // keep the order of the VKTStaffType values. A new type needs a name
                             // there, or this reads past the end.
                             const auto& c = info.param;
                             return std::string(kStaffTypeNames[c.staffType]);
                         });

// n/d is the length as a fraction of a whole note; the other fields are what the painter should
// make of it. A `head` of 226 is the unknown-value glyph.
struct ValueCase {
    int n, d;
    int head; // glyph
    int flags;
    int dots;
    bool stem;
};

class PainterNoteValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(PainterNoteValues, DrawHeadFlagsDotsAndStem) {
    const ValueCase& c = GetParam();
    PainterEnvironment env;
    OpenPiece(env, FourFour(), {"Flute"}, {{{71, 1, 1, 0, 1, c.n, c.d}}}); // B4, the middle line: stem up
    VKTScoreViewPaintInfo view;
    LoggingPainter p;
    env.Paint(&p, &view, {1}, {});
    const std::vector<Call> heads = Glyphs(p, c.head);
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_EQ(GlyphHalfline(heads[0].a[1]), 34);
    EXPECT_EQ(Glyphs(p, 157).size(), static_cast<std::size_t>(c.flags));
    const std::vector<Call> dots = Glyphs(p, 46);
    EXPECT_EQ(dots.size(), static_cast<std::size_t>(c.dots));
    for (const Call& dot : dots) {
        EXPECT_EQ(GlyphHalfline(dot.a[1]), 33); // moved up off the line
    }
    // The count of zero matters too: a value the painter does not recognise gets its glyph without
    // a stem.
    EXPECT_EQ(TrackRects(p, 2, 39).size(), c.stem ? 1u : 0u);
}

// 1/3, 1/6, 1/12 and 1/24 are triplet values: a minim's 1/2 times 2/3 is 1/3, a crotchet's 1/4
// times 2/3 is 1/6. 3/8 is a dotted crotchet, 1/4 + 1/8, and 15/32 has three dots, 1/4 + 1/8 +
// 1/16 + 1/32. 5/16 is none of these and falls back to the unknown-value glyph.
INSTANTIATE_TEST_SUITE_P(
    Lengths, PainterNoteValues,
    ::testing::Values(ValueCase{1, 3, 250, 0, 0, true}, ValueCase{1, 6, 207, 0, 0, true},
                      ValueCase{1, 12, 207, 1, 0, true}, ValueCase{1, 24, 207, 2, 0, true},
                      ValueCase{3, 8, 207, 0, 1, true}, ValueCase{15, 32, 207, 0, 3, true},
                      ValueCase{5, 16, 226, 0, 0, false}, ValueCase{2, 7, 207, 2, 0, true}),
    [](const ::testing::TestParamInfo<ValueCase>& info) {
        const auto& c = info.param;
        return vkt_test::CaseNameOf(c.n, "over", c.d);
    });

TEST(PainterRests, WholeRestOnItsLineWithItsDotAndTheUnknownGlyph) {
    struct Case {
        int n, d, glyph, halfline;
        std::vector<int> dots;
    };
    const Case cases[] = {
        {3, 2, 158, 32, {33}}, // dotted whole rest: rest on 32, its dot's 34 is a line and moves to 33
        {1, 128, 226, 34, {}}, // the 128th rest has the unknown-value glyph
        {1, 4, 206, 34, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + "/" + std::to_string(c.d));
        PainterEnvironment env;
        OpenPiece(env, FourFour(), {"Flute"}, {{{-1, 1, 1, 0, 1, c.n, c.d}}});
        VKTScoreViewPaintInfo view;
        LoggingPainter p;
        env.Paint(&p, &view, {1}, {});
        // Comparing whole lists also requires that the rest's glyph is drawn exactly once, and
        // that an undotted rest has no dot.
        EXPECT_EQ(Halflines(Glyphs(p, c.glyph)), std::vector<int>{c.halfline});
        EXPECT_EQ(Halflines(Glyphs(p, 46)), c.dots);
    }
}

// The ledger lines are listed in drawing order, from the one nearest the staff outwards.
struct LedgerCase {
    const char* name;
    int staffType;
    int pitch;
    int sharps;
    std::vector<int> ledgers;
};

class PainterLedgers : public ::testing::TestWithParam<LedgerCase> {};

TEST_P(PainterLedgers, DrawsTheseLedgerLines) {
    const LedgerCase& c = GetParam();
    PainterEnvironment env;
    TrackBuilder conductor = FourFour();
    // The builder is changed in place, so the call's result can be ignored. The key matters for
    // the ledger lines because it decides which half-line a pitch is put on.
    conductor.KeySignature(0, c.sharps, false);
    OpenPiece(env, conductor, {"Flute"}, {{{c.pitch, 1, 1, 0, 1, 1, 4}}});
    env.SetStaffType(1, c.staffType);
    VKTScoreViewPaintInfo view;
    LoggingPainter p;
    env.Paint(&p, &view, {1}, {});
    std::vector<int> ledgers;
    for (const Call& l : TrackRects(p, 20, 2)) {
        ledgers.push_back(l.a[2] / 6);
    }
    EXPECT_EQ(ledgers, c.ledgers);
}

// Middle C on the grand staff stands on 40, between the staves, and needs that one line. B3 on the
// treble staff is on 41, just below the ledger line at 40, and gets no line of its own. E6 on 24
// needs 28, 26 and 24.
INSTANTIATE_TEST_SUITE_P(
    Notes, PainterLedgers,
    ::testing::Values(LedgerCase{"GrandStaffMiddleC", VKTStaffType_GrandStaff, 60, 0, {40}},
                      LedgerCase{"TrebleE6", VKTStaffType_Treble, 88, 0, {28, 26, 24}},
                      LedgerCase{"TrebleB3", VKTStaffType_Treble, 59, 0, {40}},
                      // Pitch 127 in C flat major reaches half-line 0: fifteen ledger lines.
                      LedgerCase{"TrebleHalflineZero",
                                 VKTStaffType_Treble,
                                 127,
                                 -7,
                                 {28, 26, 24, 22, 20, 18, 16, 14, 12, 10, 8, 6, 4, 2, 0}}),
    [](const ::testing::TestParamInfo<LedgerCase>& info) { return std::string(info.param.name); });

struct KeyCase {
    const char* name;
    int staffType;
    int sharps;
    int glyph;
    std::vector<int> halflines;
};

class PainterKeySignatures : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PainterKeySignatures, StandOnTheseHalflines) {
    const KeyCase& c = GetParam();
    PainterEnvironment env;
    TrackBuilder conductor = FourFour();
    conductor.KeySignature(0, c.sharps, false);
    // The bar holds a rest because the sharp and flat glyphs also serve as accidentals; a note
    // outside the key would add to the count.
    OpenPiece(env, conductor, {"Flute"}, {{{-1, 1, 1, 0, 1, 1, 1}}});
    env.SetStaffType(1, c.staffType);
    VKTScoreViewPaintInfo view;
    LoggingPainter p;
    env.Paint(&p, &view, {1}, {});
    EXPECT_EQ(Halflines(Glyphs(p, c.glyph)), c.halflines);
}

// The order is that of the signature: sharps on F, C, G, D, A, E, B, which on the treble staff are
// 30, 33, 29, 32, 35, 31, 34, and flats the other way round. The other staves have one case for
// each sign, enough to show where the signature is anchored: the bass F sharp is on 44.
INSTANTIATE_TEST_SUITE_P(
    Keys, PainterKeySignatures,
    ::testing::Values(KeyCase{"TrebleSharps", VKTStaffType_Treble, 7, 35, {30, 33, 29, 32, 35, 31, 34}},
                      KeyCase{"TrebleFlats", VKTStaffType_Treble, -7, 98, {34, 31, 35, 32, 36, 33, 37}},
                      KeyCase{"CClefSharp", VKTStaffType_CClef, 1, 35, {37}},
                      KeyCase{"CClefFlat", VKTStaffType_CClef, -1, 98, {41}},
                      KeyCase{"TrebleOctaveDownSharp", VKTStaffType_TrebleOctaveDown, 1, 35, {37}},
                      KeyCase{"TrebleOctaveDownFlat", VKTStaffType_TrebleOctaveDown, -1, 98, {41}},
                      KeyCase{"BassSharp", VKTStaffType_Bass, 1, 35, {44}},
                      KeyCase{"BassFlat", VKTStaffType_Bass, -1, 98, {48}},
                      KeyCase{"BassOctaveDownSharp", VKTStaffType_BassOctaveDown, 1, 35, {51}},
                      KeyCase{"BassOctaveDownFlat", VKTStaffType_BassOctaveDown, -1, 98, {55}},
                      // A signed byte beyond seven is shown as no key at all.
                      KeyCase{"NineSharpsAsNone", VKTStaffType_Treble, 9, 35, {}},
                      KeyCase{"MinusOneTwentyEightAsNone", VKTStaffType_Treble, -128, 98, {}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST(PainterKeyChanges, ThreeFlatsToNoneCancelsToTwoSharpsDoesNot) {
    struct Case {
        int newSharps;
        std::vector<int> naturals, sharps;
    };
    const Case cases[] = {{0, {34, 31, 35}, {}}, {2, {}, {30, 33}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newSharps);
        PainterEnvironment env;
        TrackBuilder conductor = FourFour();
        // 384 ticks after the first signature is the start of bar 2, as a 4/4 bar is 4 * 96. Both
        // bars hold rests, so the signs counted below come from the signatures alone.
        conductor.KeySignature(0, -3, false).KeySignature(384, c.newSharps, false);
        OpenPiece(env, conductor, {"Flute"}, {{{-1, 1, 1, 0, 1, 1, 1}, {-1, 2, 1, 0, 1, 1, 1}}});
        VKTScoreViewPaintInfo view;
        LoggingPainter p;
        env.Paint(&p, &view, {1}, {});
        EXPECT_EQ(Halflines(Glyphs(p, 98)), (std::vector<int>{34, 31, 35}));
        // Going from three flats to none writes naturals where the flats stood, on B, E and A.
        // Going to two sharps writes the new sharps and no naturals.
        EXPECT_EQ(Halflines(Glyphs(p, 110)), c.naturals);
        EXPECT_EQ(Halflines(Glyphs(p, 35)), c.sharps);
    }
}

TEST(PainterTimeSignatures, DigitsCentredOnTheirStaves) {
    struct Case {
        const char* name;
        int n, dPower;
        bool full;
        std::vector<int> codes;     // the digits in drawing order
        std::vector<int> halflines; // of those digits
    };
    const Case cases[] = {
        {"TwelveEight", 12, 3, true, {49, 50, 56}, {32, 32, 36}},
        {"ShortScore", 3, 2, false, {51, 52, 51, 52}, {32, 36, 44, 48}},
        {"OneTwentyEight", 128, 2, true, {49, 50, 56, 52}, {32, 32, 32, 36}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PainterEnvironment env;
        OpenPiece(env, TrackBuilder().TimeSignature(0, c.n, c.dPower), {"Flute"}, {{{-1, 1, 1, 0, 1, 1, 1}}});
        VKTScoreViewPaintInfo view;
        LoggingPainter p;
        PainterEnvironment::Options o;
        o.full = c.full;
        env.Paint(&p, &view, {1}, o);
        std::vector<Call> digits;
        for (const Call& g : p.Painted("glyph")) {
            if (g.a[3] >= 48 && g.a[3] <= 57) {
                digits.push_back(g);
            }
        }
        std::vector<int> codes;
        for (const Call& g : digits) {
            codes.push_back(g.a[3]);
        }
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(Halflines(digits), c.halflines);
        if (std::string(c.name) == "TwelveEight") {
            const int wide = ScreenWidth(49) + ScreenWidth(50);
            // The narrower number is centred under the wider one: the 8 is moved right by half of
            // what the 1 and 2 together are wider than it.
            EXPECT_EQ(digits[2].a[0], digits[0].a[0] + (wide - ScreenWidth(56)) / 2);
        }
    }
}

// Eight bars of crotchets on each track.
std::vector<MarkSpec> Crotchets(int bars, int beatsPerBar, int pitch = 67) {
    // The marks come out bar by bar and beat by beat, both counted from 1, each a quarter of a
    // whole note.
    std::vector<MarkSpec> marks;
    for (int bar = 1; bar <= bars; ++bar) {
        for (int beat = 1; beat <= beatsPerBar; ++beat) {
            marks.push_back({pitch, bar, beat, 0, 1, 1, 4});
        }
    }
    return marks;
}

TEST(PainterTrackNames, InFullAtBarOneShortenedLater) {
    PainterEnvironment env;
    OpenPiece(env, FourFour(), {"Piano", "Bass"}, {Crotchets(8, 4), Crotchets(8, 4, 48)});
    VKTScoreViewPaintInfo view;
    LoggingPainter p;
    PainterEnvironment::Options o;
    // Narrow enough that the eight bars do not fit on one line, so a second line with shortened
    // names appears.
    o.width = 700;
    env.Paint(&p, &view, {1, 2}, o);
    std::vector<std::string> names;
    for (const Call& t : p.Painted("text")) {
        // A track name is drawn with three spaces after it, which tells it from other texts. The
        // length is tested first because size() - 3 on a shorter string would wrap round to a huge
        // position.
        if (t.text.size() > 3 && t.text.substr(t.text.size() - 3) == "   ") {
            names.push_back(t.text);
        }
    }
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(names[0], "Piano   ");
    EXPECT_EQ(names[1], "Bass   ");
    // The short form is the first three letters with a full stop, even for Bass, where it saves no
    // letter.
    EXPECT_EQ(names[2], "Pia.   ");
    EXPECT_EQ(names[3], "Bas.   ");
}

// Bars 1-2 in 4/4 without a key, bars 3-6 in 3/4 with two sharps.
VKTVeltrinoDoc* OpenChanges(PainterEnvironment& env) {
    std::vector<MarkSpec> marks = Crotchets(2, 4);
    for (int bar = 3; bar <= 6; ++bar) {
        for (int beat = 1; beat <= 3; ++beat) {
            marks.push_back({67, bar, beat, 0, 1, 1, 4});
        }
    }
    TrackBuilder conductor = FourFour();
    // The first argument counts ticks from the event before, not from the start. 768 is two bars
    // of 384, so the key changes at bar 3, and the 0 after it puts the change to 3/4 at the same
    // tick.
    conductor.KeySignature(0, 0, false).KeySignature(768, 2, false).TimeSignature(0, 3, 2);
    return OpenPiece(env, conductor, {"Flute"}, {marks});
}

TEST(PainterLineLayout, KeyChangeBeforeTheBarLineTimeChangeAfterAndBothAtALineStart) {
    PainterEnvironment env;
    OpenChanges(env);
    VKTScoreViewPaintInfo view;
    LoggingPainter p;
    env.Paint(&p, &view, {1}, {});
    const std::vector<Call> barLines = TrackRects(p, 4, 50);
    ASSERT_GE(barLines.size(), 3u);
    // barLines[0] ends bar 1 and barLines[1] ends bar 2, so this is the left edge of the bar line
    // in front of bar 3.
    const int before3 = barLines[1].a[1];
    const std::vector<Call> sharps = Glyphs(p, 35);
    // The piece's notes are G4, which two sharps leave alone, so both of these belong to the key
    // signature. The second is the one further right; if it is left of the bar line, so is the
    // first.
    ASSERT_EQ(sharps.size(), 2u);
    EXPECT_LT(sharps[1].a[0], before3);
    const std::vector<Call> three = Glyphs(p, 51);
    ASSERT_EQ(three.size(), 1u);
    EXPECT_GT(three[0].a[0], before3);

    LoggingPainter fromBar3;
    PainterEnvironment::Options o;
    // Starting at bar 3 puts both changes at the beginning of a line, where no bar line stands
    // between them: the key comes first, then the time, then the first head.
    o.startingBar = 3;
    VKTScoreViewPaintInfo view3;
    env.Paint(&fromBar3, &view3, {1}, o);
    const std::vector<Call> firstHead = Glyphs(fromBar3, 207);
    ASSERT_FALSE(firstHead.empty());
    EXPECT_EQ(Glyphs(fromBar3, 35).size(), 2u);
    ASSERT_EQ(Glyphs(fromBar3, 51).size(), 1u);
    EXPECT_LT(Glyphs(fromBar3, 51)[0].a[0], firstHead[0].a[0]);
    EXPECT_LT(Glyphs(fromBar3, 35)[1].a[0], Glyphs(fromBar3, 51)[0].a[0]);
    EXPECT_EQ(Glyphs(fromBar3, 52).size(), 1u); // the 4 of 3/4 alone
}

TEST(PainterLineLayout, EachLineHoldsTheBarsThatFit) {
    std::vector<int> firstLineBars;
    for (const int width : {800, 1600}) {
        SCOPED_TRACE(width);
        PainterEnvironment env;
        OpenPiece(env, FourFour(), {"Flute"}, {Crotchets(16, 4)});
        VKTScoreViewPaintInfo view;
        LoggingPainter p;
        PainterEnvironment::Options o;
        o.width = width;
        o.height = 4000;
        env.Paint(&p, &view, {1}, o);
        int next = 1;
        for (const VKTNotePositionsForLine& line : view.VKTVArray_NotePositionsForLines) {
            // The lines have to follow on from each other with no bar left out or shown twice.
            // After bar 16 the next would be 17, which is checked after the loop.
            EXPECT_EQ(line.first_barN, next);
            next = line.last_barN + 1;
            for (int i = 0; i < line.VKTVArray_NoteInfos.GetNUsed(); ++i) {
                EXPECT_LT(line.VKTVArray_NoteInfos.GetAt(i)->x, width - VKT_clef_width);
            }
        }
        EXPECT_EQ(next, 17);
        ASSERT_GE(view.VKTVArray_NotePositionsForLines.size(), 2u);
        firstLineBars.push_back(view.VKTVArray_NotePositionsForLines[0].last_barN);
        // Each line laid out again on a page wide enough for all: its last bar ends within the
        // margin and the bar after it would not.
        for (std::size_t i = 0; i + 1 < view.VKTVArray_NotePositionsForLines.size(); ++i) {
            const VKTNotePositionsForLine& line = view.VKTVArray_NotePositionsForLines[i];
            SCOPED_TRACE(line.first_barN);
            VKTScoreViewPaintInfo wide;
            LoggingPainter q;
            PainterEnvironment::Options w;
            w.width = 20000;
            // Starting the wide page at the line's own first bar gives it the same beginning, so
            // the x positions can be compared with those of the narrow page.
            w.startingBar = line.first_barN;
            env.Paint(&q, &wide, {1}, w);
            // A bar line's record stands one pixel right of where the bar ends; it holds the tick
            // of the bar that follows.
            int endOfLast = 0, endOfNext = 0;
            const VKTVArray<VKTNoteInfo>& infos = wide.VKTVArray_NotePositionsForLines[0].VKTVArray_NoteInfos;
            for (int k = 0; k < infos.GetNUsed(); ++k) {
                if (infos.GetAt(k)->kind == VKTNOTEINFO_BAR_LINE) {
                    // The record's tick is the start of the following bar, so dividing by 384
                    // gives the number of the bar that ends: the bar line after bar 3 has tick
                    // 1152, and 1152 / 384 = 3.
                    const int endsBar = infos.GetAt(k)->dt_from_start / 384;
                    endOfLast = endsBar == line.last_barN ? infos.GetAt(k)->x - 1 : endOfLast;
                    endOfNext = endsBar == line.last_barN + 1 ? infos.GetAt(k)->x - 1 : endOfNext;
                }
            }
            EXPECT_LE(endOfLast, width - VKT_clef_width);
            // The last line is left out of the loop because no bar follows it that could have been
            // too wide.
            EXPECT_GT(endOfNext, width - VKT_clef_width);
        }
    }
    EXPECT_GT(firstLineBars[1], firstLineBars[0]);
}

// Black pixels in the separator's place, left of the second line.
int SeparatorInk(const QImage& image, const VKTScoreViewPaintInfo& view) {
    // Looks between the bottom of the first line and the top of the second, in a strip 45 pixels
    // wide from the left margin. The view must hold at least two lines, which the caller asserts
    // first.
    const int top = view.VKTVArray_NotePositionsForLines[0].bottom_y;
    const int bottom = view.VKTVArray_NotePositionsForLines[1].top_y;
    int ink = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = VKT_clef_width; x < VKT_clef_width + 45; ++x) {
            ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    return ink;
}

TEST(PainterLineLayout, SeparatorInAShortScoreNotInAFullScoreOfOneTrack) {
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full);
        PainterEnvironment env;
        OpenPiece(env, FourFour(), {"Flute"}, {Crotchets(16, 4)});
        VKTScoreViewPaintInfo view;
        LoggingPainter p;
        PainterEnvironment::Options o;
        o.full = full;
        // A narrow page, so that sixteen bars break into at least two lines; a separator has its
        // place between lines.
        o.width = 800;
        env.Paint(&p, &view, {1}, o);
        ASSERT_GE(view.VKTVArray_NotePositionsForLines.size(), 2u);
        if (full) {
            EXPECT_EQ(SeparatorInk(env.Image(), view), 0);
        } else {
            EXPECT_GT(SeparatorInk(env.Image(), view), 0);
        }
    }
}

TEST(PainterTooBig, SaysSoCentredOnTheScreenAndGoesOnWhenPrinting) {
    PainterEnvironment env;
    OpenPiece(env, FourFour(), {"Flute"}, {Crotchets(2, 4)});
    {
        VKTScoreViewPaintInfo view;
        LoggingPainter p;
        PainterEnvironment::Options o;
        // Too small for even one bar at this cell height, which brings up the message in place of
        // music.
        o.width = 100;
        o.height = 100;
        env.Paint(&p, &view, {1}, o);
        std::vector<Call> drawn;
        for (const Call& c : p.calls) {
            if (c.op == "drawtext") {
                drawn.push_back(c);
            }
        }
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_EQ(drawn[1].text,
                  "Bar 1 is too big to display.\nTry making the window bigger\nor the music smaller -\n"
                  "(hit Alt-S, possibly lots of times,\nAlt-B makes it bigger again).");
        EXPECT_EQ(drawn[1].a[4], 0x0901);
        // On a page of 100 a centred rectangle has left + right = 100. One pixel is allowed for
        // rounding, as with edges 20 and 79, which add up to 99.
        EXPECT_LE(std::abs(drawn[1].a[0] + drawn[1].a[2] - 100), 1);
        EXPECT_LE(std::abs(drawn[1].a[1] + drawn[1].a[3] - 100), 1);
        // Still 1, as no bar has been shown.
        EXPECT_EQ(view.VKTFirstBarNNotShown, 1);
    }
    {
        VKTScoreViewPaintInfo view;
        LoggingPainter p;
        PainterEnvironment::Options o;
        // The printer fonts are scaled to the page; this one is too small for a bar even so.
        o.width = 20;
        o.height = 20;
        o.printing = true;
        env.Paint(&p, &view, {1}, o);
        std::vector<Call> drawn;
        for (const Call& c : p.calls) {
            if (c.op == "drawtext") {
                drawn.push_back(c);
            }
        }
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_EQ(drawn[1].text, "Bar 1 is too big to display.");
        // In printing the bar that does not fit is passed over and the next page would start at
        // bar 2. Were it still 1, a caller that prints until the bars run out would never get past
        // it.
        EXPECT_EQ(view.VKTFirstBarNNotShown, 2);
        // The scaled fonts are not owned by the painter or the environment, so they are deleted
        // here, before another test prints on a page of a different size.
        VKT_delete_scaled_music_printer_fonts();
    }
}

TEST(PainterPlayPositions, SortedByXBarLinesHoldTheNextBarsFirstTick) {
    PainterEnvironment env;
    OpenChanges(env);
    VKTScoreViewPaintInfo view;
    LoggingPainter p;
    env.Paint(&p, &view, {1}, {});
    ASSERT_EQ(view.VKTVArray_NotePositionsForLines.size(), 1u);
    const VKTVArray<VKTNoteInfo>& infos = view.VKTVArray_NotePositionsForLines[0].VKTVArray_NoteInfos;
    std::vector<int> barTicks;
    for (int i = 0; i < infos.GetNUsed(); ++i) {
        if (i > 0) {
            // Equal positions are allowed; a record may not stand left of the one before it.
            EXPECT_LE(infos.GetAt(i - 1)->x, infos.GetAt(i)->x);
        }
        if (infos.GetAt(i)->kind == VKTNOTEINFO_BAR_LINE) {
            barTicks.push_back(infos.GetAt(i)->dt_from_start);
        }
    }
    // 4/4 bars of 384 ticks, then 3/4 bars of 288 from bar 3.
    EXPECT_EQ(barTicks, (std::vector<int>{384, 768, 1056, 1344, 1632, 1920}));
    // Eight crotchets in bars 1 and 2, twelve in the four 3/4 bars, and six bar lines: 26 records.
    EXPECT_EQ(infos.GetNUsed(), 8 + 12 + 6);
}

TEST(PainterPlayPositions, PrintingRecordsNoneAndPaints) {
    PainterEnvironment env;
    OpenChanges(env);
    VKTScoreViewPaintInfo view;
    LoggingPainter p;
    PainterEnvironment::Options o;
    o.printing = true;
    env.Paint(&p, &view, {1}, o);
    EXPECT_TRUE(view.VKTVArray_NotePositionsForLines.empty());
    // One past the last bar: the six bars all fitted on this page.
    EXPECT_EQ(view.VKTFirstBarNNotShown, 7);
    EXPECT_FALSE(p.Painted("glyph").empty());
    VKT_delete_scaled_music_printer_fonts();
}

} // namespace

namespace {

TEST(PainterPrinting, TitleOnPageOneAndAFooterOnEveryPage) {
    for (const unsigned page : {1u, 2u}) {
        SCOPED_TRACE(page);
        PainterEnvironment env;
        VKTVeltrinoDoc* doc = OpenPiece(env, FourFour(), {"Flute"}, {Crotchets(2, 4)});
        doc->SetTitle("Sonatina");
        plat::PrintInfo info;
        info.nCurPage = page;
        VKTScoreViewPaintInfo view;
        // The view keeps a plain pointer, so `info` has to outlive the paint; it is declared
        // before the view for that reason of lifetime.
        view.VKTpCPrintInfoWhilePrinting = &info;
        LoggingPainter p;
        PainterEnvironment::Options o;
        o.printing = true;
        env.Paint(&p, &view, {1}, o);
        std::vector<std::string> texts;
        for (const Call& c : p.calls) {
            // Calls with DT_CALCRECT measure the text and draw nothing, so counting them would
            // list a text that is not on the page.
            if (c.op == "drawtext" && (c.a[4] & plat::DT_CALCRECT) == 0) {
                texts.push_back(c.text);
            }
        }
        if (page == 1) {
            // The page number comes from nCurPage, not from the bars: both rounds paint the same
            // two bars, and just the first has the title above them.
            EXPECT_EQ(texts, (std::vector<std::string>{"Sonatina", "Sonatina - Page 1"}));
        } else {
            EXPECT_EQ(texts, (std::vector<std::string>{"Sonatina - Page 2"}));
        }
        VKT_delete_scaled_music_printer_fonts();
    }
}

} // namespace

namespace {

TEST(PainterDiagnostics, ShowFontDrawsEveryCodeInItsGridInsteadOfTheScore) {
    PainterEnvironment env;
    OpenPiece(env, FourFour(), {"Flute"}, {Crotchets(2, 4)});
    VKTScoreViewPaintInfo view;
    LoggingPainter p;
    PainterEnvironment::Options o;
    o.showFont = true;
    env.Paint(&p, &view, {1}, o);
    std::vector<Call> texts, rects;
    for (const Call& c : p.calls) {
        (c.op == "text" ? texts : rects).push_back(c);
        // A call of another kind would mean that part of the score was painted along with the
        // font.
        EXPECT_TRUE(c.op == "text" || c.op == "rect") << c.op;
    }
    ASSERT_EQ(texts.size(), 256u);
    ASSERT_EQ(rects.size(), 256u);
    for (int k = 0; k < 256; ++k) {
        // The cast keeps codes from 128 upwards positive where char is signed; 207 would otherwise
        // read as -49.
        EXPECT_EQ(static_cast<unsigned char>(texts[static_cast<std::size_t>(k)].text[0]), k);
        // Sixteen codes to a row, 70 apart across and 50 down. Code 207 is in column 207 % 16 = 15
        // and row 207 / 16 = 12, so it is drawn at 16 * 70 = 1120 and 13 * 50 = 650.
        EXPECT_EQ(texts[static_cast<std::size_t>(k)].a[1], (k % 16 + 1) * 70);
        EXPECT_EQ(texts[static_cast<std::size_t>(k)].a[2], (k / 16 + 1) * 50);
    }
    // The black notehead's ink box, grown by 2 at the left and top and 3 at the right and bottom.
    EXPECT_EQ(rects[207].a,
              (std::vector<int>{16 * 70 - 2, 13 * 50 - 5 - 2, 16 * 70 + 11 + 3, 13 * 50 + 4 + 3}));
}

TEST(PainterDiagnostics, ShowScaleDrawsRulersAndANoteheadScaleOnEachLine) {
    PainterEnvironment env;
    OpenPiece(env, FourFour(), {"Flute"}, {Crotchets(2, 4)});
    VKTScoreViewPaintInfo view;
    LoggingPainter p;
    PainterEnvironment::Options o;
    o.showScale = true;
    env.Paint(&p, &view, {1}, o);
    int horizontal = 0, vertical = 0;
    for (const Call& c : p.Painted("rect")) {
        // The ticks are told apart by their width: 1000 for one ruler's and 1 for the other's.
        horizontal += c.a[2] - c.a[0] == 1000 ? 1 : 0;
        vertical += c.a[2] - c.a[0] == 1 ? 1 : 0;
    }
    // Ticks every 5, 10, 50, 100, 500 and 1000 units along both rulers.
    EXPECT_EQ(horizontal, 333);
    EXPECT_EQ(vertical, 333);
    std::vector<int> scale;
    for (const Call& g : Glyphs(p, 207)) {
        // The scale's heads stand in two columns, at x 2 and 2 pixels clear of the first column's
        // right edge. Filtering by these positions leaves out the heads of the music itself.
        if (g.a[0] == 2 || g.a[0] == ScreenWidth(207) + 4) {
            scale.push_back(GlyphHalfline(g.a[1]));
        }
    }
    EXPECT_EQ(scale, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // The log shows what was asked for; the blue corner pixel shows that a ruler also reached the
    // image.
    EXPECT_EQ(env.Image().pixel(0, 0), qRgb(0, 0, 255));
}

} // namespace
