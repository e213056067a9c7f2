// Notes and rests whose length the score has no value for (five quavers, five eighths of a beat)
// become tied pieces that each have one: the marks the conversion makes, and what the painter draws
// from them (never the unknown-value sign) with a play-position record for every piece.
#include "PainterTestSupport.h"

#include "document/VKT_arrange_track_info.h"
#include "score/VKTMusicSymbols.h"
#include "score/VKTNoteInfo.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

using painter_test::LoggingPainter;
using painter_test::PainterEnvironment;
using vkt_test::ScoreNote;
using vkt_test::TrackBuilder;
using Texts = std::vector<std::string>;

constexpr int q = 96; // ticks a crotchet; a quaver is 48

struct ValuesCase {
    const char* name;
    int numerator;
    int denominatorPower;
    std::vector<ScoreNote> notes; // the track ends where the last note ends
    Texts marks;                  // a track ending on a bar line has a whole-bar rest after it
};

void PrintTo(const ValuesCase& c, std::ostream* os) {
    *os << c.name;
}

const ValuesCase kCases[] = {
    // The first half of the bar as one dotted crotchet rest, then a crotchet rest.
    {"SixEightRestOverBeatsOneToFiveThenAQuaver",
     6,
     3,
     {{72, 240, 288}},
     {"rest {1,1,0/1} 3/8 >", "<rest {1,4,0/1} 1/4", "72 {1,6,0/1} 1/8", "rest {2,1,0/1} 1/1"}},
    // Already pieces with values: a minim tied to a quaver.
    {"FourFourFiveQuaverNote",
     4,
     2,
     {{67, 0, 240}, {69, 240, 288}, {71, 288, 384}},
     {"67 {1,1,0/1} 1/2 >", "<67 {1,3,0/2} 1/8", "69 {1,3,1/2} 1/8", "71 {1,4,0/1} 1/4",
      "rest {2,1,0/1} 1/1"}},
    // Seven quavers have a value of their own, the double-dotted minim: the rest stays one mark.
    {"NineEightSevenQuaverRest",
     9,
     3,
     {{74, 336, 432}},
     {"rest {1,1,0/1} 7/8", "74 {1,8,0/1} 1/4", "rest {2,1,0/1} 1/1"}},
    // From beat 2 the five quavers end on the half of the bar first: crotchet, dotted crotchet.
    {"SixEightFiveQuaversFromBeatTwo",
     6,
     3,
     {{60, 0, 48}, {62, 48, 288}},
     {"60 {1,1,0/1} 1/8", "62 {1,2,0/1} 1/4 >", "<62 {1,4,0/1} 3/8", "rest {2,1,0/1} 1/1"}},
    {"NineEightBarLongNote",
     9,
     3,
     {{60, 0, 432}},
     {"60 {1,1,0/1} 3/4 >", "<60 {1,7,0/1} 3/8", "rest {2,1,0/1} 1/1"}},
    // Eleven quavers keep the beat groups: dotted minim, dotted crotchet, crotchet.
    {"TwelveEightElevenQuavers",
     12,
     3,
     {{60, 0, 528}, {62, 528, 576}},
     {"60 {1,1,0/1} 3/4 >", "<60 {1,7,0/1} 3/8 >", "<60 {1,10,0/1} 1/4", "62 {1,12,0/1} 1/8",
      "rest {2,1,0/1} 1/1"}},
    // The whole bar of 5/4 in the middle of a tied note: the tie runs on through both of its pieces.
    {"FiveFourBarInsideATiedNote",
     5,
     2,
     {{60, 384, 960}},
     {"rest {1,1,0/1} 1/1", "60 {1,5,0/1} 1/4 >", "<60 {2,1,0/1} 1/1 >", "<60 {2,5,0/1} 1/4",
      "rest {3,1,0/1} 1/1"}},
    // Five eighths of a beat: a quaver and a demisemiquaver, over the beat's own eighths.
    {"FiveEighthsOfABeat",
     4,
     2,
     {{60, 0, 60}, {62, 60, 96}},
     {"60 {1,1,0/8} 1/8 >", "<60 {1,1,4/8} 1/32", "62 {1,1,5/8} 3/32", "rest {1,2,0/1} 3/4"}},
    // Five sixths of a beat: a triplet crotchet and a triplet semiquaver.
    {"FiveSixthsOfABeat",
     4,
     2,
     {{60, 0, 80}, {62, 80, 96}},
     {"60 {1,1,0/6} 1/6 >", "<60 {1,1,4/6} 1/24", "62 {1,1,5/6} 1/24", "rest {1,2,0/1} 3/4"}},
};

class PiecesWithNoteValues : public ::testing::TestWithParam<ValuesCase> {};

