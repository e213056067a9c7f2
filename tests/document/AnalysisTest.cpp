// Opening fixture files and comparing their whole analysis with a table: header, track records,
// the three time-map lists, the lengths, the maps and the used channels, with the problem boxes
// each file raises.
#include "support/DocumentFixtures.h"
#include "support/program/DocumentTestSupport.h"

#include "platform/core/MessageBox.h"
#include "platform/core/TestMessageBoxes.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace {

using namespace vkt_test;

struct ExpectedBox {
    const char* trackPart; // "Track %i: %s\t\n\n" or ""
    const char* message;
};

struct AnalysisCase {
    const char* fixture;
    std::vector<int> answers; // answers of the problem boxes, in order (default: No)
    std::vector<ExpectedBox> boxes;
    const char* analysis;
};

void PrintTo(const AnalysisCase& c, std::ostream* os) {
    *os << c.fixture;
}

const AnalysisCase kAnalysisCases[] = {
    {"format0_violin",
     {},
     {},
     "header 0 1 96\n"
     "track 0 chunk 14 len 24 name 'Violin' eot 28 dt 96 events 4 notes 1 timed 1 firstNote 34 firstTimed "
     "38\n"
     "ts dt 0 4/4 good bars 1..max until max dpb 96 units 1 track -1 at 0\n"
     "ks dt 0 0 major track -1 at 0\n"
     "tempo dt 0 500000 until max track -1 at 0\n"
     "length dt 96 ticks 100 bars 1\n"
     "withNotes 0<-0\n"
     "channels 0\n"},
    {"format1_names",
     {},
     {},
     "header 1 4 96\n"
     "track 0 chunk 14 len 25 name '(Unnamed)' eot 29 dt 192 events 4 notes 0 timed 1 firstNote 0 firstTimed "
     "35\n"
     "track 1 chunk 47 len 33 name 'Strings / Violin' eot 37 dt 48 events 5 notes 1 timed 1 firstNote 76 "
     "firstTimed 80\n"
     "track 2 chunk 88 len 19 name '' eot 23 dt 10 events 4 notes 1 timed 1 firstNote 107 firstTimed 107\n"
     "track 3 chunk 115 len 4 name '(Unnamed)' eot 8 dt 5 events 1 notes 0 timed 1 firstNote 0 firstTimed "
     "123\n"
     "ts dt 0 4/4 good bars 1..max until max dpb 96 units 1 track -1 at 0\n"
     "ks dt 0 0 major track -1 at 0\n"
     "ks dt 0 -3 minor track 0 at 30\n"
     "tempo dt 0 500000 until 0 track -1 at 0\n"
     "tempo dt 0 500000 until 192 track 0 at 23\n"
     "tempo dt 192 250000 until max track 0 at 37\n"
     "length dt 192 ticks 200 bars 1\n"
     "withNotes 1<-0 2<-1\n"
     "channels 1 9\n"},
    // 1440 ticks are 15 beats: 3 bars and 3 beats, so the signature falls on beat 4 of bar 4.
    {"ts_not_on_bar_1440",
     {},
     {{"Track 1: Piano\t\n\n", "Time signature 1 occurs at beat 4 in bar 4"}},
     "header 0 1 96\n"
     "track 0 chunk 14 len 22 name 'Piano' eot 26 dt 1440 events 3 notes 0 timed 1 firstNote 0 firstTimed "
     "31\n"
     "ts dt 0 4/4 good bars 1..max until max dpb 96 units 1 track -1 at 0\n"
     "ts dt 1440 3/4 bad bars 0..0 until 0 dpb 0 units 1 track 0 at 33\n"
     "ks dt 0 0 major track -1 at 0\n"
     "tempo dt 0 500000 until max track -1 at 0\n"
     "length dt 1440 ticks 1500 bars 4\n"
     "withNotes\n"
     "channels\n"},
    {"ts_not_on_beat_1500",
     {},
     {{"Track 1: Piano\t\n\n", "Time signature 1 is not on a beat (bar 4, beat 4, dt 60)"}},
     "header 0 1 96\n"
     "track 0 chunk 14 len 22 name 'Piano' eot 26 dt 1500 events 3 notes 0 timed 1 firstNote 0 firstTimed "
     "31\n"
     "ts dt 0 4/4 good bars 1..max until max dpb 96 units 1 track -1 at 0\n"
     "ts dt 1500 3/4 bad bars 0..0 until 0 dpb 0 units 1 track 0 at 33\n"
     "ks dt 0 0 major track -1 at 0\n"
     "tempo dt 0 500000 until max track -1 at 0\n"
     "length dt 1500 ticks 1562 bars 4\n"
     "withNotes\n"
     "channels\n"},
    {"ts_good_1536",
     {},
     {},
     "header 0 1 96\n"
     "track 0 chunk 14 len 22 name 'Piano' eot 26 dt 1536 events 3 notes 0 timed 1 firstNote 0 firstTimed "
     "31\n"
     "ts dt 0 4/4 good bars 1..4 until 1536 dpb 96 units 1 track -1 at 0\n"
     "ts dt 1536 3/4 good bars 5..max until max dpb 96 units 1 track 0 at 33\n"
     "ks dt 0 0 major track -1 at 0\n"
     "tempo dt 0 500000 until max track -1 at 0\n"
     "length dt 1536 ticks 1600 bars 5\n"
     "withNotes\n"
     "channels\n"},
    // The file's own signature at tick 0 leaves the default with an empty range.
    {"ts_6_8_at_0",
     {},
     {},
     "header 0 1 96\n"
     "track 0 chunk 14 len 13 name '(Unnamed)' eot 16 dt 288 events 2 notes 0 timed 1 firstNote 0 firstTimed "
     "30\n"
     "ts dt 0 4/4 good bars 1..0 until 0 dpb 96 units 1 track -1 at 0\n"
     "ts dt 0 6/8 good bars 1..max until max dpb 48 units 3 track 0 at 23\n"
     "ks dt 0 0 major track -1 at 0\n"
     "tempo dt 0 500000 until max track -1 at 0\n"
     "length dt 288 ticks 300 bars 2\n"
     "withNotes\n"
     "channels\n"},
    // No to every box: all three are shown.
    {"ts_three_problems",
     {plat::IDNO, plat::IDNO, plat::IDNO},
     {{"Track 1: Flute\t\n\n", "Time signature 1 is not on a beat (bar 1, beat 1, dt 50)"},
      {"Track 1: Flute\t\n\n", "Time signature 2 is not on a beat (bar 1, beat 2, dt 4)"},
      {"Track 1: Flute\t\n\n", "Time signature 3 occurs at beat 3 in bar 1"}},
     "header 0 1 96\n"
     "track 0 chunk 14 len 37 name 'Flute' eot 41 dt 192 events 5 notes 0 timed 1 firstNote 0 firstTimed 31\n"
     "ts dt 0 4/4 good bars 1..max until max dpb 96 units 1 track -1 at 0\n"
     "ts dt 50 3/4 bad bars 0..0 until 0 dpb 0 units 1 track 0 at 32\n"
     "ts dt 100 3/4 bad bars 0..0 until 0 dpb 0 units 1 track 0 at 40\n"
     "ts dt 192 2/4 bad bars 0..0 until 0 dpb 0 units 1 track 0 at 48\n"
     "ks dt 0 0 major track -1 at 0\n"
     "tempo dt 0 500000 until max track -1 at 0\n"
     "length dt 192 ticks 200 bars 1\n"
     "withNotes\n"
     "channels\n"},
    // Yes to the first box ignores the second (the same kind) but not the third (another kind).
    {"ts_three_problems",
     {plat::IDYES},
     {{"Track 1: Flute\t\n\n", "Time signature 1 is not on a beat (bar 1, beat 1, dt 50)"},
      {"Track 1: Flute\t\n\n", "Time signature 3 occurs at beat 3 in bar 1"}},
     nullptr},
    // Two events are read beyond the chunk's end (each reported while the track has no name yet),
    // then the track ends badly and the second track is not read: the document holds one track.
    {"track_too_long",
     {},
     {{"Track 1: \t\n\n", "Track is too long - got to 0x0000001A but track_end is 0x0000001A"},
      {"Track 1: \t\n\n", "Track is too long - got to 0x0000001E but track_end is 0x0000001A"},
      {"Track 1: (Unnamed)\t\n\n", "Track ends badly, got to 0x00000022 but track_end is 0x0000001A"}},
     "header 1 1 96\n"
     "track 0 chunk 14 len 4 name '(Unnamed)' eot 16 dt 96 events 3 notes 1 timed 1 firstNote 22 firstTimed "
     "26\n"
     "ts dt 0 4/4 good bars 1..max until max dpb 96 units 1 track -1 at 0\n"
     "ks dt 0 0 major track -1 at 0\n"
     "tempo dt 0 500000 until max track -1 at 0\n"
     "length dt 96 ticks 100 bars 1\n"
     "withNotes 0<-0\n"
     "channels 0\n"},
    // Yes to the first "too long" box ignores the second.
    {"track_too_long",
     {plat::IDYES},
     {{"Track 1: \t\n\n", "Track is too long - got to 0x0000001A but track_end is 0x0000001A"},
      {"Track 1: (Unnamed)\t\n\n", "Track ends badly, got to 0x00000022 but track_end is 0x0000001A"}},
     nullptr},
    {"track_ends_badly",
     {},
     {{"Track 1: Oboe\t\n\n", "Track ends badly, got to 0x00000022 but track_end is 0x00000024"}},
     "header 1 1 96\n"
     "track 0 chunk 14 len 14 name 'Oboe' eot 16 dt 0 events 2 notes 0 timed 0 firstNote 0 firstTimed 0\n"
     "ts dt 0 4/4 good bars 1..max until max dpb 96 units 1 track -1 at 0\n"
     "ks dt 0 0 major track -1 at 0\n"
     "tempo dt 0 500000 until max track -1 at 0\n"
     "length dt 0 ticks 0 bars 1\n"
     "withNotes\n"
     "channels\n"},
    // Nothing is read past the file's bytes for a chunk length that reaches beyond them.
    {"chunk_beyond_image",
     {},
     {{"Track 1: (Unnamed)\t\n\n", "Track ends badly, got to 0x0000001E but track_end is 0x7FFFFF16"}},
     "header 1 1 96\n"
     "track 0 chunk 14 len 2147483392 name '(Unnamed)' eot 12 dt 96 events 2 notes 1 timed 1 firstNote 22 "
     "firstTimed 26\n"
     "ts dt 0 4/4 good bars 1..max until max dpb 96 units 1 track -1 at 0\n"
     "ks dt 0 0 major track -1 at 0\n"
     "tempo dt 0 500000 until max track -1 at 0\n"
     "length dt 96 ticks 100 bars 1\n"
     "withNotes 0<-0\n"
     "channels 0\n"},
    {"long_name_150",
     {},
     {},
     "header 0 1 96\n"
     "track 0 chunk 14 len 159 name '"
     "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA..."
     "' eot 163 dt 0 events 2 notes 0 timed 0 firstNote 0 firstTimed 0\n"
     "ts dt 0 4/4 good bars 1..max until max dpb 96 units 1 track -1 at 0\n"
     "ks dt 0 0 major track -1 at 0\n"
     "tempo dt 0 500000 until max track -1 at 0\n"
     "length dt 0 ticks 0 bars 1\n"
     "withNotes\n"
     "channels\n"},
    // Running status goes on after a text event; a control change of controller 0x7E is three bytes;
    // a sysex and F6 leave it alone.
    {"running_status",
     {},
     {},
     "header 0 1 96\n"
     "track 0 chunk 14 len 33 name '(Unnamed)' eot 37 dt 15 events 8 notes 1 timed 1 firstNote 22 firstTimed "
     "30\n"
     "ts dt 0 4/4 good bars 1..max until max dpb 96 units 1 track -1 at 0\n"
     "ks dt 0 0 major track -1 at 0\n"
     "tempo dt 0 500000 until max track -1 at 0\n"
     "length dt 15 ticks 15 bars 1\n"
     "withNotes 0<-0\n"
     "channels 2\n"},
    {"no_tracks",
     {},
     {},
     "header 1 0 480\n"
     "ts dt 0 4/4 good bars 1..max until max dpb 480 units 1 track -1 at 0\n"
     "ks dt 0 0 major track -1 at 0\n"
     "tempo dt 0 500000 until max track -1 at 0\n"
     "length dt 0 ticks 0 bars 1\n"
     "withNotes\n"
     "channels\n"},
    // 500 ms, then 250 ms, then 288 ticks at 1 s a quarter: 3750 ms.
    {"tempi",
     {},
     {},
     "header 1 2 96\n"
     "track 0 chunk 14 len 27 name '(Unnamed)' eot 31 dt 480 events 4 notes 0 timed 1 firstNote 0 firstTimed "
     "22\n"
     "track 1 chunk 49 len 13 name '(Unnamed)' eot 17 dt 384 events 3 notes 1 timed 1 firstNote 57 "
     "firstTimed 61\n"
     "ts dt 0 4/4 good bars 1..1 until 384 dpb 96 units 1 track -1 at 0\n"
     "ts dt 384 2/4 good bars 2..max until max dpb 96 units 1 track 0 at 38\n"
     "ks dt 0 0 major track -1 at 0\n"
     "tempo dt 0 500000 until 96 track -1 at 0\n"
     "tempo dt 96 250000 until 192 track 0 at 23\n"
     "tempo dt 192 1000000 until max track 0 at 30\n"
     "length dt 480 ticks 750 bars 2\n"
     "withNotes 1<-0\n"
     "channels 15\n"},
    // The first track chunk stands after the whole header, at 16.
    {"header_length_8",
     {},
     {},
     "header 0 1 100\n"
     "track 0 chunk 16 len 20 name 'Horn' eot 24 dt 10 events 4 notes 1 timed 1 firstNote 32 firstTimed "
     "36\n"
     "ts dt 0 4/4 good bars 1..max until max dpb 100 units 1 track -1 at 0\n"
     "ks dt 0 0 major track -1 at 0\n"
     "tempo dt 0 500000 until max track -1 at 0\n"
     "length dt 10 ticks 10 bars 1\n"
     "withNotes 0<-0\n"
     "channels 2\n"},
};

