// The per-track record and its score analysis: a fresh record, the instrument table, the staff type from the
// name or the notes, the top and bottom pitches, the order of the analysis.
#include "document/VKT_InstrumentStaffTypes.h"
#include "document/VKT_arrange_track_info.h"
#include "support/CaseNames.h"
#include "support/program/DocumentTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Builds track records two ways and checks what the score analysis makes of them. Small helpers
// write a name or marks straight into a bare record, so the staff choice from the name, the choice
// from the notes and the pitch limits can be tested without a file. The last tests go the whole
// way: a built MIDI file is opened by a document, and the analysis runs on the record that the
// document owns. There the name is asked first, the marks are made next, and the notes settle the
// staff if the name gave 6.
void SetName(VKT_arrange_track_info& info, const std::string& name) {
    info.TrackName = std::make_unique<char[]>(name.size() + 1);
    std::memcpy(info.TrackName.get(), name.c_str(), name.size() + 1);
}

// Sets just the type and the pitch of the appended mark, as the staff choice and the pitch limits
// are tested on these two. The array keeps ownership of the mark.
void AddMark(VKT_arrange_track_info& info, int type, int pitch) {
    VKT_NoteOrRest_mark_info* mark = info.vVKTVArray_NoteOrRest_mark_info.AppendNew();
    mark->NoteOrRest_Type = type;
    mark->PitchN = pitch;
}

void AddNotes(VKT_arrange_track_info& info, const std::vector<int>& pitches) {
    for (const int p : pitches) {
        AddMark(info, NOTEORREST_TYPE_NOTE, p);
    }
}

// Both ends are included and equal pitches stand together: Range(70, 80, 2) gives 22 pitches. The
// repeat count adds weight to a group, which moves the mean and the deviation without changing the
// lowest or highest pitch.
std::vector<int> Range(int first, int last, int times = 1) {
    std::vector<int> out;
    for (int p = first; p <= last; ++p) {
        for (int i = 0; i < times; ++i) {
            out.push_back(p);
        }
    }
    return out;
}

std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// StaffType 0 is also a valid result of the staff choice, so a zero there does not show whether
// the analysis has run; AnalysedForScore does.
TEST(ArrangeTrackInfo, FreshRecordIsAllZero) {
    const VKT_arrange_track_info info;
    EXPECT_EQ(info.OffsetInFileOfTrackChunk, 0);
    EXPECT_EQ(info.track_length_in_track_header, 0);
    EXPECT_EQ(info.TrackName, nullptr);
    EXPECT_FALSE(info.AnalysedForScore);
    EXPECT_EQ(info.EndOfTrackOffsetInChunk, 0);
    EXPECT_EQ(info.DtFromStartOfEndOfTrackEvent, 0);
    EXPECT_FALSE(info.HasGotSomeNotes);
    EXPECT_FALSE(info.HasNonZerodtFromStart);
    EXPECT_FALSE(info.Selected);
    EXPECT_EQ(info.vVKTVArray_NoteOrRest_mark_info.GetNUsed(), 0);
    EXPECT_EQ(info.VKTNMIDIEventsInDocTrack, 0);
    EXPECT_EQ(info.OffsetOfFirstNoteEvent, 0);
    EXPECT_EQ(info.OffsetOfFirstTimedEvent, 0);
    EXPECT_FALSE(info.CollapseDuplicateChords);
    EXPECT_EQ(info.StaffType, 0);
}

// The stored lengths must follow the names when a row is edited. Names may hold lower-case letters
// alone, with no blank, digit or full stop. The fixed indices at the end pin the row order, which
// matters because the earlier row wins when two names agree in equally many letters.
TEST(InstrumentStaffTypes, TableRowsAreComplete) {
    for (int i = 0; i < VKT_NInstrumentStaffTypes; ++i) {
        const auto& row = VKT_InstrumentStaffTypes[i];
        ASSERT_NE(row.Name, nullptr) << i;
        EXPECT_EQ(row.NameLength, static_cast<int>(std::strlen(row.Name))) << row.Name;
        EXPECT_GE(row.StaffType, 0);
        EXPECT_LE(row.StaffType, 6);
        for (const char* p = row.Name; *p != '\0'; ++p) {
            EXPECT_TRUE(*p >= 'a' && *p <= 'z') << row.Name;
        }
    }
    EXPECT_STREQ(VKT_InstrumentStaffTypes[0].Name, "piccolo");
    EXPECT_STREQ(VKT_InstrumentStaffTypes[39].Name, "continuo");
    EXPECT_STREQ(VKT_InstrumentStaffTypes[48].Name, "bass");
    EXPECT_STREQ(VKT_InstrumentStaffTypes[56].Name, "contrabass");
    EXPECT_EQ(VKT_InstrumentStaffTypes[56].StaffType, VKTStaffType_BassOctaveDown);
}

