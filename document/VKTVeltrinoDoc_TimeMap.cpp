// The document's time-map members: the records the analysis makes and the conversions over the
// document's own lists.
#include "document/VKTVeltrinoDoc.h"
#include "playback/VKTVeltrinoThread.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "midi/MidiCalculations.h"

#include <climits>

void VKTVeltrinoDoc::new_time_signature(int nn, int d, int dt_from_start, int DocTrackN, int OffsetInFile) {
    VKT_ROUTINE_INFO();
    // The slot is appended first and then overwritten with a default record, so a field not set
    // below has its default whatever the new slot held.
    VKT_time_signature* Atime_signature = varray_time_signature.AppendNew();
    *Atime_signature = VKT_time_signature{};
    Atime_signature->time_info = {DocTrackN, dt_from_start, 0, OffsetInFile};
    Atime_signature->basic_info.n = nn;
    Atime_signature->basic_info.d = d;
    // Derived from n and d once, here. Code that changes basic_info later has to work this out
    // again or the two will disagree.
    Atime_signature->NUnitsPerBeat = VKT_NUnitsPerBeat(nn, d);
    Atime_signature->IsGood = false;
}

void VKTVeltrinoDoc::new_key_signature(unsigned char sf, unsigned char mi, int dt_from_start, int DocTrackN,
                                       int OffsetInFile) {
    VKT_ROUTINE_INFO();
    VKT_key_signature* Akey_signature = varray_key_signature.AppendNew();
    *Akey_signature = VKT_key_signature{};
    Akey_signature->time_info = {DocTrackN, dt_from_start, 0, OffsetInFile};
    // The file's byte is a signed count, negative for flats. Three flats arrive as 0xFD, which is
    // 253 unsigned, and the cast turns it into -3.
    Akey_signature->basic_info.Nsharps = static_cast<signed char>(sf);
    Akey_signature->basic_info.minor = mi != 0;
}

void VKTVeltrinoDoc::new_set_tempo(int UsPerQn, int dt_from_start, int DocTrackN, int OffsetInFile) {
    VKT_ROUTINE_INFO();
    // Zero microseconds per crotchet corresponds to no finite tempo, so such a record must not
    // enter the list.
    vktcheck(UsPerQn != 0);
    VKT_set_tempo* Aset_tempo = varray_set_tempo.AppendNew();
    *Aset_tempo = VKT_set_tempo{};
    // The third member starts at INT_MAX here but at 0 in the two signature records, so the
    // initialisers are not interchangeable.
    Aset_tempo->time_info = {DocTrackN, dt_from_start, INT_MAX, OffsetInFile};
    Aset_tempo->basic_info.UsPerQn = UsPerQn;
}

const VKT_time_signature* VKTVeltrinoDoc::VKT_GetTimeSignatureForBarN(int BarN) const {
    VKT_ROUTINE_INFO();
    return ::VKT_GetTimeSignatureForBarN(BarN, varray_time_signature);
}

void VKTVeltrinoDoc::VKT_dtFromStart2song_pos(int dtFromStart, VKT_song_pos* Asong_pos) const {
    VKT_ROUTINE_INFO();
    ::VKT_dtFromStart2song_pos(varray_time_signature, varray_time_signature.GetAt(0), dtFromStart, Asong_pos);
}

int VKTVeltrinoDoc::VKT_song_pos2dtFromStart(const VKT_song_pos& vsong_pos) const {
    VKT_ROUTINE_INFO();
    return ::VKT_song_pos2dt_from_start(vsong_pos, varray_time_signature);
}

void VKTVeltrinoDoc::VKT_dtFromStart2CStringShort(plat::String* ACString, int dtFromStart) const {
    VKT_ROUTINE_INFO();
    // The free function takes the address of this local pointer, so any change it makes to it ends
    // with the call. Each conversion starts from entry 0 again.
    const VKT_time_signature* Atime_signature = varray_time_signature.GetAt(0);
    ::VKT_dtFromStart2CStringShort(ACString, dtFromStart, varray_time_signature, &Atime_signature);
}

void VKTVeltrinoDoc::VKTdtFromStart2CStringsBarBeatdt(int dtFromStart, plat::String* bar, plat::String* beat,
                                                      plat::String* dt) const {
    VKT_ROUTINE_INFO();
    // The cast makes this an unsigned comparison with one exact bit pattern. Other values,
    // negative ones included, pass the check.
    vktcheck(static_cast<unsigned>(dtFromStart) != 0xCCCCCCCCu);
    const VKT_time_signature* Atime_signature = varray_time_signature.GetAt(0);
    ::VKT_dtFromStart2CStringsBarBeatdt(dtFromStart, bar, beat, dt, varray_time_signature, &Atime_signature);
}

bool VKTVeltrinoDoc::VKTCStringsBarBeatdt2dtFromStart(int* pdtFromStart, const plat::String& bar,
                                                      const plat::String& beat,
                                                      const plat::String& dt) const {
    VKT_ROUTINE_INFO();
    return ::VKT_CStringsBarBeatdt2dtFromStart(pdtFromStart, bar, beat, dt, varray_time_signature);
}

int VKTVeltrinoDoc::VKTUsPerQn2qn_per_minute(int UsPerQn) {
    VKT_ROUTINE_INFO_STATIC();
    // The leading :: matters: the member has the same name and parameter, so without it the method
    // would call itself without end. The same holds for the reverse conversion below.
    return ::VKTUsPerQn2qn_per_minute(UsPerQn);
}

int VKTVeltrinoDoc::VKTqn_per_minute2UsPerQn(int qn_per_minute) {
    VKT_ROUTINE_INFO_STATIC();
    return ::VKTqn_per_minute2UsPerQn(qn_per_minute);
}