class AnalysisTable : public ::testing::TestWithParam<AnalysisCase> {};

TEST_P(AnalysisTable, OpensWithTheWholeAnalysisAndItsBoxes) {
    const AnalysisCase& c = GetParam();
    DocumentEnvironment env;
    const std::string path = env.Write("fixture.MID", DocumentFixture(c.fixture));
    plat::ScriptedMessageBoxes boxes;
    for (int answer : c.answers) {
        boxes.Answer(answer);
    }
    auto doc = NewDocument();
    ASSERT_TRUE(doc->OnOpenDocument(path));
    const auto shown = boxes.Boxes();
    ASSERT_EQ(shown.size(), c.boxes.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].text, ProblemBoxText(path, c.boxes[i].trackPart, c.boxes[i].message, false)) << i;
        EXPECT_EQ(shown[i].caption, "Veltrino Warning");
        EXPECT_EQ(shown[i].flags & plat::MB_TYPEMASK, plat::MB_YESNOCANCEL);
        EXPECT_EQ(shown[i].flags & plat::MB_DEFMASK, plat::MB_DEFBUTTON2);
        EXPECT_EQ(shown[i].flags & plat::MB_ICONMASK, plat::MB_ICONEXCLAMATION);
    }
    if (c.analysis != nullptr) {
        EXPECT_EQ(DumpAnalysis(*doc), c.analysis);
    }
    EXPECT_EQ(doc->VKTGetNBytes(), DocumentFixture(c.fixture).size());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, AnalysisTable, ::testing::ValuesIn(kAnalysisCases),
                         [](const ::testing::TestParamInfo<AnalysisCase>& info) {
                             // A fixture comes more than once, with other answers.
                             std::string text = info.param.fixture;
                             for (int answer : info.param.answers) {
                                 text += answer == plat::IDYES  ? " yes"
                                         : answer == plat::IDNO ? " no"
                                                                : " cancel";
                             }
                             return vkt_test::CaseName(text);
                         });

