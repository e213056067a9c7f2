// The first analysis over tracks long enough for its loop of channel messages to run: each thing
// that leaves that loop (a note on a channel not yet marked, a meta event, a sysex or system byte,
// the chunk's end, the end of track) is seen to as it is at a track's start, and damage met in the
// loop ends the open as it does anywhere.
#include "support/program/DocumentTestSupport.h"

#include "platform/core/TestMessageBoxes.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace vkt_test;

// A format 0 file's one track, built event by event, with the file offset of each event's delta
// time (the track's chunk starts at 14, its data at 22) and the count of events.
struct TrackInFile {
    TrackBuilder b;
    int events = 0;

    int Next() const { return 22 + static_cast<int>(b.Data().size()); }
    // The offset of the delta time of the event the call adds.
    template <class Adding> int Add(Adding add) {
        const int at = Next();
        add(b);
        ++events;
        return at;
    }
    void NotePairs(int n, int channel, std::uint32_t dt) {
        for (int i = 0; i < n; ++i) {
            Add([&](TrackBuilder& t) { t.Event(dt, {0x90 | channel, 60 + i % 12, 64}); });
            Add([&](TrackBuilder& t) { t.Event(dt, {60 + i % 12, 0}); }); // running status
        }
    }
};

std::string Open(const Bytes& bytes, const std::string& name, std::vector<std::string>* boxes = nullptr) {
    DocumentEnvironment env;
    const std::string path = env.Write(name, bytes);
    plat::ScriptedMessageBoxes shown;
    auto doc = NewDocument();
    const bool opened = doc->OnOpenDocument(path);
    if (boxes != nullptr) {
        for (const auto& box : shown.Boxes()) {
            boxes->push_back(box.text == NotValidText(path) ? "not valid" : box.text);
        }
    }
    return opened ? DumpAnalysis(*doc) : "";
}

TEST(FirstAnalysisLoop, ChannelsAndMetaEventsAfterTheFirstNotes) {
    TrackInFile t;
    t.Add([](TrackBuilder& b) { b.TrackName(0, "Piano"); });
    const int firstNote = t.Add([](TrackBuilder& b) { b.NoteOn(0, 0, 60, 64); });
    const int firstTimed = t.Add([](TrackBuilder& b) { b.Event(96, {0x3C, 0x00}); });
    t.NotePairs(5, 0, 96); // tick 1056
    // A note on a channel the track has not used yet, then the loop again.
    t.Add([](TrackBuilder& b) { b.Event(96, {0x95, 62, 64}); });
    t.Add([](TrackBuilder& b) { b.Event(96, {0x3E, 0x00}); }); // tick 1248
    // Controllers and programs mark no channel.
    t.Add([](TrackBuilder& b) { b.Event(0, {0xB3, 7, 100}); });
    t.Add([](TrackBuilder& b) { b.Event(0, {0xC4, 5}); });
    const int tempo = t.Add([](TrackBuilder& b) { b.Tempo(0, 400000); }) + 1;
    t.Add([](TrackBuilder& b) { b.TrackName(0, "Lead  "); });
    const int key = t.Add([](TrackBuilder& b) { b.KeySignature(0, -3, true); }) + 1;
    const int signature = t.Add([](TrackBuilder& b) { b.TimeSignature(288, 3, 2); }) + 2; // tick 1536, bar 5
    t.Add([](TrackBuilder& b) { b.Sysex(0, {0x7E, 0x7F, 0x09, 0x01, 0xF7}); });
    t.Add([](TrackBuilder& b) { b.Raw({0x00, 0xF6}); });
    t.NotePairs(3, 0, 16); // tick 1632
    // A note off on a new channel under running status of its own.
    t.Add([](TrackBuilder& b) { b.Event(0, {0x89, 38, 0}); });
    t.Add([](TrackBuilder& b) { b.Event(0, {40, 0}); });
    const int end = t.Add([](TrackBuilder& b) { b.EndOfTrack(0); });

    std::vector<std::string> boxes;
    const std::string analysis = Open(SmfBuilder(0, 96).Track(t.b).Build(), "bulk.MID", &boxes);
    EXPECT_TRUE(boxes.empty());
    const int length = static_cast<int>(t.b.Data().size());
    EXPECT_EQ(analysis,
              plat::StringPrintf(
                  "header 0 1 96\n"
                  "track 0 chunk 14 len %d name 'Piano / Lead' eot %d dt 1632 events %d notes 1 timed 1 "
                  "firstNote %d firstTimed %d\n"
                  "ts dt 0 4/4 good bars 1..4 until 1536 dpb 96 units 1 track -1 at 0\n"
                  "ts dt 1536 3/4 good bars 5..max until max dpb 96 units 1 track 0 at %d\n"
                  "ks dt 0 0 major track -1 at 0\n"
                  "ks dt 1248 -3 minor track 0 at %d\n"
                  "tempo dt 0 500000 until 1248 track -1 at 0\n"
                  "tempo dt 1248 400000 until max track 0 at %d\n"
                  // 13 beats of 500 ms and 4 of 400 ms, in 5 ms ticks; bar 5 is the first of 3/4.
                  "length dt 1632 ticks 1620 bars 5\n"
                  "withNotes 0<-0\n"
                  "channels 0 5 9\n",
                  length, end - 14, t.events, firstNote, firstTimed, signature, key, tempo));
}

