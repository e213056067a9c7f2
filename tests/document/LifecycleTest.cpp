// The document's open paths by file name and content, re-analysis, saving, views and closing.
#include "support/DocumentFixtures.h"
#include "support/program/DocumentTestSupport.h"

#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/core/TestMessageBoxes.h"
#include "platform/framework/Frame.h"
#include "platform/framework/View.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace vkt_test;

// ---- opening by the file's name ----

struct OpenNameCase {
    // Rows differ only in the name and the switch, since the bytes written are the same for all of
    // them. A refusal therefore comes from the ending, or from the reader that the ending selects.
    const char* fileName;
    bool features;
    bool opens;
    // Null in the rows that open. The test returns before it would append this pointer to a
    // string, so a row with opens false must give a text here.
    const char* reason; // the last paragraph of the report, when the open is refused
};

// GoogleTest finds this by argument-dependent lookup and prints a case with it, instead of dumping
// the struct's raw bytes.
void PrintTo(const OpenNameCase& c, std::ostream* os) {
    *os << c.fileName << (c.features ? " with features" : "");
}

// The refusals come at different stages. "a.MID.TXT" with features off stops at the name, while
// "a.mid.txt" with features on passes the name check and fails in the text reader, because the
// content is binary MIDI. "a.MIDI" shows that the switch does not widen the endings, and "MID"
// shows that the dot belongs to the ending.
const OpenNameCase kOpenNameCases[] = {
    {"a.MID", false, true, nullptr},
    {"a.mid", false, true, nullptr},
    {"a.Mid", true, true, nullptr},
    {"a.MID.TXT", false, false,
     "MIDI text files (.MID.TXT) can be opened only while \"Extra features enabled\" is on."},
    {"a.mid.txt", true, false, "It could not be read as a MIDI text file: no header section."},
    {"a.txt", false, false, "Only files whose names end in .MID or .MID.TXT can be opened."},
    {"a.MIDI", true, false, "Only files whose names end in .MID or .MID.TXT can be opened."},
    {"MID", false, false, "Only files whose names end in .MID or .MID.TXT can be opened."},
};

class OpenByName : public ::testing::TestWithParam<OpenNameCase> {};

TEST_P(OpenByName, DecidesByTheEndingIgnoringCase) {
    const OpenNameCase& c = GetParam();
    DocumentEnvironment env;
    // The switch must be set before the open, because the decision about .MID.TXT names depends on
    // it.
    env.App().VKTSetFeaturesEnabled(c.features);
    // Valid Standard MIDI File bytes under every name.
    const std::string path = env.Write(c.fileName, DocumentFixture("format0_violin"));
    // Has to exist before the open, so that a report is recorded here and can be counted and read
    // afterwards.
    plat::ScriptedMessageBoxes boxes;
    auto doc = NewDocument();
    EXPECT_EQ(doc->OnOpenDocument(path), c.opens);
    if (c.opens) {
        EXPECT_EQ(boxes.Count(), 0u);
        EXPECT_EQ(doc->VKTGetNDocTracks__int16(), 1);
        return;
    }
    // An ASSERT, not an EXPECT: the next check indexes the first box, which must exist.
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text,
              "There was a problem opening the file:\n\n\t" + path + "\t\n\n" + c.reason);
    // No document is left without an analysis: nothing was read.
    EXPECT_EQ(doc->VKTGetNBytes(), 0u);
    // Not even the default 4/4 record is present. That differs from a failed re-analysis, which
    // leaves one default record in each list.
    EXPECT_EQ(doc->VKTGet_varray_time_signature()->GetNUsed(), 0);
}

INSTANTIATE_TEST_SUITE_P(Names, OpenByName, ::testing::ValuesIn(kOpenNameCases), vkt_test::NameByPrinting());

