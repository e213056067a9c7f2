// The document's manual beats: adding with its broadcast, deleting, shifting, generating, the note
// starts of every track, quantising and the fit of tapped beats, the commands' enabled states,
// Apply (its refusals, the re-timed file, one analysis, giving up, while playing), and
// Diagnostics > "Close Views".
#include "document/EditTestSupport.h"
#include "document/VKTVeltrinoDoc_DiagnosticsCommandIds.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKT_MessageRouter.h"
#include "platform/core/TestMessageBoxes.h"
#include "platform/core/TestProfile.h"
#include "platform/framework/Frame.h"
#include "platform/framework/View.h"
#include "platform/messages/Messages.h"
#include "platform/messages/TestMultimediaTimer.h"
#include "platform/messages/WindowMessages.h"
#include "platform/sound/TestMidiOut.h"
#include "playback/MidiInOut.h"
#include "score/VKTManualBeatOnScoreInfo.h"
#include "support/CaseNames.h"
#include "support/program/ChangeBroadcasts.h"
#include "support/program/DocumentTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <thread>
#include <vector>

namespace {

using namespace vkt_test;

// Division 480. Track 0: a tempo, ends at 4000. Track 1: a note at 960, under running status a
// note-on of velocity 0 at 1000 and a note at 1040, ends at 3040. Track 2: a note at 500 (after a
// sysex) and one at 3000. The note starts are 500, 960, 1040 and 3000; the piece is 4000 long.
Bytes BeatsPiece() {
    TrackBuilder conductor;
    conductor.Tempo(0, 500000).EndOfTrack(4000);
    TrackBuilder violin;
    violin.NoteOn(960, 0, 60, 100).Event(40, {0x3C, 0x00}).Event(40, {0x3E, 0x40}).EndOfTrack(2000);
    TrackBuilder cello;
    cello.Sysex(0, {0x7E, 0x7F, 0x09, 0x01, 0xF7})
        .NoteOn(500, 1, 48, 90)
        .NoteOff(100, 1, 48)
        .NoteOn(2400, 1, 50, 90)
        .EndOfTrack(100);
    return SmfBuilder(1, 480).Track(conductor).Track(violin).Track(cello).Build();
}

struct Got {
    plat::UINT message;
    plat::WPARAM wParam;
    plat::LPARAM lParam;
};

class Listener : public VKT_MessageRouter {
public:
    Listener(std::vector<Got>* log, VKTVeltrinoDoc* doc) : log_(log) {
        doc->VKT_RegisterForMessage(VKT_MANUALBEATADDED_DN, this);
        doc->VKT_RegisterForMessage(VKT_NOTESIZECHANGED_DN, this);
    }
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override {
        log_->push_back({message, wParam, lParam});
        return 0;
    }

private:
    std::vector<Got>* log_;
};

class Counter : public VKT_MessagesCounter {
public:
    void VKT_MessagesSent(int N) override { broadcastsSent += N; }
    void VKT_MessageSent(plat::UINT) override {}
    void VKT_MessageReceived(plat::UINT) override {}
    int broadcastsSent = 0;
};

class ManualBeats : public ::testing::Test {
protected:
    void SetUp() override {
        doc_ = NewDocument();
        ASSERT_TRUE(doc_->OnOpenDocument(env_.Write("beats.MID", BeatsPiece())));
        plat::ProcessPostedMessages();
        listener_ = std::make_unique<Listener>(&log_, doc_.get());
        doc_->VKT_SetMessagesCounter(&counter_);
    }
    void TearDown() override {
        listener_.reset();
        doc_.reset();
    }
    // The beats as {dtFromStart, target, type, by listening}.
    std::vector<std::vector<int>> Beats() const {
        std::vector<std::vector<int>> out;
        const VKTVArray<VKT_ManualBeatInfo>* beats = doc_->VKTGet_varray_ManualBeatInfo();
        for (int k = 0; k < beats->GetNUsed(); ++k) {
            const VKT_ManualBeatInfo* b = beats->GetAt(k);
            out.push_back(
                {b->dtFromStart, b->dtFromStart_Target, b->vVKT_ManualBeatType, b->AddedByListening});
        }
        return out;
    }
    std::vector<Got> Broadcasts() {
        plat::ProcessPostedMessages();
        std::vector<Got> got = log_;
        log_.clear();
        return got;
    }
    void Tap(int t) { doc_->VKTAddManualBeatAtdtFromStart(t, VKTMANUALBEATTYPE_Crotchet, 1); }
    void Click(int t) { doc_->VKTAddManualBeatAtdtFromStart(t, VKTMANUALBEATTYPE_Quaver, 0); }
    void Command(plat::UINT id) { ASSERT_TRUE(doc_->OnCmdMsg(id, plat::CN_COMMAND, nullptr)); }