// Events after the chunk's end are reported one by one, from the loop as from the first events,
// then the track is reported as ending badly.
TEST(FirstAnalysisLoop, EventsPastTheChunkAreReportedOneByOne) {
    TrackInFile t;
    t.NotePairs(4, 2, 10);
    const int chunkEnd = t.Next();
    t.NotePairs(1, 2, 10);
    const int last = t.Next();
    t.Add([](TrackBuilder& b) { b.EndOfTrack(0); });
    const int declared = chunkEnd - 22;
    std::vector<std::string> boxes;
    const std::string analysis =
        Open(SmfBuilder(0, 96).TrackWithLength(t.b, static_cast<std::uint32_t>(declared)).Build(), "long.MID",
             &boxes);
    ASSERT_EQ(boxes.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        const int at = i == 0 ? chunkEnd : i == 1 ? chunkEnd + 4 : last;
        EXPECT_NE(boxes[static_cast<std::size_t>(i)].find(plat::StringPrintf(
                      "Track is too long - got to 0x%08X but track_end is 0x%08X", at, chunkEnd)),
                  std::string::npos)
            << boxes[static_cast<std::size_t>(i)];
    }
    EXPECT_NE(boxes[3].find(plat::StringPrintf("Track ends badly, got to 0x%08X but track_end is 0x%08X",
                                               last + 4, chunkEnd)),
              std::string::npos)
        << boxes[3];
    EXPECT_NE(
        analysis.find(plat::StringPrintf("track 0 chunk 14 len %d name '(Unnamed)' eot %d dt 100 events 11 "
                                         "notes 1 timed 1 firstNote 22 firstTimed 22\n",
                                         declared, last - 14)),
        std::string::npos)
        << analysis;
    EXPECT_NE(analysis.find("channels 2\n"), std::string::npos) << analysis;
}

// Damage met once the loop of channel messages runs: the open fails as it does for damage at a
// track's start, with the cursor's warning first for a read past the image.
struct LoopDamageCase {
    const char* name;
    Bytes file;
    const char* warningFirst; // "%08X" filled with the image's size less warningFromEnd, or null
    unsigned warningFromEnd;
};
void PrintTo(const LoopDamageCase& c, std::ostream* os) {
    *os << c.name;
}

Bytes AfterNotes(const std::function<void(TrackBuilder&)>& damage, bool withEnd = true) {
    TrackInFile t;
    t.NotePairs(20, 0, 24);
    damage(t.b);
    if (withEnd) {
        t.b.EndOfTrack(0);
    }
    return SmfBuilder(0, 96).Track(t.b).Build();
}

class FirstAnalysisLoopDamage : public ::testing::TestWithParam<LoopDamageCase> {};

TEST_P(FirstAnalysisLoopDamage, IsNotAValidMidiFile) {
    const LoopDamageCase& c = GetParam();
    std::vector<std::string> boxes;
    EXPECT_EQ(Open(c.file, "damaged.MID", &boxes), "");
    std::vector<std::string> expected;
    if (c.warningFirst != nullptr) {
        expected.push_back(
            plat::StringPrintf(c.warningFirst, static_cast<unsigned>(c.file.size()) - c.warningFromEnd));
    }
    expected.push_back("not valid");
    EXPECT_EQ(boxes, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstAnalysisLoopDamage,
    ::testing::Values(LoopDamageCase{"ShortTempo", AfterNotes([](TrackBuilder& b) {
                                         b.Meta(0, 0x51, {0x07, 0xA1});
                                     }),
                                     nullptr, 0},
                      LoopDamageCase{"TimeSignatureOfNoBeats",
                                     AfterNotes([](TrackBuilder& b) { b.TimeSignature(0, 0, 2); }), nullptr,
                                     0},
                      // Delta times of 0x0FFFFFFF take the time past INT_MAX ticks at the eighth.
                      LoopDamageCase{"TimeBeyond31Bits", AfterNotes([](TrackBuilder& b) {
                                         for (int i = 0; i < 9; ++i) {
                                             b.Event(0x0FFFFFFF, {0x3C, 0x00});
                                         }
                                     }),
                                     nullptr, 0},
                      // The image ends in the middle of a note: its chunk says more bytes than there are.
                      LoopDamageCase{"ImageEndsInANote",
                                     SmfBuilder(0, 96)
                                         .TrackWithLength(TrackBuilder()
                                                              .NoteOn(0, 0, 60, 64)
                                                              .Event(5, {0x3C, 0x00})
                                                              .Raw({0x05, 0x3E, 0x40, 0x05, 0x90, 0x3E}),
                                                          100)
                                         .Build(),
                                     "Can't read 1 bytes at 0x%08X", 0},
                      LoopDamageCase{"ImageEndsInADeltaTime",
                                     AfterNotes(
                                         [](TrackBuilder& b) {
                                             b.Raw({0x83, 0x80});
                                         },
                                         false),
                                     "Can't read 1 bytes at 0x%08X", 0},
                      LoopDamageCase{"ImageEndsInASysex",
                                     AfterNotes(
                                         [](TrackBuilder& b) {
                                             b.Raw({0x00, 0xF0, 0x20, 0x01, 0x02});
                                         },
                                         false),
                                     "Can't read 32 bytes at 0x%08X", 2}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
