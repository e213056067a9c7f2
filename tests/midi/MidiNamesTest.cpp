// The MIDI names and value texts: notes, status bytes, meta types, controllers and programs, channels, key
// and time signatures, tempi.
#include "midi/MidiNames.h"
#include "midi/MidiValueTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One pitch number and the text expected for it. The text includes its padding spaces, so the
// comparison covers the width of the field as well as the name.
struct NoteNameCase {
    int pitch;
    const char* text;
};

TEST(MidiNames, NoteNamesFillTheirFields) {
    // Each expected text is four characters wide: a natural gets a leading space, and a
    // one-character octave after a two-character name gets a trailing one. The octave is pitch /
    // 12 - 2 and the note is pitch % 12, so 61 gives 5 - 2 = 3 and remainder 1, "C#3 ". 0xFF is 21
    // * 12 + 3, which gives "Eb19" and still fits.
    const NoteNameCase cases[] = {
        {61, "C#3 "},
        {70, "Bb3 "},
        {60, " C3 "},
        {0, " C-2"},
        {11, " B-2"},
        {12, " C-1"},
        {127, " G8 "},
        {24, " C0 "},
        {66, "F#3 "},
        // Data bytes of a damaged file reach the name unmasked: 0x80 and 0xFF still name a note.
        {0x80, "Ab8 "},
        {0xFF, "Eb19"},
    };
    for (const auto& c : cases) {
        plat::String s;
        VKT_PitchN2NoteName(&s, c.pitch);
        EXPECT_EQ(s, c.text) << "pitch " << c.pitch;
    }
}

TEST(MidiNamesDeathTest, NegativePitchFailsTheCheck) {
    plat::String s;
    // The call runs in a child process, which must die with the failed condition in its error
    // output. Pitch 0 is the lowest value accepted, as the table above shows.
    EXPECT_DEATH(VKT_PitchN2NoteName(&s, -1), "PitchN >= 0");
}

struct StatusNameCase {
    unsigned char status;
    const char* name;
};

TEST(MidiNames, StatusByteNamesCoverEveryStatusAbove0x7F) {
    // For channel statuses the low four bits, the channel, make no difference: 0x80 and 0x8F share
    // a name. From 0xF0 up the whole byte selects the name. 0xF0, 0xF7 and 0xFF give an empty
    // string, not null, and "Note on " keeps its trailing space.
    const StatusNameCase cases[] = {
        {0x80, "Note off"},
        {0x8F, "Note off"},
        {0x90, "Note on "},
        {0xA3, "Polyphonic aftertouch"},
        {0xB0, "Control change"},
        {0xC9, "Program change"},
        {0xD0, "Channel aftertouch"},
        {0xEF, "Pitch wheel control"},
        {0xF0, ""},
        {0xF1, "MIDI Time Code Qtr. Frame"},
        {0xF2, "Song Position Pointer"},
        {0xF3, "Song Select (Song #)"},
        {0xF4, "Undefined"},
        {0xF6, "Tune request"},
        {0xF7, ""},
        {0xF8, "Timing clock"},
        {0xFA, "Start"},
        {0xFB, "Continue"},
        {0xFC, "Stop"},
        {0xFD, "Undefined"},
        {0xFE, "Active Sensing"},
        {0xFF, ""},
    };
    for (const auto& c : cases) {
        // The cast to int makes a failure print the status as a hex number; an unsigned char would
        // be streamed as a character.
        EXPECT_STREQ(VKT_StatusByteName(c.status), c.name) << std::hex << int(c.status);
    }
    // Every byte from 0x80 up has a name (the table lookups stay in range).
    for (int s = 0x80; s <= 0xFF; ++s) {
        // The counter is an int because an unsigned char could never pass 0xFF and the loop would
        // not end. Empty names pass here; only null fails.
        EXPECT_NE(VKT_StatusByteName(static_cast<unsigned char>(s)), nullptr);
    }
}

TEST(MidiNamesDeathTest, DataByteIsNoStatus) {
    // 0x7F lies just below the first status, so the index comes out as -1 against a table of 8 and
    // the array check ends the process with exit code 1. The parentheses are escaped because the
    // expected output is a regular expression.
    EXPECT_EXIT(VKT_StatusByteName(0x7F), ::testing::ExitedWithCode(1), "vktcheckarray\\(8:Na, -1:n");
}

