// The typed edits and the moves: the bytes each writes, the values refused, running status kept
// readable through rewrites and moves, and one analysis per compound edit.
#include "EditTestSupport.h"

#include "document/VKTEditLimits.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKT_MessageRouter.h"
#include "platform/messages/Messages.h"

#include <functional>

namespace {

using namespace vkt_test;
using Edit = std::function<bool(VKTVeltrinoDoc&)>;

// The denominator goes in as it is written in music, not as the power of two the file holds:
// TimeSignature(0, 0, 6, 8) ends up as the bytes 06 03. The inserts work from the track and the
// time; the last two fields of time_info stay zero.
VKT_time_signature TimeSignature(int track, int dt, int n, int d) {
    VKT_time_signature ts{};
    ts.time_info = {track, dt, 0, 0};
    ts.basic_info = {n, d};
    return ts;
}
// Flats are negative sharps, stored as a signed byte: -3 with minor true is expected back as FD
// 01.
VKT_key_signature KeySignature(int track, int dt, int sharps, bool minor) {
    VKT_key_signature ks{};
    ks.time_info = {track, dt, 0, 0};
    ks.basic_info = {sharps, minor};
    return ks;
}
// The value is in microseconds per quarter note and has three bytes in the file, high byte first:
// 1041667 is 0x0FE503 and becomes 0F E5 03.
VKT_set_tempo Tempo(int track, int dt, int usPerQn) {
    VKT_set_tempo t{};
    t.time_info = {track, dt, 0, 0};
    t.basic_info.UsPerQn = usPerQn;
    return t;
}

// Offsets in a one-track file: the chunk's data begin at 22.
constexpr int kData = 22;

// One edit with the track before and after it. The expected text has a line per event, its tick
// and then its bytes, with the status byte spelled out even where the file leaves it to running
// status. It therefore pins down what a reader understands, not which form was written.
struct TypedCase {
    const char* name;
    Bytes track; // chunk data of a one-track file
    Edit edit;
    const char* events; // the track afterwards, as DescribeTrack gives it
};
// gtest finds this by argument-dependent lookup and prints the name for a failing case, instead of
// a dump of the struct's bytes.
void PrintTo(const TypedCase& c, std::ostream* os) {
    *os << c.name;
}

// Six note-ons at tick 0 under a single status byte, numbered 0 to 5, then the end of the first
// note at 96 as event 6. Events 1 to 6 depend on the 90 of event 0, so moving event 0 away must
// leave a status byte in front of whichever event becomes first.
const Bytes kChord = {0x00, 0x90, 0x3C, 0x40, 0x00, 0x40, 0x40, 0x00, 0x43, 0x40, 0x00, 0x48, 0x40,
                      0x00, 0x4C, 0x40, 0x00, 0x4F, 0x40, 0x60, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00};
// Notes at ticks 0, 96 and 192, of which the first alone has a status byte. Counted from kData,
// the status is at 1, the delta of the second event at 4, its first data byte at 5, and the delta
// of the third event at 7. The cases below use these offsets.
const Bytes kRunning = {0x00, 0x90, 0x3C, 0x40, 0x60, 0x3E, 0x40, 0x60, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00};
// Three kinds of velocity: a sounding note-on, a note-on of velocity 0 under running status (its
// first byte at offset 5), and a real note-off with a status byte of its own.
const Bytes kVelocities = {0x00, 0x90, 0x3C, 0x50, 0x10, 0x3C, 0x00, 0x10,
                           0x80, 0x3E, 0x20, 0x00, 0xFF, 0x2F, 0x00};

// The cases centre on running status. A meta or sysex event cancels it, and a channel event with
// another status replaces it, so an edit that puts one in front of a running-status event must
// also give that event its status byte. Otherwise its data bytes would be read under the wrong
// status, or under none.
const TypedCase kTypedCases[] = {
    {"TimeSignatureSixEight", kRunning,
     [](VKTVeltrinoDoc& d) { return d.VKTInsertTimeSignature(TimeSignature(0, 0, 6, 8)); },
     "0: FF 58 04 06 03 C0 08\n0: 90 3C 40\n96: 90 3E 40\n192: 90 3C 00\n192: FF 2F 00\n"},
    {"KeySignatureGoesInFrontOfANoteAtItsTime", kRunning,
     [](VKTVeltrinoDoc& d) { return d.VKTInsertKeySignature(KeySignature(0, 96, -3, true)); },
     "0: 90 3C 40\n96: FF 59 02 FD 01\n96: 90 3E 40\n192: 90 3C 00\n192: FF 2F 00\n"},
    {"ModifiedTempoMovesInFrontOfEventsAtItsNewTime",
     {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0x90, 0x3C, 0x40, 0x60, 0x3C, 0x00, 0x00, 0xFF, 0x2F,
      0x00},
     [](VKTVeltrinoDoc& d) {
         // Copied out of the array, so the pointer handed to the edit stays valid whatever the
         // edit does to the array. The file's single tempo is found at index 1, not 0. Moving it
         // to tick 96 puts a meta event before the running-status 3C 00, which then has to be
         // written as 90 3C 00.
         const VKT_set_tempo old = *d.VKTGet_varray_set_tempo()->GetAt(1);
         return d.VKTModifySetTempo(&old, Tempo(0, 96, 1041667));
     },
     "0: 90 3C 40\n96: FF 51 03 0F E5 03\n96: 90 3C 00\n96: FF 2F 00\n"},
    {"TempoRewrittenInPlace",
     {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0x90, 0x3C, 0x40, 0x60, 0x3C, 0x00, 0x00, 0xFF, 0x2F,
      0x00},
     [](VKTVeltrinoDoc& d) {
         // Starting from the array's own record keeps its whole time_info; Tempo() would leave the
         // last two fields zero. The new value, 0xFFFFFF, is the largest that three bytes hold, so
         // the event keeps its length and nothing after it shifts.
         VKT_set_tempo t = *d.VKTGet_varray_set_tempo()->GetAt(1);
         t.basic_info.UsPerQn = 0xFFFFFF;
         return d.VKTUpdateDataForSetTempo(t);
     },
     "0: FF 51 03 FF FF FF\n0: 90 3C 40\n96: 90 3C 00\n96: FF 2F 00\n"},
    {"TimeSignatureOfAnotherLengthDeletedWhole",
     {0x00, 0xFF, 0x58, 0x05, 0x03, 0x02, 0x18, 0x08, 0x00, 0x00,
      0x90, 0x3C, 0x40, 0x60, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00},
     [](VKTVeltrinoDoc& d) { return d.VKTDeleteTimeSignature(d.VKTGet_varray_time_signature()->GetAt(1)); },
     "0: 90 3C 40\n96: 90 3C 00\n96: FF 2F 00\n"},
    {"ProgramChangeRewriteAtRunningStatusSameStatusKeepsTheForm",
     {0x00, 0xC0, 0x01, 0x10, 0x02, 0x10, 0x03, 0x00, 0xFF, 0x2F, 0x00},
     [](VKTVeltrinoDoc& d) { return d.VKTUpdateDataFor_ProgramChangeEvent(kData + 4, 0, 9); },
     "0: C0 01\n16: C0 09\n32: C0 03\n32: FF 2F 00\n"},
    {"ProgramChangeRewriteAtRunningStatusOtherChannelWritesItAnew",
     {0x00, 0xC0, 0x01, 0x10, 0x02, 0x10, 0x03, 0x00, 0xFF, 0x2F, 0x00},
     [](VKTVeltrinoDoc& d) { return d.VKTUpdateDataFor_ProgramChangeEvent(kData + 4, 2, 9); },
     "0: C0 01\n16: C2 09\n32: C0 03\n32: FF 2F 00\n"},
    {"NoteRewriteOfAStatusGiverOnAnotherChannelKeepsTheNextNote", kRunning,
     [](VKTVeltrinoDoc& d) { return d.VKTUpdateDataFor_NoteOnOff(kData + 1, 0x3C, 0x91, 0x40); },
     "0: 91 3C 40\n96: 90 3E 40\n192: 90 3C 00\n192: FF 2F 00\n"},
    {"NoteRewriteAtRunningStatusWritesNothingPastTheEvent", kRunning,
     [](VKTVeltrinoDoc& d) { return d.VKTUpdateDataFor_NoteOnOff(kData + 5, 0x3F, 0x80, 0x10); },
     "0: 90 3C 40\n96: 80 3F 10\n192: 90 3C 00\n192: FF 2F 00\n"},
    {"ControlChangeRewrite",
     {0x00, 0xB0, 0x07, 0x64, 0x00, 0xFF, 0x2F, 0x00},
     [](VKTVeltrinoDoc& d) { return d.VKTUpdateDataFor_ControlChangeEvent(kData + 1, 3, 10, 20); },
     "0: B3 0A 14\n0: FF 2F 00\n"},
    // The note-on of velocity 0 ends its note and keeps 0; the note-off takes the off value.
    {"AdjustNoteVelocities", kVelocities,
     [](VKTVeltrinoDoc& d) { return d.VKT_AdjustNoteVelocities(0, 100, 64); },
     "0: 90 3C 64\n16: 90 3C 00\n32: 80 3E 40\n32: FF 2F 00\n"},
    {"VelocityUnderRunningStatus", kVelocities,
     [](VKTVeltrinoDoc& d) {
         // The event at this offset is 3C 00, a note-on of velocity 0 without a status byte. Of
         // the two velocities passed, 1 is the one written; the 2 appears nowhere, and the real
         // note-off further on keeps its 20. Unlike VKT_AdjustNoteVelocities, this call does
         // replace a velocity of 0.
         return d.VKTModifyVelocityFor_NoteOnOff(kData + 5, VKT_MIDIEVENTTYPE_NoteOn, 1, 2);
     },
     "0: 90 3C 50\n16: 90 3C 01\n32: 80 3E 20\n32: FF 2F 00\n"},
    {"MoveFirstToLastInAGroup", kChord,
     [](VKTVeltrinoDoc& d) { return d.VKT_MoveMidiEventInTrack_FirstToLast(0, 3, 5); },
     "0: 90 3C 40\n0: 90 40 40\n0: 90 43 40\n0: 90 4C 40\n0: 90 4F 40\n0: 90 48 40\n96: 90 3C 00\n96: FF 2F "
     "00\n"},
    {"MoveTheStatusGiverLastInItsGroup", kChord,
     [](VKTVeltrinoDoc& d) { return d.VKT_MoveMidiEventInTrack_FirstToLast(0, 0, 2); },
     "0: 90 40 40\n0: 90 43 40\n0: 90 3C 40\n0: 90 48 40\n0: 90 4C 40\n0: 90 4F 40\n96: 90 3C 00\n96: FF 2F "
     "00\n"},
    {"MoveLastToFirstInAGroup", kChord,
     [](VKTVeltrinoDoc& d) { return d.VKT_MoveMidiEventInTrack_LastToFirst(0, 1, 5); },
     "0: 90 3C 40\n0: 90 4F 40\n0: 90 40 40\n0: 90 43 40\n0: 90 48 40\n0: 90 4C 40\n96: 90 3C 00\n96: FF 2F "
     "00\n"},
    {"MoveOfEventsAtDifferentTimesDoesNothing", kRunning,
     [](VKTVeltrinoDoc& d) { return d.VKT_MoveMidiEventInTrack_FirstToLast(0, 0, 1); },
     "0: 90 3C 40\n96: 90 3E 40\n192: 90 3C 00\n192: FF 2F 00\n"},
    {"SysexInFrontOfARunningStatusEvent", kRunning,
     [](VKTVeltrinoDoc& d) {
         // The data leave out the F0 and the length but include the closing F7; the edit writes F0
         // 03 in front of them.
         const VKT_CharForData data[] = {0x7D, 0x01, 0xF7};
         // The event goes in front of event 1 with a delta of 0, so it lands at tick 0, the time
         // of event 0, and event 1 stays at 96. Event 1 relied on running status, which the sysex
         // cancels, so it must come out with its own 90.
         return d.VKTInsertSysexEvent(0, 1, VKT_SysexEvent_Dialog_Info(0, 3, data));
     },
     "0: 90 3C 40\n0: F0 03 7D 01 F7\n96: 90 3E 40\n192: 90 3C 00\n192: FF 2F 00\n"},
    {"SysexWithoutData", kRunning,
     [](VKTVeltrinoDoc& d) { return d.VKTInsertSysexEvent(0, 0, VKT_SysexEvent_Dialog_Info(0)); },
     "0: F0 00\n0: 90 3C 40\n96: 90 3E 40\n192: 90 3C 00\n192: FF 2F 00\n"},
    {"NameModifiedInOneChange",
     {0x00, 0xFF, 0x03, 0x01, 0x41, 0x00, 0x90, 0x3C, 0x40, 0x00, 0xFF, 0x2F, 0x00},
     [](VKTVeltrinoDoc& d) { return d.VKT_ModifySequenceOrTrackNameEvent("A", "Violin", 0, 0); },
     "0: FF 03 06 56 69 6F 6C 69 6E\n0: 90 3C 40\n0: FF 2F 00\n"},
    {"ControlChangeBeforeAnEvent", kRunning,
     [](VKTVeltrinoDoc& d) {
         // With a delta of 0 in front of event 2, the controller falls at 96, just after the
         // second note. Its B0 becomes the running status, so the last event needs a written 90:
         // left as 3C 00 it would be read as controller 60 with value 0.
         VKT_ControlChange_Dialog_Info info(0);
         info.ChannelN0Based = 0;
         info.ControllerN = 7;
         info.Value = 100;
         return d.VKTInsertControlChangeEvent(0, 2, info);
     },
     "0: 90 3C 40\n96: 90 3E 40\n96: B0 07 64\n192: 90 3C 00\n192: FF 2F 00\n"},
    {"NoteModifiedToALaterTime", kRunning,
     [](VKTVeltrinoDoc& d) {
         // The offsets give the event's delta, its first byte and the delta of the event after it;
         // 96 is its present tick and 150 the new one. Both deltas have to change for the last
         // event to stay at 192: 96 and 96 become 150 and 42. As 150 is above 127, its delta takes
         // two bytes, 81 16, and the track grows.
         return d.VKTModifyNoteOnOffEvent(kData + 4, kData + 5, 0, 96, kData + 7, 0x3E, 0x90, 0x40, 150);
     },
     "0: 90 3C 40\n150: 90 3E 40\n192: 90 3C 00\n192: FF 2F 00\n"},
};

// EditTest supplies the fixture, and WithParamInterface adds the parameter without bringing in a
// second test base class.
class TypedEdits : public EditTest, public ::testing::WithParamInterface<TypedCase> {};

// The edit is judged by the file it leads to, not by the document in memory: the document is saved
// and read back by the strict reader, and the events of that reading are compared.
TEST_P(TypedEdits, WriteTheirEvents) {
    const TypedCase& c = GetParam();
    auto doc = Open(OneTrackFile(c.track));
    ASSERT_TRUE(c.edit(*doc));
    // Compared as a list of texts rather than as a count, so that a failure prints what an
    // unexpected box said.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
    StrictSmf smf;
    SaveCheckReopen(*doc, &smf);
    // Stops the test here if the track is missing, as the next line indexes the first one.
    ASSERT_EQ(smf.tracks.size(), 1u);
    EXPECT_EQ(DescribeTrack(smf.tracks[0]), c.events);
}

// The row's name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits and underscores; gtest rejects other names when the program starts.
INSTANTIATE_TEST_SUITE_P(Cases, TypedEdits, ::testing::ValuesIn(kTypedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- values the bytes cannot hold, and the other refusals ----

struct TypedRefusal {
    const char* name;
    // Ticks per quarter note of the file the edit is tried on. It matters to the time signature
    // case: at division 1 an eighth would last half a tick, while at 96 it lasts 48.
    int division;
    Edit edit;
    // One of the VKT_Reason texts. RefusalText turns it into the full text of the box that is
    // expected.
    const char* reason;
};
void PrintTo(const TypedRefusal& c, std::ostream* os) {
    *os << c.name;
}

// Mostly values just outside what the event can carry. A tempo of 60000000 exceeds the three-byte
// limit of 16777215, 256 does not fit the numerator's byte, 6 is no power of two, 8 lies outside
// the -7 to 7 of key signatures, and 128 would set the top bit of a data byte. The group move is
// refused for its target: event 3 of kRunning is the end of track, which shares tick 192 with
// event 2, so a difference in time does not stop the move first.
const TypedRefusal kTypedRefusals[] = {
    {"TempoOfOneCrotchetAMinute", 96,
     [](VKTVeltrinoDoc& d) { return d.VKTInsertSetTempo(Tempo(0, 0, 60000000)); }, VKT_ReasonValueDoesNotFit},
    {"TempoZero", 96, [](VKTVeltrinoDoc& d) { return d.VKTInsertSetTempo(Tempo(0, 0, 0)); },
     VKT_ReasonValueDoesNotFit},
    {"FourEightAtDivisionOne", 1,
     [](VKTVeltrinoDoc& d) { return d.VKTInsertTimeSignature(TimeSignature(0, 0, 4, 8)); },
     VKT_ReasonValueDoesNotFit},
    {"NumeratorZero", 96,
     [](VKTVeltrinoDoc& d) { return d.VKTInsertTimeSignature(TimeSignature(0, 0, 0, 4)); },
     VKT_ReasonValueDoesNotFit},
    {"NumeratorAbove255", 96,
     [](VKTVeltrinoDoc& d) { return d.VKTInsertTimeSignature(TimeSignature(0, 0, 256, 4)); },
     VKT_ReasonValueDoesNotFit},
    {"DenominatorNotAPowerOfTwo", 96,
     [](VKTVeltrinoDoc& d) { return d.VKTInsertTimeSignature(TimeSignature(0, 0, 3, 6)); },
     VKT_ReasonValueDoesNotFit},
    {"KeyOfEightSharps", 96,
     [](VKTVeltrinoDoc& d) { return d.VKTInsertKeySignature(KeySignature(0, 0, 8, false)); },
     VKT_ReasonValueDoesNotFit},
    {"VelocityAbove127", 96, [](VKTVeltrinoDoc& d) { return d.VKT_AdjustNoteVelocities(0, 128, 0); },
     VKT_ReasonValueDoesNotFit},
    {"GroupMoveReachingTheEndOfTrack", 96,
     [](VKTVeltrinoDoc& d) { return d.VKT_MoveMidiEventInTrack_LastToFirst(0, 2, 3); },
     VKT_ReasonEndOfTrackMoved},
};

// A class of its own because a fixture has one parameter type, and the refusals carry a division
// and a reason instead of a track and its events.
class TypedRefusals : public EditTest, public ::testing::WithParamInterface<TypedRefusal> {};

// A refused edit returns false, shows exactly one box and leaves the document as it was. Moves
// with nothing to do behave differently: they return true and show no box.
TEST_P(TypedRefusals, ChangeNothing) {
    const TypedRefusal& c = GetParam();
    auto doc = Open(OneTrackFile(kRunning, c.division));
    // Taken before the edit, so that even a change undone only in part would show up as a
    // difference.
    const Bytes before = Image(*doc);
    EXPECT_FALSE(c.edit(*doc));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{RefusalText(c.reason)});
    EXPECT_EQ(Image(*doc), before);
    // Equal bytes are not enough: a refusal must not leave the document marked as changed either.
    EXPECT_FALSE(doc->IsModified());
}

INSTANTIATE_TEST_SUITE_P(Cases, TypedRefusals, ::testing::ValuesIn(kTypedRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- tracks ----

Bytes FiveTracks() {
    // Tracks A to E differ in name, channel and length, their notes ending at 96, 192 and so on up
    // to 480. A track mixed up with another would therefore show in its bytes.
    SmfBuilder b(1, 96);
    for (int t = 0; t < 5; ++t) {
        b.Track(TrackBuilder()
                    .TrackName(0, std::string(1, static_cast<char>('A' + t)))
                    .NoteOn(0, t, 60, 64)
                    .NoteOff(96 * (t + 1), t, 60)
                    .EndOfTrack(0));
    }
    // Nine bytes in the shape of a chunk of a foreign type: a four-letter tag, the length 1 and
    // one data byte. They belong to no track, so a move of tracks must leave them at the end.
    return b.Trailing({'X', 'Y', 'Z', 'W', 0, 0, 0, 1, 7}).Build();
}

// As the names are single letters, the order of the tracks reads as one word, such as "ACDBE".
std::string Names(VKTVeltrinoDoc& doc) {
    std::string out;
    for (int t = 0; t < doc.VKTGetNDocTracks__int16(); ++t) {
        out += doc.GetDocTrackName(t);
    }
    return out;
}

TEST_F(EditTest, TrackMovesKeepTheBytesAfterTheLastChunk) {
    auto doc = Open(FiveTracks());
    // Track 1 takes place 3 and the tracks between move up by one: ABCDE becomes ACDBE. The second
    // move works on that result and brings its last track, E, to the front.
    ASSERT_TRUE(doc->VKT_MoveTrack_FirstToLast(1, 3));
    EXPECT_EQ(Names(*doc), "ACDBE");
    ASSERT_TRUE(doc->VKT_MoveTrack_LastToFirst(0, 4));
    EXPECT_EQ(Names(*doc), "EACDB");
    const Bytes saved = SaveCheckReopen(*doc);
    const Bytes tail(saved.end() - 9, saved.end());
    EXPECT_EQ(tail, (Bytes{'X', 'Y', 'Z', 'W', 0, 0, 0, 1, 7}));
}

// The result true means that nothing went wrong, not that something moved. The four calls cover a
// range past the end, a move onto itself, a first above the last, and a negative first.
TEST_F(EditTest, TrackMovesOutsideTheTracksDoNothingWithoutABox) {
    auto doc = Open(FiveTracks());
    const Bytes before = Image(*doc);
    EXPECT_TRUE(doc->VKT_MoveTrack_FirstToLast(5, 6));
    EXPECT_TRUE(doc->VKT_MoveTrack_FirstToLast(3, 3));
    EXPECT_TRUE(doc->VKT_MoveTrack_LastToFirst(4, 2));
    EXPECT_TRUE(doc->VKT_MoveTrack_LastToFirst(-1, 2));
    EXPECT_EQ(Image(*doc), before);
    EXPECT_EQ(boxes_.Count(), 0u);
    EXPECT_FALSE(doc->IsModified());
}

// ---- one analysis per compound edit, and midicsv's reading of the result ----

class PlayPositions : public VKT_MessageRouter {
public:
    // Registers for one message, so WindowProc can count whatever arrives without looking at it.
    // The tests take that count as the number of analyses.
    explicit PlayPositions(VKTVeltrinoDoc* doc) { doc->VKT_RegisterForMessage(VKT_SETPLAYPOSITION_DN, this); }
    plat::LRESULT WindowProc(plat::UINT, plat::WPARAM, plat::LPARAM) override {
        ++count;
        return 0;
    }
    int count = 0;
};

// The delta 83 00 is 3 * 128 = 384 ticks, one bar of 4/4 at 96 ticks a quarter. The note's end
// uses running status.
TEST_F(EditTest, ModifyingATimeMapEventAnalysesOnce) {
    auto doc = Open(OneTrackFile({0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08, 0x00, 0x90,
                                  0x3C, 0x40, 0x83, 0x00, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00}));
    // Registered after the file is open, so the count covers the edit and not the opening.
    PlayPositions positions(doc.get());
    // A copy, so that the pointer passed below does not lead into the array while the edit is
    // changing it.
    const VKT_time_signature old = *doc->VKTGet_varray_time_signature()->GetAt(1);
    ASSERT_TRUE(doc->VKTModifyTimeSignature(&old, TimeSignature(0, 0, 3, 4)));
    // The message is posted, not sent: until the queue is run, the count would still be 0.
    // Removing the old event and inserting the new one as two analysed edits would make it 2.
    plat::ProcessPostedMessages();
    EXPECT_EQ(positions.count, 1);
    SaveCheckReopen(*doc);
    // midicsv gives the denominator as a power of two, so 3/4 reads 3, 2. The third value was 24
    // (0x18) in the opened file and is 192 now: the modification writes the whole event anew, not
    // just the two numbers. The note still ends at 384.
    EXPECT_EQ(
        MidiCsvLines(LastSavedPath()),
        (std::vector<std::string>{"0, 0, Header, 0, 1, 96", "1, 0, Start_track",
                                  "1, 0, Time_signature, 3, 2, 192, 8", "1, 0, Note_on_c, 0, 60, 64",
                                  "1, 384, Note_on_c, 0, 60, 0", "1, 384, End_track", "0, 0, End_of_file"}));
}

TEST_F(EditTest, ASysexRecordOwnsItsBytes) {
    std::vector<VKT_CharForData> caller = {0x7D, 0x02, 0xF7};
    VKT_SysexEvent_Dialog_Info info(0, 3, caller.data());
    // Same size as before, so the vector keeps its storage and the old address remains valid. A
    // record that had kept just the pointer would insert F0 03 00 00 00, which the last check
    // would catch.
    caller.assign(3, 0);
    auto doc = Open(OneTrackFile(kRunning));
    ASSERT_TRUE(doc->VKTInsertSysexEvent(0, 0, info));
    StrictSmf smf;
    SaveCheckReopen(*doc, &smf);
    EXPECT_EQ(smf.tracks[0][0].bytes, (Bytes{0xF0, 0x03, 0x7D, 0x02, 0xF7}));
}

} // namespace

namespace {

using namespace vkt_test;

// Counts as PlayPositions does. It needs another name because both unnamed namespaces of a source
// file are one scope.
class Analyses : public VKT_MessageRouter {
public:
    explicit Analyses(VKTVeltrinoDoc* doc) { doc->VKT_RegisterForMessage(VKT_SETPLAYPOSITION_DN, this); }
    plat::LRESULT WindowProc(plat::UINT, plat::WPARAM, plat::LPARAM) override {
        ++count;
        return 0;
    }
    int count = 0;
};

// Going from "A" to "Cello" changes the length byte from 1 to 5 and shifts what follows by four
// bytes, yet it must still cost one analysis.
TEST_F(EditTest, ANameIsModifiedInOneChangeWithOneAnalysis) {
    auto doc =
        Open(OneTrackFile({0x00, 0xFF, 0x03, 0x01, 0x41, 0x00, 0x90, 0x3C, 0x40, 0x00, 0xFF, 0x2F, 0x00}));
    Analyses analyses(doc.get());
    ASSERT_TRUE(doc->VKT_ModifySequenceOrTrackNameEvent("A", "Cello", 0, 0));
    // Delivers the posted message; the count is checked after it for that reason.
    plat::ProcessPostedMessages();
    EXPECT_EQ(analyses.count, 1);
    EXPECT_STREQ(doc->GetDocTrackName(0), "Cello");
    SaveCheckReopen(*doc);
}

} // namespace
