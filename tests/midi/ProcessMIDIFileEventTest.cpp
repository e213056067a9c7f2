// The shared event reader: events and their lengths, a missing running status, damage refused with the
// warning, whole files walked, the cursor never left outside.
#include "midi/ProcessMIDIFileEvent.h"
#include "foundation/VKTException.h"
#include "platform/core/TestMessageBoxes.h"
#include "support/SmfBuilder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

using vkt_test::Bytes;

namespace {

std::string Hex(std::initializer_list<unsigned> bytes) {
    std::string s;
    for (unsigned b : bytes) {
        char t[4];
        std::snprintf(t, sizeof t, "%s%02X", s.empty() ? "" : " ", b);
        s += t;
    }
    return s;
}

// Writes one line per event: the channel bytes (the second data byte read by the hook, as a play
// or text reader would), "rs" for running status; the system byte; "F0/F7/FFtt len"; "missing dd".
struct RecordingHooks : VKTMidiEventHooks<RecordingHooks> {
    std::vector<std::string> log;
    bool endOfTrack = false;

    void VKTOnChannelMessage(VKTData* c, const VKTMidiEvent& e) {
        unsigned char d2 = 0;
        std::string line;
        if (e.Length == 1) {
            c->VKT_ReadBytes(&d2, 1);
            line = Hex({e.Status, e.Data1, d2});
        } else {
            line = Hex({e.Status, e.Data1});
        }
        log.push_back(line + (e.HasOwnStatus ? "" : " rs"));
    }
    void VKTOnSysex(VKTData* c, const VKTMidiEvent& e) {
        log.push_back("F0 " + std::to_string(e.Length));
        VKTSkipEventBytes(c, e.Length);
    }
    void VKTOnSysexEscape(VKTData* c, const VKTMidiEvent& e) {
        log.push_back("F7 " + std::to_string(e.Length));
        VKTSkipEventBytes(c, e.Length);
    }
    void VKTOnMeta(VKTData* c, const VKTMidiEvent& e) {
        log.push_back(Hex({0xFF, e.Type}) + " " + std::to_string(e.Length));
        VKTSkipEventBytes(c, e.Length);
    }
    void VKTOnSystemByte(VKTData*, const VKTMidiEvent& e) { log.push_back(Hex({e.Status})); }
    void VKTOnEndOfTrack(const VKTMidiEvent&) { endOfTrack = true; }
    void VKTOnMissingStatus(VKTData* c, const VKTMidiEvent& e) {
        log.push_back("missing " + Hex({e.Data1}));
        VKTMidiEventHooks<RecordingHooks>::VKTOnMissingStatus(c, e); // the default: the track ends
    }
};

// Track data walked as a track reader does: delta time, event, until the end of track or the bytes.
struct Walk {
    std::vector<std::string> log;
    std::vector<unsigned> deltas;
    unsigned char runningStatus;
    int offsetAfter;
};

Walk WalkTrack(const Bytes& data, unsigned char runningStatus = 0) {
    VKTData d;
    d.VKT_InitIn_VKTData(data.data(), static_cast<int>(data.size()));
    RecordingHooks hooks;
    Walk w{};
    w.runningStatus = runningStatus;
    while (!hooks.endOfTrack && d.VKT_GetOffset() < d.VKT_GetSize()) {
        unsigned int dt = 0;
        VKT_ReadVarLen(&d, &dt);
        w.deltas.push_back(dt);
        ProcessMIDIFileEvent(&d, w.runningStatus, hooks);
    }
    w.log = hooks.log;
    w.offsetAfter = d.VKT_GetOffset();
    return w;
}

struct EventCase {
    const char* name;
    Bytes track; // delta times and events
    std::vector<std::string> events;
    std::vector<unsigned> deltas;
    unsigned char runningStatusAfter;
};
void PrintTo(const EventCase& c, std::ostream* os) {
    *os << c.name;
}

class EventReader : public ::testing::TestWithParam<EventCase> {};

TEST_P(EventReader, ReadsTheEvents) {
    const EventCase& c = GetParam();
    const Walk w = WalkTrack(c.track);
    EXPECT_EQ(w.log, c.events);
    EXPECT_EQ(w.deltas, c.deltas);
    EXPECT_EQ(w.runningStatus, c.runningStatusAfter);
    EXPECT_EQ(w.offsetAfter, static_cast<int>(c.track.size()));
}

using S = std::vector<std::string>;
using D = std::vector<unsigned>;

INSTANTIATE_TEST_SUITE_P(
    RunningStatus, EventReader,
    ::testing::Values(
        // a note on, then a note off as note on velocity 0 under running status
        EventCase{"NoteOnThenRunning",
                  {0x00, 0x90, 0x3C, 0x40, 0x00, 0x3C, 0x00},
                  S{"90 3C 40", "90 3C 00 rs"},
                  D{0, 0},
                  0x90},
        // a text event between does not change the running status
        EventCase{"AcrossMeta",
                  {0x00, 0x90, 0x3C, 0x40, 0x10, 0xFF, 0x01, 0x00, 0x00, 0x3E, 0x40},
                  S{"90 3C 40", "FF 01 0", "90 3E 40 rs"},
                  D{0, 0x10, 0},
                  0x90},
        // nor does a sysex
        EventCase{"AcrossSysex",
                  {0x00, 0x90, 0x3C, 0x40, 0x00, 0xF0, 0x03, 0x7E, 0x7F, 0xF7, 0x00, 0x3E, 0x40},
                  S{"90 3C 40", "F0 3", "90 3E 40 rs"},
                  D{0, 0, 0},
                  0x90},
        // nor an escape
        EventCase{"AcrossEscape",
                  {0x00, 0x90, 0x3C, 0x40, 0x00, 0xF7, 0x02, 0xF3, 0x01, 0x00, 0x3E, 0x40},
                  S{"90 3C 40", "F7 2", "90 3E 40 rs"},
                  D{0, 0, 0},
                  0x90},
        // a new status replaces the running status
        EventCase{"NewStatus",
                  {0x00, 0x90, 0x3C, 0x40, 0x00, 0x80, 0x3C, 0x00, 0x00, 0x3E, 0x00},
                  S{"90 3C 40", "80 3C 00", "80 3E 00 rs"},
                  D{0, 0, 0},
                  0x80}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    ControlChange, EventReader,
    ::testing::Values(EventCase{"Volume",
                                {0x00, 0xB0, 0x07, 0x64, 0x00, 0x90, 0x3C, 0x40},
                                S{"B0 07 64", "90 3C 40"},
                                D{0, 0},
                                0x90},
                      EventCase{"AllNotesOff",
                                {0x00, 0xB0, 0x7B, 0x00, 0x00, 0x90, 0x3C, 0x40},
                                S{"B0 7B 00", "90 3C 40"},
                                D{0, 0},
                                0x90},
                      // mono mode on: three bytes; the following delta 0 and note on are read as such
                      EventCase{"MonoModeOn",
                                {0x00, 0xB0, 0x7E, 0x01, 0x00, 0x90, 0x3C, 0x40},
                                S{"B0 7E 01", "90 3C 40"},
                                D{0, 0},
                                0x90},
                      // data increment 0x60 followed by a two-byte delta time (0x81 0x00 = 128): the delta's
                      // first byte has bit 7 set and is a delta time, not a status
                      EventCase{"DataIncrementThenLongDelta",
                                {0x00, 0xB0, 0x60, 0x00, 0x81, 0x00, 0x90, 0x3C, 0x40},
                                S{"B0 60 00", "90 3C 40"},
                                D{0, 128},
                                0x90},
                      EventCase{"Controller66To77",
                                {0x00, 0xB2, 0x66, 0x05, 0x00, 0xB2, 0x77, 0x06},
                                S{"B2 66 05", "B2 77 06"},
                                D{0, 0},
                                0xB2},
                      EventCase{"RunningStatusControlChanges",
                                {0x00, 0xB0, 0x07, 0x64, 0x00, 0x0A, 0x40, 0x00, 0x7E, 0x00},
                                S{"B0 07 64", "B0 0A 40 rs", "B0 7E 00 rs"},
                                D{0, 0, 0},
                                0xB0},
                      // a first data byte with bit 7 set is still the data byte of a three-byte message
                      EventCase{"DataByteWithBit7",
                                {0x00, 0xB0, 0x85, 0x01, 0x00, 0xC0, 0x05},
                                S{"B0 85 01", "C0 05"},
                                D{0, 0},
                                0xC0}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Lengths, EventReader,
                         ::testing::Values(EventCase{"ProgramChangeTwoBytes",
                                                     {0x00, 0xC0, 0x05, 0x00, 0x06},
                                                     S{"C0 05", "C0 06 rs"},
                                                     D{0, 0},
                                                     0xC0},
                                           EventCase{"ChannelAftertouchTwoBytes",
                                                     {0x00, 0xD0, 0x40, 0x00, 0x90, 0x3C, 0x40},
                                                     S{"D0 40", "90 3C 40"},
                                                     D{0, 0},
                                                     0x90},
                                           EventCase{"PitchWheelThreeBytes",
                                                     {0x00, 0xE0, 0x00, 0x40, 0x00, 0xC1, 0x02},
                                                     S{"E0 00 40", "C1 02"},
                                                     D{0, 0},
                                                     0xC1},
                                           EventCase{"KeyAftertouchThreeBytes",
                                                     {0x00, 0xA0, 0x3C, 0x10, 0x00, 0x3D, 0x11},
                                                     S{"A0 3C 10", "A0 3D 11 rs"},
                                                     D{0, 0},
                                                     0xA0}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    System, EventReader,
    ::testing::Values(
        // tune request and timing clock are one byte each and leave the running status alone
        EventCase{"TuneRequestAndClock",
                  {0x00, 0x90, 0x3C, 0x40, 0x00, 0xF6, 0x00, 0xF8, 0x00, 0x3C, 0x00},
                  S{"90 3C 40", "F6", "F8", "90 3C 00 rs"},
                  D{0, 0, 0, 0},
                  0x90},
        EventCase{"EverySingleByte",
                  {0x00, 0xF1, 0x00, 0xF2, 0x00, 0xF3, 0x00, 0xF4, 0x00, 0xF5, 0x00,
                   0xF9, 0x00, 0xFA, 0x00, 0xFB, 0x00, 0xFC, 0x00, 0xFD, 0x00, 0xFE},
                  S{"F1", "F2", "F3", "F4", "F5", "F9", "FA", "FB", "FC", "FD", "FE"},
                  D(11, 0),
                  0},
        // the end of track ends the walk: what follows is not read as events
        EventCase{"EndOfTrackEndsTheWalk", {0x00, 0xFF, 0x2F, 0x00}, S{"FF 2F 0"}, D{0}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EventReaderMissingStatus, DefaultHookEndsTheTrackAndReadsNothingMore) {
    // a data byte first in the track: no running status is in force
    const Bytes track = {0x00, 0x3C, 0x40, 0x00, 0x90, 0x3C, 0x40};
    const Walk w = WalkTrack(track);
    EXPECT_EQ(w.log, (S{"missing 3C"}));
    EXPECT_EQ(w.offsetAfter, 2); // the delta time and the data byte; 40 is not read
    EXPECT_EQ(w.runningStatus, 0);
}

TEST(EventReaderMissingStatus, StatusFromAnotherSourceIsUsed) {
    // the same bytes with the status in force passed in (as the first analysis carries it over)
    const Bytes track = {0x00, 0x3C, 0x40};
    const Walk w = WalkTrack(track, 0x91);
    EXPECT_EQ(w.log, (S{"91 3C 40 rs"}));
    // a value that is no channel status counts as none
    const Walk bad = WalkTrack(track, 0xF0);
    EXPECT_EQ(bad.log, (S{"missing 3C"}));
}

// Only VKTOnEndOfTrack is redeclared: the default missing-status hook reaches it.
struct EndOnlyHooks : VKTMidiEventHooks<EndOnlyHooks> {
    int ends = 0;
    void VKTOnEndOfTrack(const VKTMidiEvent&) { ++ends; }
};

TEST(EventReaderMissingStatus, DefaultForwardsToTheReadersEndOfTrack) {
    const Bytes b = {0x3C};
    VKTData d;
    d.VKT_InitIn_VKTData(b.data(), 1);
    EndOnlyHooks hooks;
    unsigned char rs = 0;
    const VKTMidiEvent e = ProcessMIDIFileEvent(&d, rs, hooks);
    EXPECT_EQ(e.Kind, VKTMidiEventKind::MissingStatus);
    EXPECT_EQ(e.Data1, 0x3C);
    EXPECT_EQ(hooks.ends, 1);
}

TEST(EventReader, TheReturnedEventCarriesOffsetsAndFields) {
    // 00 | FF 03 02 'h' 'i' | 00 | 90 3C 40 | 00 | 3E 41
    const Bytes b = {0x00, 0xFF, 0x03, 0x02, 'h', 'i', 0x00, 0x90, 0x3C, 0x40, 0x00, 0x3E, 0x41};
    VKTData d;
    d.VKT_InitIn_VKTData(b.data(), static_cast<int>(b.size()));
    VKTSkipEventHooks skip;
    unsigned char rs = 0;
    unsigned int dt = 0;
    VKT_ReadVarLen(&d, &dt);
    VKTMidiEvent e = ProcessMIDIFileEvent(&d, rs, skip);
    EXPECT_EQ(e.Kind, VKTMidiEventKind::Meta);
    EXPECT_EQ(e.Offset, 1);
    EXPECT_EQ(e.Type, 0x03);
    EXPECT_EQ(e.Length, 2u);
    EXPECT_EQ(e.DataOffset, 4);
    EXPECT_EQ(d.VKT_GetOffset(), 6);
    VKT_ReadVarLen(&d, &dt);
    e = ProcessMIDIFileEvent(&d, rs, skip);
    EXPECT_EQ(e.Kind, VKTMidiEventKind::Channel);
    EXPECT_TRUE(e.HasOwnStatus);
    EXPECT_EQ(e.Offset, 7);
    EXPECT_EQ(e.DataOffset, 8);
    EXPECT_EQ(e.Status, 0x90);
    EXPECT_EQ(e.Data1, 0x3C);
    EXPECT_EQ(e.Length, 1u);
    EXPECT_EQ(d.VKT_GetOffset(), 10);
    VKT_ReadVarLen(&d, &dt);
    e = ProcessMIDIFileEvent(&d, rs, skip);
    EXPECT_FALSE(e.HasOwnStatus);
    EXPECT_EQ(e.Offset, 11);
    EXPECT_EQ(e.DataOffset, 11);
    EXPECT_EQ(e.Data1, 0x3E);
    EXPECT_EQ(d.VKT_GetOffset(), 13);
}

// Lengths from the file that run past the bytes are refused by the cursor; it never leaves them.
struct DamagedCase {
    const char* name;
    Bytes event;
    const char* warning;
    int offsetAfter;
};
void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.name;
}

class EventReaderDamaged : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(EventReaderDamaged, RefusedWithTheWarning) {
    const DamagedCase& c = GetParam();
    plat::ScriptedMessageBoxes boxes;
    VKTData d;
    d.VKT_InitIn_VKTData(c.event.data(), static_cast<int>(c.event.size()));
    VKTSkipEventHooks skip;
    unsigned char rs = 0;
    try {
        ProcessMIDIFileEvent(&d, rs, skip);
        FAIL() << "not refused";
    } catch (const VKTException& e) {
        EXPECT_EQ(e.VKT_GetCode(), 0);
    }
    EXPECT_EQ(d.VKT_GetOffset(), c.offsetAfter);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, c.warning);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EventReaderDamaged,
    ::testing::Values(
        DamagedCase{
            "SysexLongerThanTheData", {0xF0, 0x05, 0x01, 0x02}, "Can't read 5 bytes at 0x00000002", 2},
        // length 0x0FFFFFFF
        DamagedCase{"MetaHugeLength",
                    {0xFF, 0x01, 0xFF, 0xFF, 0xFF, 0x7F, 'x'},
                    "Can't read 268435455 bytes at 0x00000006",
                    6},
        // length 0xFFFFFFFF (five bytes, more than a signed count holds)
        DamagedCase{"MetaLengthAboveIntMax",
                    {0xFF, 0x01, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F},
                    "Can't read 2147483647 bytes at 0x00000007",
                    7},
        DamagedCase{"MetaWithoutType", {0xFF}, "Can't read 1 bytes at 0x00000001", 1},
        DamagedCase{"NoteOnCutShort", {0x90, 0x3C}, "Can't read 1 bytes at 0x00000002", 2},
        DamagedCase{"StatusAlone", {0x90}, "Can't read 1 bytes at 0x00000001", 1},
        DamagedCase{"ControlChangeCutShort", {0xB0, 0x7E}, "Can't read 1 bytes at 0x00000002", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Every channel status: the length the reader gives is the length table's, less status and d1.
TEST(EventReader, ChannelLengthsFollowTheTableForEveryStatus) {
    for (int status = 0x80; status <= 0xEF; ++status) {
        const Bytes b = {static_cast<std::uint8_t>(status), 0x01, 0x02};
        VKTData d;
        d.VKT_InitIn_VKTData(b.data(), 3);
        VKTSkipEventHooks skip;
        unsigned char rs = 0;
        const VKTMidiEvent e = ProcessMIDIFileEvent(&d, rs, skip);
        const int expected = VKT_LengthByStatusTable[(status - 0x80) >> 4] - 2;
        EXPECT_EQ(static_cast<int>(e.Length), expected) << std::hex << status;
        EXPECT_EQ(d.VKT_GetOffset(), 2 + expected) << std::hex << status;
        EXPECT_EQ(rs, status);
    }
}

// A whole file from the builder: the header, then each track walked to its end of track, which
// leaves the cursor exactly at the chunk's end.
TEST(EventReader, WalksEveryTrackOfAFileToItsEnd) {
    using vkt_test::TrackBuilder;
    const Bytes file = vkt_test::SmfBuilder(1, 96)
                           .Track(TrackBuilder()
                                      .TrackName(0, "Conductor")
                                      .Tempo(0, 500000)
                                      .TimeSignature(0, 3, 2)
                                      .EndOfTrack(0))
                           .Track(TrackBuilder()
                                      .NoteOn(0, 0, 60, 100)
                                      .Event(96, {0x3C, 0x00})
                                      .Event(0, {0xB0, 0x7E, 0x01})
                                      .Sysex(200, {0x7E, 0x7F, 0x09, 0x01, 0xF7})
                                      .Event(0, {0xC0, 0x05})
                                      .EndOfTrack(0))
                           .Build();
    VKTData d;
    d.VKT_InitIn_VKTData(file.data(), static_cast<int>(file.size()));
    unsigned short format = 0, ntracks = 0, division = 0;
    ASSERT_TRUE(VKT_read_MIDI_file_header(&d, &format, &ntracks, &division));
    ASSERT_EQ(ntracks, 2);
    std::vector<int> eventsPerTrack;
    for (int t = 0; t < ntracks; ++t) {
        int end = 0, length = 0;
        ASSERT_TRUE(VKT_read_track_header(&d, &end, &length));
        RecordingHooks hooks;
        unsigned char rs = 0;
        while (!hooks.endOfTrack) {
            unsigned int dt = 0;
            VKT_ReadVarLen(&d, &dt);
            ProcessMIDIFileEvent(&d, rs, hooks);
        }
        EXPECT_EQ(d.VKT_GetOffset(), end);
        eventsPerTrack.push_back(static_cast<int>(hooks.log.size()));
    }
    EXPECT_EQ(eventsPerTrack, (std::vector<int>{4, 6}));
    EXPECT_EQ(d.VKT_GetOffset(), static_cast<int>(file.size()));

    // The same walk with hooks that take the defaults for the data (the body skips it itself).
    d.VKT_InitIn_VKTData(file.data(), static_cast<int>(file.size()));
    ASSERT_TRUE(VKT_read_MIDI_file_header(&d, &format, &ntracks, &division));
    for (int t = 0; t < ntracks; ++t) {
        int end = 0, length = 0;
        ASSERT_TRUE(VKT_read_track_header(&d, &end, &length));
        EndOnlyHooks hooks;
        unsigned char rs = 0;
        int events = 0;
        while (hooks.ends == 0) {
            unsigned int dt = 0;
            VKT_ReadVarLen(&d, &dt);
            ProcessMIDIFileEvent(&d, rs, hooks);
            ++events;
        }
        EXPECT_EQ(d.VKT_GetOffset(), end);
        EXPECT_EQ(events, eventsPerTrack[static_cast<std::size_t>(t)]);
    }
}

TEST(EventReader, CursorPlacedOutsideTheBytesIsRefused) {
    // an offset computed from a damaged file (a track end past the bytes, or negative)
    const Bytes b = {0x90, 0x3C, 0x40};
    for (int offset : {3, 100, -1}) {
        plat::ScriptedMessageBoxes boxes;
        VKTData d;
        d.VKT_InitIn_VKTData(b.data(), 3);
        d.VKT_SetOffset(offset);
        VKTSkipEventHooks skip;
        unsigned char rs = 0;
        EXPECT_THROW(ProcessMIDIFileEvent(&d, rs, skip), VKTException) << offset;
        EXPECT_EQ(d.VKT_GetOffset(), offset);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text,
                  plat::StringPrintf("Can't read 1 bytes at 0x%08X", static_cast<unsigned>(offset)));
    }
}

// Arbitrary bytes: every walk ends by an end of track, a missing status or the cursor's refusal;
// the cursor never stands outside the bytes (AddressSanitizer checks every read).
TEST(EventReader, ArbitraryBytesNeverLeaveTheCursorOutside) {
    plat::ScriptedMessageBoxes boxes;
    std::uint32_t x = 20261221;
    auto next = [&x] {
        x = x * 1664525u + 1013904223u;
        return x >> 24;
    };
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        Bytes b(1 + next() % 24);
        for (auto& v : b) {
            // Mostly small data bytes, with status, system and long-quantity bytes mixed in.
            const std::uint32_t r = next();
            v = static_cast<std::uint8_t>(r < 160 ? r & 0x7F : r);
        }
        const std::vector<std::uint8_t> heap(b.begin(), b.end()); // exact-size copy for ASan
        VKTData d;
        d.VKT_InitIn_VKTData(heap.data(), static_cast<int>(heap.size()));
        unsigned char rs = static_cast<unsigned char>(round % 2 ? 0x90 : 0);
        try {
            if (round % 3 == 0) {
                EndOnlyHooks hooks;
                while (hooks.ends == 0 && d.VKT_GetOffset() < d.VKT_GetSize()) {
                    unsigned int dt = 0;
                    VKT_ReadVarLen(&d, &dt);
                    ProcessMIDIFileEvent(&d, rs, hooks);
                }
            } else {
                RecordingHooks hooks;
                while (!hooks.endOfTrack && d.VKT_GetOffset() < d.VKT_GetSize()) {
                    unsigned int dt = 0;
                    VKT_ReadVarLen(&d, &dt);
                    ProcessMIDIFileEvent(&d, rs, hooks);
                }
            }
        } catch (const VKTException& e) {
            EXPECT_EQ(e.VKT_GetCode(), 0);
            ++refused;
        }
        EXPECT_GE(d.VKT_GetOffset(), 0);
        EXPECT_LE(d.VKT_GetOffset(), d.VKT_GetSize());
    }
    EXPECT_GT(refused, 100); // the damage was real
    EXPECT_EQ(boxes.Count(), static_cast<std::size_t>(refused));
}

} // namespace