// The name ends in .MID and so passes the name check; the refusal can only come from the length of
// zero.
TEST(DocumentOpen, EmptyFileReportsPrompt61447) {
    DocumentEnvironment env;
    const std::string path = env.Write("empty.MID", {});
    plat::ScriptedMessageBoxes boxes;
    auto doc = NewDocument();
    EXPECT_FALSE(doc->OnOpenDocument(path));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text,
              "There was a problem opening the file:\n\n\t" + path + "\t\n\nThe file is empty.");
    EXPECT_EQ(boxes.Boxes()[0].caption, "Veltrino");
}

TEST(DocumentOpen, MissingFileIsTheFrameworksReport) {
    DocumentEnvironment env;
    plat::ScriptedMessageBoxes boxes;
    auto doc = NewDocument();
    EXPECT_FALSE(doc->OnOpenDocument(env.PathOf("absent.MID")));
    ASSERT_EQ(boxes.Count(), 1u);
    // Only the file name is looked for, because the rest of the wording belongs to the framework
    // and not to the document.
    EXPECT_NE(boxes.Boxes()[0].text.find("absent.MID"), std::string::npos);
    EXPECT_EQ(doc->VKTGetNBytes(), 0u);
}

TEST(DocumentOpen, ArchiveInMemoryIsReadByItsName) {
    DocumentEnvironment env;
    plat::ScriptedMessageBoxes boxes;
    const Bytes bytes = DocumentFixture("format1_names");
    plat::MemFile file("memory.MID", bytes);
    plat::Archive archive(file, plat::Archive::load);
    auto doc = NewDocument();
    // Serialize is called directly, without OnOpenDocument. The document then has only the
    // archive's file to take a name from, and that name must end in .MID for the bytes to be read
    // as a MIDI file.
    doc->Serialize(archive);
    EXPECT_EQ(doc->VKTGetNDocTracks__int16(), 4);
    EXPECT_EQ(doc->VKTGetPathName(), "memory.MID");
    // The image is compared as pointer plus length, so a missing or an extra byte fails as well as
    // a changed one.
    EXPECT_EQ(std::vector<std::uint8_t>(doc->VKTGetAData(), doc->VKTGetAData() + doc->VKTGetNBytes()), bytes);
}

// ---- getters ----

TEST(DocumentGetters, TracksWithNotesMapsAndNames) {
    DocumentEnvironment env;
    plat::ScriptedMessageBoxes boxes;
    auto doc = NewDocument();
    ASSERT_TRUE(doc->OnOpenDocument(env.Write("names.MID", DocumentFixture("format1_names"))));
    // Two maps run in opposite directions. Of the four tracks, 1 and 2 have notes, so GetDocTrackN
    // turns positions 0 and 1 into tracks 1 and 2, and GetDocTrackWithNotesN turns track 2 back
    // into position 1.
    EXPECT_EQ(doc->VKTGetNDocTracksWithNotes(), 2);
    EXPECT_EQ(doc->GetDocTrackN(0), 1);
    EXPECT_EQ(doc->GetDocTrackN(1), 2);
    EXPECT_EQ(doc->GetDocTrackWithNotesN(2), 1);
    EXPECT_FALSE(doc->GetDocTrackHasGotSomeNotes(0));
    EXPECT_TRUE(doc->GetDocTrackHasGotSomeNotes(2));
    plat::String name;
    doc->VKT_GetTrackNameOfDocTrack(&name, 1);
    EXPECT_EQ(name, "Strings / Violin");
    // The flags are indexed from 0, so index 9 is the channel that MIDI users call 10.
    EXPECT_EQ(doc->VKTGetChannelUsedFlags()[9], true);
    EXPECT_EQ(doc->VKTGetChannelUsedFlags()[3], false);
}

