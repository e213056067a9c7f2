/*
 * Moves numbers and chunk headers between memory and the big-endian layout of a Standard MIDI
 * File. The reading side shares one piece of state, the cursor's offset: a caller takes the file
 * header first, then a track header, then delta times and events, and after a false result the
 * cursor may already have advanced. The writing side fills fixed byte images or small buffers in
 * place and touches no cursor.
 */
#include "midi/MidiFile.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"

#include <bit>
#include <climits>
#include <cstring>

static_assert(std::endian::native == std::endian::little,
              "the chunk tags and lengths are compared in little-endian host order");

namespace {

// "MThd" and "MTrk" as they read after VKT_ReadAndCompareBytes reversed them.
const unsigned char kHeaderTagReversed[4] = {'d', 'h', 'T', 'M'};
const unsigned char kTrackTagReversed[4] = {'k', 'r', 'T', 'M'};
// The fields every header has: format, Ntracks and division.
const std::uint32_t kHeaderFieldsLength = 6;

// The value is split by shifts, so the result does not depend on the host's byte order: 480 is
// 0x01E0 and is stored as 01 E0.
void PutBE16(unsigned char* p, unsigned int v) {
    p[0] = static_cast<unsigned char>(v >> 8);
    p[1] = static_cast<unsigned char>(v);
}

unsigned short ReadBE16(VKTData* pVKTData) {
    unsigned char b[2];
    pVKTData->VKT_ReadBytes(b, 2);
    return static_cast<unsigned short>((b[0] << 8) | b[1]);
}

} // namespace

void VKTInMidiFile_FileHeader::VKT_InitIn_VKTInMidiFile_FileHeader(short format, short Ntracks_,
                                                                   short division) {
    VKT_ROUTINE_INFO();
    *this = VKTInMidiFile_FileHeader();
    PutBE16(Format, static_cast<unsigned short>(format));
    PutBE16(Ntracks, static_cast<unsigned short>(Ntracks_));
    PutBE16(Division, static_cast<unsigned short>(division));
}

void VKTInMidiFile_TrackHeader::VKT_SetLength(std::uint32_t length) {
    VKT_ROUTINE_INFO();
    for (int i = 0; i < 4; ++i) {
        Length[i] = static_cast<unsigned char>(length >> (24 - 8 * i));
    }
}

std::uint32_t VKTInMidiFile_TrackHeader::VKT_GetLength() const {
    VKT_ROUTINE_INFO();
    return static_cast<std::uint32_t>(VKT_HiByteFirstNBytes2int(Length, 4));
}

void VKTInMidiFile_SetTempo::SetTempo(int UsPerQn) {
    VKT_ROUTINE_INFO();
    vktcheck(UsPerQn != 0);
    const auto v = static_cast<unsigned int>(UsPerQn);
    Bytes[3] = static_cast<unsigned char>(v >> 16);
    Bytes[4] = static_cast<unsigned char>(v >> 8);
    Bytes[5] = static_cast<unsigned char>(v);
}

int VKTInMidiFile_SetTempo::VKT_GetUsPerQn() const {
    VKT_ROUTINE_INFO();
    return VKT_HiByteFirstNBytes2int(Bytes + 3, 3);
}

bool VKT_read_MIDI_file_header(VKTData* pVKTData, unsigned short* format, unsigned short* Ntracks,
                               unsigned short* division) {
    if (!VKT_ReadAndCompareBytes(pVKTData, kHeaderTagReversed, 4)) {
        return false;
    }
    unsigned char b[4];
    pVKTData->VKT_ReadBytes(b, 4);
    const std::uint32_t length = static_cast<std::uint32_t>(VKT_HiByteFirstNBytes2int(b, 4));
    if (length < kHeaderFieldsLength) {
        return false;
    }
    *format = ReadBE16(pVKTData);
    *Ntracks = ReadBE16(pVKTData);
    *division = ReadBE16(pVKTData);
    // A longer header holds fields of a later version of the format: they are skipped (and stay in
    // the image), but only when they are all there.
    const std::uint32_t extra = length - kHeaderFieldsLength;
    // Measured after the three fields, so it counts what is left for the extra part. A length of
    // 10 gives extra 4, accepted when at least 4 bytes remain. The test precedes the cast to int,
    // which a huge extra would turn negative.
    const auto remaining = static_cast<std::uint32_t>(pVKTData->VKT_GetSize() - pVKTData->VKT_GetOffset());
    if (extra > remaining) {
        return false;
    }
    pVKTData->VKT_Skip(static_cast<int>(extra));
    return true;
}

