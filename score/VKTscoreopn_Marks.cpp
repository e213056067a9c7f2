// Making marks: a note or rest cut into pieces at bar lines and beats, each piece a note value in
// lowest terms, tied to the piece before it; a piece of a length the score has no value for cut
// again into pieces that have one; then the marks sorted.
#include "document/VKT_arrange_track_info.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "score/VKTNoteValues.h"
#include "score/VKTscoreopn.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace {

// LN/LD beats, a beat being 1/beatD of a whole note, as a fraction of a whole note in lowest terms.
VKT_sub_beat_length WholeNoteLength(std::int64_t LN, std::int64_t LD, int beatD) {
    VKT_ROUTINE_INFO_STATIC();
    const std::int64_t wholeDenominator = LD * beatD;
    vktcheck(LN <= INT32_MAX && wholeDenominator <= INT32_MAX);
    VKT_sub_beat_length length{0, 1};
    VKT_ReduceFraction(&length.n, &length.d, static_cast<int>(LN), static_cast<int>(wholeDenominator));
    return length;
}

// The score draws the length as a note value (not as the unknown-value sign).
bool HasNoteValue(const VKT_sub_beat_length& length) {
    VKT_ROUTINE_INFO_STATIC();
    return VKTNoteValueOfLength(length.n, length.d).value != mark_length_unknown;
}

// The first piece, in units of 1/G of a beat, of what lies from `from` to `end` (units from the bar's
// start): the longest value that ends at `end` or on the boundary of a beat group (so that 6/8
// keeps its two halves apart), else the longest value that fits; 0 when no value is short enough.
std::int64_t FirstPieceWithNoteValue(std::int64_t from, std::int64_t end, std::int64_t G,
                                     std::int64_t unitsPerGroup, int beatD) {
    VKT_ROUTINE_INFO_STATIC();
    std::int64_t endingOnABoundary = 0;
    std::int64_t longest = 0;
    for (const VKTNoteValueRow& row : VKTNoteValueRows()) {
        // row.n/row.d of a whole note is row.n * beatD / row.d beats.
        const std::int64_t scaled = static_cast<std::int64_t>(row.n) * beatD * G;
        if (scaled % row.d != 0) {
            continue;
        }
        const std::int64_t units = scaled / row.d;
        if (units > end - from) {
            continue;
        }
        if (from + units == end || (from + units) % unitsPerGroup == 0) {
            endingOnABoundary = std::max(endingOnABoundary, units);
        }
        longest = std::max(longest, units);
    }
    return endingOnABoundary > 0 ? endingOnABoundary : longest;
}

} // namespace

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
    const VKT_sub_beat_length length = WholeNoteLength(LN, LD, Atime_signature->basic_info.d);
    if (!HasNoteValue(length)) {
        AddPiecesWithNoteValues(beat, n, d, LN, LD, tied_from_previous_mark, Atime_signature);
        return;
    }
    current_rounded_song_pos.beat_pos.beats_into_bar = beat;
    current_rounded_song_pos.sub_beat_pos = VKT_sub_beat_length{n, d};
    AddAtomicNoteOrRestInLowestTerms(length.n, length.d, tied_from_previous_mark);
}

void VKTscoreopn::AddPiecesWithNoteValues(int beat, int n, int d, int LN, int LD,
                                          bool tied_from_previous_mark,
                                          const VKT_time_signature* Atime_signature) {
    VKT_ROUTINE_INFO();
    // Positions in units of 1/G of a beat from the bar's start, fine enough for the start and the
    // length: the pieces' lengths are whole units, so every piece starts on the grid.
    const std::int64_t G = std::lcm(static_cast<std::int64_t>(d), static_cast<std::int64_t>(LD));
    vktcheck(G <= INT32_MAX / 16);
    const std::int64_t unitsPerGroup = G * Atime_signature->NUnitsPerBeat;
    vktcheck(unitsPerGroup > 0);
    const int beatD = Atime_signature->basic_info.d;
    std::int64_t from = (beat - 1) * G + n * (G / d);
    const std::int64_t end = from + LN * (G / LD);
    bool tied = tied_from_previous_mark;
    while (from < end) {
        std::int64_t units = FirstPieceWithNoteValue(from, end, G, unitsPerGroup, beatD);
        if (units == 0) {
            // Shorter than every value the score draws: what is left stays one piece.
            units = end - from;
        }
        const int pieceBeat = static_cast<int>(1 + from / G);
        const std::int64_t intoBeat = from % G;
        VKT_sub_beat_length position{static_cast<int>(intoBeat), static_cast<int>(G)};
        if (pieceBeat == beat && intoBeat * d % G == 0) {
            // In the start's own beat, over the start's denominator (the first piece keeps the
            // start exactly).
            position = VKT_sub_beat_length{static_cast<int>(intoBeat * d / G), d};
        } else if (intoBeat == 0) {
            position = VKT_sub_beat_length{0, 1};
        }
        const VKT_sub_beat_length length = WholeNoteLength(units, G, beatD);
        current_rounded_song_pos.beat_pos.beats_into_bar = pieceBeat;
        current_rounded_song_pos.sub_beat_pos = position;
        AddAtomicNoteOrRestInLowestTerms(length.n, length.d, tied);
        tied = true;
        from += units;
    }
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