TEST(DocumentGetters, TimeMapMembersUseTheDocumentsLists) {
    DocumentEnvironment env;
    plat::ScriptedMessageBoxes boxes;
    auto doc = NewDocument();
    ASSERT_TRUE(doc->OnOpenDocument(env.Write("ts.MID", DocumentFixture("ts_good_1536"))));
    // 4/4 until bar 5, then 3/4 at tick 1536: tick 1700 is bar 5, beat 2, 68 ticks in.
    VKT_song_pos pos{};
    // A beat is 96 ticks here: four 4/4 bars fill the 1536 ticks before the change. 1700 - 1536
    // leaves 164, which is one whole beat of 96 and 68 more. Bars and beats count from 1, ticks
    // from 0, hence 5, 2 and 68.
    doc->VKT_dtFromStart2song_pos(1700, &pos);
    EXPECT_EQ(pos.beat_pos.bars_from_start, 5);
    EXPECT_EQ(pos.beat_pos.beats_into_bar, 2);
    EXPECT_EQ(pos.dt_into_beat, 68);
    EXPECT_EQ(doc->VKT_song_pos2dtFromStart(pos), 1700);
    plat::String text;
    doc->VKT_dtFromStart2CStringShort(&text, 1700);
    EXPECT_EQ(text, "0005.02.0068");
    plat::String bar, beat, dt;
    doc->VKTdtFromStart2CStringsBarBeatdt(1700, &bar, &beat, &dt);
    EXPECT_EQ(bar + "|" + beat + "|" + dt, "0005|02|0068");
    int at = -1;
    // Parsing is looser than printing: the leading zeros may be left out and a space may follow
    // the number.
    EXPECT_TRUE(doc->VKTCStringsBarBeatdt2dtFromStart(&at, "5", "2 ", "68"));
    EXPECT_EQ(at, 1700);
    // A letter after the number refuses the whole position, and the caller's value still reads
    // 1700 afterwards.
    EXPECT_FALSE(doc->VKTCStringsBarBeatdt2dtFromStart(&at, "5", "2x", "68"));
    EXPECT_EQ(at, 1700);
    EXPECT_EQ(doc->VKT_GetTimeSignatureForBarN(6)->basic_info.n, 3);
    // Both conversions divide 60,000,000 microseconds, one minute, by their argument. 60,000,000 /
    // 500000 is exactly 120, while 60,000,000 / 90 is 666666.67 and is rounded up to 666667 in the
    // next check.
    EXPECT_EQ(VKTVeltrinoDoc::VKTUsPerQn2qn_per_minute(500000), 120);
    EXPECT_EQ(VKTVeltrinoDoc::VKTqn_per_minute2UsPerQn(90), 666667);
}

// The records are added straight to a document that has read no file, so the checks see what the
// adding functions set by themselves, before an analysis completes the lists.
TEST(DocumentGetters, NewRecordsTakeTheFilesBytes) {
    auto doc = NewDocument();
    doc->new_key_signature(0xFD, 2, 10, 0, 30);
    doc->new_time_signature(6, 8, 0, 0, 40);
    doc->new_time_signature(3, 4, 0, 0, 50);
    doc->new_set_tempo(250000, 5, 1, 60);
    const VKT_key_signature* key = doc->VKTGet_varray_key_signature()->GetAt(0);
    // The sharps byte is signed: 0xFD is 253, and 253 - 256 gives -3, which means three flats. The
    // mode byte 2 in the same call still counts as minor.
    EXPECT_EQ(key->basic_info.Nsharps, -3);
    EXPECT_TRUE(key->basic_info.minor);
    // 6/8 is compound time, so three eighths make one beat. 3/4 also has a numerator divisible by
    // 3 but keeps one unit per beat.
    EXPECT_EQ(doc->VKTGet_varray_time_signature()->GetAt(0)->NUnitsPerBeat, 3);
    EXPECT_EQ(doc->VKTGet_varray_time_signature()->GetAt(1)->NUnitsPerBeat, 1);
    // A new time signature starts as not good; adding it does not judge it.
    EXPECT_FALSE(doc->VKTGet_varray_time_signature()->GetAt(0)->IsGood);
    // INT_MAX stands for "until the end" as long as no later tempo limits this one.
    EXPECT_EQ(doc->VKTGet_varray_set_tempo()->GetAt(0)->time_info.after_last_dt_from_start, INT_MAX);
}

