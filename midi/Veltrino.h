// The time-map records: time signatures, key signatures and tempi, each tied to the meta event in
// the file image that produced it. Plain records: VKTVArray copies them byte for byte and its new
// slots are zero bytes. GUI thread.
//
// Each list begins with a default record at tick 0 (DocTrackN -1, OffsetInFile 0) and is sorted by
// dt_from_start, then OffsetInFile. A record's address is valid until the next analysis of the file.
#pragma once

#include "foundation/VKTVArray.h"
#include "platform/core/String.h"

#include <cstdint>

class VKTDataBlock;

// The head of every time-map record. Ticks are MIDI ticks (the header's division per quarter note).
struct VKT_time_info {
    std::int32_t DocTrackN;                // track holding the event; -1 for the default records
    std::int32_t dt_from_start;            // position of the event
    std::int32_t after_last_dt_from_start; // first tick no longer covered; INT_MAX for the last in force
    std::int32_t OffsetInFile;             // offset of the event's FF byte in the file image; 0 for defaults

    // DocTrackN -1, the rest 0.
    void Default();
    // "time_info DocTrackN %2i OffsetInFile 0x%08X dt_from_start 0x%08X %i after_last_dt_from_start 0x%08X
    // %i"
    plat::String ToString() const;
};

struct VKT_time_signature_basic_info {
    std::int32_t n;
    std::int32_t d; // the real denominator: 2 to the power of the file's dd byte

    // 4/4.
    void Default();
    // "time_signature_basic_info %i/%i"
    plat::String ToString() const;
};

// A range of bars, counted from 1.
struct VKT_time_signature_duration_info {
    std::int32_t first_barN;
    std::int32_t last_barN; // INT_MAX for the last good record

    // 1..1.
    void Default();
    // "duration_info first_barN (1-based) %i last_barN (1-based) %i"
    plat::String ToString() const;
};

// 3 for compound time (n 3, 6, 9 or 12 over d 8, 16 or 32), otherwise 1.
int VKT_NUnitsPerBeat(int n, int d);

struct VKT_time_signature {
    VKT_time_info time_info;
    VKT_time_signature_basic_info basic_info;
    // 0..0 for a record that is not good, so that no search selects it.
    VKT_time_signature_duration_info duration_info;
    std::int32_t NUnitsPerBeat;
    // 4 * division / d, filled by the analysis.
    std::int32_t dt_per_beat;
    // Starts on a bar line of the previous good record and carries a bar range. The cursor
    // operations skip records that are not good.
    bool IsGood;

    // Time info default, 4/4, bars 1..1, NUnitsPerBeat 1, dt_per_beat 192, not good.
    void Default();
    // Writes n and log2(d) into the FF 58 04 event at OffsetInFile; the clocks-per-click and
    // 32nds bytes stay. Writes nothing and returns false when the record is a default one, when the
    // event there is not that standard image (a file may carry another length), or when n is not
    // 1..255 or d not a power of two.
    bool UpdateData(VKTDataBlock* pVKTDataBlock) const;
    // "time_signature %s %s %s %s": "Good" or "Bad ", then the three texts above.
    plat::String ToString() const;
};

struct VKT_key_signature_basic_info {
    std::int32_t Nsharps; // -7..7, negative for flats
    bool minor;

    // 0 sharps, major.
    void Default();
    // "key_signature_basic_info Nsharps %i minor %i - %s" with the key's text.
    plat::String ToString() const;
};

struct VKT_key_signature {
    VKT_time_info time_info;
    VKT_key_signature_basic_info basic_info;
    // Not filled by the analysis (1..1 from Default): no reader may rely on it, nor on
    // time_info.after_last_dt_from_start.
    VKT_time_signature_duration_info duration_info;

    // Time info default, 0 sharps major, bars 1..1.
    void Default();
    // "key_signature %s %s": the time info's and the basic info's texts.
    plat::String ToString() const;
    // Writes sf and mi into the FF 59 02 event at OffsetInFile. Writes nothing and returns false
    // when the record is a default one, when the event there is not that standard image, or when
    // Nsharps is outside -7..7.
    bool UpdateData(VKTDataBlock* pVKTDataBlock) const;
};

struct VKT_set_tempo_basic_info {
    std::int32_t UsPerQn; // microseconds per quarter note, never 0

    // kDefaultUsPerQn (120 quarter notes a minute).
    void Default();
    // "set_tempo_basic_info %s" with the tempo's text.
    plat::String ToString() const;
};

struct VKT_set_tempo {
    VKT_time_info time_info;
    VKT_set_tempo_basic_info basic_info;

    // Time info default, kDefaultUsPerQn.
    void Default();
    // "set_tempo %s %s": the time info's and the basic info's texts.
    plat::String ToString() const;
    // Writes UsPerQn into the FF 51 03 event at OffsetInFile. Writes nothing and returns false
    // when the record is a default one, when the event there is not that standard image, or when
    // UsPerQn is outside 1..0xFFFFFF (three bytes).
    bool UpdateData(VKTDataBlock* pVKTDataBlock) const;
};

// The sort order of the lists: by dt_from_start, then OffsetInFile (-1, 0 or 1). Two records equal
// in both are a failed check: no two events share a place in the file.
int VKT_Compare_time_info(const VKT_time_info& a, const VKT_time_info& b);
// qsort comparisons over records of the three lists.
int VKT_Compare_time_signature(const void* a, const void* b);
int VKT_Compare_key_signature(const void* a, const void* b);
int VKT_Compare_set_tempo(const void* a, const void* b);

// Walk a list and print nothing (the analysis calls them around each sort).
void VKT_ShowTimeSignatures(const VKTVArray<VKT_time_signature>& list);
void VKT_ShowKeySignatures(const VKTVArray<VKT_key_signature>& list);
void VKT_ShowSetTempos(const VKTVArray<VKT_set_tempo>& list);