    plat::ScriptedMessageBoxes boxes_;
    DocumentEnvironment env_;
    std::unique_ptr<VKTVeltrinoDoc> doc_;
    std::vector<Got> log_;
    std::unique_ptr<Listener> listener_;
    Counter counter_;
};

TEST_F(ManualBeats, AnAddedBeatIsBroadcastByValueSoALaterTapCannotChangeWhatIsRead) {
    Tap(1234);
    Click(1300);
    // Both broadcasts are read after both adds: each carries its own beat.
    const std::vector<Got> got = Broadcasts();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].message, VKT_MANUALBEATADDED_DN);
    EXPECT_EQ(got[0].wParam, 1234u);
    EXPECT_EQ(got[0].lParam, 1);
    EXPECT_EQ(got[1].wParam, 1300u);
    EXPECT_EQ(got[1].lParam, 0);
    EXPECT_EQ(counter_.broadcastsSent, 2);
    EXPECT_EQ(Beats(), (std::vector<std::vector<int>>{{1234, 1234, 2, 1}, {1300, 1300, 3, 0}}));
}

TEST_F(ManualBeats, DeletingTakesTheNearestBeatTheFirstOfEquallyNearOnes) {
    doc_->VKT_DeleteManualBeatNearDtFromStart(1000); // no beats: nothing, not even a broadcast
    EXPECT_TRUE(Broadcasts().empty());
    Click(900);
    Click(1100);
    Click(5000);
    Broadcasts();
    doc_->VKT_DeleteManualBeatNearDtFromStart(1000);
    EXPECT_EQ(Beats(), (std::vector<std::vector<int>>{{1100, 1100, 3, 0}, {5000, 5000, 3, 0}}));
    const std::vector<Got> got = Broadcasts();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, VKT_NOTESIZECHANGED_DN);
    // Through a score view's record of a drawn beat: its time decides.
    const VKTManualBeatOnScoreInfo drawn{120, 4900, 0};
    doc_->VKT_DeleteManualBeat(&drawn);
    EXPECT_EQ(Beats(), (std::vector<std::vector<int>>{{1100, 1100, 3, 0}}));
}

TEST_F(ManualBeats, DroppingMovesOnlyTheTappedBeatsAndTheirTargetsWithThem) {
    Tap(1000);
    Click(500);
    Tap(2000);
    Command(ID_DIAGNOSTICS_MANUALBEATS_ADDEDBYLISTENING_QUANTISE);
    Broadcasts();
    doc_->VKT_DropManualBeatsAddedByListening(-25);
    EXPECT_EQ(Beats(),
              (std::vector<std::vector<int>>{{975, 975, 2, 1}, {500, 500, 3, 0}, {1975, 1975, 2, 1}}));
    const std::vector<Got> got = Broadcasts();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, VKT_NOTESIZECHANGED_DN);
}

TEST_F(ManualBeats, GenerateAndTheDeleteCommandsReplaceOrRemoveBeats) {
    Tap(7);
    Command(ID_DIAGNOSTICS_MANUALBEATS_GENERATEFIXED);
    EXPECT_EQ(
        Beats(),
        (std::vector<std::vector<int>>{
            {10, 10, 2, 0}, {1930, 1930, 2, 0}, {3850, 3850, 2, 0}, {5770, 5770, 2, 0}, {7690, 7690, 2, 0}}));
    Tap(100);
    Click(200);
    Tap(300);
    Command(ID_DIAGNOSTICS_MANUALBEATS_ADDEDBYLISTENING_DELETE);
    ASSERT_EQ(Beats().size(), 6u); // the five and the click, in their order
    EXPECT_EQ(Beats()[4][0], 7690);
    EXPECT_EQ(Beats()[5][0], 200);
    Command(ID_DIAGNOSTICS_MANUALBEATS_DELETE);
    EXPECT_TRUE(Beats().empty());
}

