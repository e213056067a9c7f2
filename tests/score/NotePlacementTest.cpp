// Where notes go before the painter draws them: each pitch's default half-line in every key, the
// accidentals' call order, and heads beside the stem.
#include "PainterTestSupport.h"

#include "score/VKTAccidentalsMark2.h"
#include "score/VKTFontInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using painter_test::Call;
using painter_test::GlyphHalfline;
using painter_test::LoggingPainter;
using painter_test::MarkSpec;
using painter_test::PainterEnvironment;
using vkt_test::TrackBuilder;

TEST(DefaultSpelling, SomePitchesInSomeKeys) {
    struct Case {
        int pitch, sharps;
        bool minor;
        int halfline;
    };
    const Case cases[] = {
        {60, 0, false, 40},  // middle C
        {67, 1, false, 36},  // G4 in G major
        {65, -1, false, 37}, // F4 in F major
        {69, 0, true, 35},   // A4 in A minor
        {61, 0, false, 40},  // C sharp in C major: on the C, by default
        {127, -7, false, 0}, // the highest pitch in C flat major reaches half-line 0
        {59, 9, false, 41},  // a key beyond seven sharps spells as C major
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pitch) + " in " + std::to_string(c.sharps));
        EXPECT_EQ(VKTAccidentalsMark2::VKTDefaultHalflineN(c.pitch, c.sharps, c.minor), c.halfline);
    }
}

TEST(DefaultSpelling, EveryPitchInEveryKeyLandsOnTheStaffsHalflines) {
    for (const bool minor : {false, true}) {
        for (int k = -7; k <= 7; ++k) {
            for (int pitch = 0; pitch <= 127; ++pitch) {
                const int h = VKTAccidentalsMark2::VKTDefaultHalflineN(pitch, k, minor);
                EXPECT_TRUE(h >= 0 && h <= 76) << pitch << " " << k << " " << minor;
                if (pitch > 0) {
                    EXPECT_LE(h, VKTAccidentalsMark2::VKTDefaultHalflineN(pitch - 1, k, minor));
                }
            }
        }
    }
}

TEST(AccidentalsCallOrderDeathTest, ABarSkippedOrAPaintingPassWithoutWorkEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    VKT_key_signature key{};
    key.Default();
    EXPECT_DEATH(
        {
            VKTAccidentalsMark2 a;
            a.VKTInitInVKTAccidentalsMark2(1, &key, 1);
            a.init_for_measuringInVKTAccidentalsMark2();
            a.StartOfLineInVKTAccidentalsMark2(1, &key);
            a.StartOfBar(3);
        },
        "vktcheck");
    EXPECT_DEATH(
        {
            VKTAccidentalsMark2 a;
            a.VKTInitInVKTAccidentalsMark2(1, &key, 1);
            a.init_for_measuringInVKTAccidentalsMark2();
            a.init_for_paintingInVKTAccidentalsMark2();
        },
        "vktcheck");
    // The order the painter keeps passes.
    VKTAccidentalsMark2 a;
    a.VKTInitInVKTAccidentalsMark2(1, &key, 2);
    a.init_for_measuringInVKTAccidentalsMark2();
    a.StartOfLineInVKTAccidentalsMark2(1, &key);
    a.StartOfBar(2);
    a.StartOfBar(3);
    a.init_for_paintingInVKTAccidentalsMark2();
    a.StartOfLineInVKTAccidentalsMark2(1, &key);
    a.StartOfBar(2);
}

// The x of each painted head, by half-line.
std::vector<std::pair<int, int>> Heads(const LoggingPainter& p) {
    std::vector<std::pair<int, int>> out;
    for (const Call& c : p.Painted("glyph")) {
        if (c.a[3] == 207) {
            out.push_back({GlyphHalfline(c.a[1]), c.a[0]});
        }
    }
    return out;
}

TEST(HeadsBesideTheStem, SecondsAndStemDirections) {
    struct Case {
        const char* name;
        std::vector<int> pitches;
        bool stemUp;
        std::vector<int> movedHalflines; // heads to the right of the others
    };
    const Case cases[] = {
        {"C4 D4 stem up: D moves right", {60, 62}, true, {39}},
        {"A5 B5 stem down: B moves right", {81, 83}, false, {27}},
        {"B4 alone: stem up", {71}, true, {}},
        {"C5 alone: stem down", {72}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PainterEnvironment env;
        std::vector<MarkSpec> marks;
        for (const int pitch : c.pitches) {
            marks.push_back({pitch, 1, 1, 0, 1, 1, 4});
        }
        env.Open(
            painter_test::PieceFile(96, TrackBuilder().TimeSignature(0, 4, 2), {{"Flute", {{60, 0, 96}}}}));
        env.SetMarks(1, marks);
        VKTScoreViewPaintInfo view;
        LoggingPainter p;
        env.Paint(&p, &view, {1}, {});
        const std::vector<std::pair<int, int>> heads = Heads(p);
        ASSERT_EQ(heads.size(), c.pitches.size());
        int left = heads[0].second;
        for (const auto& h : heads) {
            left = std::min(left, h.second);
        }
        std::vector<int> moved;
        for (const auto& h : heads) {
            if (h.second > left) {
                moved.push_back(h.first);
                EXPECT_EQ(h.second - left, VKTScreenGlyphSizes.pVKTGlyphInfo[207].width - 2);
            }
        }
        EXPECT_EQ(moved, c.movedHalflines);
        std::vector<Call> stems;
        for (const Call& r : p.Painted("track-rect")) {
            if (r.a[3] - r.a[1] == 2 && r.a[4] - r.a[2] >= 39) {
                stems.push_back(r);
            }
        }
        ASSERT_EQ(stems.size(), 1u);
        const int headTopY = 6 * heads.back().first + 1;
        if (c.stemUp) {
            EXPECT_LT(stems[0].a[2], headTopY); // rises above the highest head
            EXPECT_EQ(stems[0].a[1], left + VKTScreenGlyphSizes.pVKTGlyphInfo[207].width - 2);
        } else {
            EXPECT_EQ(stems[0].a[2], headTopY); // hangs from the highest head
        }
    }
}

} // namespace