// EXPECT_DEATH runs its statement in a child process, so one document can serve all the checks.
// The document is empty, which puts even index 0 out of range and leaves the map of tracks with
// notes null.
TEST(DocumentGettersDeathTest, IndexChecks) {
    auto doc = NewDocument();
    EXPECT_DEATH(doc->VKTGetAarrange_track_info(0), "TrackN >= 0");
    // Channels run from 0 to 15, so 16 is the first index past the end.
    EXPECT_DEATH(doc->VKTIsChannelUsed(16), "vktcheckarray");
    EXPECT_DEATH(doc->GetDocTrackName(-1), "DocTrackN >= 0");
    EXPECT_DEATH(doc->VKT_DocTrackWithNotesN2DocTrackN(0), "pVKT_DocTrackWithNotesN2DocTrackNs != NULL");
    EXPECT_DEATH(doc->new_set_tempo(0, 0, -1, 0), "UsPerQn != 0");
    // The fill pattern of uninitialised memory is no position.
    plat::String bar, beat, dt;
    EXPECT_DEATH(doc->VKTdtFromStart2CStringsBarBeatdt(static_cast<int>(0xCCCCCCCCu), &bar, &beat, &dt),
                 "0xCCCCCCCC");
}

// ---- re-analysis ----

TEST(DocumentReanalysis, KeepsSelectedWhenTheTrackCountStays) {
    DocumentEnvironment env;
    plat::ScriptedMessageBoxes boxes;
    auto doc = NewDocument();
    ASSERT_TRUE(doc->OnOpenDocument(env.Write("names.MID", DocumentFixture("format1_names"))));
    // Taken before any track is selected. The comparison after the re-analysis still holds with
    // tracks 1 and 3 selected, so the dump covers the analysis and not the Selected flags.
    const std::string before = DumpAnalysis(*doc);
    doc->VKTGetAarrange_track_info(1)->Selected = true;
    doc->VKTGetAarrange_track_info(3)->Selected = true;
    EXPECT_TRUE(doc->VKTProcessFileAgain());
    EXPECT_EQ(DumpAnalysis(*doc), before);
    EXPECT_FALSE(doc->VKTGetAarrange_track_info(0)->Selected);
    EXPECT_TRUE(doc->VKTGetAarrange_track_info(1)->Selected);
    EXPECT_TRUE(doc->VKTGetAarrange_track_info(3)->Selected);
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST(DocumentReanalysis, ClearsSelectedWhenTheCountChangesAndOffersNoCancel) {
    DocumentEnvironment env;
    plat::ScriptedMessageBoxes boxes;
    auto doc = NewDocument();
    const std::string path = env.Write("names.MID", DocumentFixture("format1_names"));
    ASSERT_TRUE(doc->OnOpenDocument(path));
    doc->VKTGetAarrange_track_info(0)->Selected = true;
    // The first chunk's length one byte longer: the track ends badly and only it is read.
    unsigned char* image = doc->VKTGetpFileData()->GetData();
    // The header chunk takes 14 bytes: 4 of id, 4 of length and 6 of data. The track chunk that
    // follows has its own 4-byte id and a big-endian length in bytes 4 to 7, so byte 7 is the
    // lowest one. Adding 1 moves the expected end from 0x2F to 0x30.
    image[14 + 7] += 1;
    EXPECT_TRUE(doc->VKTProcessFileAgain());
    EXPECT_EQ(doc->VKTGetNDocTracks__int16(), 1);
    // Track 0 still exists, yet its flag is cleared: flags survive only if the number of tracks
    // stays the same, and here it falls from 4 to 1.
    EXPECT_FALSE(doc->VKTGetAarrange_track_info(0)->Selected);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text,
              ProblemBoxText(path, "Track 1: (Unnamed)\t\n\n",
                             "Track ends badly, got to 0x0000002F but track_end is 0x00000030", true));
    // Yes and No are the only buttons, so a re-analysis can't be cancelled from this box. The
    // second button, No, is the default.
    EXPECT_EQ(boxes.Boxes()[0].flags & plat::MB_TYPEMASK, plat::MB_YESNO);
    EXPECT_EQ(boxes.Boxes()[0].flags & plat::MB_DEFMASK, plat::MB_DEFBUTTON2);
}