TEST_F(ManualBeats, NoteStartsAreTheNoteOnsWithAVelocityOfEveryTrackSorted) {
    doc_->VKT_MakeRecordOfNoteStarts();
    const VKTVArray<int>* starts = doc_->VKTGet_varray_NoteStarts();
    std::vector<int> got;
    for (int k = 0; k < starts->GetNUsed(); ++k) {
        got.push_back(*starts->GetAt(k));
    }
    EXPECT_EQ(got, (std::vector<int>{500, 960, 1040, 3000}));
}

// Tapped beats in any order; a click keeps its time.
TEST_F(ManualBeats, QuantisingMovesEachTappedBeatsTargetToTheNearerNoteStart) {
    const int taps[] = {3500, 990, 1000, 200, 2000, 960};
    const int targets[] = {
        3000, // past the last note start: that start
        960,  1040 /* a tie goes to the later */, 0 /* the start of the piece is nearer */, 1040, 960};
    for (int t : taps) {
        Tap(t);
    }
    Click(1010);
    Command(ID_DIAGNOSTICS_MANUALBEATS_ADDEDBYLISTENING_QUANTISE);
    const std::vector<std::vector<int>> beats = Beats();
    for (std::size_t k = 0; k < std::size(taps); ++k) {
        EXPECT_EQ(beats[k][0], taps[k]);
        EXPECT_EQ(beats[k][1], targets[k]) << "tapped at " << taps[k];
    }
    EXPECT_EQ(beats.back(), (std::vector<int>{1010, 1010, 3, 0}));
}

TEST(ManualBeatsNoNotes, QuantisingWithoutNoteStartsChangesNothing) {
    DocumentEnvironment env;
    plat::ScriptedMessageBoxes boxes;
    auto doc = NewDocument();
    ASSERT_TRUE(doc->OnOpenDocument(env.Write(
        "empty.MID", SmfBuilder(0, 96).Track(TrackBuilder().Tempo(0, 500000).EndOfTrack(96)).Build())));
    doc->VKTAddManualBeatAtdtFromStart(50, VKTMANUALBEATTYPE_Crotchet, 1);
    doc->VKTQuantiseManualBeatsAddedByListening();
    EXPECT_EQ(doc->VKTGet_varray_ManualBeatInfo()->GetAt(0)->dtFromStart_Target, 50);
    EXPECT_EQ(doc->VKT_MeanDistanceToNoteStarts(0), 0.0);
}

// Tapped beats at 1000, 3990 and 4000 and a click at 10 (four beats in all). The piece is 4000
// MIDI ticks long (833 timer ticks): a beat counts while 0 <= its moved time < 4000.
struct MeanDistanceCase {
    int delta;
    double mean;
};
void PrintTo(const MeanDistanceCase& c, std::ostream* os) {
    *os << "delta " << c.delta;
}
class ManualBeatsMeanDistance : public ManualBeats, public ::testing::WithParamInterface<MeanDistanceCase> {};

TEST_P(ManualBeatsMeanDistance, SumsTheDistancesOfTappedBeatsInsideThePieceOverAllBeats) {
    Tap(1000);
    Tap(3990);
    Tap(4000);
    Click(10);
    EXPECT_DOUBLE_EQ(doc_->VKT_MeanDistanceToNoteStarts(GetParam().delta), GetParam().mean);
}

INSTANTIATE_TEST_SUITE_P(
    Deltas, ManualBeatsMeanDistance,
    ::testing::Values(
        // 1000: 40 from 960 and from 1040; 3990 has no start after it; 4000 is outside.
        MeanDistanceCase{0, 40.0 / 4}, MeanDistanceCase{40, 0.0},
        // 0: before the first start, its distance to it; 2990: 10 before 3000; 3000 on it.
        MeanDistanceCase{-1000, 500.0 / 4 + 10.0 / 4},
        // All before 0 or past the last start.
        MeanDistanceCase{-4001, 0.0}),
    vkt_test::NameByPrinting());

// ---- the commands' enabled states ----

