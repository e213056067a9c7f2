// The Standard MIDI File primitives: file and track headers, variable-length quantities, status bytes, short
// messages, number helpers, byte images, length tables.
#include "midi/MidiFile.h"
#include "foundation/VKTException.h"
#include "platform/core/TestMessageBoxes.h"
#include "support/SmfBuilder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using vkt_test::Bytes;

namespace {

// A cursor at the start of b. Callers pass a named Bytes that lives at least as long as the
// cursor, so no test depends on whether the cursor copies the bytes; a temporary would change
// that.
VKTData Cursor(const Bytes& b) {
    VKTData d;
    d.VKT_InitIn_VKTData(b.data(), static_cast<int>(b.size()));
    return d;
}

// One file header and what reading it must give. When ok is false, the fields after it are not
// looked at.
struct HeaderCase {
    const char* name;
    Bytes bytes;
    bool ok;
    unsigned short format, ntracks, division;
    int end; // where the cursor stands after a header that is read: after the whole chunk
};
// gtest finds this by argument-dependent lookup and prints the name in place of a dump of the
// struct's bytes.
void PrintTo(const HeaderCase& c, std::ostream* os) {
    *os << c.name;
}

class FileHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(FileHeader, ReadsOrRefuses) {
    const HeaderCase& c = GetParam();
    VKTData d = Cursor(c.bytes);
    // 99 is no expected value, so a successful read has to write all three outputs.
    unsigned short format = 99, ntracks = 99, division = 99;
    EXPECT_EQ(VKT_read_MIDI_file_header(&d, &format, &ntracks, &division), c.ok);
    // What a refused header does to the outputs and the cursor is left open here, so callers
    // should not build on it.
    if (c.ok) {
        EXPECT_EQ(format, c.format);
        EXPECT_EQ(ntracks, c.ntracks);
        EXPECT_EQ(division, c.division);
        EXPECT_EQ(d.VKT_GetOffset(), c.end);
    }
}

// The end is the 8 bytes of tag and length plus the length itself: 8 + 6 = 14, 8 + 7 = 15. Numbers
// are high byte first, so 01 E0 is 480. A length of 9 with 7 bytes left is refused, and 06 00 00
// 00 is read as 100663296 and refused as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileHeader,
    ::testing::Values(
        HeaderCase{"Format1", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 3, 0x01, 0xE0}, true, 1, 3, 480, 14},
        HeaderCase{"Format2IsReadLikeAnyOther",
                   {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 2, 0, 1, 0, 96},
                   true,
                   2,
                   1,
                   96,
                   14},
        // a time-code division comes back as its raw 16 bits; the analysis rejects it
        HeaderCase{"TimeCodeDivision",
                   {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0xE7, 0x28},
                   true,
                   0,
                   1,
                   0xE728,
                   14},
        // a longer header's later fields are skipped by its length
        HeaderCase{"LengthSevenSkipsOneByte",
                   {'M', 'T', 'h', 'd', 0, 0, 0, 7, 0, 1, 0, 3, 0, 96, 0xAA, 'M'},
                   true,
                   1,
                   3,
                   96,
                   15},
        HeaderCase{"LengthEightSkipsTwoBytes",
                   {'M', 'T', 'h', 'd', 0, 0, 0, 8, 0, 1, 0, 2, 0, 96, 0x12, 0x34},
                   true,
                   1,
                   2,
                   96,
                   16},
        HeaderCase{
            "LengthFiveIsRefused", {'M', 'T', 'h', 'd', 0, 0, 0, 5, 0, 1, 0, 3, 0, 96}, false, 0, 0, 0, 0},
        HeaderCase{
            "LengthZeroIsRefused", {'M', 'T', 'h', 'd', 0, 0, 0, 0, 0, 1, 0, 3, 0, 96}, false, 0, 0, 0, 0},
        // the length is checked against the bytes there are, not trusted
        HeaderCase{"LengthPastTheEndIsRefused",
                   {'M', 'T', 'h', 'd', 0, 0, 0, 9, 0, 1, 0, 3, 0, 96, 0},
                   false,
                   0,
                   0,
                   0,
                   0},
        HeaderCase{"LargestLengthIsRefused",
                   {'M', 'T', 'h', 'd', 0xFF, 0xFF, 0xFF, 0xFF, 0, 1, 0, 3, 0, 96},
                   false,
                   0,
                   0,
                   0,
                   0},
        HeaderCase{"LengthSixInTheWrongByteOrder",
                   {'M', 'T', 'h', 'd', 6, 0, 0, 0, 0, 1, 0, 3, 0, 96},
                   false,
                   0,
                   0,
                   0,
                   0},
        HeaderCase{"OtherTag", {'M', 'T', 'r', 'k', 0, 0, 0, 6, 0, 1, 0, 3, 0, 96}, false, 0, 0, 0, 0},
        HeaderCase{"TagInLowerCase", {'m', 't', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 3, 0, 96}, false, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Here the length is a valid 6 but the fields themselves are cut short, and the outcome is an
// exception and not a false return.
TEST(FileHeaderTruncated, ThrowsFromTheCursor) {
    // Collects the box that the failing read raises, so that its text can be checked below.
    plat::ScriptedMessageBoxes boxes;
    const Bytes b = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0}; // stops inside Ntracks
    VKTData d = Cursor(b);
    unsigned short f, n, dv;
    try {
        VKT_read_MIDI_file_header(&d, &f, &n, &dv);
        // Reached only when nothing was thrown.
        FAIL();
    } catch (const VKTException& e) {
        EXPECT_EQ(e.VKT_GetCode(), 0);
    }
    ASSERT_EQ(boxes.Count(), 1u);
    // Format takes offsets 8 and 9. Ntracks needs 10 and 11, but only byte 10 is there, so the
    // failed read is reported at 0x0A.
    EXPECT_EQ(boxes.Boxes()[0].text, "Can't read 2 bytes at 0x0000000A");
}

TEST(TrackHeader, ReadsTheLengthAndTheEnd) {
    const Bytes b = {0, 0, 'M', 'T', 'r', 'k', 0, 0, 1, 2, 0xAA};
    VKTData d = Cursor(b);
    // Starting at 2 shows that the end is counted from the cursor and not from the first byte: 2 +
    // 8 + 0x102.
    d.VKT_SetOffset(2);
    int end = 0, length = 0;
    ASSERT_TRUE(VKT_read_track_header(&d, &end, &length));
    EXPECT_EQ(length, 0x102);
    EXPECT_EQ(end, 10 + 0x102); // may lie past the bytes: the caller compares
    // Only the tag and the length are consumed; the cursor stands on the first byte of the track's
    // data.
    EXPECT_EQ(d.VKT_GetOffset(), 10);
}

TEST(TrackHeader, RefusesOtherTagsAndLengthsBeyondTheOffsetRange) {
    const Bytes otherTag = {'M', 'T', 'h', 'd', 0, 0, 0, 0};
    VKTData d = Cursor(otherTag);
    // -1 is no valid end, so it shows below that neither refusal wrote to end.
    int end = -1, length = -1;
    EXPECT_FALSE(VKT_read_track_header(&d, &end, &length));
    // 0xFFFFFFF8 + 8 does not fit a signed 32-bit offset: refused instead of wrapping negative
    const Bytes huge = {'M', 'T', 'r', 'k', 0xFF, 0xFF, 0xFF, 0xF8};
    VKTData h = Cursor(huge);
    EXPECT_FALSE(VKT_read_track_header(&h, &end, &length));
    EXPECT_EQ(end, -1);
    // the largest length that still fits
    const Bytes largest = {'M', 'T', 'r', 'k', 0x7F, 0xFF, 0xFF, 0xF7};
    VKTData l = Cursor(largest);
    ASSERT_TRUE(VKT_read_track_header(&l, &end, &length));
    // 0x7FFFFFF7 plus the 8 bytes of tag and length is exactly the largest signed 32-bit value.
    EXPECT_EQ(end, 0x7FFFFFFF);
}

// The variable-length quantity table, both ways: value <-> bytes.
struct VarLenCase {
    std::uint32_t value;
    // The shortest form, seven bits a byte with the highest first: 0x2000 is 0x40 << 7, so C0 00.
    Bytes bytes;
};

// The rows sit on both sides of the points where one more byte is needed, such as 0x7F and 0x80.
// The last is the largest value the writers can take, since they take an int.
TEST(VarLen, TableBothWays) {
    const VarLenCase cases[] = {
        {0, {0x00}},
        {0x40, {0x40}},
        {0x7F, {0x7F}},
        {0x80, {0x81, 0x00}},
        {0x2000, {0xC0, 0x00}},
        {0x3FFF, {0xFF, 0x7F}},
        {0x4000, {0x81, 0x80, 0x00}},
        {0x1FFFFF, {0xFF, 0xFF, 0x7F}},
        {0x200000, {0x81, 0x80, 0x80, 0x00}},
        {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}},
        {0x10000000, {0x81, 0x80, 0x80, 0x80, 0x00}},
        {0x7FFFFFFF, {0x87, 0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (const auto& c : cases) {
        // 31 bits at seven a byte need at most five bytes.
        unsigned char out[5] = {};
        const int n = VKT_WriteVarLen(static_cast<int>(c.value), out);
        EXPECT_EQ(Bytes(out, out + n), c.bytes) << std::hex << c.value;
        // Both writers must return the same count. The buffer is compared only after the first
        // one.
        EXPECT_EQ(VKT_WriteVarLenNumber(static_cast<int>(c.value), out), n);

        Bytes withTail = c.bytes;
        withTail.push_back(0x55); // the next byte is not part of the quantity
        VKTData d = Cursor(withTail);
        unsigned int v = 0;
        VKT_ReadVarLen(&d, &v);
        EXPECT_EQ(v, c.value) << std::hex << c.value;
        EXPECT_EQ(d.VKT_GetOffset(), static_cast<int>(c.bytes.size()));
        // Back to the start, so that the second reader gets the same bytes as the first.
        d.VKT_SetOffset(0);
        VKT_ReadVarLenNumber(&d, &v);
        EXPECT_EQ(v, c.value);
    }
}

TEST(VarLen, ReadsAnyNumberOfBytesKeepingThe32LowBits) {
    // six bytes: 0x81 0x80 0x80 0x80 0x80 0x01 = 2^35 + 1, of which 32 bits keep 1
    const Bytes b = {0x81, 0x80, 0x80, 0x80, 0x80, 0x01};
    VKTData d = Cursor(b);
    unsigned int v = 0;
    VKT_ReadVarLen(&d, &v);
    EXPECT_EQ(v, 1u);
    // All six bytes are passed even though the highest bits are dropped; stopping after five would
    // leave the cursor inside the quantity.
    EXPECT_EQ(d.VKT_GetOffset(), 6);
}

// Both bytes have bit 7 set, so the reader wants a third that is not there.
TEST(VarLen, QuantityRunningOffTheEndIsRefused) {
    plat::ScriptedMessageBoxes boxes;
    const Bytes b = {0x81, 0x80};
    VKTData d = Cursor(b);
    unsigned int v = 0;
    EXPECT_THROW(VKT_ReadVarLen(&d, &v), VKTException);
    // The cursor is not put back: it stays behind the two bytes already read.
    EXPECT_EQ(d.VKT_GetOffset(), 2);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Can't read 1 bytes at 0x00000002");
}

TEST(VarLenDeathTest, NegativeValueFailsTheCheck) {
    unsigned char out[5];
    EXPECT_DEATH(VKT_WriteVarLen(-1, out), "N >= 0");
}

TEST(SkipToNextStatusByte, StopsOnTheFirstByteWithBit7) {
    // the tail of B0 7E 01 00 90 after the controller number
    const Bytes b = {0x01, 0x00, 0x90, 0x3C};
    VKTData d = Cursor(b);
    // Passes 01 and 00 and stops on 0x90 without consuming it, so the next read gets the status
    // byte.
    VKT_SkipToNextStatusByte(&d);
    EXPECT_EQ(d.VKT_GetOffset(), 2);
    VKT_SkipToNextStatusByte(&d); // already on one: stays
    EXPECT_EQ(d.VKT_GetOffset(), 2);
    plat::ScriptedMessageBoxes boxes;
    const Bytes none = {0x01, 0x02};
    VKTData n = Cursor(none);
    // With no status byte left, the search runs off the end and throws, so it cannot be used to
    // look for the end of the data.
    EXPECT_THROW(VKT_SkipToNextStatusByte(&n), VKTException);
}

// The arguments of one packing call, the bytes that follow in the cursor, and the expected message
// and cursor position.
struct ShortMessageCase {
    const char* name;
    unsigned char status, data1;
    // How many data bytes are still to be read from the cursor, not counting data1.
    int remaining;
    Bytes following;
    // The status is in the lowest byte, then data1, then the byte read: 0x90, 0x3C and 0x40 give
    // 0x00403C90.
    std::uint32_t message;
    // Shows whether a byte was taken: 1 when one remained, otherwise 0, even with bytes available.
    int offsetAfter;
};
void PrintTo(const ShortMessageCase& c, std::ostream* os) {
    *os << c.name;
}

class ShortMessage : public ::testing::TestWithParam<ShortMessageCase> {};

TEST_P(ShortMessage, Packs) {
    const auto& c = GetParam();
    VKTData d = Cursor(c.following);
    EXPECT_EQ(VKTMakeShortMidiMessage(&d, c.status, c.data1, c.remaining), c.message);
    EXPECT_EQ(d.VKT_GetOffset(), c.offsetAfter);
}

// The cursor is read only when exactly one byte remains. A count of 2 leaves both following bytes
// in place.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortMessage,
    ::testing::Values(ShortMessageCase{"NoteOnWithVelocity", 0x90, 0x3C, 1, {0x40}, 0x00403C90u, 1},
                      ShortMessageCase{"NoneRemaining", 0x90, 0x3C, 0, {0x40}, 0x00003C90u, 0},
                      ShortMessageCase{"ProgramChange", 0xC3, 0x05, 0, {}, 0x000005C3u, 0},
                      ShortMessageCase{"ControlChange", 0xB1, 0x7E, 1, {0x01, 0x00}, 0x00017EB1u, 1},
                      ShortMessageCase{
                          "OtherCountReadsNothing", 0xE0, 0x00, 2, {0x40, 0x40}, 0x000000E0u, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The same call as NoteOnWithVelocity, but with nothing to read: it throws and does not pack a
// zero velocity.
TEST(ShortMessageTruncated, MissingSecondByteIsRefused) {
    plat::ScriptedMessageBoxes boxes;
    const Bytes none;
    VKTData d = Cursor(none);
    EXPECT_THROW(VKTMakeShortMidiMessage(&d, 0x90, 0x3C, 1), VKTException);
}

// VKT_NDigitsInBase gives the largest exponent whose power still fits, one less than the digits
// one would write: 12 lies between 2^3 and 2^4, so 3, and 999 gives 2. Zero gives 0.
TEST(NumberHelpers, Table) {
    EXPECT_EQ(VKT_NDigitsInBase(2, 8), 3);
    EXPECT_EQ(VKT_NDigitsInBase(2, 1), 0);
    EXPECT_EQ(VKT_NDigitsInBase(2, 12), 3);
    EXPECT_EQ(VKT_NDigitsInBase(10, 999), 2);
    EXPECT_EQ(VKT_NDigitsInBase(10, 1000), 3);
    EXPECT_EQ(VKT_NDigitsInBase(16, 0), 0);
    EXPECT_EQ(VKT_IntPower(2, 3), 8u);
    EXPECT_EQ(VKT_IntPower(2, 31), 0x80000000u);
    // Powers wrap modulo 2^32, so 2^32 becomes 0.
    EXPECT_EQ(VKT_IntPower(2, 32), 0u);
    EXPECT_EQ(VKT_IntPower(7, 0), 1u);
    // 3^21 needs more than 32 bits; the mask leaves 1870418611, which is what the wrapped
    // multiplication must give.
    EXPECT_EQ(VKT_IntPower(3, 21), 10460353203u & 0xFFFFFFFFu);
    const unsigned char be[5] = {0x01, 0x02, 0x03, 0x04, 0x05};
    EXPECT_EQ(VKT_HiByteFirstNBytes2int(be, 2), 0x0102);
    EXPECT_EQ(VKT_HiByteFirstNBytes2int(be, 3), 0x010203);
    EXPECT_EQ(VKT_HiByteFirstNBytes2int(be, 5), 0x02030405); // only the last 4 bytes stay
    EXPECT_EQ(VKT_HiByteFirstNBytes2int(be, 0), 0);
    unsigned char r[4] = {1, 2, 3, 4};
    VKT_ReverseBytes(r, 4);
    EXPECT_EQ(Bytes(r, r + 4), (Bytes{4, 3, 2, 1}));
    // Only the first three bytes turn round: 4 3 2 1 becomes 2 3 4 1.
    VKT_ReverseBytes(r, 3);
    EXPECT_EQ(Bytes(r, r + 4), (Bytes{2, 3, 4, 1}));
}

TEST(NumberHelpersDeathTest, BaseMustExceedOne) {
    EXPECT_DEATH(VKT_NDigitsInBase(1, 5), "a > 1");
}

// The object's raw memory, including any padding and in the byte order it is stored in. The
// comparisons below therefore fail if a member is added or a struct loses its packing.
template <class T> Bytes Image(const T& t) {
    const auto* p = reinterpret_cast<const unsigned char*>(&t);
    return Bytes(p, p + sizeof(T));
}

TEST(ByteImages, AsWrittenIntoAFile) {
    VKTInMidiFile_FileHeader h;
    h.VKT_InitIn_VKTInMidiFile_FileHeader(1, 12, 480);
    // Exactly 14 bytes, with 480 stored as 01 E0 whatever the machine's own byte order.
    EXPECT_EQ(Image(h), (Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 12, 0x01, 0xE0}));
    // the image reads back through the header reader
    const Bytes hb = Image(h);
    VKTData d = Cursor(hb);
    unsigned short f, n, dv;
    ASSERT_TRUE(VKT_read_MIDI_file_header(&d, &f, &n, &dv));
    EXPECT_EQ(n, 12);

    VKTInMidiFile_TrackHeader t;
    // A new track header has its tag and a length of 0; the real length is set separately.
    EXPECT_EQ(Image(t), (Bytes{'M', 'T', 'r', 'k', 0, 0, 0, 0}));
    t.VKT_SetLength(0x01020304);
    EXPECT_EQ(Image(t), (Bytes{'M', 'T', 'r', 'k', 1, 2, 3, 4}));
    // The getter turns the stored bytes back into a number, so callers never handle the file's
    // byte order.
    EXPECT_EQ(t.VKT_GetLength(), 0x01020304u);

    VKTInMidiFile_SetTempo tempo;
    tempo.SetTempo(500000);
    EXPECT_EQ(Image(tempo), (Bytes{0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}));
    tempo.SetTempo(0x12345678); // the low 24 bits
    EXPECT_EQ(Image(tempo), (Bytes{0xFF, 0x51, 0x03, 0x34, 0x56, 0x78}));
    EXPECT_EQ(tempo.VKT_GetUsPerQn(), 0x345678);

    VKTInMidiFile_TimeSignature ts;
    // Only these two fields are set; the 24 and 8 in the image come from the constructor.
    ts.Numerator = 6;
    ts.DenominatorPower = 3;
    EXPECT_EQ(Image(ts), (Bytes{0xFF, 0x58, 0x04, 6, 3, 24, 8}));
    VKTInMidiFile_KeySignature ks;
    // Flats are negative sharps, stored as a signed byte: -3 becomes 0xFD.
    ks.Sharps = -3;
    ks.Minor = 1;
    EXPECT_EQ(Image(ks), (Bytes{0xFF, 0x59, 0x02, 0xFD, 0x01}));
    EXPECT_EQ(Image(VKTInMidiFile_EndOfTrack()), (Bytes{0xFF, 0x2F, 0x00}));
}

TEST(ByteImagesDeathTest, TempoZeroFailsTheCheck) {
    VKTInMidiFile_SetTempo tempo;
    EXPECT_DEATH(tempo.SetTempo(0), "UsPerQn != 0");
}

// The index is the status's high nibble less 8, so 0xB0 is entry 3. The lengths include the status
// byte.
TEST(LengthTables, ControlChangeIsThreeBytes) {
    EXPECT_EQ(VKT_LengthByStatusTable[(0x80 - 0x80) >> 4], 3);
    EXPECT_EQ(VKT_LengthByStatusTable[(0xB0 - 0x80) >> 4], 3);
    EXPECT_EQ(VKT_LengthByStatusTable[(0xC0 - 0x80) >> 4], 2);
    EXPECT_EQ(VKT_LengthByStatusTable[(0xD0 - 0x80) >> 4], 2);
    EXPECT_EQ(VKT_LengthByStatusTable[(0xE0 - 0x80) >> 4], 3);
    EXPECT_EQ(VKT_LengthByControllerTable[0x5F >> 4], 3);
    // One entry covers sixteen controllers. The 0 from 0x60 up is no length to advance by: the
    // event text still reads such a control change as three bytes.
    EXPECT_EQ(VKT_LengthByControllerTable[0x60 >> 4], 0);
}

} // namespace
