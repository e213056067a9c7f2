// A track of notes to its notation marks, from byte fixtures (4/4 at division 480 unless a case
// says otherwise).
#include "support/program/ScoreTestSupport.h"

#include "document/VKT_arrange_track_info.h"
#include "foundation/VKTStatus.h"
#include "platform/core/StatusBar.h"
#include "platform/drawing/Cursors.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using vkt_test::ScoreNote;
using Texts = std::vector<std::string>;

// Expected marks read as pitch or "rest", then {bar, beat, n/d of a beat}, then the length as a
// fraction of a whole note. A trailing ">" ties the mark to the next one and a leading "<" ties it
// from the one before, so a note of 1200 ticks at division 480 is "60 {1,1,0/1} 1/2 >" followed by
// "<60 {1,3,0/2} 1/8".
struct MarksCase {
    const char* name;
    // A note is pitch, start tick, end tick and, where given, a channel counted from 0. An end of
    // -1 leaves the note without a note off, so that a later note on or the end of the track has
    // to end it.
    std::vector<ScoreNote> notes;
    // The piece is filled with rests to the end of the bar it stops in. A track end exactly on a
    // bar line brings in the next bar too: OneTickPerBeat ends at tick 4, where bar 2 starts, and
    // so expects "rest {2,1,0/1} 1/1".
    int trackEnd;
    Texts marks;
    // The optional fields are filled by position, so a case that needs a numerator must state the
    // division first, even when it is 480 as in OverTwoBarLinesIn3_4.
    int division = 480;
    int numerator = 0; // 0: no time signature event (4/4)
    // The power of two that makes the lower figure: 2 gives 4, and 3 gives the 8 of 6/8.
    int denominatorPower = 2;
};

class TrackToMarks : public ::testing::TestWithParam<MarksCase> {};

// The whole list is compared, so a missing, extra or reordered mark fails the case. The start and
// end markers that the converter also stores do not appear in these texts; TrackToMarksMarkers
// looks at them directly.
TEST_P(TrackToMarks, GivesTheseMarks) {
    const MarksCase& c = GetParam();
    vkt_test::ScoreEnvironment env;
    env.Open(
        vkt_test::OneTrackFile(c.notes, c.trackEnd, c.division, "Flute", c.numerator, c.denominatorPower));
    EXPECT_EQ(env.Marks(), c.marks);
}

