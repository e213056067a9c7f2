// The byte-level edit engine: each edit's exact bytes, running status kept readable by every reader,
// the refusals with their texts, and the records kept current between the edits of one change.
#include "EditTestSupport.h"

#include "document/VKTEditLimits.h"
#include "foundation/VKTMessageNumbers.h"
#include "support/EditFixtures.h"

#include <functional>
#include <sstream>

namespace {

using namespace vkt_test;
using Edit = std::function<bool(VKTVeltrinoDoc&)>;

// Runs edits on small hand-written tracks and compares the resulting file byte for byte, or checks
// that a refused edit leaves the image, the analysis and the modified flag as they were. Each
// table row carries its edit as a function, which a parameterised test applies to a document
// opened from the row's bytes. Accepted edits are also saved, checked and reopened, so a result
// that other readers could not follow fails as well. The later tests cover time shifts over
// several tracks, damage found after the edit, and several edits inside one change.
struct ByteCase {
    const char* name;
    Bytes before; // the track's data
    Edit edit;
    Bytes after;
};
void PrintTo(const ByteCase& c, std::ostream* os) {
    *os << c.name;
}

// Event 0 at 0 is the one note with a status byte. Events 1 (at 0x60) and 2 (at 0xC0, velocity 0)
// rely on its running status 0x90, and event 3 is the end of track, also at 0xC0. The data is 14
// bytes long, with the delta of event 1 at offset 4.
const Bytes kNotes = {0x00, 0x90, 0x3C, 0x40, 0x60, 0x3E, 0x40, 0x60, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00};
// Event 2 (3E 40) borrows its status 0x80 from event 1. Deleting event 1 therefore has to write
// 0x80 in front of 3E, or it would be read as a note on under the 0x90 of event 0.
const Bytes kOffThenRunning = {0x00, 0x90, 0x3C, 0x40, 0x60, 0x80, 0x3C, 0x40,
                               0x00, 0x3E, 0x40, 0x60, 0xFF, 0x2F, 0x00};
const unsigned char kProgram5[] = {0xC0, 0x05};
const unsigned char kNoteOnCh0[] = {0x90, 0x40, 0x50};

// Times in the edits are counted from the start of the track, while the bytes hold deltas.
// Deleting event 1 of kNotes merges 0x60 + 0x60 = 0xC0, which takes two bytes, 81 40. Offsets such
// as 14 + 8 + 4 skip the 14-byte file header and the 8-byte chunk header.
const ByteCase kByteCases[] = {
    {"ProgramChangeBeforeARunningStatusEventWritesItsStatus",
     kNotes,
     [](VKTVeltrinoDoc& d) {
         // The new event goes in with delta 0, at the time of event 0, and event 1 keeps its delta
         // 0x60. Event 1 now follows a 0xC0 status, so it gets its own 0x90; without it, 3E would
         // be read as a program number.
         return d.VKTInsertEventIntoDataBeforeEvent(VKTCHANGETYPE_ProgramChange, 0, 1, kProgram5, 2);
     },
     {0x00, 0x90, 0x3C, 0x40, 0x00, 0xC0, 0x05, 0x60, 0x90, 0x3E, 0x40, 0x60, 0x3C, 0x00, 0x00, 0xFF, 0x2F,
      0x00}},
    {"NameBeforeARunningStatusEventWritesItsStatus",
     kNotes,
     [](VKTVeltrinoDoc& d) {
         static const unsigned char meta[] = {0xFF, 0x03};
         // The piece without data, {nullptr, 1}, comes out as the length byte 01 between FF 03 and
         // 41. A meta event ends running status, so the note after it is given its 0x90.
         return d.VKTInsertVarlenEventIntoData(VKTCHANGETYPE_TrackName, 0, 1,
                                               {{meta, 2}, {nullptr, 1}, {"A", 1}});
     },
     {0x00, 0x90, 0x3C, 0x40, 0x00, 0xFF, 0x03, 0x01, 0x41, 0x60,
      0x90, 0x3E, 0x40, 0x60, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00}},
    {"NoteOfTheSameStatusBeforeARunningStatusEventLeavesItsForm",
     kNotes,
     [](VKTVeltrinoDoc& d) {
         // The inserted note brings the same status 0x90, so event 1 still reads correctly in its
         // short form and is left alone.
         return d.VKTInsertEventIntoDataBeforeEvent(VKTCHANGETYPE_NoteOnOff, 0, 1, kNoteOnCh0, 3);
     },
     {0x00, 0x90, 0x3C, 0x40, 0x00, 0x90, 0x40, 0x50, 0x60, 0x3E, 0x40, 0x60, 0x3C, 0x00, 0x00, 0xFF, 0x2F,
      0x00}},
    {"DeletingTheStatusGiverWritesTheNextStatus",
     kOffThenRunning,
     [](VKTVeltrinoDoc& d) { return d.VKTDeleteEventInDocTrack(VKTCHANGETYPE_NoteOnOff, 1, 0); },
     {0x00, 0x90, 0x3C, 0x40, 0x60, 0x80, 0x3E, 0x40, 0x60, 0xFF, 0x2F, 0x00}},
    {"DeletingARunningStatusEventMergesTheDeltas",
     kNotes,
     [](VKTVeltrinoDoc& d) { return d.VKTDeleteEventInDocTrack(VKTCHANGETYPE_Unknown, 1, 0); },
     {0x00, 0x90, 0x3C, 0x40, 0x81, 0x40, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00}},
    {"InsertByTimeGoesInFrontOfEventsAtThatTime",
     kNotes,
     [](VKTVeltrinoDoc& d) {
         // The new event takes over the whole delta 0x60, and the note already at that time
         // follows with delta 0.
         return d.VKTInsertEventIntoData(VKTCHANGETYPE_ProgramChange, kProgram5, 2, 0x60, 0);
     },
     {0x00, 0x90, 0x3C, 0x40, 0x60, 0xC0, 0x05, 0x00, 0x90, 0x3E, 0x40, 0x60, 0x3C, 0x00, 0x00, 0xFF, 0x2F,
      0x00}},
    {"InsertByTimeBetweenEventsSplitsTheDelta",
     kNotes,
     [](VKTVeltrinoDoc& d) {
         // The old delta 0x60 is shared out: 0x20 before the new event and 0x40 after it, so the
         // note stays at 0x60.
         return d.VKTInsertEventIntoData(VKTCHANGETYPE_ProgramChange, kProgram5, 2, 0x20, 0);
     },
     {0x00, 0x90, 0x3C, 0x40, 0x20, 0xC0, 0x05, 0x40, 0x90, 0x3E, 0x40, 0x60, 0x3C, 0x00, 0x00, 0xFF, 0x2F,
      0x00}},
    {"InsertAfterTheEndMovesTheEndOfTrack",
     kNotes,
     [](VKTVeltrinoDoc& d) {
         // The track ended at 0xC0, so the delta is 0x200 - 0xC0 = 0x140, written as 82 40. The
         // end of track follows with delta 0 and now lies at 0x200.
         return d.VKTInsertEventIntoData(VKTCHANGETYPE_ProgramChange, kProgram5, 2, 0x200, 0);
     },
     {0x00, 0x90, 0x3C, 0x40, 0x60, 0x3E, 0x40, 0x60, 0x3C, 0x00, 0x82, 0x40, 0xC0, 0x05, 0x00, 0xFF, 0x2F,
      0x00}},
    {"InsertBeforeEventZeroTakesTimeZero",
     kNotes,
     [](VKTVeltrinoDoc& d) {
         // There is no earlier event to take a time from, so the delta is 0. Event 0 has its own
         // status byte and needs no rewriting.
         return d.VKTInsertEventIntoDataBeforeEvent(VKTCHANGETYPE_ProgramChange, 0, 0, kProgram5, 2);
     },
     {0x00, 0xC0, 0x05, 0x00, 0x90, 0x3C, 0x40, 0x60, 0x3E, 0x40, 0x60, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00}},
    {"DeletingAMetaBeforeRunningStatusWritesTheStatus",
     {0x00, 0x90, 0x3C, 0x40, 0x10, 0xFF, 0x01, 0x01, 0x41, 0x10,
      0x90, 0x3E, 0x40, 0x10, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00},
     [](VKTVeltrinoDoc& d) { return d.VKTDeleteEventInDocTrack(VKTCHANGETYPE_Unknown, 1, 0); },
     {0x00, 0x90, 0x3C, 0x40, 0x20, 0x90, 0x3E, 0x40, 0x10, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00}},
    {"ADeltaGrowingToTwoBytesLengthensTheChunk",
     kNotes,
     [](VKTVeltrinoDoc& d) { return d.VKT_ModifyDtFromStartOfEvent(0, 14 + 8 + 4, 14 + 8 + 5, 0x60, 0x100); },
     {0x00, 0x90, 0x3C, 0x40, 0x82, 0x00, 0x3E, 0x40, 0x60, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00}},
};

class EditBytes : public EditTest, public ::testing::WithParamInterface<ByteCase> {};

TEST_P(EditBytes, GivesTheExactBytes) {
    const ByteCase& c = GetParam();
    auto doc = Open(OneTrackFile(c.before));
    ASSERT_TRUE(c.edit(*doc));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
    // The whole file is compared, so the length in the chunk header has to match the new data too.
    EXPECT_EQ(Image(*doc), OneTrackFile(c.after));
    EXPECT_TRUE(doc->IsModified());
    SaveCheckReopen(*doc);
}

INSTANTIATE_TEST_SUITE_P(Cases, EditBytes, ::testing::ValuesIn(kByteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- refusals ----

struct RefusalCase {
    const char* name;
    Bytes file;
    Edit edit;
    const char* reason;
};
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

// In the first byte 0xD0 carries 0x50, and 0x50 << 21 is 0x0A000000. The merged delta would be
// 0x14000000, above the 0x0FFFFFFF that four variable-length bytes can hold.
Bytes BigDeltas() {
    // Two deltas of 0x0A000000 around a note: deleting the note would merge them.
    return OneTrackFile({0xD0, 0x80, 0x80, 0x00, 0x90, 0x3C, 0x40, 0xD0, 0x80, 0x80, 0x00, 0xFF, 0x2F, 0x00});
}

// The two raw zero bytes are counted in the chunk, so the chunk is longer than the track it holds.
Bytes BadlyEnding() {
    // The end of track comes before the chunk's end.
    return SmfBuilder(0, 96)
        .Track(TrackBuilder().NoteOn(0, 0, 60, 64).EndOfTrack(96).Raw({0x00, 0x00}))
        .Build();
}

// By number and by offset, the first two rows aim at the same end of track: event 3 at time 0xC0,
// whose FF is byte 11 of the data, after its delta at byte 10. The last row would stretch the
// delta of event 1 from 0x60 to 0x60 + VKT_MaxDeltaTime.
const RefusalCase kRefusalCases[] = {
    {"EndOfTrackDeletedByNumber", OneTrackFile(kNotes),
     [](VKTVeltrinoDoc& d) { return d.VKTDeleteEventInDocTrack(VKTCHANGETYPE_Unknown, 3, 0); },
     VKT_ReasonEndOfTrackDeleted},
    {"EndOfTrackDeletedByOffset", OneTrackFile(kNotes),
     [](VKTVeltrinoDoc& d) { return d.VKTDeleteFromData(VKTCHANGETYPE_Unknown, 3, 0xC0, 0, 14 + 8 + 11); },
     VKT_ReasonEndOfTrackDeleted},
    {"InsertFarPastTheEnd", OneTrackFile(kNotes),
     [](VKTVeltrinoDoc& d) {
         // Counted from the end at 0xC0 the delta would be 300000000, more than the largest
         // four-byte delta, 268435455.
         return d.VKTInsertEventIntoData(VKTCHANGETYPE_ProgramChange, kProgram5, 2, 0xC0 + 300000000, 0);
     },
     VKT_ReasonDeltaTooLong},
    {"DeleteMergingTwoLongDeltas", BigDeltas(),
     [](VKTVeltrinoDoc& d) { return d.VKTDeleteEventInDocTrack(VKTCHANGETYPE_NoteOnOff, 0, 0); },
     VKT_ReasonDeltaTooLong},
    {"DivisionZero", OneTrackFile(kNotes), [](VKTVeltrinoDoc& d) { return d.VKTSetdivision__int16(0); },
     VKT_ReasonValueDoesNotFit},
    {"AnyEditOfATrackThatEndsBadly", BadlyEnding(),
     [](VKTVeltrinoDoc& d) {
         // The insertion point is at the front, far from the bad end, and the edit is still
         // refused.
         return d.VKTInsertEventIntoDataBeforeEvent(VKTCHANGETYPE_ProgramChange, 0, 0, kProgram5, 2);
     },
     "a track does not end where its chunk ends"},
    {"AdjustdtsPastTheDeltaLimit", OneTrackFile(kNotes),
     [](VKTVeltrinoDoc& d) { return d.VKTAdjustdts(0x60, 0x60 + VKT_MaxDeltaTime); }, VKT_ReasonDeltaTooLong},
};

class EditRefusals : public EditTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(EditRefusals, ChangeNothingAndSayWhy) {
    const RefusalCase& c = GetParam();
    boxes_.Answer(plat::IDNO); // a problem box while opening, where there is one
    auto doc = Open(c.file);
    // Drops a box shown while opening, so that the check below counts the refusal alone.
    boxes_.Clear();
    const Bytes before = Image(*doc);
    // Taken before the edit, because a refusal must leave the records as untouched as the bytes.
    const std::string analysis = DumpAnalysis(*doc);
    EXPECT_FALSE(c.edit(*doc));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{RefusalText(c.reason)});
    EXPECT_EQ(Image(*doc), before);
    EXPECT_EQ(DumpAnalysis(*doc), analysis);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->VKTGetChangesInfo()->VKTGetNCurrent_VKT_ChangeTypes(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, EditRefusals, ::testing::ValuesIn(kRefusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditTest, DamageFoundByTheAnalysisBringsTheImageBack) {
    // Division 1 leaves a 3/8 with no tick per beat: the analysis rejects the file.
    auto doc = Open(SmfBuilder(0, 96)
                        .Track(TrackBuilder().TimeSignature(0, 3, 3).NoteOn(0, 0, 60, 64).EndOfTrack(96))
                        .Build());
    const Bytes before = Image(*doc);
    const std::string analysis = DumpAnalysis(*doc);
    // True means that the header was rewritten. The damage shows only in the analysis when the
    // change ends: with one tick per quarter, an eighth would be half a tick.
    EXPECT_TRUE(doc->VKTSetdivision__int16(1)); // made, then given up
    EXPECT_EQ(BoxTexts(),
              std::vector<std::string>{RefusalText("the file would no longer be a valid MIDI file")});
    EXPECT_EQ(Image(*doc), before);
    EXPECT_EQ(DumpAnalysis(*doc), analysis);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(EditTest, AdjustdtsRefusesToRemoveTimeOverAnEvent) {
    // Events at 900 and 1000: removing 1000..500 would pass the event at 900.
    auto doc = Open(SmfBuilder(0, 96)
                        .Track(TrackBuilder().NoteOn(900, 0, 60, 64).NoteOff(100, 0, 60).EndOfTrack(0))
                        .Build());
    const Bytes before = Image(*doc);
    // Time 1000 is to become 500, so the note off at 1000 would land before the note on at 900.
    // Its delta of 100 cannot lose 500.
    EXPECT_FALSE(doc->VKTAdjustdts(1000, 500));
    EXPECT_EQ(BoxTexts(),
              std::vector<std::string>{"Can't remove time between 500 dts from start and 1000 dts from "
                                       "start\nbecause of event 0 at 900 dts from start in track 0"});
    EXPECT_EQ(Image(*doc), before);
}

TEST_F(EditTest, AdjustdtsMovesEverythingFromTheOldPositionAndSkipsShortTracks) {
    // Track 0 has events at 700 and 2000; track 1 ends at 300, before the old position.
    auto doc = Open(SmfBuilder(1, 96)
                        .Track(TrackBuilder().NoteOn(700, 0, 60, 64).NoteOff(1300, 0, 60).EndOfTrack(0))
                        .Track(TrackBuilder().NoteOn(0, 1, 60, 64).NoteOff(300, 1, 60).EndOfTrack(0))
                        .Build());
    // Here the event at 700 also lies between 500 and 1000, yet the edit is allowed: the next
    // event moves from 2000 to 1500 and stays behind it, its delta shrinking from 1300 to 800.
    EXPECT_TRUE(doc->VKTAdjustdts(1000, 500));
    StrictSmf smf;
    SaveCheckReopen(*doc, &smf);
    ASSERT_EQ(smf.tracks.size(), 2u);
    EXPECT_EQ(DescribeTrack(smf.tracks[0]), "700: 90 3C 40\n1500: 80 3C 00\n1500: FF 2F 00\n");
    EXPECT_EQ(DescribeTrack(smf.tracks[1]), "0: 91 3C 40\n300: 81 3C 00\n300: FF 2F 00\n");
}

TEST_F(EditTest, InsertdtsAtStartKeepsMetaAtZeroAheadOfTheFirstNote) {
    auto doc =
        Open(SmfBuilder(1, 96)
                 .Track(TrackBuilder().Tempo(0, 600000).NoteOn(0, 0, 60, 64).NoteOff(96, 0, 60).EndOfTrack(0))
                 .Track(TrackBuilder().TrackName(0, "x").EndOfTrack(0))
                 .Build());
    // The new time goes in front of the first note and not in front of the tempo at 0, so the note
    // moves to 200 and its end to 296. Track 1 has nothing but its name at 0, and its end stays at
    // 0.
    EXPECT_TRUE(doc->VKTInsertdtsAtStart(200));
    StrictSmf smf;
    SaveCheckReopen(*doc, &smf);
    EXPECT_EQ(DescribeTrack(smf.tracks[0]),
              "0: FF 51 03 09 27 C0\n200: 90 3C 40\n296: 80 3C 00\n296: FF 2F 00\n");
    EXPECT_EQ(DescribeTrack(smf.tracks[1]), "0: FF 03 01 78\n0: FF 2F 00\n");
}

TEST_F(EditTest, SplicesKeepTheRecordsCurrentInsideOneChange) {
    // Two inserts after the end in one change: the second finds the end the first made.
    auto doc = Open(SmfBuilder(1, 96)
                        .Track(TrackBuilder().NoteOn(0, 0, 60, 64).NoteOff(96, 0, 60).EndOfTrack(0))
                        .Track(TrackBuilder().NoteOn(0, 1, 60, 64).NoteOff(96, 1, 60).EndOfTrack(0))
                        .Build());
    {
        VKT_ChangesInfo scope(doc.get(), VKTCHANGETYPE_None);
        ASSERT_TRUE(doc->VKTInsertEventIntoData(VKTCHANGETYPE_ProgramChange, kProgram5, 2, 200, 0));
        // The first insert moved the end of track from 96 to 200, so this delta must be 300 - 200
        // = 100. Measured from the old end it would be 204 and the event would come too late.
        ASSERT_TRUE(doc->VKTInsertEventIntoData(VKTCHANGETYPE_ProgramChange, kProgram5, 2, 300, 0));
        // Track 0 has grown by two events of three bytes each, so the chunk of track 1 now starts
        // 6 bytes further on. The insert lands correctly only if its kept offsets have followed.
        ASSERT_TRUE(doc->VKTInsertEventIntoData(VKTCHANGETYPE_ProgramChange, kProgram5, 2, 250, 1));
        // The kept fields equal those of a fresh analysis of the image as it stands.
        const std::string kept = DumpAnalysis(*doc);
        auto fresh = Open(Image(*doc), "fresh.MID");
        // Reduces a dump to its track lines and cuts out the part from " name" up to " eot", which
        // is left out of the comparison. A track line without " eot" would make substr throw.
        auto trackLines = [](const std::string& dump) {
            std::string out;
            std::istringstream lines(dump);
            for (std::string line; std::getline(lines, line);) {
                if (line.rfind("track ", 0) == 0) {
                    out += line.substr(0, line.find(" name")) + line.substr(line.find(" eot")) + "\n";
                }
            }
            return out;
        };
        EXPECT_EQ(trackLines(kept), trackLines(DumpAnalysis(*fresh)));
    }
    StrictSmf smf;
    SaveCheckReopen(*doc, &smf);
    EXPECT_EQ(DescribeTrack(smf.tracks[0]),
              "0: 90 3C 40\n96: 80 3C 00\n200: C0 05\n300: C0 05\n300: FF 2F 00\n");
    EXPECT_EQ(DescribeTrack(smf.tracks[1]), "0: 91 3C 40\n96: 81 3C 00\n250: C0 05\n250: FF 2F 00\n");
}

} // namespace

namespace {

using namespace vkt_test;

// The document is new and was not opened from a file. Both edits are refused with the text used
// for a badly ending track, even the division, which lies in the header and in no track.
TEST_F(EditTest, ADocumentWithoutAnAnalysisRefusesEveryEdit) {
    auto doc = NewDocument();
    ASSERT_TRUE(doc->OnNewDocument());
    const unsigned char pc[2] = {0xC0, 0x05};
    EXPECT_FALSE(doc->VKTInsertEventIntoData(VKTCHANGETYPE_ProgramChange, pc, 2, 0, 0));
    EXPECT_FALSE(doc->VKTSetdivision__int16(96));
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{RefusalText("a track does not end where its chunk ends"),
                                        RefusalText("a track does not end where its chunk ends")}));
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(EditTest, TheDivisionIsRewrittenInTheHeader) {
    auto doc = Open(SmfBuilder(1, 96)
                        .Track(TrackBuilder().NoteOn(0, 0, 60, 64).NoteOff(96, 0, 60).EndOfTrack(0))
                        .Build());
    ASSERT_TRUE(doc->VKTSetdivision__int16(480));
    EXPECT_EQ(doc->VKTGetdivision__int16(), 480);
    const Bytes saved = SaveCheckReopen(*doc);
    // The division follows the 4-byte chunk name, the 4-byte length, the format and the track
    // count, so it starts at byte 12. It is stored high byte first: 480 is 0x01E0.
    EXPECT_EQ(saved[12], 0x01);
    EXPECT_EQ(saved[13], 0xE0);
}

// Checks the shared fixtures themselves, so that a failure in a test using them is not put down to
// the edit when the input was already wrong.
TEST(EditFixtureFiles, KeepEveryRuleOfTheStrictChecker) {
    for (const Bytes& file : EditFixtures()) {
        EXPECT_EQ(CheckStrictSmf(file), "");
    }
}

} // namespace