struct EnabledCase {
    bool features;
    int nBeats;
    bool generate, quantise, deleteListening, apply, deleteAll;
};
void PrintTo(const EnabledCase& c, std::ostream* os) {
    *os << c.nBeats << " beats" << (c.features ? " with features" : "");
}
class ManualBeatsEnabled : public ManualBeats, public ::testing::WithParamInterface<EnabledCase> {};

TEST_P(ManualBeatsEnabled, FollowTheBeatsAndTheFeatures) {
    const EnabledCase& c = GetParam();
    env_.App().VKTSetFeaturesEnabled(c.features);
    for (int k = 0; k < c.nBeats; ++k) {
        Click(100 * k);
    }
    EXPECT_EQ(doc_->IsCommandEnabled(ID_DIAGNOSTICS_MANUALBEATS_GENERATEFIXED), c.generate);
    EXPECT_EQ(doc_->IsCommandEnabled(ID_DIAGNOSTICS_MANUALBEATS_ADDEDBYLISTENING_QUANTISE), c.quantise);
    EXPECT_EQ(doc_->IsCommandEnabled(ID_DIAGNOSTICS_MANUALBEATS_ADDEDBYLISTENING_DELETE), c.deleteListening);
    EXPECT_EQ(doc_->IsCommandEnabled(ID_DIAGNOSTICS_MANUALBEATS_APPLY), c.apply);
    EXPECT_EQ(doc_->IsCommandEnabled(ID_DIAGNOSTICS_MANUALBEATS_DELETE), c.deleteAll);
}

INSTANTIATE_TEST_SUITE_P(States, ManualBeatsEnabled,
                         ::testing::Values(EnabledCase{true, 0, true, false, false, false, false},
                                           EnabledCase{true, 1, true, true, true, false, true},
                                           EnabledCase{true, 2, true, true, true, true, true},
                                           EnabledCase{false, 2, true, true, true, false, true}),
                         vkt_test::NameByPrinting());

// While another document plays, only "Generate fixed manual beats" stays enabled.
TEST(ManualBeatsPlayThreads, WhileADocumentPlaysOnlyGenerateIsEnabled) {
    plat::TestProfileFolder profile;
    plat::ScriptedMessageBoxes boxes;
    plat::RecordingMidiOut recording;
    plat::ManualMultimediaTimers timers;
    DocumentEnvironment env;
    env.App().VKTSetFeaturesEnabled(true);
    VKT_MidiInOut::init(plat::NullHWND);
    VKT_MidiInOut::SelectSingleMidiOutDevice(1);
    {
        auto playing = NewDocument();
        auto idle = NewDocument();
        ASSERT_TRUE(playing->OnOpenDocument(env.Write("playing.MID", BeatsPiece())));
        ASSERT_TRUE(idle->OnOpenDocument(env.Write("idle.MID", BeatsPiece())));
        idle->VKTAddManualBeatAtdtFromStart(0, VKTMANUALBEATTYPE_Crotchet, 0);
        idle->VKTAddManualBeatAtdtFromStart(960, VKTMANUALBEATTYPE_Crotchet, 0);
        ASSERT_TRUE(idle->IsCommandEnabled(ID_DIAGNOSTICS_MANUALBEATS_APPLY));
        ASSERT_TRUE(playing->VKT_StartPlaying());
        EXPECT_TRUE(idle->IsCommandEnabled(ID_DIAGNOSTICS_MANUALBEATS_GENERATEFIXED));
        for (plat::UINT id : {ID_DIAGNOSTICS_MANUALBEATS_ADDEDBYLISTENING_QUANTISE,
                              ID_DIAGNOSTICS_MANUALBEATS_ADDEDBYLISTENING_DELETE,
                              ID_DIAGNOSTICS_MANUALBEATS_APPLY, ID_DIAGNOSTICS_MANUALBEATS_DELETE}) {
            EXPECT_FALSE(idle->IsCommandEnabled(id)) << id;
        }
        playing->VKT_StopPlaying(false);
        plat::ProcessPostedMessages();
        EXPECT_TRUE(idle->IsCommandEnabled(ID_DIAGNOSTICS_MANUALBEATS_APPLY));
    }
    VKT_MidiInOut::VKTExitMidiOutDevices();
}