TEST(Analysis, TrackEndsBadlyLeavesTheFlagAndTheHeaderBytes) {
    DocumentEnvironment env;
    const vkt_test::Bytes bytes = DocumentFixture("track_ends_badly");
    const std::string path = env.Write("bad.MID", bytes);
    plat::ScriptedMessageBoxes boxes;
    auto doc = NewDocument();
    ASSERT_TRUE(doc->OnOpenDocument(path));
    EXPECT_TRUE(doc->VKTGetTrackEndsBadly());
    EXPECT_EQ(doc->VKTGetNDocTracks__int16(), 1);
    // The image keeps the header's own count of 3.
    EXPECT_EQ(doc->VKTGetAData()[11], 3);
}

TEST(AnalysisDeathTest, TracksAfterOneThatEndsBadlyAreNotTheDocuments) {
    DocumentEnvironment env;
    const std::string path = env.Write("bad.MID", DocumentFixture("track_ends_badly"));
    auto doc = NewDocument();
    {
        plat::ScriptedMessageBoxes boxes; // only while opening: the failed checks' text goes to stderr
        ASSERT_TRUE(doc->OnOpenDocument(path));
    }
    // The header said 3 tracks; only the one read is the document's.
    EXPECT_DEATH(doc->VKTGetAarrange_track_info(1), "TrackN >= 0 && TrackN < ");
    EXPECT_DEATH(doc->GetDocTrackName(1), "DocTrackN >= 0 && DocTrackN < ");
    EXPECT_DEATH(doc->VKT_DocTrackN2DocTrackWithNotesN(1), "DocTrackN >= 0 && DocTrackN < ");
}