TEST(DocumentReanalysis, AsksAgainAfterYesInTheFirstAnalysis) {
    DocumentEnvironment env;
    plat::ScriptedMessageBoxes boxes;
    boxes.Answer(plat::IDYES);
    auto doc = NewDocument();
    ASSERT_TRUE(doc->OnOpenDocument(env.Write("three.MID", DocumentFixture("ts_three_problems"))));
    EXPECT_EQ(boxes.Count(), 2u);
    // Sets the count back to zero, so that the next count covers the re-analysis alone.
    boxes.Clear();
    EXPECT_TRUE(doc->VKTProcessFileAgain());
    // The Yes kept the first analysis to two boxes. It is not remembered: the new analysis asks
    // about all three problems.
    EXPECT_EQ(boxes.Count(), 3u);
}

TEST(DocumentReanalysis, DamagedImageLeavesDefaultRecordsAndNoTracks) {
    DocumentEnvironment env;
    plat::ScriptedMessageBoxes boxes;
    auto doc = NewDocument();
    ASSERT_TRUE(doc->OnOpenDocument(env.Write("tempi.MID", DocumentFixture("tempi"))));
    // The second track's first event becomes a set tempo of length 2.
    unsigned char* image = doc->VKTGetpFileData()->GetData();
    // Skips the chunk's id and length, 8 bytes, and a delta time of one byte, which leads to the
    // event's status byte.
    const int firstEvent = doc->VKTGetAarrange_track_info(1)->OffsetInFileOfTrackChunk + 8 + 1;
    image[firstEvent] = 0xFF;
    image[firstEvent + 1] = 0x51;
    // A set tempo event must carry 3 bytes of data, so a length of 2 makes the file invalid.
    image[firstEvent + 2] = 0x02;
    EXPECT_FALSE(doc->VKTProcessFileAgain());
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "The file is no longer a valid MIDI file.");
    // What a failed analysis leaves: the division of 96 stays, while each list holds one default
    // record at tick 0. Track -1 marks a record that comes from no track of the file.
    EXPECT_EQ(DumpAnalysis(*doc), "header 0 0 96\n"
                                  "ts dt 0 4/4 good bars 1..max until max dpb 96 units 1 track -1 at 0\n"
                                  "ks dt 0 0 major track -1 at 0\n"
                                  "tempo dt 0 500000 until max track -1 at 0\n"
                                  "length dt 0 ticks 0 bars 1\n"
                                  "withNotes\n"
                                  "channels\n");
    // A later analysis of a repaired image works from that state.
    image[firstEvent] = 0x9F;
    image[firstEvent + 1] = 0x48;
    image[firstEvent + 2] = 0x01;
    EXPECT_TRUE(doc->VKTProcessFileAgain());
    EXPECT_EQ(doc->VKTGetNDocTracks__int16(), 2);
}

