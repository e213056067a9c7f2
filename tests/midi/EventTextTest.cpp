// One event read and described as text: long meta and sysex events cut, damage that ends the track or the
// read, running status across meta and sysex.
#include "midi/MidiInfo.h"

#include "foundation/VKTData.h"
#include "foundation/VKTException.h"
#include "platform/core/TestMessageBoxes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// What one read leaves behind, copied out so that a test can still compare text, reader state and
// cursor position after the cursor itself is gone.
struct Result {
    std::string text;
    VKTMidiInfoView_VKTG state;
    // Counts from the first byte of the event, because each Read starts a new cursor.
    int offset;
};

// Reads one event (the bytes after its delta time) with the given running
// status in force.
Result Read(const Bytes& bytes, unsigned char runningStatus = 0, bool visible = true) {
    VKTData cursor;
    cursor.VKT_InitIn_VKTData(bytes.data(), static_cast<int>(bytes.size()));
    VKTMidiInfoView_VKTG state;
    // Only the running status is set by hand. The end-of-track flag keeps the value the state is
    // constructed with, and the cases that expect false depend on that.
    state.VKTRunningStatus = runningStatus;
    // Starting with a filled string shows that the reader appends and does not overwrite. The six
    // characters are cut off again below, so the 1000-character limit checked further down applies
    // to the event's own text and not to the whole string.
    plat::String text = "prefix";
    // May throw VKTException when the bytes run out. Nothing is caught here, so the caller gets
    // the exception and no Result.
    VKTProcessMIDIFileEventForMidiInfoView(visible, &text, &cursor, &state);
    // EXPECT and not ASSERT, because gtest's fatal assertions work only in functions that return
    // void.
    EXPECT_EQ(text.substr(0, 6), "prefix");
    return {text.substr(6), state, cursor.VKT_GetOffset()};
}

