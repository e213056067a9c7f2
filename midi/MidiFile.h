// Standard MIDI File primitives: chunk headers, big-endian fields, variable-length quantities, the
// byte images of the events the program writes, the channel-message length tables and the
// short-message packer.
//
// Every multi-byte number in a file is big-endian. Time in a file is counted in ticks (delta times);
// the header's division is always ticks per quarter note. All readers take a VKTData cursor: running
// out of bytes is the cursor's warning and VKTException code 0, never a read outside the bytes.
// Plain functions and records: callable from any thread on a cursor that thread owns.
#pragma once

#include "foundation/VKTData.h"
#include "foundation/VKTVArray.h"
#include "midi/MidiConstants.h"

#include <cstdint>

using VKT_CharForData = unsigned char;
// The bytes of a file being built.
using VKTVArray_VKT_CharForData = VKTVArray<VKT_CharForData>;

// ---- Chunk headers ---------------------------------------------------------------------------

// The header chunk as the program writes it (14 bytes): "MThd", length 6, format, Ntracks, division,
// each field big-endian. Files may hold a longer header (VKT_read_MIDI_file_header skips the rest).
struct VKTInMidiFile_FileHeader {
    unsigned char Tag[4] = {'M', 'T', 'h', 'd'};
    unsigned char Length[4] = {0, 0, 0, 6};
    unsigned char Format[2] = {0, 0};
    unsigned char Ntracks[2] = {0, 0};
    unsigned char Division[2] = {0, 0};

    // Fills the whole image in place.
    void VKT_InitIn_VKTInMidiFile_FileHeader(short format, short Ntracks, short division);
};
static_assert(sizeof(VKTInMidiFile_FileHeader) == 14);

// A track chunk's header as it stands in a file (8 bytes): "MTrk", then the length of the chunk's
// data, 32-bit big-endian. A new image has length 0.
struct VKTInMidiFile_TrackHeader {
    unsigned char Tag[4] = {'M', 'T', 'r', 'k'};
    unsigned char Length[4] = {0, 0, 0, 0};

    void VKT_SetLength(std::uint32_t length);
    std::uint32_t VKT_GetLength() const;
};
static_assert(sizeof(VKTInMidiFile_TrackHeader) == 8);

// ---- Byte images of the events the program writes --------------------------------------------

// FF 51 03 tt tt tt: microseconds per quarter note, 24 bits big-endian.
struct VKTInMidiFile_SetTempo {
    unsigned char Bytes[6] = {0xFF, kMetaSetTempo, 0x03, 0x07, 0xA1, 0x20}; // 500000 us per quarter note

    // Stores the low 24 bits of UsPerQn (not 0, a failed check otherwise).
    void SetTempo(int UsPerQn);
    int VKT_GetUsPerQn() const;
};
static_assert(sizeof(VKTInMidiFile_SetTempo) == 6);

// FF 58 04 nn dd cc bb: numerator, log2 of the denominator, MIDI clocks per metronome click, notated
// 32nd notes per quarter note. A new image is 4/4, 24 clocks, 8 32nds.
struct VKTInMidiFile_TimeSignature {
    unsigned char Bytes[3] = {0xFF, kMetaTimeSignature, 0x04};
    unsigned char Numerator = 4;
    unsigned char DenominatorPower = 2;
    unsigned char ClocksPerClick = 24;
    unsigned char ThirtySecondsPerQuarter = 8;
};
static_assert(sizeof(VKTInMidiFile_TimeSignature) == 7);

// FF 59 02 sf mi: sharps (negative for flats), 1 for minor. A new image is C major.
struct VKTInMidiFile_KeySignature {
    unsigned char Bytes[3] = {0xFF, kMetaKeySignature, 0x02};
    signed char Sharps = 0;
    unsigned char Minor = 0;
};
static_assert(sizeof(VKTInMidiFile_KeySignature) == 5);

// FF 2F 00.
struct VKTInMidiFile_EndOfTrack {
    unsigned char Bytes[3] = {0xFF, kMetaEndOfTrack, 0x00};
};
static_assert(sizeof(VKTInMidiFile_EndOfTrack) == 3);

// ---- Length tables of channel messages --------------------------------------------------------