TEST(DocumentReanalysis, ReadPastTheEndIsWarnedAboutAndLeavesNoTracks) {
    DocumentEnvironment env;
    plat::ScriptedMessageBoxes boxes;
    auto doc = NewDocument();
    ASSERT_TRUE(doc->OnOpenDocument(env.Write("one.MID", DocumentFixture("format0_violin"))));
    // The header's track count becomes 2: the second chunk's header lies past the end.
    doc->VKTGetpFileData()->GetData()[11] = 2;
    // Byte 11 is the low byte of the big-endian track count, which follows the 8 bytes of id and
    // length and the 2 of format.
    EXPECT_FALSE(doc->VKTProcessFileAgain());
    ASSERT_EQ(boxes.Count(), 2u);
    // 0x2E is where the second chunk's 4-byte id would begin. The failed read is reported first,
    // then the analysis as a whole.
    EXPECT_EQ(boxes.Boxes()[0].text, "Can't read 4 bytes at 0x0000002E");
    EXPECT_EQ(boxes.Boxes()[1].text, "The file is no longer a valid MIDI file.");
    EXPECT_EQ(doc->VKTGetNDocTracks__int16(), 0);
    EXPECT_EQ(doc->VKTGetNDocTracksWithNotes(), 0);
    // The lists go back to one default record each, not to empty, so code that looks up the record
    // in force still finds one.
    EXPECT_EQ(doc->VKTGet_varray_time_signature()->GetNUsed(), 1);
    EXPECT_EQ(doc->VKTGet_varray_key_signature()->GetNUsed(), 1);
    EXPECT_EQ(doc->VKTGet_varray_set_tempo()->GetNUsed(), 1);
    EXPECT_FALSE(doc->VKTIsChannelUsed(0));
    // The image is left as the edit made it.
    EXPECT_EQ(doc->VKTGetNBytes(), DocumentFixture("format0_violin").size());
}

TEST(DocumentReanalysis, MakePristineAgainIsBeforeTheFirstLoad) {
    DocumentEnvironment env;
    plat::ScriptedMessageBoxes boxes;
    auto doc = NewDocument();
    ASSERT_TRUE(doc->OnOpenDocument(env.Write("names.MID", DocumentFixture("format1_names"))));
    // Goes further than a failed analysis: the lists become empty, without default records, and
    // the division becomes 0.
    doc->VKTMakePristineAgain();
    EXPECT_EQ(doc->VKTGetNDocTracks__int16(), 0);
    EXPECT_EQ(doc->VKTGetdivision__int16(), 0);
    EXPECT_EQ(doc->VKTGetNDocTracksWithNotes(), 0);
    EXPECT_EQ(doc->GetVKTDocLengthInBars(), 0);
    EXPECT_EQ(doc->VKTGet_varray_set_tempo()->GetNUsed(), 0);
    EXPECT_FALSE(doc->VKTIsChannelUsed(1));
    // The image stays for the next analysis.
    EXPECT_TRUE(doc->VKTProcessFileAgain());
    EXPECT_EQ(doc->VKTGetNDocTracks__int16(), 4);
}

// ---- saving ----

TEST(DocumentSave, RefusedWhileExtraFeaturesAreOffAndTheFileStaysAsItWas) {
    DocumentEnvironment env;
    const Bytes bytes = DocumentFixture("format0_violin");
    const std::string path = env.Write("keep.MID", bytes);
    plat::ScriptedMessageBoxes boxes;
    auto doc = NewDocument();
    ASSERT_TRUE(doc->OnOpenDocument(path));
    // DoFileSave writes to the document's path name, so the path is set before a save is tried.
    doc->SetPathName(path, false);
    doc->VKTGetpFileData()->GetData()[30] = 'X'; // a change in the image
    // Writing through the raw pointer can't tell the document about the change, so the flag is set
    // by hand. Without it, SaveModified would have nothing to ask about.
    doc->SetModifiedFlag(true);
    // Closing asks to save; Yes reaches the refused save, so the document stays open.
    boxes.Answer(plat::IDYES);
    EXPECT_FALSE(doc->SaveModified());
    EXPECT_FALSE(doc->DoFileSave());
    const auto shown = boxes.Boxes();
    // The three boxes are the question whether to save, the refusal that follows Yes, and the
    // refusal of the direct DoFileSave. The loop starts at 1 to pass over the question.
    ASSERT_EQ(shown.size(), 3u);
    for (std::size_t i = 1; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].text, "Saving is currently under development");
        EXPECT_EQ(shown[i].caption, "Veltrino");
        EXPECT_EQ(shown[i].flags & plat::MB_ICONMASK, plat::MB_ICONINFORMATION);
    }
    EXPECT_TRUE(doc->IsModified());
    // The changed byte 30 exists only in memory; the file on disk still equals the fixture.
    EXPECT_EQ(ReadFile(path), bytes);
}