// The path and a track name that look like formats reach the boxes as they stand, and "%1" in the
// path is not replaced again.
TEST(Analysis, FileTextReachesTheBoxesOnlyAsText) {
    DocumentEnvironment env;
    const std::string name = "%s%n%x%1";
    const Bytes problem =
        SmfBuilder(0, 96)
            .Track(TrackBuilder().TrackName(0, name).TimeSignature(1440, 3, 2).EndOfTrack(0))
            .Build();
    const std::string path = env.Write("a%s%n%1.MID", problem);
    plat::ScriptedMessageBoxes boxes;
    auto doc = NewDocument();
    ASSERT_TRUE(doc->OnOpenDocument(path));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, ProblemBoxText(path, "Track 1: " + name + "\t\n\n",
                                                    "Time signature 1 occurs at beat 4 in bar 4", false));
    EXPECT_STREQ(doc->GetDocTrackName(0), name.c_str());

    boxes.Clear();
    const std::string damaged = env.Write("b%s%n%1.MID", DocumentFixture("tempo_length_2"));
    auto other = NewDocument();
    EXPECT_FALSE(other->OnOpenDocument(damaged));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, NotValidText(damaged));
}

// Division 1 at 16776849 us a quarter: 640014 ticks last 10737418235.886 ms, whose truncated
// milliseconds make exactly INT_MAX timer ticks. The length fits, so the file opens.
TEST(Analysis, LengthOfExactlyIntMaxTimerTicksOpens) {
    DocumentEnvironment env;
    const Bytes bytes = SmfBuilder(0, 1).Track(TrackBuilder().Tempo(0, 16776849).EndOfTrack(640014)).Build();
    const std::string path = env.Write("long.MID", bytes);
    plat::ScriptedMessageBoxes boxes;
    auto doc = NewDocument();
    ASSERT_TRUE(doc->OnOpenDocument(path));
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(doc->GetVKTDocLengthIn_dt_from_start(), 640014);
    EXPECT_EQ(doc->VKT_GetDocLengthInTicks(), INT_MAX);
}

