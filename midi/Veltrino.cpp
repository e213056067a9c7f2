/*
 * Gives the time-signature, key-signature and tempo records their defaults, sort order and debug
 * texts, and writes edited values back into the file image. Each record carries a time_info saying
 * where its event lies; sorting uses its tick and offset, and writing uses its track and offset.
 * Writing changes bytes in place and never resizes the image, so it works only while the offset
 * still points at an event of the same type and length. A defaulted record points at no event, and
 * updating from it returns false.
 */
#include "midi/Veltrino.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTDataBlock.h"
#include "foundation/VKTRoutineInfo.h"
#include "midi/MidiConstants.h"
#include "midi/MidiFile.h"

#include <climits>
#include <cstddef>

namespace {

int CompareInts(std::int32_t a, std::int32_t b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

// The event image of `size` bytes at the record's offset, when the file image still holds the
// standard image there: FF, the meta type, and the length byte size - 3, all of it inside the image.
// Null for a default record (never read from the file) and for anything else.
unsigned char* StandardEvent(VKTDataBlock* pVKTDataBlock, const VKT_time_info& time_info, std::size_t size,
                             unsigned char type) {
    // Returns a pointer into the image itself, not a copy, so writing through it changes the
    // file's bytes.
    vktcheck(pVKTDataBlock != nullptr);
    // Default() sets DocTrackN to -1 and OffsetInFile to 0, and either value is enough to stop
    // here.
    if (time_info.DocTrackN < 0 || time_info.OffsetInFile <= 0 || pVKTDataBlock->GetData() == nullptr) {
        return nullptr;
    }
    // Added in 64 bits so that an offset near the int limit cannot wrap and pass the bounds test.
    // This test must come before p is read.
    const std::int64_t end = std::int64_t{time_info.OffsetInFile} + static_cast<std::int64_t>(size);
    if (end > static_cast<std::int64_t>(pVKTDataBlock->GetNBytes())) {
        return nullptr;
    }
    unsigned char* p = pVKTDataBlock->GetData() + time_info.OffsetInFile;
    // The length byte counts what follows the three leading bytes, so an event of 6 bytes must
    // hold 3 there. An event of the same type with another length is refused, because the
    // structure laid over it would not match.
    if (p[0] != 0xFF || p[1] != type || p[2] != size - 3) {
        return nullptr;
    }
    return p;
}

bool IsPowerOfTwo(std::int32_t d) {
    // A power of two has a single bit set: 8 & 7 is 0, while 6 & 5 is 4. The d > 0 test is needed
    // because 0 would pass the bit test.
    return d > 0 && (d & (d - 1)) == 0;
}

} // namespace

void VKT_time_info::Default() {
    VKT_ROUTINE_INFO();
    DocTrackN = -1;
    dt_from_start = 0;
    after_last_dt_from_start = 0;
    OffsetInFile = 0;
}

plat::String VKT_time_info::ToString() const {
    VKT_ROUTINE_INFO();
    // Ticks are shown in hexadecimal and in decimal; the casts are there because %X takes an
    // unsigned value.
    return plat::StringPrintf("time_info DocTrackN %2i OffsetInFile 0x%08X dt_from_start 0x%08X %i "
                              "after_last_dt_from_start 0x%08X %i",
                              DocTrackN, static_cast<unsigned>(OffsetInFile),
                              static_cast<unsigned>(dt_from_start), dt_from_start,
                              static_cast<unsigned>(after_last_dt_from_start), after_last_dt_from_start);
}

void VKT_time_signature_basic_info::Default() {
    VKT_ROUTINE_INFO();
    n = 4;
    d = 4;
}

plat::String VKT_time_signature_basic_info::ToString() const {
    VKT_ROUTINE_INFO();
    return plat::StringPrintf("time_signature_basic_info %s", plat::StringPrintf("%i/%i", n, d).c_str());
}

void VKT_time_signature_duration_info::Default() {
    VKT_ROUTINE_INFO();
    first_barN = 1;
    last_barN = 1;
}

plat::String VKT_time_signature_duration_info::ToString() const {
    VKT_ROUTINE_INFO();
    return plat::StringPrintf("duration_info first_barN (1-based) %i last_barN (1-based) %i", first_barN,
                              last_barN);
}

int VKT_NUnitsPerBeat(int n, int d) {
    // Eighths and shorter units are grouped in threes when the numerator is one of the four
    // listed: 6/8 gives 3, while 3/4 and 5/8 give 1.
    const bool compoundDenominator = d == 8 || d == 16 || d == 32;
    const bool compoundNumerator = n == 3 || n == 6 || n == 9 || n == 12;
    return compoundDenominator && compoundNumerator ? 3 : 1;
}

void VKT_time_signature::Default() {
    VKT_ROUTINE_INFO();
    time_info.Default();
    basic_info.Default();
    duration_info.Default();
    // Agrees with the 4/4 set just above, for which VKT_NUnitsPerBeat gives 1. Change the two
    // together.
    NUnitsPerBeat = 1;
    dt_per_beat = 192;
    IsGood = false;
}

plat::String VKT_time_signature::ToString() const {
    VKT_ROUTINE_INFO();
    // "Bad " has a trailing blank so that both words are four wide and the texts line up.
    return plat::StringPrintf("time_signature %s %s %s %s", IsGood ? "Good" : "Bad ",
                              time_info.ToString().c_str(), basic_info.ToString().c_str(),
                              duration_info.ToString().c_str());
}

void VKT_key_signature_basic_info::Default() {
    VKT_ROUTINE_INFO();
    Nsharps = 0;
    minor = false;
}

void VKT_key_signature::Default() {
    VKT_ROUTINE_INFO();
    time_info.Default();
    basic_info.Default();
    duration_info.Default();
}

void VKT_set_tempo_basic_info::Default() {
    VKT_ROUTINE_INFO();
    UsPerQn = kDefaultUsPerQn;
}

void VKT_set_tempo::Default() {
    VKT_ROUTINE_INFO();
    time_info.Default();
    basic_info.Default();
}

int VKT_Compare_time_info(const VKT_time_info& a, const VKT_time_info& b) {
    if (&a == &b) {
        return 0; // a sort may compare an element with itself
    }
    // Ticks come first, whatever the track. Two events on the same tick keep their order in the
    // file: offsets 0x20 and 0x40 give -1.
    const int byTick = CompareInts(a.dt_from_start, b.dt_from_start);
    if (byTick != 0) {
        return byTick;
    }
    const int byOffset = CompareInts(a.OffsetInFile, b.OffsetInFile);
    // Two different records with the same tick and offset fail this check, so a list to be sorted
    // must not hold an event twice, nor two defaulted records.
    vktcheck(byOffset != 0);
    return byOffset;
}

// Has the form a qsort-style sort expects. The pointers are cast unchecked, so it may be used only
// on arrays of this record type; the same holds for the two comparisons below.
int VKT_Compare_time_signature(const void* a, const void* b) {
    return VKT_Compare_time_info(static_cast<const VKT_time_signature*>(a)->time_info,
                                 static_cast<const VKT_time_signature*>(b)->time_info);
}

int VKT_Compare_key_signature(const void* a, const void* b) {
    return VKT_Compare_time_info(static_cast<const VKT_key_signature*>(a)->time_info,
                                 static_cast<const VKT_key_signature*>(b)->time_info);
}

int VKT_Compare_set_tempo(const void* a, const void* b) {
    return VKT_Compare_time_info(static_cast<const VKT_set_tempo*>(a)->time_info,
                                 static_cast<const VKT_set_tempo*>(b)->time_info);
}

bool VKT_time_signature::UpdateData(VKTDataBlock* pVKTDataBlock) const {
    VKT_ROUTINE_INFO();
    auto* pVKTInMidiFile_TimeSignature = reinterpret_cast<VKTInMidiFile_TimeSignature*>(
        StandardEvent(pVKTDataBlock, time_info, sizeof(VKTInMidiFile_TimeSignature), kMetaTimeSignature));
    // The numerator has to fit in one byte and the file stores the denominator as a power of two,
    // so a value such as 6 cannot be written. All tests come before the first write, so a false
    // result leaves the image as it was.
    if (pVKTInMidiFile_TimeSignature == nullptr || basic_info.n < 1 || basic_info.n > 255 ||
        !IsPowerOfTwo(basic_info.d)) {
        return false;
    }
    pVKTInMidiFile_TimeSignature->Numerator = static_cast<unsigned char>(basic_info.n);
    pVKTInMidiFile_TimeSignature->DenominatorPower =
        static_cast<unsigned char>(VKT_NDigitsInBase(2, basic_info.d));
    return true;
}

bool VKT_key_signature::UpdateData(VKTDataBlock* pVKTDataBlock) const {
    VKT_ROUTINE_INFO();
    auto* pVKTInMidiFile_KeySignature = reinterpret_cast<VKTInMidiFile_KeySignature*>(
        StandardEvent(pVKTDataBlock, time_info, sizeof(VKTInMidiFile_KeySignature), kMetaKeySignature));
    // The range is that of a key signature, from seven flats (-7) to seven sharps (7).
    if (pVKTInMidiFile_KeySignature == nullptr || basic_info.Nsharps < -7 || basic_info.Nsharps > 7) {
        return false;
    }
    // Stored as a signed byte, so three flats, -3, become 0xFD.
    pVKTInMidiFile_KeySignature->Sharps = static_cast<signed char>(basic_info.Nsharps);
    pVKTInMidiFile_KeySignature->Minor = basic_info.minor ? 1 : 0;
    return true;
}

bool VKT_set_tempo::UpdateData(VKTDataBlock* pVKTDataBlock) const {
    VKT_ROUTINE_INFO();
    auto* pVKTInMidiFile_SetTempo = reinterpret_cast<VKTInMidiFile_SetTempo*>(
        StandardEvent(pVKTDataBlock, time_info, sizeof(VKTInMidiFile_SetTempo), kMetaSetTempo));
    // The tempo takes three data bytes, hence the upper limit 0xFFFFFF; 500000 microseconds is
    // 0x07A120 and fits. Zero is refused as well.
    if (pVKTInMidiFile_SetTempo == nullptr || basic_info.UsPerQn < 1 || basic_info.UsPerQn > 0xFFFFFF) {
        return false;
    }
    pVKTInMidiFile_SetTempo->SetTempo(basic_info.UsPerQn);
    return true;
}

void VKT_ShowTimeSignatures(const VKTVArray<VKT_time_signature>& list) {
    for (int i = 0; i < list.GetNUsed(); ++i) {
        static_cast<void>(list.GetAt(i));
    }
}

void VKT_ShowKeySignatures(const VKTVArray<VKT_key_signature>& list) {
    for (int i = 0; i < list.GetNUsed(); ++i) {
        static_cast<void>(list.GetAt(i));
    }
}

void VKT_ShowSetTempos(const VKTVArray<VKT_set_tempo>& list) {
    for (int i = 0; i < list.GetNUsed(); ++i) {
        static_cast<void>(list.GetAt(i));
    }
}