// A store that reaches the document without the save command (the framework's own paths) writes
// nothing while extra features are off, and the whole image while they are on.
TEST(DocumentSave, StoringArchiveGetsTheImageOnlyWithExtraFeatures) {
    DocumentEnvironment env;
    plat::ScriptedMessageBoxes boxes;
    const Bytes bytes = DocumentFixture("format1_names");
    auto doc = NewDocument();
    ASSERT_TRUE(doc->OnOpenDocument(env.Write("store.MID", bytes)));
    for (const bool features : {false, true}) {
        env.App().VKTSetFeaturesEnabled(features);
        boxes.Clear();
        plat::MemFile file("store.MID");
        plat::Archive archive(file, plat::Archive::store);
        if (features) {
            doc->Serialize(archive);
            EXPECT_EQ(file.Bytes(), bytes);
            EXPECT_EQ(boxes.Count(), 0u);
        } else {
            // The exception tells the caller that the store failed; a plain return would look like
            // a successful save of an empty file.
            EXPECT_THROW(doc->Serialize(archive), plat::Exception);
            EXPECT_TRUE(file.Bytes().empty());
            ASSERT_EQ(boxes.Count(), 1u);
            EXPECT_EQ(boxes.Boxes()[0].text, "Saving is currently under development");
        }
    }
}

TEST(DocumentSave, WritesTheImageUnchangedWhileExtraFeaturesAreOn) {
    DocumentEnvironment env;
    env.App().VKTSetFeaturesEnabled(true);
    Bytes bytes = DocumentFixture("format0_violin");
    const std::string path = env.Write("save.MID", bytes);
    plat::ScriptedMessageBoxes boxes;
    auto doc = NewDocument();
    ASSERT_TRUE(doc->OnOpenDocument(path));
    doc->SetPathName(path, false);
    doc->VKTGetpFileData()->GetData()[30] = 'X';
    // The expected bytes get the same edit, so the final comparison fails if the original content
    // is written in place of the image.
    bytes[30] = 'X';
    doc->SetModifiedFlag(true);
    EXPECT_TRUE(doc->DoFileSave());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(ReadFile(path), bytes);
    EXPECT_EQ(boxes.Count(), 0u);
}

// The two bytes a longer header holds beyond its six known ones are kept in the image and saved.
TEST(DocumentSave, ALongerHeaderIsSavedByteForByte) {
    DocumentEnvironment env;
    env.App().VKTSetFeaturesEnabled(true);
    const Bytes bytes = DocumentFixture("header_length_8");
    const std::string path = env.Write("long_header.MID", bytes);
    plat::ScriptedMessageBoxes boxes;
    auto doc = NewDocument();
    ASSERT_TRUE(doc->OnOpenDocument(path));
    ASSERT_EQ(doc->VKTGetNDocTracks__int16(), 1);
    // With 8 bytes of header data the first track chunk begins at 16 instead of 14. The name is
    // found only if the reader steps by the header's stated length.
    EXPECT_STREQ(doc->GetDocTrackName(0), "Horn");
    doc->SetPathName(path, false);
    doc->SetModifiedFlag(true);
    EXPECT_TRUE(doc->DoFileSave());
    EXPECT_EQ(ReadFile(path), bytes);
    EXPECT_EQ(boxes.Count(), 0u);
}

// ---- views and closing ----

class CountingView : public plat::View {
public:
    explicit CountingView(bool arrange) : arrange_(arrange) {}
    // The document counts its arrange views by sending this hint to its views with a shared
    // counter; each arrange view adds one and other views stay silent. A real arrange view has to
    // answer in the same way, or the document would take itself for having none.
    void OnUpdate(plat::View*, plat::LPARAM hint, plat::Object* hintObject) override {
        if (arrange_ && hint == VKT_HINT_COUNTARRANGEVIEWS) {
            auto* info = dynamic_cast<VKT_ArrangeViewInfo*>(hintObject);
            ASSERT_NE(info, nullptr);
            // The counter belongs to the sender; the view only increments it through the pointer.
            ++*info->pNArrangeViews;
        }
    }

private:
    bool arrange_;
};

