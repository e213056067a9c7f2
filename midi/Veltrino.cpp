#include "midi/Veltrino.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"

#include <climits>

namespace {

int CompareInts(std::int32_t a, std::int32_t b) {
    return a < b ? -1 : (a > b ? 1 : 0);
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
    const bool compoundDenominator = d == 8 || d == 16 || d == 32;
    const bool compoundNumerator = n == 3 || n == 6 || n == 9 || n == 12;
    return compoundDenominator && compoundNumerator ? 3 : 1;
}

void VKT_time_signature::Default() {
    VKT_ROUTINE_INFO();
    time_info.Default();
    basic_info.Default();
    duration_info.Default();
    NUnitsPerBeat = 1;
    dt_per_beat = 192;
    IsGood = false;
}

plat::String VKT_time_signature::ToString() const {
    VKT_ROUTINE_INFO();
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
    UsPerQn = 500000;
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
    const int byTick = CompareInts(a.dt_from_start, b.dt_from_start);
    if (byTick != 0) {
        return byTick;
    }
    const int byOffset = CompareInts(a.OffsetInFile, b.OffsetInFile);
    vktcheck(byOffset != 0);
    return byOffset;
}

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