bool VKT_read_track_header(VKTData* pVKTData, int* Atrack_end, int* Atrack_length_in_track_header) {
    if (!VKT_ReadAndCompareBytes(pVKTData, kTrackTagReversed, 4)) {
        return false;
    }
    unsigned char b[4];
    pVKTData->VKT_ReadBytes(b, 4);
    const std::uint32_t length = static_cast<std::uint32_t>(VKT_HiByteFirstNBytes2int(b, 4));
    // Added in 64 bits: in 32, the offset plus a length near 0xFFFFFFFF would wrap and look like a
    // valid end.
    const std::int64_t end = static_cast<std::int64_t>(pVKTData->VKT_GetOffset()) + length;
    if (end > INT_MAX) {
        return false;
    }
    *Atrack_length_in_track_header = static_cast<int>(length);
    *Atrack_end = static_cast<int>(end);
    return true;
}

bool VKT_ReadAndCompareBytes(VKTData* pVKTData, const void* expected, int N) {
    vktcheck(N >= 0 && N < 100);
    unsigned char bytes[100];
    pVKTData->VKT_ReadBytes(bytes, N);
    VKT_ReverseBytes(bytes, N);
    return std::memcmp(bytes, expected, static_cast<std::size_t>(N)) == 0;
}

void VKT_ReadVarLenNumber(VKTData* pVKTData, unsigned int* value) {
    VKT_ReadVarLen(pVKTData, value);
}

int VKT_WriteVarLen(int N, unsigned char bytes[5]) {
    vktcheck(N >= 0);
    const auto v = static_cast<unsigned int>(N);
    int count = 1;
    // The shift yields what remains after count groups. 200 leaves 1 after one group and 0 after
    // two, so it takes two bytes, 81 48; 0 still takes one. Testing the limit of 5 first keeps the
    // shift at 28 or less, within the 32-bit width.
    while (count < 5 && (v >> (7 * count)) != 0) {
        ++count;
    }
    for (int i = 0; i < count; ++i) {
        const unsigned int group = (v >> (7 * (count - 1 - i))) & 0x7Fu;
        bytes[i] = static_cast<unsigned char>(i == count - 1 ? group : group | 0x80u);
    }
    return count;
}

int VKT_WriteVarLenNumber(int N, unsigned char bytes[5]) {
    return VKT_WriteVarLen(N, bytes);
}

void VKT_SkipToNextStatusByte(VKTData* pVKTData) {
    unsigned char b = 0;
    do {
        // No count limits the search: with no status byte ahead, it ends through the exception the
        // cursor throws when the bytes run out.
        pVKTData->VKT_ReadBytes(&b, 1);
    } while ((b & 0x80) == 0);
    pVKTData->VKT_SetOffset(pVKTData->VKT_GetOffset() - 1);
}

void VKT_ReverseBytes(unsigned char* p, int N) {
    for (int i = 0, j = N - 1; i < j; ++i, --j) {
        const unsigned char t = p[i];
        p[i] = p[j];
        p[j] = t;
    }
}

int VKT_HiByteFirstNBytes2int(const VKT_CharForData* buffer, int NBytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < NBytes; ++i) {
        // Accumulates unsigned, so filling the top bit is well defined. FF FF FF FF comes back as
        // -1, which is why the header readers cast the result to an unsigned length.
        value = (value << 8) | buffer[i];
    }
    return static_cast<int>(value);
}

unsigned int VKT_IntPower(unsigned int a, int n) {
    unsigned int result = 1;
    for (int i = 0; i < n; ++i) {
        result *= a;
    }
    return result;
}

int VKT_NDigitsInBase(int a, int n) {
    vktcheck(a > 1);
    int count = 0;
    // 1000 in base 10 divides to 100, 10 and 1, giving 3, one less than its number of decimal
    // digits.
    while (n >= a) {
        n /= a;
        ++count;
    }
    return count;
}
