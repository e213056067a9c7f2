// Making marks: a note or rest cut into pieces at bar lines and beats, each piece a note value in
// lowest terms, tied to the piece before it; then the marks sorted.
#include "document/VKT_arrange_track_info.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "score/VKTscoreopn.h"

#include <algorithm>
#include <cstdint>

void VKTscoreopn::AddNoteOrRest(int NoteOrRest_Type_, int PitchN_, const VKT_rounded_song_pos& start,
                                const VKT_rounded_song_pos& end, const VKT_time_signature* Atime_signature) {
    VKT_ROUTINE_INFO();
    vktcheck(start.Compare(end) <= 0);
    NoteOrRest_Type = NoteOrRest_Type_;
    PitchN = PitchN_;
    const int startBar = start.beat_pos.bars_from_start;
    const int endBar = end.beat_pos.bars_from_start;
    VKT_MoveToTimeSignatureForBarN(TimeSignatures(), &Atime_signature, startBar);
    if (startBar == endBar) {
        AddNoteOrRestWithinBar(startBar, start.beat_pos.beats_into_bar, start.sub_beat_pos.n,
                               start.sub_beat_pos.d, end.beat_pos.beats_into_bar, end.sub_beat_pos.n,
                               end.sub_beat_pos.d, false, Atime_signature);
        return;
    }
    AddNoteOrRestWithinBar(startBar, start.beat_pos.beats_into_bar, start.sub_beat_pos.n,
                           start.sub_beat_pos.d, Atime_signature->basic_info.n + 1, 0, start.sub_beat_pos.d,
                           false, Atime_signature);
    for (int bar = startBar + 1; bar < endBar; ++bar) {
        VKT_MoveToTimeSignatureForBarN(TimeSignatures(), &Atime_signature, bar);
        AddNoteOrRestWithinBar(bar, 1, 0, 1, Atime_signature->basic_info.n + 1, 0, 1, true, Atime_signature);
    }
    if (end.beat_pos.beats_into_bar == 1 && end.sub_beat_pos.n == 0) {
        return;
    }
    VKT_MoveToTimeSignatureForBarN(TimeSignatures(), &Atime_signature, endBar);
    AddNoteOrRestWithinBar(endBar, 1, 0, end.sub_beat_pos.d, end.beat_pos.beats_into_bar, end.sub_beat_pos.n,
                           end.sub_beat_pos.d, true, Atime_signature);
}

void VKTscoreopn::AddNoteOrRestWithinBar(int bar, int Bs, int Ns, int Ds, int Be, int Ne, int De,
                                         bool tied_from_previous_mark,
                                         const VKT_time_signature* Atime_signature) {
    VKT_ROUTINE_INFO();
    CheckTimeSignature(bar, Atime_signature);
    vktcheck(Ds > 0 && De > 0);
    vktcheck(Bs <= Be);
    current_rounded_song_pos.beat_pos.bars_from_start = bar;
    const int numerator = Atime_signature->basic_info.n;
    if (NoteOrRest_Type == NOTEORREST_TYPE_REST && Bs == 1 && Ns == 0 && Be == numerator + 1 && Ne == 0) {
        AddWholeBarRest(bar);
        return;
    }
    if (Bs == Be) {
        if (Ds != De) {
            // Starts within one beat share its subdivision, so a start over another denominator is
            // the beat's own start.
            vktcheck(Ns == 0);
            Ds = De;
        }
        if (Ne != Ns) {
            vktcheck(Ne > Ns);
            AddAtomicNoteOrRest(Bs, Ns, Ds, Ne - Ns, Ds, tied_from_previous_mark, Atime_signature);
        }
        return;
    }
    const int B = Be - Bs;
    bool tailUsedUp = false;
    if (Ns == 0) {
        if (B == 1 && 2 * Ne == De) {
            AddAtomicNoteOrRest(Bs, 0, Ds, 3, 2, tied_from_previous_mark, Atime_signature);
            tailUsedUp = true;
        } else if (B == 3 && 2 * Ne == De) {
            AddAtomicNoteOrRest(Bs, 0, Ds, 7, 2, tied_from_previous_mark, Atime_signature);
            tailUsedUp = true;
        } else if (B == 1 && 4 * Ne == 3 * De) {
            AddAtomicNoteOrRest(Bs, 0, Ds, 7, 4, tied_from_previous_mark, Atime_signature);
            tailUsedUp = true;
        } else {
            AddAtomicNoteOrRest(Bs, 0, Ds, B, 1, tied_from_previous_mark, Atime_signature);
        }
    } else if (B == 2 && 2 * Ns == Ds && Ne == 0) {
        AddAtomicNoteOrRest(Bs, Ns, Ds, 3, 2, tied_from_previous_mark, Atime_signature);
    } else if (B == 4 && 2 * Ns == Ds && Ne == 0) {
        AddAtomicNoteOrRest(Bs, Ns, Ds, 7, 2, tied_from_previous_mark, Atime_signature);
    } else if (B == 2 && 4 * Ns == Ds && Ne == 0) {
        AddAtomicNoteOrRest(Bs, Ns, Ds, 7, 4, tied_from_previous_mark, Atime_signature);
    } else if (B == 1 && 2 * Ns == Ds && 2 * Ne == De) {
        AddAtomicNoteOrRest(Bs, Ns, Ds, 1, 1, tied_from_previous_mark, Atime_signature);
        tailUsedUp = true;
    } else {
        vktcheck(Ns < Ds);
        AddAtomicNoteOrRest(Bs, Ns, Ds, Ds - Ns, Ds, tied_from_previous_mark, Atime_signature);
        if (B > 1) {
            AddAtomicNoteOrRest(Bs + 1, 0, 1, B - 1, 1, true, Atime_signature);
        }
    }
    if (!tailUsedUp && Ne != 0) {
        AddAtomicNoteOrRest(Be, 0, De, Ne, De, true, Atime_signature);
    }
}