TEST(MidiNames, MetaEventTypeNames) {
    // The named types have gaps between them, so 0x08, directly after the run that ends at 0x07,
    // must already give the fallback text. The type is an unsigned int, and values wider than a
    // byte get the fallback too.
    const std::pair<unsigned, const char*> cases[] = {
        {0x00, "Sequence Number"},
        {0x01, "Text Event"},
        {0x02, "Copyright Notice"},
        {0x03, "Sequence/Track Name"},
        {0x04, "Instrument Name"},
        {0x05, "Lyric"},
        {0x06, "Marker"},
        {0x07, "Cue Point"},
        {0x20, "Channel"},
        {0x21, "Port"},
        {0x2F, "End of Track"},
        {0x51, "Set Tempo"},
        {0x54, "SMPTE Offset"},
        {0x58, "Time Signature"},
        {0x59, "Key Signature"},
        {0x7F, "Proprietary Event"},
        {0x08, "Unknown meta-event"},
        {0x80, "Unknown meta-event"},
        {0xFF, "Unknown meta-event"},
        {0x12345, "Unknown meta-event"},
    };
    for (const auto& [type, name] : cases) {
        EXPECT_STREQ(VKT_MetaEventTypeName(type), name) << type;
    }
}

TEST(MidiNames, ControllerAndProgramTables) {
    for (int i = 0; i < 128; ++i) {
        // The null checks must come first: EXPECT_STRNE treats null as different from "", so a
        // missing entry would pass the checks below.
        ASSERT_NE(VKT_ControllerNames[i], nullptr) << i;
        ASSERT_NE(VKT_ProgramNames[i], nullptr) << i;
        EXPECT_STRNE(VKT_ControllerNames[i], "") << i;
        EXPECT_STRNE(VKT_ProgramNames[i], "") << i;
    }
    const std::pair<int, const char*> controllers[] = {
        {0, "Bank Select MSB"},
        {7, "Channel Volume MSB"},
        {15, "Undefined MSB"},
        {19, "General Purpose Controller #4 MSB"},
        {31, "Undefined MSB"},
        {32, "Bank Select LSB"},
        {63, "Undefined LSB"},
        {64, "Damper pedal on/off"},
        {70, "Sound Controller 1 (Sound Variation)"},
        {84, "Portamento Control"},
        {90, "Undefined"},
        {91, "Effects 1 Depth"},
        {96, "Data entry +1"},
        {101, "Registered Parameter Number MSB"},
        {119, "Undefined"},
        {120, "All Sound Off"},
        {123, "All notes off"},
        {127, "Poly mode on (incl mono=off + all notes off)"},
    };
    for (const auto& [n, name] : controllers) {
        EXPECT_STREQ(VKT_ControllerNames[n], name) << n;
        // Within 0 to 127 the function must agree with the table it is compared with here.
        EXPECT_STREQ(VKT_ControllerName(static_cast<unsigned char>(n)), name) << n;
    }
    // The parameter is an unsigned char, so a data byte with bit 7 set can reach the function.
    // Those values must give "Undefined" and not index past the 128 names.
    for (int n = 128; n <= 255; ++n) {
        EXPECT_STREQ(VKT_ControllerName(static_cast<unsigned char>(n)), "Undefined") << n;
    }
    // Programs are indexed from 0, so the first one, Grand Piano, is entry 0 and the last is 127.
    const std::pair<int, const char*> programs[] = {
        {0, "Grand Piano"},   {3, "Honky-tonk"},   {40, "Violin"},     {47, "Timpani"},
        {82, "Caliope Lead"}, {87, "Bass + Lead"}, {103, "Sci-fi FX"}, {127, "Gunshot"},
    };
    for (const auto& [n, name] : programs) {
        EXPECT_STREQ(VKT_ProgramNames[n], name) << n;
    }
}

TEST(MidiNames, ChannelsAndNoteStatusBytes) {
    // The channel is the low four bits: 0x8F holds 15, which is channel 16 when counted from 1.
    EXPECT_EQ(VKT_StatusToChannelN1Based(0x8F), 16);
    EXPECT_EQ(VKT_StatusToChannelN0Based(0x8F), 15);
    EXPECT_EQ(VKT_StatusToChannelN1Based(0x90), 1);
    // The channel argument counts from 1, so channel 10 adds 9 to 0x90 and gives 0x99. Note off
    // starts from 0x80 instead.
    EXPECT_EQ(VKT_NoteOnOffStatusByte(true, 10), 0x99);
    EXPECT_EQ(VKT_NoteOnOffStatusByte(false, 1), 0x80);
    EXPECT_EQ(VKT_NoteOnOffStatusByte(false, 16), 0x8F);
}

TEST(MidiNamesDeathTest, NoteStatusByteChecksTheChannel) {
    // 0 and 17 are the nearest values outside the range. By the same arithmetic, note on for
    // channel 0 would be 0x8F, a note off, and note off for channel 17 would be 0x90, a note on.
    EXPECT_DEATH(VKT_NoteOnOffStatusByte(true, 0), "ChannelN1Based >= 1 && ChannelN1Based <= NCHANNELS");
    EXPECT_DEATH(VKT_NoteOnOffStatusByte(false, 17), "ChannelN1Based >= 1 && ChannelN1Based <= NCHANNELS");
}

// A positive count means sharps and a negative one flats.
struct KeyCase {
    int sharps;
    bool minor;
    const char* text;
};