// ---- Apply ----

TEST_F(ManualBeats, ARefusedApplyShowsItsReasonAndChangesNothing) {
    env_.App().VKTSetFeaturesEnabled(true);
    Click(1000);
    Click(0);
    Tap(40);
    doc_->VKT_DropManualBeatsAddedByListening(-50); // the tapped beat now lies before 0
    const std::vector<std::vector<int>> before = Beats();
    const Bytes image(doc_->VKTGetAData(), doc_->VKTGetAData() + doc_->VKTGetNBytes());
    Command(ID_DIAGNOSTICS_MANUALBEATS_APPLY);
    ASSERT_EQ(boxes_.Count(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].text,
              "The change was not made: a manual beat lies before the start of the piece.");
    EXPECT_EQ(Beats(), before);
    EXPECT_EQ(Bytes(doc_->VKTGetAData(), doc_->VKTGetAData() + doc_->VKTGetNBytes()), image);
    EXPECT_FALSE(doc_->IsModified());
    // Without the features the command does nothing at all.
    env_.App().VKTSetFeaturesEnabled(false);
    Command(ID_DIAGNOSTICS_MANUALBEATS_APPLY);
    EXPECT_EQ(boxes_.Count(), 1u);
}

// The plan over the document's own image: each track's events walked in place (running status,
// sysex, meta), the tempo list of the analysis.
TEST_F(ManualBeats, ThePlanOfTheDocumentReadsEveryTracksEvents) {
    Click(0);
    Click(1000);
    Click(2000);
    const VKT_ManualBeatsApplication plan = doc_->VKTComputeManualBeatsApplication();
    ASSERT_FALSE(plan.Refused) << plan.Reason;
    ASSERT_EQ(plan.Tracks.size(), 3u);
    // Quavers (240 ticks) at division 480. Track 1: 960 -> 230, 1000 and 1040 -> 240 and 250, then
    // 3040 (past the last beat) -> 1520 and the re-timing stops.
    EXPECT_EQ(plan.Tracks[1].NewTimes, (std::vector<std::int64_t>{230, 240, 250, 1520}));
    // Track 2: sysex at 0, notes at 500 and 600 -> 120 and 144; 3000 -> 1480.
    EXPECT_EQ(plan.Tracks[2].NewTimes, (std::vector<std::int64_t>{0, 120, 144, 1480}));
    // The file's tempo at 0 is scaled (500000 x 1000 / 240) and takes the place of an insert.
    ASSERT_EQ(plan.TempoRewrites.size(), 1u);
    EXPECT_EQ(plan.TempoRewrites[0].UsPerQn, 2083333);
    EXPECT_EQ(plan.TempoInserts.size(), 2u);
}

// Beats at 0, 1000 and 2000, crotchets at division 480: the music from 0 to 2000 is squeezed into
// 960 ticks and everything after 2000 moves 1040 earlier; each beat without a tempo of its own
// gets one (the middle beat's repeats the first's). Track 1 holds the notes, under running
// status where it can: a note-on at 500, its note-off (velocity 0) at 1500, a note at 2000 and a
// note-off at 2500; the track ends at 2600.
const char kNotesApplied[] = "240: 90 3C 64\n720: 90 3C 00\n960: 90 3E 50\n1460: 80 3E 00\n1560: FF 2F 00\n";

TrackBuilder NotesTrack() {
    TrackBuilder notes;
    notes.NoteOn(500, 0, 60, 100).Event(1000, {0x3C, 0x00}).Event(500, {0x3E, 0x50}).NoteOff(500, 0, 62);
    notes.EndOfTrack(100);
    return notes;
}

struct ApplyCase {
    const char* name;
    Bytes conductor; // track 0's chunk data
    const char* conductorApplied;
    // The time map's tempi afterwards as {time, microseconds per quarter note}, the default first.
    std::vector<std::vector<int>> tempi;
};
void PrintTo(const ApplyCase& c, std::ostream* os) {
    *os << c.name;
}

Bytes ConductorData(TrackBuilder track) {
    const Bytes file = SmfBuilder(0, 480).Track(track).Build();
    return Bytes(file.begin() + 22, file.end()); // after the header chunk and "MTrk", length
}