void VKTscoreopn::AddAtomicNoteOrRest(int beat, int n, int d, int LN, int LD, bool tied_from_previous_mark,
                                      const VKT_time_signature* Atime_signature) {
    VKT_ROUTINE_INFO();
    vktcheck(d > 0 && LN > 0 && LD > 0);
    current_rounded_song_pos.beat_pos.beats_into_bar = beat;
    current_rounded_song_pos.sub_beat_pos = VKT_sub_beat_length{n, d};
    // A length of LN/LD beats, a beat being 1/d of a whole note.
    const std::int64_t wholeDenominator = static_cast<std::int64_t>(LD) * Atime_signature->basic_info.d;
    vktcheck(wholeDenominator <= INT32_MAX);
    int rn = 0;
    int rd = 0;
    VKT_ReduceFraction(&rn, &rd, LN, static_cast<int>(wholeDenominator));
    AddAtomicNoteOrRestInLowestTerms(rn, rd, tied_from_previous_mark);
}

void VKTscoreopn::AddAtomicNoteOrRestInLowestTerms(int n, int d, bool tied_from_previous_mark) {
    VKT_ROUTINE_INFO();
    VKTVArray<VKT_NoteOrRest_mark_info>& marks = Aarrange_track_info->vVKTVArray_NoteOrRest_mark_info;
    VKT_NoteOrRest_mark_info* pMark = marks.AppendNew();
    *pMark = VKT_NoteOrRest_mark_info{DocTrackN,
                                      NoteOrRest_Type,
                                      PitchN,
                                      current_rounded_song_pos,
                                      VKT_sub_beat_length{n, d},
                                      tied_from_previous_mark,
                                      false,
                                      0,
                                      0};
    if (tied_from_previous_mark) {
        // The pieces of one note or rest are appended one after the other, after the start marker.
        const int previous = marks.GetNUsed() - 2;
        vktcheck(previous >= 1);
        marks.GetAt(previous)->tied_to_next_mark = true;
    }
}

void VKTscoreopn::AddWholeBarRest(int bar) {
    VKT_ROUTINE_INFO();
    current_rounded_song_pos = VKT_rounded_song_pos{{bar, 1}, {0, 1}};
    AddAtomicNoteOrRestInLowestTerms(1, 1, false);
}

void VKTscoreopn::SortMarks() {
    VKT_ROUTINE_INFO();
    VKTVArray<VKT_NoteOrRest_mark_info>& marks = Aarrange_track_info->vVKTVArray_NoteOrRest_mark_info;
    VKT_NoteOrRest_mark_info* first = marks.GetAt(0);
    // Stable, so that marks equal in position and pitch (one pitch on two channels) keep the order in
    // which they were read, and a file always gives the same marks. The start marker (bar 0) stays
    // first; its 0 denominator is never compared, since no other mark lies in bar 0.
    std::stable_sort(first, first + marks.GetNUsed(),
                     [](const VKT_NoteOrRest_mark_info& a, const VKT_NoteOrRest_mark_info& b) {
                         const int byPosition = a.start_rounded_song_pos.Compare(b.start_rounded_song_pos);
                         if (byPosition != 0) {
                             return byPosition < 0;
                         }
                         return a.PitchN < b.PitchN;
                     });
}