TEST(Analysis, CancelInAProblemBoxEndsTheOpenWithPrompt61448) {
    DocumentEnvironment env;
    const std::string path = env.Write("cancel.MID", DocumentFixture("ts_three_problems"));
    plat::ScriptedMessageBoxes boxes;
    boxes.Answer(plat::IDCANCEL);
    auto doc = NewDocument();
    EXPECT_FALSE(doc->OnOpenDocument(path));
    const auto shown = boxes.Boxes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text, "There was a problem opening the file:\n\n" + path + "\t");
    EXPECT_EQ(shown[1].caption, "Veltrino");
    // Nothing of the half-built analysis stays.
    EXPECT_EQ(doc->VKTGetNDocTracks__int16(), 0);
    EXPECT_EQ(doc->VKTGet_varray_time_signature()->GetNUsed(), 0);
    EXPECT_EQ(doc->VKTGetNBytes(), 0u);
}

// An analysis that throws halfway, called on its own so that nothing but the document's destructor
// runs after it (no VKTMakePristineAgain): everything it made (the track records and their names,
// the per-track settings) has an owner, so LeakSanitizer in the sanitizer tree finds nothing.
struct HalfwayCase {
    const char* fixture;
    int answer;               // the answer to the problem boxes
    const char* nameOfTrack0; // the first track's name made before the throw, or null
};

void PrintTo(const HalfwayCase& c, std::ostream* os) {
    *os << c.fixture;
}

const HalfwayCase kHalfwayCases[] = {
    {"second_track_data_byte", plat::IDNO, "(Unnamed)"}, // damage in the second track
    {"ts_three_problems", plat::IDCANCEL, "Flute"},      // Cancel in a box after the tracks
    {"truncated_track", plat::IDNO, nullptr},            // a read past the end inside a track
};

class AnalysisThatThrowsHalfway : public ::testing::TestWithParam<HalfwayCase> {};