TEST(MidiValueTexts, KeySignatures) {
    const KeyCase cases[] = {
        {-3, false, "Eb major"}, {-3, true, "C minor"},  {8, false, "?? major"}, {0, false, "C major"},
        {0, true, "A minor"},    {-7, true, "Ab minor"}, {7, true, "A# minor"},  {-7, false, "Cb major"},
        {7, false, "C# major"},  {-8, true, "?? minor"}, {1, false, "G major"},  {2, true, "B minor"},
    };
    for (const auto& c : cases) {
        plat::String s;
        VKT_KeySignatureToCString(&s, c.sharps, c.minor);
        EXPECT_EQ(s, c.text) << c.sharps << " " << c.minor;
    }
}

// Raw event data and its text, shared by the three byte tests below. An empty vector passes a
// length of 0, and its data pointer may then be null.
struct BytesCase {
    std::vector<unsigned char> bytes;
    const char* text;
};

TEST(MidiValueTexts, KeySignatureBytes) {
    const BytesCase cases[] = {
        {{0xFD, 0x00}, "Eb major"}, // sf is a signed byte: 0xFD is 3 flats
        {{0xFD, 0x01}, "C minor"},
        {{0x02, 0x00}, "D major"},
        {{0x80, 0x00}, "?? major"}, // -128 sharps
        {{0x7F, 0x01}, "?? minor"},
        {{0x00, 0xFF}, "A minor"}, // any non-zero mi is minor
        // Unusual lengths show the bytes as they stand.
        {{0x01, 0x00, 0x05}, "0x01 0x00 0x05"},
        {{0xF9}, "0xF9"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        // The old content must be replaced, not appended to. The empty case expects "", so the
        // string has to be cleared even when there are no bytes to show.
        plat::String s = "stale";
        VKT_KeySignatureBytesToCString(&s, c.bytes.data(), static_cast<int>(c.bytes.size()));
        EXPECT_EQ(s, c.text);
    }
}

TEST(MidiValueTexts, TimeSignatureBytes) {
    // The first byte is the numerator and the second a power of two: 0x06, 0x03 gives 6 over 2 to
    // the 3, "6/8". The last two bytes do not appear in the text, yet the length must be exactly
    // four, or the bytes are shown in hex.
    const BytesCase cases[] = {
        {{0x04, 0x02, 0x18, 0x08}, "4/4"},
        {{0x06, 0x03, 0x24, 0x08}, "6/8"},
        {{0x03, 0x00, 0x18, 0x08}, "3/1"},
        {{0xFF, 0x1F, 0x18, 0x08}, "255/2147483648"}, // unsigned bytes, 2 to the 31
        {{0x04, 0x20, 0x18, 0x08}, "4/0"},            // 2 to the 32 or more is 0
        {{0x04, 0xFF, 0x18, 0x08}, "4/0"},
        {{0x04, 0x02}, "0x04 0x02"},
        {{0x04, 0x02, 0x18, 0x08, 0x00}, "0x04 0x02 0x18 0x08 0x00"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        plat::String s;
        VKT_TimeSignatureBytesToCString(&s, c.bytes.data(), static_cast<int>(c.bytes.size()));
        EXPECT_EQ(s, c.text);
    }
}

TEST(MidiValueTexts, Tempi) {
    // Three bytes form one number, high byte first: 0x07A120 is 500000, and 60000000 / 500000 is
    // 120. The number is padded to seven places, which 16777215 exceeds. The rate keeps five
    // significant digits, so 89.99996 shows as 90, and a zero tempo gives INF.
    const BytesCase cases[] = {
        {{0x07, 0xA1, 0x20}, "UsPerQn  500000 => 120 crotchets (qn) per minute"},
        {{0x0A, 0x2C, 0x2B}, "UsPerQn  666667 => 90 crotchets (qn) per minute"},
        {{0x0F, 0x42, 0x40}, "UsPerQn 1000000 => 60 crotchets (qn) per minute"},
        {{0x09, 0x27, 0xC0}, "UsPerQn  600000 => 100 crotchets (qn) per minute"},
        {{0xFF, 0xFF, 0xFF}, "UsPerQn 16777215 => 3.5763 crotchets (qn) per minute"},
        {{0x00, 0x00, 0x01}, "UsPerQn       1 => 6E+07 crotchets (qn) per minute"},
        {{0x00, 0x00, 0x00}, "UsPerQn       0 => INF crotchets (qn) per minute"},
        {{0x07, 0xA1}, "0x07 0xA1"},
        {{0x00, 0x07, 0xA1, 0x20}, "0x00 0x07 0xA1 0x20"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        plat::String s;
        VKT_SetTempoBytesToCString(&s, c.bytes.data(), static_cast<int>(c.bytes.size()));
        EXPECT_EQ(s, c.text);
    }
    plat::String s;
    // This takes the number directly, without bytes. 60000000 / 333333 is about 180.0002, which
    // five digits round to 180.
    VKT_UsPerQnToCString(&s, 333333);
    EXPECT_EQ(s, "UsPerQn  333333 => 180 crotchets (qn) per minute");
}

} // namespace
