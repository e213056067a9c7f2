// The text walk over a whole track: every event's line, a track starting with a data byte, every possible
// first byte.
#include "midi/MidiFile.h"
#include "midi/MidiInfo.h"

#include "foundation/VKTData.h"
#include "foundation/VKTException.h"
#include "platform/core/TestMessageBoxes.h"
#include "support/SmfBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Walks the first track of a file as an information view does: a delta time, then one event text
// per line, until the reader sets the end-of-track flag.
std::vector<std::string> WalkFirstTrack(const vkt_test::Bytes& file) {
    VKTData cursor;
    cursor.VKT_InitIn_VKTData(file.data(), static_cast<int>(file.size()));
    unsigned short format = 0, ntracks = 0, division = 0;
    EXPECT_TRUE(VKT_read_MIDI_file_header(&cursor, &format, &ntracks, &division));
    int trackEnd = 0, trackLength = 0;
    EXPECT_TRUE(VKT_read_track_header(&cursor, &trackEnd, &trackLength));
    VKTMidiInfoView_VKTG state;
    std::vector<std::string> lines;
    while (!state.VKTEndOfTrack) {
        unsigned int dt = 0;
        VKT_ReadVarLenNumber(&cursor, &dt);
        plat::String line;
        line.Format("%u:", dt);
        VKTProcessMIDIFileEventForMidiInfoView(true, &line, &cursor, &state);
        lines.push_back(line);
    }
    EXPECT_LE(cursor.VKT_GetOffset(), trackEnd);
    return lines;
}

TEST(EventTextWalk, WholeTrack) {
    const auto file = vkt_test::SmfBuilder(0, 96)
                          .Track(vkt_test::TrackBuilder()
                                     .TrackName(0, "Flute")
                                     .Tempo(0, 500000)
                                     .TimeSignature(0, 3, 2)
                                     .KeySignature(0, -1, false)
                                     .Event(0, {0xC0, 73})
                                     .Event(0, {0xB0, 0x07, 100})
                                     .NoteOn(0, 0, 72, 80)
                                     .Event(200, {72, 0}) // running status, delta of two bytes
                                     .Sysex(0, {0x7E, 0x7F, 0x09, 0x01, 0xF7})
                                     .Event(0, {0xF8})
                                     .EndOfTrack(96)
                                     .Event(0, {0x90, 0x3C, 0x40})) // after the end: never read
                          .Build();
    const std::vector<std::string> expected = {
        "0: 0xFF 0x03 (Sequence/Track Name) v0x00000005 0x46 0x6C 0x75 0x74 0x65 (Flute)",
        "0: 0xFF 0x51 (Set Tempo) v0x00000003 0x07 0xA1 0x20 (UsPerQn  500000 => 120 crotchets (qn) per "
        "minute)",
        "0: 0xFF 0x58 (Time Signature) v0x00000004 0x03 0x02 0x18 0x08 (3/4)",
        "0: 0xFF 0x59 (Key Signature) v0x00000002 0xFF 0x00 (F major)",
        "0: 0xC0 (Program change ch(1b)  1) 0x49 (Flute)",
        "0: 0xB0 (Control change ch(1b)  1) 0x07 (Channel Volume MSB) 0x64",
        "0: 0x90 (Note on  ch(1b)  1) 0x48 0x50 (vel.  80)  C4 ",
        "200:      (Note on  ch(1b)  1) 0x48 0x00 (vel.   0)  C4 ",
        "0: 0xF0 (sysex event) v0x00000005 0x7E 0x7F 0x09 0x01 0xF7",
        "0: 0xF8",
        "96: 0xFF 0x2F (End of Track) v0x00000000",
    };
    EXPECT_EQ(WalkFirstTrack(file), expected);
}

TEST(EventTextWalk, TrackStartingWithADataByteEndsThere) {
    // Every walk starts without a running status: a first event 3C 40 cannot be read.
    const auto file = vkt_test::SmfBuilder(0, 96)
                          .Track(vkt_test::TrackBuilder().Event(0, {0x3C, 0x40}).EndOfTrack(0))
                          .Build();
    const std::vector<std::string> expected = {"0: 0x3C (data byte without running status)"};
    EXPECT_EQ(WalkFirstTrack(file), expected);
}

// Every first byte, followed by a few bytes of each kind, is read without a failed check or a read
// outside the bytes: either an event and the cursor inside the data, or the cursor's exception.
TEST(EventTextRobustness, EveryFirstByte) {
    plat::ScriptedMessageBoxes boxes;
    const std::vector<std::vector<unsigned char>> tails = {
        {}, {0x00}, {0x7F, 0x7F}, {0x80, 0x80, 0x80}, {0xFF, 0xFF, 0xFF, 0xFF}, {0x03, 0x01, 0x02, 0x03}};
    for (int first = 0; first <= 0xFF; ++first) {
        for (const auto& tail : tails) {
            for (const unsigned char running : {0x00, 0x90, 0xB5, 0xC0, 0xE0}) {
                std::vector<unsigned char> bytes = {static_cast<unsigned char>(first)};
                bytes.insert(bytes.end(), tail.begin(), tail.end());
                VKTData cursor;
                cursor.VKT_InitIn_VKTData(bytes.data(), static_cast<int>(bytes.size()));
                VKTMidiInfoView_VKTG state;
                state.VKTRunningStatus = running;
                plat::String text;
                try {
                    VKTProcessMIDIFileEventForMidiInfoView(true, &text, &cursor, &state);
                    EXPECT_LE(cursor.VKT_GetOffset(), cursor.VKT_GetSize());
                    EXPECT_FALSE(text.empty());
                } catch (const VKTException& e) {
                    EXPECT_EQ(e.VKT_GetCode(), 0);
                }
                EXPECT_LE(text.size(), 1000u);
                const bool channel = state.VKTRunningStatus >= 0x80 && state.VKTRunningStatus < 0xF0;
                EXPECT_TRUE(state.VKTRunningStatus == 0 || channel);
            }
        }
    }
}

} // namespace