struct NameCase {
    const char* name;
    int staffType;
    bool collapse;
};

class StaffTypeFromName : public ::testing::TestWithParam<NameCase> {};

TEST_P(StaffTypeFromName, ReadsTheName) {
    // The record has no marks here. A result of 6 therefore comes from the name step itself: the
    // choice from the notes would give 1 for an empty track.
    const NameCase c = GetParam();
    VKT_arrange_track_info info;
    SetName(info, c.name);
    bool collapse = !c.collapse; // the choice must set it either way
    EXPECT_EQ(info.VKTChooseStaffType(&collapse), c.staffType);
    EXPECT_EQ(collapse, c.collapse);
}

// At least three agreeing letters are needed: "Vi" offers two and "Vln" one, so both give 6. "Cel"
// agrees in three letters with both celesta and cello, and the earlier celesta row gives 0. With
// "Celli" cello reaches four and gives 4.
INSTANTIATE_TEST_SUITE_P(
    Names, StaffTypeFromName,
    ::testing::Values(
        NameCase{"Violin 1", 1, true}, NameCase{"1st Violins", 1, true}, NameCase{"VIOLIN solo", 1, true},
        NameCase{"Violin 2nd", 1, true},
        // Its own row, though violin and viola share the first four letters.
        NameCase{"Violoncello", 4, true}, NameCase{"Viola", 2, true}, NameCase{"Viola d'amore", 2, true},
        NameCase{"Sop.", 1, false}, NameCase{"Soprano", 1, false},
        // Row 49, not bass clarinet (which agrees in 4 letters first).
        NameCase{"Bass", 4, false}, NameCase{"Bass Clarinet in Bb", 1, false},
        NameCase{"Piano right hand", 0, false}, NameCase{"Continuo", 6, false}, NameCase{"Drums", 6, false},
        NameCase{"String Ensemble", 6, true}, NameCase{"Vi", 6, false}, NameCase{"Double Bass", 5, true},
        NameCase{"Contrabassoon", 4, false}, NameCase{"Tenor", 3, false}, NameCase{"Timpani", 4, true},
        NameCase{"Harp", 0, false}, NameCase{"Trumpet in B flat", 1, false},
        // The longest agreement wins (cello, 4 letters, over celesta, 3); on equal counts the
        // earlier row stays, and 3 letters are enough.
        NameCase{"Celli", 4, true}, NameCase{"Cel", 0, false}, NameCase{"Vln", 6, false},
        NameCase{"Strings", 6, true}, NameCase{"", 6, false}, NameCase{"   \t\n", 6, false},
        NameCase{"(Unnamed)", 6, false},
        // Words are removed after the blanks, so a split "1 st" goes too; digits go last.
        NameCase{"1 st Flute", 1, false},
        // Several name events joined: the first name decides.
        NameCase{"Viola / Violin", 2, true}, NameCase{"Flute 2", 1, false},
        // Bytes above 0x7F are no letters in the C locale and never fold: dropped, not misread.
        NameCase{"Violin\xE9", 1, true}, NameCase{"\xC9\xC9\xC9Oboe", 1, false},
        NameCase{"\xFF\xFF", 6, false}),
    vkt_test::NameByField(&NameCase::name));

// A missing name must be accepted and treated like a name that matches no row: 6 and no
// collapsing. The flag starts as true to show that it is written.
TEST(StaffType, NullNameDecidesFromTheNotes) {
    const VKT_arrange_track_info info;
    bool collapse = true;
    EXPECT_EQ(info.VKTChooseStaffType(&collapse), 6);
    EXPECT_FALSE(collapse);
}

struct NotesCase {
    const char* what;
    std::vector<int> pitches;
    int staffType;
};

class StaffTypeFromNotes : public ::testing::TestWithParam<NotesCase> {};