// Pitch 60 ends where the next note begins unless a case says otherwise.
const MarksCase kMarksCases[] = {
    {"DottedCrotchetQuaverRest",
     {{60, 0, 720}, {60, 720, 960}},
     960,
     {"60 {1,1,0/1} 3/8", "60 {1,2,1/2} 1/8", "rest {1,3,0/1} 1/2"}},
    {"OffTheBeatCrotchet",
     {{60, 240, 720}, {64, 720, 960}},
     960,
     {"rest {1,1,0/2} 1/8", "60 {1,1,1/2} 1/4", "64 {1,2,1/2} 1/8", "rest {1,3,0/1} 1/2"}},
    {"DoubleDottedCrotchet",
     {{60, 0, 840}, {64, 840, 960}},
     960,
     {"60 {1,1,0/1} 7/16", "64 {1,2,3/4} 1/16", "rest {1,3,0/1} 1/2"}},
    {"MinimTiedToQuaver",
     {{60, 0, 1200}, {64, 1200, 1440}},
     1440,
     {"60 {1,1,0/1} 1/2 >", "<60 {1,3,0/2} 1/8", "64 {1,3,1/2} 1/8", "rest {1,4,0/1} 1/4"}},
    {"ThirdsOfABeat",
     {{60, 0, 160}, {62, 160, 320}, {64, 320, 480}},
     960,
     {"60 {1,1,0/3} 1/12", "62 {1,1,1/3} 1/12", "64 {1,1,2/3} 1/12", "rest {1,2,0/1} 3/4"}},
    {"ThirdsOfABeatWithinA32nd",
     {{60, 0, 170}, {62, 170, 320}, {64, 320, 480}},
     960,
     {"60 {1,1,0/3} 1/12", "62 {1,1,1/3} 1/12", "64 {1,1,2/3} 1/12", "rest {1,2,0/1} 3/4"}},
    // 15 is half-way between the sixteenths 0 and 30 and goes to 0.
    {"HalfWayStartRoundsDown",
     {{60, 15, 20}, {62, 20, 480}},
     960,
     {"60 {1,1,0/16} 1/64", "62 {1,1,1/16} 15/64", "rest {1,2,0/1} 3/4"}},
    {"StartCarriedIntoTheNextBar",
     {{60, 1910, 2400}},
     2400,
     {"rest {1,1,0/1} 1/1", "60 {2,1,0/1} 1/4", "rest {2,2,0/1} 3/4"}},
    // One tick a beat: every start lies on its beat's own start.
    {"OneTickPerBeat",
     {{60, 0, 1}, {62, 1, 2}, {64, 2, 3}, {65, 3, 4}},
     4,
     {"60 {1,1,0/1} 1/4", "62 {1,2,0/1} 1/4", "64 {1,3,0/1} 1/4", "65 {1,4,0/1} 1/4", "rest {2,1,0/1} 1/1"},
     1},
    {"OneTickPerBeatIn6_8",
     {{60, 0, 1}, {62, 1, 3}},
     5,
     {"60 {1,1,0/1} 1/8", "62 {1,2,0/1} 1/4", "rest {1,4,0/1} 3/8"},
     2,
     6,
     3},
    // Channel 10 is not shown: the piece is rests, a whole-bar rest a bar.
    {"DrumChannelOnly",
     {{36, 0, 1920, 9}, {38, 1920, 3800, 9}},
     3800,
     {"rest {1,1,0/1} 1/1", "rest {2,1,0/1} 1/1"}},
    {"SecondNoteOnEndsTheFirst",
     {{60, 0, -1}, {60, 480, 960}},
     960,
     {"60 {1,1,0/1} 1/4", "60 {1,2,0/1} 1/4", "rest {1,3,0/1} 1/2"}},
    {"NoteSoundingAtTheEndEndsThere", {{60, 0, -1}}, 960, {"60 {1,1,0/1} 1/2", "rest {1,3,0/1} 1/2"}},
    {"OverTwoBarLines",
     {{60, 960, 4800}},
     5700,
     {"rest {1,1,0/1} 1/2", "60 {1,3,0/1} 1/2 >", "<60 {2,1,0/1} 1/1 >", "<60 {3,1,0/1} 1/2",
      "rest {3,3,0/1} 1/2"}},
    {"OverTwoBarLinesIn3_4",
     {{60, 960, 4320}},
     5700,
     {"rest {1,1,0/1} 1/2", "60 {1,3,0/1} 1/4 >", "<60 {2,1,0/1} 3/4 >", "<60 {3,1,0/1} 3/4",
      "rest {4,1,0/1} 1/1"},
     480,
     3},
};

// The case name becomes part of the test name. GoogleTest takes letters, digits and underscores
// there and wants names unique within the suite, hence "6_8" for 6/8.
INSTANTIATE_TEST_SUITE_P(Fixtures, TrackToMarks, ::testing::ValuesIn(kMarksCases),
                         [](const ::testing::TestParamInfo<MarksCase>& info) { return info.param.name; });

TEST(TrackToMarksMarkers, BracketTheMarks) {
    vkt_test::ScoreEnvironment env;
    VKTVeltrinoDoc* doc = env.Open(vkt_test::OneTrackFile({{60, 0, 480}}, 960));
    // Called for its effect: the conversion fills the track's mark array, which is read below. The
    // returned texts are not needed.
    env.Marks();
    const auto& marks = doc->VKTGetAarrange_track_info(0)->vVKTVArray_NoteOrRest_mark_info;
    // Stops the test if either marker is absent. With an empty array the last index below would be
    // -1, and with one element both rounds would look at the same mark.
    ASSERT_GE(marks.GetNUsed(), 2);
    // The first and last elements of the array must be the two markers, whatever marks lie between
    // them.
    for (const auto& [index, type] : {std::pair{0, NOTEORREST_TYPE_STARTOFTRACKMARKER},
                                      std::pair{marks.GetNUsed() - 1, NOTEORREST_TYPE_ENDOFTRACKMARKER}}) {
        const VKT_NoteOrRest_mark_info& m = *marks.GetAt(index);
        EXPECT_EQ(m.NoteOrRest_Type, type);
        EXPECT_EQ(m.DocTrackN, 0);
        EXPECT_EQ(m.PitchN, 0);
        // Markers stand at bar 0, beat 0, which no real mark uses, since those count bars and
        // beats from 1.
        EXPECT_EQ(m.start_rounded_song_pos.beat_pos.bars_from_start, 0);
        EXPECT_EQ(m.start_rounded_song_pos.beat_pos.beats_into_bar, 0);
        EXPECT_EQ(m.start_rounded_song_pos.sub_beat_pos.n, 0);
        // The two zero fractions differ: a marker's position is 0/0 while its length is 0/1. Code
        // that divides by the position's denominator must pass over markers first.
        EXPECT_EQ(m.start_rounded_song_pos.sub_beat_pos.d, 0);
        EXPECT_EQ(m.mark_length.n, 0);
        EXPECT_EQ(m.mark_length.d, 1);
    }
}