TEST(DocumentViews, CountsArrangeViewsAndClosesWhenTheLastGoes) {
    DocumentEnvironment env;
    plat::ScriptedMessageBoxes boxes;
    auto* doc = new VKTVeltrinoDoc; // deletes itself when it closes
    ASSERT_TRUE(doc->OnOpenDocument(env.Write("views.MID", DocumentFixture("format0_violin"))));
    // The views live on the stack, so the document may detach them but must not delete them.
    CountingView arrange1(true), arrange2(true), other(false);
    doc->AddView(&arrange1);
    doc->AddView(&other);
    doc->AddView(&arrange2);
    EXPECT_EQ(doc->VKT_GetNArrangeViews(), 2);
    doc->RemoveView(&arrange1);
    EXPECT_EQ(doc->VKT_GetNArrangeViews(), 1);
    // The last arrange view goes: the document closes itself and lets go of the other view.
    doc->RemoveView(&arrange2);
    // The document has deleted itself by now and its pointer must not be used, so the check asks
    // the remaining view.
    EXPECT_EQ(other.GetDocument(), nullptr);
}

// Closing a frame: the document's only arrange view asks to save a modified document (Cancel keeps
// the frame); a frame whose arrange view has a sibling in another frame, or a frame of another
// view, closes without asking.
TEST(DocumentViews, OnlyTheLastArrangeFrameAsksToSave) {
    DocumentEnvironment env;
    plat::ScriptedMessageBoxes boxes;
    auto doc = NewDocument();
    const std::string path = env.Write("close.MID", DocumentFixture("format0_violin"));
    ASSERT_TRUE(doc->OnOpenDocument(path));
    doc->SetPathName(path, false);
    doc->SetModifiedFlag(true);
    plat::FrameWnd frameA, frameB, frameC;
    CountingView arrangeA(true), arrangeB(true), text(false);
    // Each view gets its own frame as parent, so that the document can tell which view a closing
    // frame holds.
    arrangeA.Create(&frameA);
    arrangeB.Create(&frameB);
    text.Create(&frameC);
    frameA.SetActiveView(&arrangeA, false);
    frameB.SetActiveView(&arrangeB, false);
    frameC.SetActiveView(&text, false);
    doc->AddView(&arrangeA);
    doc->AddView(&text);
    doc->AddView(&arrangeB);

    // Frame A may close unasked because arrangeB in frame B still keeps the document open.
    EXPECT_TRUE(doc->CanCloseFrame(&frameA));
    EXPECT_TRUE(doc->CanCloseFrame(&frameC));
    EXPECT_EQ(boxes.Count(), 0u);

    // From here on arrangeA is the only arrange view, so closing its frame would close the
    // document.
    doc->RemoveView(&arrangeB);
    boxes.Answer(plat::IDCANCEL);
    EXPECT_FALSE(doc->CanCloseFrame(&frameA));
    boxes.Answer(plat::IDNO);
    // No allows the close without saving, and the document stays marked as modified, as the last
    // check shows.
    EXPECT_TRUE(doc->CanCloseFrame(&frameA));
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].text, boxes.Boxes()[1].text);
    EXPECT_NE(boxes.Boxes()[0].text.find("close.MID"), std::string::npos);
    // The text window's frame still closes without asking while the arrange frame stays.
    EXPECT_TRUE(doc->CanCloseFrame(&frameC));
    EXPECT_EQ(boxes.Count(), 2u);
    EXPECT_TRUE(doc->IsModified());

    // The text view goes first, because removing the last arrange view closes the document and
    // detaches whatever views remain.
    doc->RemoveView(&text);
    doc->RemoveView(&arrangeA);
}

} // namespace