// Low pitches reach 1 when the lowest note, or the mean less two deviations, is at least 55. High
// limits work alike with 53 for type 5 and 65 for type 4; the rest give 0. Either measure is
// enough: 55 to 90 has a computed low bound near 51.7, but its lowest note is 55. For 40 under 70
// to 80 the mean is 72.1 and the deviation 10.1, so the bound is 51.8 and the result 0.
TEST_P(StaffTypeFromNotes, FitsTheRange) {
    const NotesCase& c = GetParam();
    VKT_arrange_track_info info;
    AddNotes(info, c.pitches);
    EXPECT_EQ(info.VKTChooseStaffTypeFromNotes(), c.staffType) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, StaffTypeFromNotes,
    ::testing::Values(NotesCase{"60 to 84", Range(60, 84), 1}, NotesCase{"36 to 53", Range(36, 53), 5},
                      NotesCase{"40 to 65", Range(40, 65), 4}, NotesCase{"36 to 84", Range(36, 84), 0},
                      NotesCase{"none", {}, 1}, NotesCase{"lowest exactly 55", Range(55, 90), 1},
                      NotesCase{"highest exactly 53", Range(20, 53), 5},
                      NotesCase{"highest exactly 65, lowest 54", Range(54, 65), 4},
                      // One low note under many high ones: mean - 2 deviations decides.
                      NotesCase{"40 under 70..80 once (low bound 51.8)", Join({40}, Range(70, 80)), 0},
                      NotesCase{"40 under 70..80 twice (low bound 57.9)", Join({40}, Range(70, 80, 2)), 1},
                      NotesCase{"80 over 40..50 once (high bound 68.2)", Join({80}, Range(40, 50)), 0},
                      NotesCase{"80 over 40..50 twice (high bound 62.1)", Join({80}, Range(40, 50, 2)), 4},
                      NotesCase{"70 over 30..40 once (high bound 58.2)", Join({70}, Range(30, 40)), 4},
                      NotesCase{"70 over 30..40 twice (high bound 52.1)", Join({70}, Range(30, 40, 2)), 5},
                      // Pitches 0, 1, 126 and 127 are not counted.
                      NotesCase{"outliers ignored", Join({0, 1, 126, 127}, Range(60, 84)), 1},
                      NotesCase{"only outliers", {0, 1, 126, 127}, 1}),
    vkt_test::NameByField(&NotesCase::what));

TEST(StaffType, RestsAndMarkersDoNotCount) {
    VKT_arrange_track_info info;
    AddMark(info, NOTEORREST_TYPE_STARTOFTRACKMARKER, 0);
    // If this rest were counted, its pitch of 20 would become the bottom pitch and the staff would
    // no longer be 1.
    AddMark(info, NOTEORREST_TYPE_REST, 20);
    AddNotes(info, Range(60, 84));
    AddMark(info, NOTEORREST_TYPE_ENDOFTRACKMARKER, 0);
    EXPECT_EQ(info.VKTChooseStaffTypeFromNotes(), 1);
    int top = 0;
    int bottom = 0;
    info.GetTopAndBottomPitchNs(&top, &bottom);
    EXPECT_EQ(top, 84);
    EXPECT_EQ(bottom, 60);
}

// Without notes the limits come back crossed, top below bottom, so a caller has to test for that
// before using them as a range. The second call reuses the variables and must start afresh.
TEST(StaffType, TopAndBottomPitches) {
    VKT_arrange_track_info info;
    int top = 0;
    int bottom = 0;
    info.GetTopAndBottomPitchNs(&top, &bottom);
    EXPECT_EQ(top, INT_MIN);
    EXPECT_EQ(bottom, INT_MAX);
    AddMark(info, NOTEORREST_TYPE_REST, 0);
    info.GetTopAndBottomPitchNs(&top, &bottom);
    EXPECT_EQ(top, INT_MIN);
    EXPECT_EQ(bottom, INT_MAX);
    // Every note counts here, also those the staff choice leaves out.
    AddNotes(info, {64, 127, 1, 70});
    info.GetTopAndBottomPitchNs(&top, &bottom);
    EXPECT_EQ(top, 127);
    EXPECT_EQ(bottom, 1);
}

// Counts agreeing letters from the start and stops at the first difference or at the end of either
// text. For "violoncello" and "violin" that is v, i, o, l, then o against i, so 4.
TEST(StaffType, MatchingCharacters) {
    struct Case {
        const char* a;
        const char* b;
        int n;
    };
    const Case cases[] = {
        {"violin", "violin", 6},
        {"VIOLIN", "violin", 6},
        {"violoncello", "violin", 4},
        {"abc", "abd", 2},
        {"", "abc", 0},
        {"ab", "abc", 2},
        {"abc", "", 0},
        {"xyz", "abc", 0},
        // Bytes above 0x7F are compared as they stand: no folding, no sign trouble.
        {"\xC9t", "\xE9t", 0},
        {"\xE9t", "\xE9t", 2},
        {"a\xFF", "A\xFF", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VKT_arrange_track_info::VKTNMatchingChars(c.a, c.b), c.n) << c.a << " / " << c.b;
    }
}