vkt_test::Bytes File(const ValuesCase& c) {
    TrackBuilder conductor;
    conductor.TimeSignature(0, c.numerator, c.denominatorPower);
    return painter_test::PieceFile(q, conductor, {{"Flute", c.notes}});
}

TEST_P(PiecesWithNoteValues, AreTheMarksOfTheTrack) {
    const ValuesCase& c = GetParam();
    vkt_test::ScoreEnvironment env;
    env.Open(File(c));
    EXPECT_EQ(env.Marks(1), c.marks);
}

// In both passes no glyph is the unknown-value sign; every note and rest has a play-position
// record of its kind at its own tick.
TEST_P(PiecesWithNoteValues, AreDrawnWithoutTheUnknownSignAndEachHasItsRecord) {
    const ValuesCase& c = GetParam();
    PainterEnvironment env;
    VKTVeltrinoDoc* doc = env.Open(File(c));
    VKTScoreViewPaintInfo view;
    LoggingPainter painter;
    env.Paint(&painter, &view, {1}, {});
    int glyphs = 0;
    for (const painter_test::Call& call : painter.calls) {
        if (call.op == "glyph") {
            ++glyphs;
            EXPECT_NE(call.a[3], VKT_SYMBOL_UNKNOWN_VALUE) << "at x " << call.a[0];
        }
    }
    EXPECT_GT(glyphs, 0);

    std::vector<VKTNoteInfo> records;
    for (const VKTNotePositionsForLine& line : view.VKTVArray_NotePositionsForLines) {
        for (int i = 0; i < line.VKTVArray_NoteInfos.GetNUsed(); ++i) {
            records.push_back(*line.VKTVArray_NoteInfos.GetAt(i));
        }
    }
    const int dtPerBeat = 4 * q >> c.denominatorPower;
    const VKTVArray<VKT_NoteOrRest_mark_info>& marks =
        doc->VKTGetAarrange_track_info(1)->vVKTVArray_NoteOrRest_mark_info;
    int pieces = 0;
    for (int i = 1; i + 1 < marks.GetNUsed(); ++i) {
        const VKT_NoteOrRest_mark_info& m = *marks.GetAt(i);
        const VKT_rounded_song_pos& pos = m.start_rounded_song_pos;
        const int dt =
            ((pos.beat_pos.bars_from_start - 1) * c.numerator + pos.beat_pos.beats_into_bar - 1) * dtPerBeat +
            pos.sub_beat_pos.n * dtPerBeat / pos.sub_beat_pos.d;
        const int kind = m.NoteOrRest_Type == NOTEORREST_TYPE_NOTE ? VKTNOTEINFO_NOTE : VKTNOTEINFO_REST;
        int found = 0;
        for (const VKTNoteInfo& r : records) {
            found += r.dt_from_start == dt && r.kind == kind ? 1 : 0;
        }
        EXPECT_EQ(found, 1) << vkt_test::MarkText(m) << " at tick " << dt;
        ++pieces;
    }
    EXPECT_EQ(pieces, static_cast<int>(c.marks.size()));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PiecesWithNoteValues, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ValuesCase>& info) { return info.param.name; });

// One bar of each fixture in turn, the time signature changing with them, for a person to look at.
TEST(PiecesWithNoteValuesPicture, EveryFixtureABar) {
    TrackBuilder conductor;
    std::vector<ScoreNote> notes;
    int barStart = 0;
    int previousBarLength = 0;
    for (const ValuesCase& c : kCases) {
        const int barLength = c.numerator * (4 * q >> c.denominatorPower);
        int end = 0;
        for (const ScoreNote& n : c.notes) {
            notes.push_back({n.pitch, barStart + n.start, barStart + n.end});
            end = std::max(end, n.end);
        }
        const int bars = (end + barLength - 1) / barLength;
        conductor.TimeSignature(static_cast<std::uint32_t>(previousBarLength), c.numerator,
                                c.denominatorPower);
        previousBarLength = barLength * bars;
        barStart += barLength * bars;
    }
    PainterEnvironment env;
    env.Open(painter_test::PieceFile(q, conductor, {{"Flute", notes}}));
    VKTScoreViewPaintInfo view;
    LoggingPainter painter;
    PainterEnvironment::Options o;
    o.width = 1800;
    o.height = 300;
    env.Paint(&painter, &view, {1}, o);
    for (const painter_test::Call& call : painter.Painted("glyph")) {
        EXPECT_NE(call.a[3], VKT_SYMBOL_UNKNOWN_VALUE) << "at x " << call.a[0];
    }
    EXPECT_GT(view.VKTFirstBarNNotShown, 10) << "every bar is on the page";
    EXPECT_TRUE(env.Image().save(vkt_test::ScreenshotPath("score-pieces-with-note-values.png")));
}

} // namespace