TEST_P(AnalysisThatThrowsHalfway, LeavesNothingUnowned) {
    const HalfwayCase& c = GetParam();
    DocumentEnvironment env;
    plat::ScriptedMessageBoxes boxes;
    boxes.Answer(c.answer);
    auto doc = NewDocument();
    const Bytes bytes = DocumentFixture(c.fixture);
    doc->VKTGetpFileData()->AllocateBlock(static_cast<plat::DWORD>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), doc->VKTGetpFileData()->GetData());
    EXPECT_ANY_THROW(doc->VKTProcessFile(false));
    // The analysis got as far as the track records.
    ASSERT_GE(doc->VKTGetNDocTracks__int16(), 1);
    const char* name = doc->VKTGetAarrange_track_info(0)->TrackName.get();
    if (c.nameOfTrack0 != nullptr) {
        ASSERT_NE(name, nullptr);
        EXPECT_STREQ(name, c.nameOfTrack0);
    } else {
        EXPECT_EQ(name, nullptr);
    }
    EXPECT_EQ(doc->VKTGetDocTrackVolume(0), 128);
    doc.reset();
}

INSTANTIATE_TEST_SUITE_P(Fixtures, AnalysisThatThrowsHalfway, ::testing::ValuesIn(kHalfwayCases),
                         vkt_test::NameByPrinting());

TEST(Analysis, LowerCaseEndingOpensLikeUpperCase) {
    DocumentEnvironment env;
    const std::string path = env.Write("lower.mid", DocumentFixture("format0_violin"));
    plat::ScriptedMessageBoxes boxes;
    auto doc = NewDocument();
    EXPECT_TRUE(doc->OnOpenDocument(path));
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_STREQ(doc->GetDocTrackName(0), "Violin");
}

// Every kind of damage ends the open with the "not a valid MIDI file" report; a read past the end
// shows the cursor's warning first.
struct DamageCase {
    const char* fixture;
    const char* warningFirst; // the warning box before the report, or null
};

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.fixture;
}

const DamageCase kDamageCases[] = {
    {"bad_header_tag", nullptr},
    {"bad_header_length", nullptr},
    {"header_length_past_end", nullptr},
    {"bad_track_tag", nullptr},
    {"division_zero", nullptr},
    {"division_timecode", nullptr},
    {"ntracks_32768", nullptr},
    {"ts_numerator_0", nullptr},
    {"ts_no_ticks_per_beat", nullptr},
    {"ts_denominator_31", nullptr},
    {"ts_denominator_32", nullptr},
    {"ts_denominator_255", nullptr},
    {"ts_length_1", nullptr},
    {"tempo_length_0", nullptr},
    {"tempo_length_1", nullptr},
    {"tempo_length_2", nullptr},
    {"tempo_length_4", nullptr},
    {"tempo_length_150", nullptr},
    {"key_length_0", nullptr},
    {"key_length_1", nullptr},
    {"data_byte_first", nullptr},
    {"second_track_data_byte", nullptr},
    {"dt_int_max", nullptr},
    {"dt_sum_beyond_31_bits", nullptr},
    {"length_beyond_31_bit_timer_ticks", nullptr},
    {"chunk_length_4G", nullptr},
    {"chunk_length_2G", nullptr},
    {"missing_chunk", "Can't read 4 bytes at 0x00000026"},
    {"truncated_track", "Can't read 1 bytes at 0x0000001A"},
};

class DamageTable : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamageTable, IsNotAValidMidiFile) {
    const DamageCase& c = GetParam();
    DocumentEnvironment env;
    const std::string path = env.Write("damaged.MID", DocumentFixture(c.fixture));
    plat::ScriptedMessageBoxes boxes;
    auto doc = NewDocument();
    EXPECT_FALSE(doc->OnOpenDocument(path));
    const auto shown = boxes.Boxes();
    ASSERT_EQ(shown.size(), c.warningFirst != nullptr ? 2u : 1u);
    if (c.warningFirst != nullptr) {
        EXPECT_EQ(shown[0].text, c.warningFirst);
    }
    EXPECT_EQ(shown.back().text, NotValidText(path));
    EXPECT_EQ(shown.back().caption, "Veltrino");
    EXPECT_EQ(doc->VKTGetNDocTracks__int16(), 0);
    EXPECT_EQ(doc->VKTGetNBytes(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DamageTable, ::testing::ValuesIn(kDamageCases),
                         vkt_test::NameByPrinting());

} // namespace