const ApplyCase kApplyCases[] = {
    // The file's tempo at the first beat is scaled in place (500000 x 1000 / 480); the tempo in
    // force resumes at the last beat.
    {"TempoAtTheFirstBeat",
     ConductorData(TrackBuilder().Tempo(0, 500000).EndOfTrack(3000)),
     "0: FF 51 03 0F E5 03\n480: FF 51 03 0F E5 03\n960: FF 51 03 07 A1 20\n1960: FF 2F 00\n",
     {{0, 500000}, {0, 1041667}, {480, 1041667}, {960, 500000}}},
    // Without one, the scaled tempo is inserted there.
    {"NoTempo",
     ConductorData(TrackBuilder().EndOfTrack(3000)),
     "0: FF 51 03 0F E5 03\n480: FF 51 03 0F E5 03\n960: FF 51 03 07 A1 20\n1960: FF 2F 00\n",
     {{0, 500000}, {0, 1041667}, {480, 1041667}, {960, 500000}}},
    // A tempo change inside a beat interval is scaled too and moves with its track; the tempo it
    // set resumes at the last beat.
    {"TempoChangeInsideAnInterval",
     ConductorData(TrackBuilder().Tempo(0, 500000).Tempo(1500, 600000).EndOfTrack(1500)),
     "0: FF 51 03 0F E5 03\n480: FF 51 03 0F E5 03\n720: FF 51 03 13 12 D0\n960: FF 51 03 09 27 C0\n1960: FF "
     "2F 00\n",
     {{0, 500000}, {0, 1041667}, {480, 1041667}, {720, 1250000}, {960, 600000}}},
    // Track 0 ends before the last beat: the tempo inserted there moves its end of track.
    {"ShortConductorTrack",
     ConductorData(TrackBuilder().Tempo(0, 500000).EndOfTrack(100)),
     "0: FF 51 03 0F E5 03\n480: FF 51 03 0F E5 03\n960: FF 51 03 07 A1 20\n960: FF 2F 00\n",
     {{0, 500000}, {0, 1041667}, {480, 1041667}, {960, 500000}}},
};

class ManualBeatsApply : public EditTest, public ::testing::WithParamInterface<ApplyCase> {
protected:
    static void AddBeats(VKTVeltrinoDoc* doc, std::initializer_list<int> times) {
        for (int t : times) {
            doc->VKTAddManualBeatAtdtFromStart(t, VKTMANUALBEATTYPE_Crotchet, 0);
        }
    }
    static std::vector<std::vector<int>> Tempi(VKTVeltrinoDoc* doc) {
        std::vector<std::vector<int>> out;
        const VKTVArray<VKT_set_tempo>* tempi = doc->VKTGet_varray_set_tempo();
        for (int k = 0; k < tempi->GetNUsed(); ++k) {
            out.push_back({tempi->GetAt(k)->time_info.dt_from_start, tempi->GetAt(k)->basic_info.UsPerQn});
        }
        return out;
    }
};