// Total length in bytes, status included, indexed by (status - 0x80) >> 4: note off 3, note on 3,
// polyphonic aftertouch 3, control change 3, program change 2, channel aftertouch 2, pitch wheel 3;
// the eighth entry (0xF0 and up, system messages, handled apart) is 0. A control change is always
// three bytes, as the MIDI standard says, whatever its controller.
inline constexpr int VKT_LengthByStatusTable[8] = {3, 3, 3, 3, 2, 2, 3, 0};

// Indexed by controller number >> 4: 3 for controllers 0x00 to 0x5F, 0 above. Kept as data; no
// reader decides a control change's length by it (see VKT_LengthByStatusTable).
inline constexpr int VKT_LengthByControllerTable[16] = {3, 3, 3, 3, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// ---- Chunk and number primitives ---------------------------------------------------------------

// True and the three fields when the cursor begins with "MThd", a length of at least 6 and the three
// 16-bit fields; the bytes a longer header holds after them (fields of a later version of the
// format) are skipped. False when the tag differs, the length is below 6, or the length runs past
// the cursor's bytes. On success the cursor stands after the whole header chunk (at offset 8 plus
// the length: the first track chunk need not start at 14); after a refusal, wherever the mismatch
// was found.
bool VKT_read_MIDI_file_header(VKTData* pVKTData, unsigned short* format, unsigned short* Ntracks,
                               unsigned short* division);

// Reads "MTrk" and the 32-bit length. False when the tag differs, or when the length does not fit
// the cursor's 32-bit signed offsets (offset after the header + length > 0x7FFFFFFF). On success
// *Atrack_length_in_track_header is the length and *Atrack_end the offset just past the chunk; the
// cursor stands at the chunk's first delta time. track_end may lie past the end of the bytes: the
// caller compares it with the cursor.
bool VKT_read_track_header(VKTData* pVKTData, int* Atrack_end, int* Atrack_length_in_track_header);

// Reads N bytes (0 <= N < 100, a failed check otherwise), reverses them and compares them with
// `expected` held in host (little-endian) order (the chunk tags reversed).
bool VKT_ReadAndCompareBytes(VKTData* pVKTData, const void* expected, int N);

// One variable-length quantity: 7 bits a byte, most significant group first, bit 7 set on every
// byte but the last. Any number of bytes; the value is accumulated in 32 bits (higher bits lost).
inline void VKT_ReadVarLen(VKTData* pVKTData, unsigned int* value) {
    unsigned char b = 0;
    pVKTData->VKT_ReadBytes(&b, 1);
    unsigned int v = b & 0x7Fu;
    while (b & 0x80u) {
        pVKTData->VKT_ReadBytes(&b, 1);
        v = (v << 7) | (b & 0x7Fu);
    }
    *value = v;
}
void VKT_ReadVarLenNumber(VKTData* pVKTData, unsigned int* value);

// Writes N >= 0 (a failed check otherwise) as 1 to 5 bytes; returns the count written.
int VKT_WriteVarLen(int N, unsigned char bytes[5]);
int VKT_WriteVarLenNumber(int N, unsigned char bytes[5]);

// Reads bytes until one has bit 7 set and steps back onto it, so the next read returns it.
void VKT_SkipToNextStatusByte(VKTData* pVKTData);

// Reverses N bytes in place.
void VKT_ReverseBytes(unsigned char* p, int N);

// value = value * 256 + byte over NBytes bytes (more than 4 bytes keep only the last 4).
int VKT_HiByteFirstNBytes2int(const VKT_CharForData* buffer, int NBytes);

// a to the power n (n >= 0) by unsigned 32-bit multiplication: results of 2^32 or more wrap (2^32 is 0).
unsigned int VKT_IntPower(unsigned int a, int n);

// How often n can be divided by a while it is at least a: floor(log_a(n)), 0 for n < a. a > 1.
int VKT_NDigitsInBase(int a, int n);

// status in bits 0-7, data1 in bits 8-15 and, when NBytesRemaining is 1, the next byte read from the
// cursor in bits 16-23 (any other NBytesRemaining reads nothing and leaves them 0): the layout of a
// short message for the output devices.
inline std::uint32_t VKTMakeShortMidiMessage(VKTData* pVKTData, unsigned char status, unsigned char data1,
                                             int NBytesRemaining) {
    std::uint32_t message = status | (static_cast<std::uint32_t>(data1) << 8);
    if (NBytesRemaining == 1) {
        unsigned char data2 = 0;
        pVKTData->VKT_ReadBytes(&data2, 1);
        message |= static_cast<std::uint32_t>(data2) << 16;
    }
    return message;
}