// Builds a whole meta event: 0xFF, the type, the length, then the data. Meta(0x03, Text("Piano"))
// gives FF 03 05 50 69 61 6E 6F.
Bytes Meta(int type, const Bytes& data) {
    Bytes out = {0xFF, static_cast<unsigned char>(type)};
    // Lengths below 0x4000 as a variable-length quantity.
    if (data.size() >= 0x80) {
        // The high seven bits, with bit 7 set to say that another byte follows. For 2000 data
        // bytes, 2000 >> 7 is 15, which gives 0x8F, and the low part below is 0x50: 15 * 128 + 80
        // = 2000. From 0x4000 on, the shifted value needs more than seven bits and the cast would
        // lose some.
        out.push_back(static_cast<unsigned char>(0x80 | (data.size() >> 7)));
    }
    // Bit 7 clear ends the length. Empty data still gets its one length byte, 0.
    out.push_back(static_cast<unsigned char>(data.size() & 0x7F));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// Adds no terminating zero, so the length that Meta writes counts the characters alone.
Bytes Text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// One row of the table: the bytes and running status that go in, and the text and state that must
// come out.
struct TextCase {
    // Also the source of the test's name, so it must stay unique once its punctuation and blanks
    // have become underscores.
    const char* what;
    // Starts at the status byte, or at the first data byte when the case relies on running status.
    // No delta time comes first.
    Bytes bytes;
    // 0 means that no running status is in force.
    unsigned char runningStatusBefore;
    // The exact text that is appended, including its leading blank and, for notes, the trailing
    // one.
    std::string text;
    // Channel events leave their own status here. Sysex, meta and single-byte system events leave
    // the value that was there before.
    unsigned char runningStatusAfter;
    bool endOfTrack;
};

class EventText : public ::testing::TestWithParam<TextCase> {};

// Reads the same bytes twice, first visible and then invisible, and holds both reads to the same
// state and cursor position.
TEST_P(EventText, ReadsOneEventAndDescribesIt) {
    const TextCase& c = GetParam();
    const Result r = Read(c.bytes, c.runningStatusBefore);
    EXPECT_EQ(r.text, c.text);
    EXPECT_EQ(r.state.VKTRunningStatus, c.runningStatusAfter);
    EXPECT_EQ(r.state.VKTEndOfTrack, c.endOfTrack);
    // The cursor ends just after the event.
    EXPECT_EQ(r.offset, static_cast<int>(c.bytes.size()));

    // Invisible, the same event moves the cursor and the state alike and adds no
    // text.
    const Result quiet = Read(c.bytes, c.runningStatusBefore, false);
    EXPECT_EQ(quiet.text, "");
    // An invisible read has to consume the whole event too; otherwise the next read would begin in
    // the middle of this one.
    EXPECT_EQ(quiet.offset, r.offset);
    EXPECT_EQ(quiet.state.VKTRunningStatus, c.runningStatusAfter);
    EXPECT_EQ(quiet.state.VKTEndOfTrack, c.endOfTrack);
}

// How the expected texts follow from the bytes: the channel is the low nibble plus one, so 0x8F is
// channel 16. Note 0x3C is 60, and 60 / 12 - 2 gives octave 3, so C3. Five blanks stand in for the
// five characters of " 0x90". Tempo 07 A1 20 is 500000 microseconds, and 60000000 / 500000 is 120.
// In a time signature the second byte is a power of two: 06 03 is 6/8. In a key signature 0xFD is
// -3, three flats, and 01 makes it minor: C minor.
INSTANTIATE_TEST_SUITE_P(
    Events, EventText,
    ::testing::Values(
        TextCase{"note on with its status",
                 {0x90, 0x3C, 0x40},
                 0,
                 " 0x90 (Note on  ch(1b)  1) 0x3C 0x40 (vel.  64)  C3 ",
                 0x90,
                 false},
        TextCase{"running status: five blanks for the status",
                 {0x3E, 0x40},
                 0x90,
                 "      (Note on  ch(1b)  1) 0x3E 0x40 (vel.  64)  D3 ",
                 0x90,
                 false},
        TextCase{"note off on channel 16",
                 {0x8F, 0x3D, 0x00},
                 0x90,
                 " 0x8F (Note off ch(1b) 16) 0x3D 0x00 (vel.   0) C#3 ",
                 0x8F,
                 false},
        TextCase{"program change to 0",
                 {0xC0, 0x00},
                 0,
                 " 0xC0 (Program change ch(1b)  1) 0x00 (Grand Piano)",
                 0xC0,
                 false},
        TextCase{"program change under running status",
                 {0x7F},
                 0xC5,
                 "      (Program change ch(1b)  6) 0x7F (Gunshot)",
                 0xC5,
                 false},
        TextCase{"program byte above 0x7F has no name",
                 {0xC0, 0x85},
                 0,
                 " 0xC0 (Program change ch(1b)  1) 0x85",
                 0xC0,
                 false},
        TextCase{"control change",
                 {0xB0, 0x07, 0x64},
                 0,
                 " 0xB0 (Control change ch(1b)  1) 0x07 (Channel Volume MSB) 0x64",
                 0xB0,
                 false},
        // Every control change is three bytes: the value of controllers from
        // 0x60 up is shown too.
        TextCase{"control change 0x7E",
                 {0xB0, 0x7E, 0x01},
                 0,
                 " 0xB0 (Control change ch(1b)  1) 0x7E (Poly mode on/off (+ "
                 "all notes off)) 0x01",
                 0xB0,
                 false},
        TextCase{"control change 0x60",
                 {0xB3, 0x60, 0x00},
                 0,
                 " 0xB3 (Control change ch(1b)  4) 0x60 (Data entry +1) 0x00",
                 0xB3,
                 false},
        TextCase{"control change 0x7B",
                 {0xBF, 0x7B, 0x00},
                 0,
                 " 0xBF (Control change ch(1b) 16) 0x7B (All notes off) 0x00",
                 0xBF,
                 false},
        TextCase{"controller byte above 0x7F",
                 {0xB0, 0x85, 0x01},
                 0,
                 " 0xB0 (Control change ch(1b)  1) 0x85 (Undefined) 0x01",
                 0xB0,
                 false},
        TextCase{"polyphonic aftertouch",
                 {0xA2, 0x3C, 0x10},
                 0,
                 " 0xA2 (Polyphonic aftertouch ch(1b)  3) 0x3C 0x10",
                 0xA2,
                 false},
        TextCase{
            "channel aftertouch", {0xD0, 0x40}, 0, " 0xD0 (Channel aftertouch ch(1b)  1) 0x40", 0xD0, false},
        TextCase{"pitch wheel",
                 {0xE0, 0x00, 0x40},
                 0,
                 " 0xE0 (Pitch wheel control ch(1b)  1) 0x00 0x40",
                 0xE0,
                 false},
        TextCase{"sysex keeps the running status",
                 {0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7},
                 0x90,
                 " 0xF0 (sysex event) v0x00000005 0x7E 0x7F 0x09 0x01 0xF7",
                 0x90,
                 false},
        TextCase{"escaped sysex",
                 {0xF7, 0x02, 0x01, 0x02},
                 0,
                 " 0xF7 (sysex event) v0x00000002 0x01 0x02",
                 0,
                 false},
        TextCase{"empty sysex", {0xF0, 0x00}, 0, " 0xF0 (sysex event) v0x00000000", 0, false},
        TextCase{"tune request", {0xF6}, 0x90, " 0xF6", 0x90, false},
        TextCase{"timing clock", {0xF8}, 0, " 0xF8", 0, false},
        TextCase{"track name", Meta(0x03, Text("Piano")), 0x90,
                 " 0xFF 0x03 (Sequence/Track Name) v0x00000005 0x50 0x69 0x61 "
                 "0x6E 0x6F (Piano)",
                 0x90, false},
        TextCase{
            "end of track", {0xFF, 0x2F, 0x00}, 0x90, " 0xFF 0x2F (End of Track) v0x00000000", 0x90, true},
        TextCase{"set tempo", Meta(0x51, {0x07, 0xA1, 0x20}), 0,
                 " 0xFF 0x51 (Set Tempo) v0x00000003 0x07 0xA1 0x20 (UsPerQn  "
                 "500000 => 120 crotchets (qn) per "
                 "minute)",
                 0, false},
        TextCase{"time signature", Meta(0x58, {0x06, 0x03, 0x18, 0x08}), 0,
                 " 0xFF 0x58 (Time Signature) v0x00000004 0x06 0x03 0x18 0x08 (6/8)", 0, false},
        TextCase{"key signature", Meta(0x59, {0xFD, 0x01}), 0,
                 " 0xFF 0x59 (Key Signature) v0x00000002 0xFD 0x01 (C minor)", 0, false},
        // Unusual lengths of the decoded types show their bytes and end
        // nothing.
        TextCase{"two-byte tempo", Meta(0x51, {0x07, 0xA1}), 0,
                 " 0xFF 0x51 (Set Tempo) v0x00000002 0x07 0xA1 (0x07 0xA1)", 0, false},
        TextCase{"four-byte tempo", Meta(0x51, {0x00, 0x07, 0xA1, 0x20}), 0,
                 " 0xFF 0x51 (Set Tempo) v0x00000004 0x00 0x07 0xA1 0x20 (0x00 "
                 "0x07 0xA1 0x20)",
                 0, false},
        TextCase{"empty tempo", Meta(0x51, {}), 0, " 0xFF 0x51 (Set Tempo) v0x00000000 ()", 0, false},
        TextCase{"short time signature", Meta(0x58, {0x04, 0x02}), 0,
                 " 0xFF 0x58 (Time Signature) v0x00000002 0x04 0x02 (0x04 0x02)", 0, false},
        TextCase{"long key signature", Meta(0x59, {0x01, 0x00, 0x00}), 0,
                 " 0xFF 0x59 (Key Signature) v0x00000003 0x01 0x00 0x00 (0x01 "
                 "0x00 0x00)",
                 0, false},
        TextCase{"empty key signature", Meta(0x59, {}), 0, " 0xFF 0x59 (Key Signature) v0x00000000 ()", 0,
                 false},
        TextCase{"text ends at its first zero byte", Meta(0x01, {'a', 0x00, 'b'}), 0,
                 " 0xFF 0x01 (Text Event) v0x00000003 0x61 0x00 0x62 (a)", 0, false},
        // File text is an argument, never a format: "%s" and bytes above 0x7F
        // come out as they are.
        TextCase{"text that looks like a format", Meta(0x05, {'%', 's', '%', 'n', 0xE9}), 0,
                 " 0xFF 0x05 (Lyric) v0x00000005 0x25 0x73 0x25 0x6E 0xE9 "
                 "(%s%n\xE9)",
                 0, false},
        TextCase{"empty marker", Meta(0x06, {}), 0, " 0xFF 0x06 (Marker) v0x00000000 ()", 0, false},
        TextCase{"sequence number", Meta(0x00, {0x00, 0x01}), 0,
                 " 0xFF 0x00 (Sequence Number) v0x00000002 0x00 0x01 ()", 0, false},
        TextCase{"port is no text", Meta(0x21, {0x00}), 0, " 0xFF 0x21 (Port) v0x00000001 0x00", 0, false},
        TextCase{"unknown meta type", Meta(0x60, {0x01}), 0,
                 " 0xFF 0x60 (Unknown meta-event) v0x00000001 0x01", 0, false},
        TextCase{"meta type above 0x7F", Meta(0xF0, {}), 0, " 0xFF 0xF0 (Unknown meta-event) v0x00000000", 0,
                 false}),
    [](const ::testing::TestParamInfo<TextCase>& info) {
        // gtest takes only letters, digits and underscores in a parameter name and refuses
        // duplicates. "note on with its status" becomes note_on_with_its_status.
        std::string name = info.param.what;
        for (char& ch : name) {
            // The cast matters where char is signed: passing a negative value to isalnum is
            // undefined.
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    });

// At five characters a byte, 2000 bytes would need 10000 characters after the head, far beyond the
// limit.
TEST(EventTextLong, MetaEventOf2000BytesIsCut) {
    Bytes data(2000, 0x41);
    const Bytes bytes = Meta(0x01, data);
    const Result r = Read(bytes);
    // ASSERT, because substr(997) below throws std::out_of_range on a text shorter than that.
    ASSERT_EQ(r.text.size(), 1000u);
    // The head takes 35 characters and two bytes take ten more, 45 in all. The length shown is the
    // full 0x7D0, not the number of bytes that fit.
    EXPECT_EQ(r.text.substr(0, 45), " 0xFF 0x01 (Text Event) v0x000007D0 0x41 0x41");
    // The dots count towards the 1000: 997 characters of text and three dots.
    EXPECT_EQ(r.text.substr(997), "...");
    // The cut shortens the text alone. The cursor still passes all 2004 bytes: four of head and
    // 2000 of data.
    EXPECT_EQ(r.offset, static_cast<int>(bytes.size()));
}

TEST(EventTextLong, LongSysexIsCutAndPassed) {
    // 0x81 0x48 is 1 * 128 + 72 = 200. The full text would be 31 + 200 * 5 = 1031 characters, just
    // over the limit.
    Bytes bytes = {0xF0, 0x81, 0x48}; // 200 data bytes
    bytes.insert(bytes.end(), 200, 0x10);
    const Result r = Read(bytes);
    ASSERT_EQ(r.text.size(), 1000u);
    EXPECT_EQ(r.text.substr(0, 36), " 0xF0 (sysex event) v0x000000C8 0x10");
    EXPECT_EQ(r.text.substr(997), "...");
    EXPECT_EQ(r.offset, static_cast<int>(bytes.size()));
}

// Steps of five from 31 never land on 1000, so the two nearest lengths on either side of the limit
// are tried.
TEST(EventTextLong, TextOfExactly1000CharactersStays) {
    // The sysex head " 0xF0 (sysex event) v0x000000C1" is 31 characters and each
    // byte adds 5: 193 bytes make 996 characters, which stay; 194 make 1001,
    // which are cut to 1000.
    for (const int n : {193, 194}) {
        // 0x81 stands for 128 and the last byte for the rest: 65 for 193, 66 for 194. This form
        // holds for n from 128 to 255.
        Bytes bytes = {0xF0, 0x81, static_cast<unsigned char>(n - 128)};
        bytes.insert(bytes.end(), static_cast<std::size_t>(n), 0x10);
        const Result r = Read(bytes);
        if (n == 193) {
            EXPECT_EQ(r.text.size(), 996u);
            // An uncut text ends in the last byte's own characters, "x10".
            EXPECT_NE(r.text.substr(993), "...");
        } else {
            EXPECT_EQ(r.text.size(), 1000u);
            EXPECT_EQ(r.text.substr(997), "...");
        }
    }
}

// With no running status there is no way to tell how many data bytes belong together, so the
// reader describes the first byte alone and gives up on the track. It does so without an
// exception.
TEST(EventTextDamage, DataByteWithoutRunningStatusEndsTheTrack) {
    const Result r = Read({0x3C, 0x40});
    // The flag is what stops a caller that loops until the end of the track.
    EXPECT_TRUE(r.state.VKTEndOfTrack);
    EXPECT_EQ(r.state.VKTRunningStatus, 0);
    EXPECT_EQ(r.text, " 0x3C (data byte without running status)");
}

TEST(EventTextDamage, ReadPastTheEndThrowsFromTheCursor) {
    // Has to exist before the first failing read, because the cursor reports a failure through a
    // message box as well as by throwing.
    plat::ScriptedMessageBoxes boxes;
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // Each row runs out at a different point. 8F 70 announces 2032 bytes, more than the text can
    // show, so the cut must not hide that they are absent. 8F FF FF FF 7F is 0xFFFFFFFF, which is
    // -1 as a signed int: it must end in the cursor's exception and not pass as an empty event.
    const Case cases[] = {
        {"name shorter than its length", {0xFF, 0x03, 0x05, 'P', 'i'}},
        {"long name shorter than its length", {0xFF, 0x03, 0x8F, 0x70, 'P'}},
        {"huge meta length", {0xFF, 0x01, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F}},
        {"huge sysex length", {0xF0, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F, 0x01}},
        {"note without velocity", {0x90, 0x3C}},
        {"meta without its type", {0xFF}},
    };
    for (const auto& c : cases) {
        // A flag and not EXPECT_THROW, since the exception's code is checked as well.
        bool thrown = false;
        try {
            Read(c.bytes);
        } catch (const VKTException& e) {
            thrown = true;
            EXPECT_EQ(e.VKT_GetCode(), 0) << c.what;
        }
        EXPECT_TRUE(thrown) << c.what;
    }
}

TEST(EventTextWalk, RunningStatusCarriesAcrossMetaAndSysex) {
    // 90 3C 40, then the text event FF 01 00, a sysex, then 3E 40 reads as a note
    // on.
    const Bytes bytes = {0x90, 0x3C, 0x40, 0x00, 0xFF, 0x01, 0x00, 0x00, 0xF0, 0x01, 0xF7, 0x00, 0x3E, 0x40};
    VKTData cursor;
    cursor.VKT_InitIn_VKTData(bytes.data(), static_cast<int>(bytes.size()));
    // One state serves the whole loop; this is what carries 0x90 from the first event to the last.
    VKTMidiInfoView_VKTG state;
    std::vector<std::string> lines;
    // The bytes begin with a status, so the first event has no delta time to skip.
    bool first = true;
    while (cursor.VKT_GetOffset() < cursor.VKT_GetSize()) {
        if (!first) {
            // One byte is enough because each delta time here is 0.
            unsigned char dt = 0;
            cursor.VKT_ReadBytes(&dt, 1);
        }
        first = false;
        // A new string each round, since the reader appends to what it is given.
        plat::String line;
        VKTProcessMIDIFileEventForMidiInfoView(true, &line, &cursor, &state);
        lines.push_back(line);
    }
    // ASSERT, because the lines are indexed up to 3 below.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], " 0xFF 0x01 (Text Event) v0x00000000 ()");
    EXPECT_EQ(lines[2], " 0xF0 (sysex event) v0x00000001 0xF7");
    EXPECT_EQ(lines[3], "      (Note on  ch(1b)  1) 0x3E 0x40 (vel.  64)  D3 ");
    // The loop ended because the cursor reached the end of the 14 bytes, not because an event
    // ended the track.
    EXPECT_FALSE(state.VKTEndOfTrack);
}

} // namespace