// The conductor is track 0 and holds no notes, so the notes lie in track 1. A converter that left
// the track number at 0 would pass the test above but fail here.
TEST(TrackToMarksMarkers, CarryTheirTrack) {
    vkt_test::ScoreEnvironment env;
    vkt_test::TrackBuilder conductor;
    conductor.Tempo(0, 500000).EndOfTrack(0);
    vkt_test::TrackBuilder notes;
    // Builder times are deltas from the previous event: the note off comes at tick 480 and the end
    // of track at that same tick.
    notes.NoteOn(0, 0, 60, 64).NoteOff(480, 0, 60).EndOfTrack(0);
    VKTVeltrinoDoc* doc = env.Open(vkt_test::SmfBuilder(1, 480).Track(conductor).Track(notes).Build());
    env.Marks(1);
    const auto& marks = doc->VKTGetAarrange_track_info(1)->vVKTVArray_NoteOrRest_mark_info;
    // Runs over the full array, so the two markers are checked along with the note and rests.
    for (int i = 0; i < marks.GetNUsed(); ++i) {
        EXPECT_EQ(marks.GetAt(i)->DocTrackN, 1) << i;
    }
}

// One pitch on two channels at once: the two marks keep the order of their note ons. The rest
// follows the note that comes last.
TEST(TrackToMarksSorting, EqualPositionAndPitchKeepReadingOrder) {
    // Both orders are tried, because a sort that broke ties by length would still get one of them
    // right.
    for (const bool longerFirst : {false, true}) {
        vkt_test::ScoreEnvironment env;
        // The notes need different channels: on one channel the second note on would end the
        // first, as in SecondNoteOnEndsTheFirst.
        const ScoreNote crotchet{60, 0, 480, 0};
        const ScoreNote minim{60, 0, 960, 1};
        env.Open(vkt_test::OneTrackFile(
            longerFirst ? std::vector{minim, crotchet} : std::vector{crotchet, minim}, 960));
        // With the minim first, the rest starts at beat 2, where the crotchet ends, and lasts 3/4
        // although the minim sounds until beat 3. With the crotchet first, it starts at beat 3 and
        // lasts 1/2.
        const Texts expected = longerFirst
                                   ? Texts{"60 {1,1,0/1} 1/2", "60 {1,1,0/1} 1/4", "rest {1,2,0/1} 3/4"}
                                   : Texts{"60 {1,1,0/1} 1/4", "60 {1,1,0/1} 1/2", "rest {1,3,0/1} 1/2"};
        EXPECT_EQ(env.Marks(), expected) << longerFirst;
    }
}

// Chords of three pitches, each a demisemiquaver (60 ticks), eight to the crotchet beat; chord k of
// the beat is chords[k].
std::vector<ScoreNote> RepeatedChords(const std::vector<std::vector<int>>& chords) {
    std::vector<ScoreNote> notes;
    for (std::size_t k = 0; k < chords.size(); ++k) {
        for (const int p : chords[k]) {
            // Chord k fills ticks 60k to 60k + 60 and the next one starts where it ends, so no
            // rest falls between them; chord 3 runs from 180 to 240.
            const int start = static_cast<int>(k) * 60;
            notes.push_back({p, start, start + 60});
        }
    }
    return notes;
}

// Collapsing needs two things at once: the application's option and a track that asks for it,
// which here follows from the track name. The cases switch off one at a time.
struct CollapseCase {
    const char* name;
    std::string trackName;
    bool option;
    std::vector<std::vector<int>> chords;
    Texts marks;
};

class RepeatedChordsCollapse : public ::testing::TestWithParam<CollapseCase> {};