TEST_P(ManualBeatsApply, ReTimesEveryTrackAndScalesTheTempiInOneChange) {
    const ApplyCase& c = GetParam();
    auto doc = Open(SmfBuilder(1, 480).Track(TrackBuilder().Raw(c.conductor)).Track(NotesTrack()).Build());
    AddBeats(doc.get(), {2000, 0, 1000});
    ChangeBroadcasts broadcasts(doc.get());
    ASSERT_TRUE(doc->OnCmdMsg(ID_DIAGNOSTICS_MANUALBEATS_APPLY, plat::CN_COMMAND, nullptr));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
    // One analysis for the whole change.
    EXPECT_EQ(broadcasts.Take(), "freeze analysed unfreeze ");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(Tempi(doc.get()), c.tempi);
    StrictSmf smf;
    SaveCheckReopen(*doc, &smf);
    ASSERT_EQ(smf.tracks.size(), 2u);
    EXPECT_EQ(DescribeTrack(smf.tracks[0]), c.conductorApplied);
    EXPECT_EQ(DescribeTrack(smf.tracks[1]), kNotesApplied);
    // The beats stay, sorted by their targets, with their times as they were.
    const VKTVArray<VKT_ManualBeatInfo>* beats = doc->VKTGet_varray_ManualBeatInfo();
    ASSERT_EQ(beats->GetNUsed(), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(beats->GetAt(k)->dtFromStart, 1000 * k);
        EXPECT_EQ(beats->GetAt(k)->dtFromStart_Target, 1000 * k);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ManualBeatsApply, ::testing::ValuesIn(kApplyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A tempo whose event the file holds in another form than the standard one (its length written in
// two bytes) cannot be rewritten in place: the rewrite before it has changed the image already, and
// the whole change is given up.
TEST_F(ManualBeatsApply, ARefusalPartWayGivesTheWholeChangeUp) {
    TrackBuilder conductor;
    conductor.Tempo(0, 500000).Event(1500, {0xFF, 0x51, 0x80, 0x03, 0x09, 0x27, 0xC0}).EndOfTrack(1500);
    auto doc = Open(SmfBuilder(1, 480).Track(conductor).Track(NotesTrack()).Build());
    ASSERT_EQ(Tempi(doc.get()).size(), 3u) << "the long tempo event counts as a tempo";
    AddBeats(doc.get(), {0, 1000, 2000});
    const Bytes before = Image(*doc);
    const std::string analysisBefore = DumpAnalysis(*doc);
    ChangeBroadcasts broadcasts(doc.get());
    ASSERT_TRUE(doc->OnCmdMsg(ID_DIAGNOSTICS_MANUALBEATS_APPLY, plat::CN_COMMAND, nullptr));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{RefusalText("the value does not fit its event")});
    EXPECT_EQ(Image(*doc), before);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(DumpAnalysis(*doc), analysisBefore);
    EXPECT_EQ(broadcasts.Take(), "freeze analysed unfreeze ");
    EXPECT_EQ(doc->VKTGetChangesInfo()->VKTGetNCurrent_VKT_ChangeTypes(), 0);
}

// A track whose events all lie before the first beat keeps its deltas, and its bytes as stored
// (here a delta written in two bytes where one would do).
TEST_F(ManualBeatsApply, ATrackBeforeTheFirstBeatKeepsItsBytes) {
    const Bytes early = {0x80, 0x64, 0x90, 0x3C, 0x40, 0x64, 0x80, 0x3C, 0x00, 0x64, 0xFF, 0x2F, 0x00};
    auto doc = Open(SmfBuilder(1, 480)
                        .Track(TrackBuilder().Tempo(0, 500000).EndOfTrack(3000))
                        .Track(NotesTrack())
                        .Track(TrackBuilder().Raw(early))
                        .Build());
    AddBeats(doc.get(), {1000, 2000, 3000});
    ASSERT_TRUE(doc->OnCmdMsg(ID_DIAGNOSTICS_MANUALBEATS_APPLY, plat::CN_COMMAND, nullptr));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
    StrictSmf smf;
    const Bytes saved = SaveCheckReopen(*doc, &smf);
    ASSERT_GE(saved.size(), early.size());
    EXPECT_EQ(Bytes(saved.end() - static_cast<std::ptrdiff_t>(early.size()), saved.end()), early);
    // The notes before the first beat keep their times too; the notes from 1000 to 3000 are
    // squeezed into 960 ticks.
    EXPECT_EQ(DescribeTrack(smf.tracks[1]),
              "500: 90 3C 64\n1240: 90 3C 00\n1480: 90 3E 50\n1720: 80 3E 00\n1768: FF 2F 00\n");
}

class ManualBeatsApplyWhilePlaying : public ManualBeatsApply {
protected:
    void SetUp() override {
        VKT_MidiInOut::init(plat::NullHWND);
        VKT_MidiInOut::SelectSingleMidiOutDevice(1);
    }
    void TearDown() override { VKT_MidiInOut::VKTExitMidiOutDevices(); }
    void StartPlaying(VKTVeltrinoDoc* doc) {
        ASSERT_TRUE(doc->VKT_StartPlaying());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (timers_.Running() != 1 && std::chrono::steady_clock::now() < deadline) {
            plat::ProcessPostedMessages();
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        ASSERT_EQ(timers_.Running(), 1);
    }
    plat::TestProfileFolder profile_;
    plat::RecordingMidiOut recording_;
    plat::ManualMultimediaTimers timers_;
};

// The command waits for the play to end; applying the beats otherwise stops it before anything
// changes.
TEST_F(ManualBeatsApplyWhilePlaying, StopsThePlayBeforeTheImageChanges) {
    auto doc = Open(SmfBuilder(1, 480)
                        .Track(TrackBuilder().Tempo(0, 500000).EndOfTrack(3000))
                        .Track(NotesTrack())
                        .Build());
    AddBeats(doc.get(), {0, 1000, 2000});
    ChangeBroadcasts broadcasts(doc.get());
    StartPlaying(doc.get());
    broadcasts.Take();
    const Bytes before = Image(*doc);
    ASSERT_TRUE(doc->OnCmdMsg(ID_DIAGNOSTICS_MANUALBEATS_APPLY, plat::CN_COMMAND, nullptr));
    EXPECT_EQ(Image(*doc), before);
    EXPECT_TRUE(doc->VKT_IsDocumentBeingPlayedNow());
    EXPECT_EQ(broadcasts.Take(), "");

    EXPECT_TRUE(doc->VKTApplyManualBeats());
    EXPECT_FALSE(doc->VKT_IsDocumentBeingPlayedNow());
    EXPECT_EQ(broadcasts.Take(), "stopped freeze analysed unfreeze ");
    StrictSmf smf;
    SaveCheckReopen(*doc, &smf);
    EXPECT_EQ(DescribeTrack(smf.tracks[1]), kNotesApplied);
}

// ---- Close Views ----

// A frame with a window of its own that only records the closes posted to it.
class RecordingFrame : public plat::FrameWnd {
public:
    RecordingFrame() { plat::Window::Create(); }
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override {
        if (message == plat::WM_CLOSE) {
            ++closes;
            return 0;
        }
        return plat::FrameWnd::WindowProc(message, wParam, lParam);
    }
    int closes = 0;
};

class KindOfView : public plat::View {
public:
    explicit KindOfView(bool arrange) : arrange_(arrange) {}
    void OnUpdate(plat::View*, plat::LPARAM hint, plat::Object* hintObject) override {
        if (arrange_ && hint == VKT_HINT_COUNTARRANGEVIEWS) {
            ++*dynamic_cast<VKT_ArrangeViewInfo&>(*hintObject).pNArrangeViews;
        }
    }

private:
    bool arrange_;
};

TEST(ManualBeatsViews, CloseViewsPostsACloseToEveryFrameButTheArrangeViewsWithTheFeatures) {
    for (const bool features : {false, true}) {
        DocumentEnvironment env;
        plat::ScriptedMessageBoxes boxes;
        env.App().VKTSetFeaturesEnabled(features);
        auto doc = NewDocument();
        ASSERT_TRUE(doc->OnOpenDocument(env.Write("views.MID", BeatsPiece())));
        RecordingFrame arrangeFrame, textFrame, scoreFrame;
        KindOfView arrange(true), text(false), score(false), controls(false);
        arrange.Create(&arrangeFrame);
        text.Create(&textFrame);
        score.Create(&scoreFrame);
        controls.Create(&scoreFrame);
        for (plat::View* v : std::initializer_list<plat::View*>{&arrange, &text, &score, &controls}) {
            doc->AddView(v);
        }
        ASSERT_TRUE(doc->OnCmdMsg(ID_DIAGNOSTICS_CLOSEVIEWS, plat::CN_COMMAND, nullptr));
        plat::ProcessPostedMessages();
        EXPECT_EQ(arrangeFrame.closes, 0);
        EXPECT_EQ(textFrame.closes, features ? 1 : 0);
        // A frame of two views is asked twice (the real frame is gone by the second).
        EXPECT_EQ(scoreFrame.closes, features ? 2 : 0);
        for (plat::View* v : std::initializer_list<plat::View*>{&controls, &score, &text, &arrange}) {
            doc->RemoveView(v);
        }
    }
}

TEST(ManualBeatsViews, TheAddedTracksListStaysEmpty) {
    auto doc = NewDocument();
    EXPECT_EQ(doc->VKTGet_varray_AddedTrackInfo()->GetNUsed(), 0);
    EXPECT_EQ(doc->VKTGet_varray_ManualBeatInfo()->GetNUsed(), 0);
}

} // namespace