// A one-track file whose track has that name and a crotchet on each pitch in turn.
vkt_test::Bytes NamedTrack(const std::string& name, const std::vector<int>& pitches) {
    vkt_test::TrackBuilder track;
    track.TrackName(0, name);
    for (const int p : pitches) {
        // The first number is the delta time in ticks. At 480 ticks to the crotchet, each note
        // lasts one crotchet and the next begins at the tick where it ends.
        track.NoteOn(0, 0, p, 64).NoteOff(480, 0, p);
    }
    track.EndOfTrack(0);
    return vkt_test::SmfBuilder(1, 480).Track(track).Build();
}

struct OpenedTrack {
    // Declared before the document so that it is built first and destroyed last.
    vkt_test::DocumentEnvironment env;
    std::unique_ptr<VKTVeltrinoDoc> doc = vkt_test::NewDocument();
    // Borrowed from the document, so it is valid only while doc lives and keeps its track records.
    VKT_arrange_track_info* info = nullptr;

    explicit OpenedTrack(const vkt_test::Bytes& bytes) {
        // GoogleTest's ASSERT macros return from the function and cannot be used in a constructor,
        // so a failed opening is reported here and the constructor goes on.
        EXPECT_TRUE(doc->OnOpenDocument(env.Write("track.MID", bytes)));
        info = doc->VKTGetAarrange_track_info(0);
    }
};

// With no time signature a bar has four crotchets. The 18 notes fill four bars and half of the
// fifth, and a minim rest completes it: 2 markers + 18 notes + 1 rest = 21 marks.
TEST(AnalyseForScore, NameFirstThenMarksThenTheNotesVerdict) {
    OpenedTrack t(NamedTrack("Continuo", Range(36, 53)));
    t.info->AnalyseForScoreViewOrAnalysedTrackView(0, t.doc.get());
    EXPECT_TRUE(t.info->AnalysedForScore);
    // Continuo leaves the staff to the notes, all of them low.
    EXPECT_EQ(t.info->StaffType, 5);
    EXPECT_FALSE(t.info->CollapseDuplicateChords);
    // The two markers, the 18 crotchets and the minim rest that ends bar 5.
    EXPECT_EQ(t.info->vVKTVArray_NoteOrRest_mark_info.GetNUsed(), 21);
    // Done once per analysis.
    t.info->vVKTVArray_NoteOrRest_mark_info.RemoveAll();
    // The array was emptied so that a repeated analysis would show as new marks. AnalysedForScore
    // is still set, and the call must return without refilling it.
    t.info->AnalyseForScoreViewOrAnalysedTrackView(0, t.doc.get());
    EXPECT_EQ(t.info->vVKTVArray_NoteOrRest_mark_info.GetNUsed(), 0);
}

// The same pitches gave 5 in the test before, so 1 shows that a staff found by name is not
// overruled by the notes.
TEST(AnalyseForScore, NamedStaffStays) {
    OpenedTrack t(NamedTrack("Violin 1", Range(36, 53)));
    t.info->AnalyseForScoreViewOrAnalysedTrackView(0, t.doc.get());
    EXPECT_EQ(t.info->StaffType, 1);
    EXPECT_TRUE(t.info->CollapseDuplicateChords);
}

// By its name alone this track would get staff 1 and collapsing. Both stay at their fresh values
// because the track has no notes, yet it is flagged as analysed.
TEST(AnalyseForScore, TrackWithoutNotesIsLeftAlone) {
    vkt_test::TrackBuilder track;
    track.TrackName(0, "Violin").Event(0, {0xC0, 40}).EndOfTrack(480);
    OpenedTrack t(vkt_test::SmfBuilder(1, 480).Track(track).Build());
    t.info->AnalyseForScoreViewOrAnalysedTrackView(0, t.doc.get());
    EXPECT_TRUE(t.info->AnalysedForScore);
    EXPECT_EQ(t.info->StaffType, 0);
    EXPECT_FALSE(t.info->CollapseDuplicateChords);
    EXPECT_EQ(t.info->vVKTVArray_NoteOrRest_mark_info.GetNUsed(), 0);
}

} // namespace