TEST_P(RepeatedChordsCollapse, GivesTheseMarks) {
    const CollapseCase& c = GetParam();
    vkt_test::ScoreEnvironment env;
    // Set before Marks runs the conversion, which is where the option takes effect.
    env.App().VKTSetCollapseDuplicateChords(c.option);
    // The track ends at 1900, short of the bar line at 1920, so that no whole-bar rest for bar 2
    // joins the expected marks.
    env.Open(vkt_test::OneTrackFile(RepeatedChords(c.chords), 1900, 480, c.trackName));
    EXPECT_EQ(env.Marks(), c.marks);
}

// Neighbours in the order W, X, Y, Z have no pitch in common, so in FourPairs no single note
// repeats across a change of chord. These four must stay above kCollapseCases, which copies them
// during start-up in order of definition.
const std::vector<int> kW{60, 64, 67};
const std::vector<int> kX{62, 65, 69};
const std::vector<int> kY{64, 67, 71};
const std::vector<int> kZ{65, 69, 72};

// The marks when nothing is collapsed: 24 notes of 1/32, chord by chord with pitches rising, then
// the rest from beat 2.
Texts Uncollapsed() {
    Texts out;
    for (int k = 0; k < 8; ++k) {
        for (const int p : kW) {
            // The position keeps the eighths unreduced, so chord 4 is at 4/8 and not 1/2.
            out.push_back(std::to_string(p) + " {1,1," + std::to_string(k) + "/8} 1/32");
        }
    }
    out.push_back("rest {1,2,0/1} 3/4");
    return out;
}

// A run becomes one chord as long as the whole run, and "x" gives its tremolo strokes, each
// doubling the number of repeats. Eight chords of 1/32 make 1/4 with x3, as 2 to the power 3 is 8;
// a pair makes 1/16 with x1.
const CollapseCase kCollapseCases[] = {
    {"EightIdenticalChords",
     "Violin",
     true,
     {kW, kW, kW, kW, kW, kW, kW, kW},
     {"60 {1,1,0/8} 1/4 x3", "64 {1,1,0/8} 1/4 x3", "67 {1,1,0/8} 1/4 x3", "rest {1,2,0/1} 3/4"}},
    {"FourPairs",
     "Violin",
     true,
     {kW, kW, kX, kX, kY, kY, kZ, kZ},
     {"60 {1,1,0/8} 1/16 x1", "64 {1,1,0/8} 1/16 x1", "67 {1,1,0/8} 1/16 x1", "62 {1,1,2/8} 1/16 x1",
      "65 {1,1,2/8} 1/16 x1", "69 {1,1,2/8} 1/16 x1", "64 {1,1,4/8} 1/16 x1", "67 {1,1,4/8} 1/16 x1",
      "71 {1,1,4/8} 1/16 x1", "65 {1,1,6/8} 1/16 x1", "69 {1,1,6/8} 1/16 x1", "72 {1,1,6/8} 1/16 x1",
      "rest {1,2,0/1} 3/4"}},
    {"OptionOff", "Violin", false, {kW, kW, kW, kW, kW, kW, kW, kW}, Uncollapsed()},
    // A piano track does not ask for repeated chords to be collapsed.
    {"TrackFlagClear", "Piano", true, {kW, kW, kW, kW, kW, kW, kW, kW}, Uncollapsed()},
};

INSTANTIATE_TEST_SUITE_P(Fixtures, RepeatedChordsCollapse, ::testing::ValuesIn(kCollapseCases),
                         [](const ::testing::TestParamInfo<CollapseCase>& info) { return info.param.name; });

// The "/3" is needed because strokes alone express powers of two: one stroke on 1/16 would mean
// two notes of 1/32, not three of 1/48.
TEST(RepeatedChordsCollapseTriple, ThreeRepetitionsSayFactorThree) {
    // Twelve chords of 1/48 in a crotchet beat, in runs of three: R = 3 gives 1/16 with one stroke.
    vkt_test::ScoreEnvironment env;
    std::vector<ScoreNote> notes;
    const int pitches[4] = {60, 62, 64, 65};
    for (int k = 0; k < 12; ++k) {
        // A twelfth of the beat is 40 ticks. Integer division gives k = 0 to 2 the first pitch, 3
        // to 5 the second, and so on.
        notes.push_back({pitches[k / 3], k * 40, k * 40 + 40});
    }
    // The collapse option is not set here, so the test depends on it being on once the environment
    // is built.
    env.Open(vkt_test::OneTrackFile(notes, 1900, 480, "Viola"));
    EXPECT_EQ(env.Marks(),
              (Texts{"60 {1,1,0/12} 1/16 x1 /3", "62 {1,1,3/12} 1/16 x1 /3", "64 {1,1,6/12} 1/16 x1 /3",
                     "65 {1,1,9/12} 1/16 x1 /3", "rest {1,2,0/1} 3/4"}));
}

// A key byte with its top bit set (the file is damaged) places no note; the rest of the track reads on.
TEST(TrackToMarksDamage, KeyOrVelocityOutsideDataBytesIsNoNote) {
    vkt_test::ScoreEnvironment env;
    vkt_test::TrackBuilder track;
    // 0x90 is a note on for the first channel. The first damaged event has key 0xBC, above 127;
    // the second has the valid key 62 but velocity 0xC0. Both must be consumed as whole three-byte
    // events, or the sound note after them would be read out of step.
    track.TrackName(0, "Flute")
        .Event(0, {0x90, 0xBC, 0x40})
        .Event(0, {0x90, 0x3E, 0xC0})
        .NoteOn(0, 0, 60, 64)
        .NoteOff(480, 0, 60)
        .EndOfTrack(480);
    env.Open(vkt_test::SmfBuilder(1, 480).Track(track).Build());
    EXPECT_EQ(env.Marks(), (Texts{"60 {1,1,0/1} 1/4", "rest {1,2,0/1} 3/4"}));
}

// Notes the wait cursor depth at the moment each text arrives, as it can no longer be seen once
// the conversion has returned. The two vectors run in parallel.
class RecordingStatusBar : public plat::StatusBar {
public:
    void SetFirstPaneText(const plat::String& text) override {
        texts.push_back(text);
        waitDepths.push_back(plat::WaitCursorDepth());
    }
    std::vector<std::string> texts;
    std::vector<int> waitDepths;
};

TEST(TrackToMarksProgress, StatusTextAndWaitCursorWhileConverting) {
    vkt_test::ScoreEnvironment env;
    env.Open(vkt_test::OneTrackFile({{60, 0, 480}}, 960, 480, "Oboe d'amore"));
    RecordingStatusBar bar;
    // Attached after Open, so that the recorded texts come from the conversion alone.
    VKTStatus::VKT_InitIn_VKTStatus(&bar);
    env.Marks();
    // Detached before the local bar goes out of scope, so that the program's status object is not
    // left pointing at a dead one.
    VKTStatus::VKT_InitIn_VKTStatus(nullptr);
    EXPECT_EQ(bar.texts, (std::vector<std::string>{"Processing track: Oboe d'amore", ""}));
    // Depth 1 for both texts means that the empty one, which clears the pane, is set before the
    // wait cursor is taken down.
    EXPECT_EQ(bar.waitDepths, (std::vector<int>{1, 1}));
    EXPECT_EQ(plat::WaitCursorDepth(), 0);
}

TEST(MarkText, NamesKindPitchPositionLengthAndTies) {
    // The track number 3 and the two closing zeros do not show in the text. Octaves are numbered
    // so that pitch 60 is C3: 60 / 12 - 2 = 3, which makes pitch 0 C-2.
    VKT_NoteOrRest_mark_info note{3, NOTEORREST_TYPE_NOTE, 60, {{1, 2}, {1, 2}}, {1, 8}, false, true, 0, 0};
    EXPECT_EQ(note.ToString(), "NoteOrRest_mark_info NoteOrRest_Type note PitchN 60  C3  "
                               "rounded_song_pos(beat_pos(0001.02).01/02) sub_beat_length  1/ 8  "
                               "tied_from_previous_mark false tied_to_next_mark true");
    // The empty braces zero the position, which prints as 0000.00 and 00/00. The tie flags are the
    // reverse of those above, so both values of each are seen in print.
    VKT_NoteOrRest_mark_info end{3, NOTEORREST_TYPE_ENDOFTRACKMARKER, 0, {}, {0, 1}, true, false, 0, 0};
    EXPECT_EQ(end.ToString(), "NoteOrRest_mark_info NoteOrRest_Type EndOfTrackMarker PitchN  0  C-2 "
                              "rounded_song_pos(beat_pos(0000.00).00/00) sub_beat_length  0/ 1  "
                              "tied_from_previous_mark true tied_to_next_mark false");
}

} // namespace
