/*
 * Collects the noteheads and rests of a bar per track, then finds runs of triplet-length marks and
 * has the painter draw a number and bracket for each run it can measure. Drawing waits for the end
 * of the bar because a run is measured up to the head that follows it. Each track's array is then
 * sorted, split at positions that are not triplet subdivisions, and emptied.
 * VKTInit_in_VKTMultipletsClass must create the arrays before a head is stored, and the stored
 * pointers to marks must stay valid until the bar is processed.
 */
#include "score/VKTMultipletsClass.h"

#include "app/VKTVeltrinoApp.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "score/VKTScoreMetrics.h"
#include "score/VKTscorepnt.h"

#include <algorithm>
#include <cstddef>

VKTMultipletsClass::VKTMultipletsClass(VKTscorepnt* pVKTscorepnt_) : pVKTscorepnt(pVKTscorepnt_) {
    VKT_ROUTINE_INFO();
}

VKTMultipletsClass::~VKTMultipletsClass() {
    VKT_ROUTINE_INFO();
}

void VKTMultipletsClass::VKTInit_in_VKTMultipletsClass(int NScoreViewTracks) {
    VKT_ROUTINE_INFO();
    vktcheck(NScoreViewTracks >= 1);
    VKTNScoreViewTracks_in_VKTMultipletsClass = NScoreViewTracks;
    pStored = std::make_unique<VKTVArray<VKTMultipletInfoForNotehead>[]>(
        static_cast<std::size_t>(NScoreViewTracks));
}

void VKTMultipletsClass::Reinit() {
    VKT_ROUTINE_INFO();
    for (int t = 0; t < VKTNScoreViewTracks_in_VKTMultipletsClass; ++t) {
        pStored[static_cast<std::size_t>(t)].RemoveAll();
    }
}

// Whatever is still stored is thrown away undrawn, so a bar that is to get its brackets needs its
// EndOfBar first.
void VKTMultipletsClass::StartOfLine() {
    VKT_ROUTINE_INFO();
    Reinit();
}

void VKTMultipletsClass::EndOfBar() {
    VKT_ROUTINE_INFO();
    ProcessStoredMultipletsInfoForAllTracks();
    Reinit();
}

void VKTMultipletsClass::EndOfPiece() {
    VKT_ROUTINE_INFO();
    ProcessStoredMultipletsInfoForAllTracks();
    Reinit();
}

void VKTMultipletsClass::ProcessStoredMultipletsInfoForAllTracks() {
    VKT_ROUTINE_INFO();
    for (int t = 0; t < VKTNScoreViewTracks_in_VKTMultipletsClass; ++t) {
        // The sort asks for element 0, so a track with nothing stored must not get that far.
        if (pStored[static_cast<std::size_t>(t)].GetNUsed() > 0) {
            ProcessStoredMultipletsInfoForTrack(t);
        }
    }
}

void VKTMultipletsClass::ProcessStoredMultipletsInfoForTrack(int ScoreViewTrackN) {
    VKT_ROUTINE_INFO();
    VKTVArray<VKTMultipletInfoForNotehead>& array = pStored[static_cast<std::size_t>(ScoreViewTrackN)];
    VKTProcessStoredMultipletsInfo(ScoreViewTrackN, array);
    array.RemoveAll();
}

void VKTMultipletsClass::VKTProcessStoredMultipletsInfo(int ScoreViewTrackN,
                                                        VKTVArray<VKTMultipletInfoForNotehead>& array) {
    VKT_ROUTINE_INFO();
    // Rests arrive when they are painted, notes only when beaming draws their group, so a beam
    // group's rests come before its notes: put the bar back in order of position, then x.
    std::stable_sort(array.GetAt(0), array.GetAt(0) + array.GetNUsed(),
                     [](const VKTMultipletInfoForNotehead& a, const VKTMultipletInfoForNotehead& b) {
                         const int c = a.pNoteOrRest_mark_info->start_rounded_song_pos.Compare(
                             b.pNoteOrRest_mark_info->start_rounded_song_pos);
                         // At one position the smaller x goes first; heads equal in both keep the
                         // order they were painted in, because the sort is stable.
                         return c != 0 ? c < 0 : a.x < b.x;
                     });
    const int NNoteheads = array.GetNUsed();
    for (int i = 0; i < NNoteheads; ++i) {
        VKTMultipletInfoForNotehead& e = *array.GetAt(i);
        // The length decides, not the position: denominators such as 3, 6 or 12 mark an entry, 2
        // or 4 do not.
        e.NeedsMarkingAsATriplet = e.pNoteOrRest_mark_info->mark_length.d % 3 == 0;
    }
    int first = VKTFind_NoteheadN_FirstOneNeedingAttention(array, 0);
    while (first != -1) {
        const VKT_NoteOrRest_mark_info* pNoteOrRest_mark_info_FirstOneNeedingAttention =
            array.GetAt(first)->pNoteOrRest_mark_info;
        vktcheck((pNoteOrRest_mark_info_FirstOneNeedingAttention->mark_length.d % 3) == 0);
        const VKT_rounded_song_pos& firstPos =
            pNoteOrRest_mark_info_FirstOneNeedingAttention->start_rounded_song_pos;
        int NoteheadN = first + 1;
        while (NoteheadN < NNoteheads) {
            const VKT_rounded_song_pos& pos =
                array.GetAt(NoteheadN)->pNoteOrRest_mark_info->start_rounded_song_pos;
            // Further heads of a chord at the group's first position do not end it. Six notes a
            // sixth of a beat apart give two groups: from 0 the scan passes 1/6 and 1/3 and stops
            // at 3/6, which reduces to 1/2 and starts the second.
            if (pos != firstPos && VKTGoodPlaceToDealWithMultiplets(pos)) {
                break;
            }
            ++NoteheadN;
        }
        if (NoteheadN == NNoteheads) {
            // The group ends with the bar's last notehead: it runs to the end of its beat.
            if (array.GetAt(NNoteheads - 1)->pNoteOrRest_mark_info->start_rounded_song_pos.beat_pos ==
                firstPos.beat_pos) {
                VKTDealWithMultiplets(ScoreViewTrackN, array, first, NNoteheads - 1,
                                      VKT_sub_beat_length{1, 1});
            }
            return;
        }
        const int last = NoteheadN - 1;
        const VKT_NoteOrRest_mark_info* pNoteOrRest_mark_info = array.GetAt(NoteheadN)->pNoteOrRest_mark_info;
        const VKT_beat_pos& after = pNoteOrRest_mark_info->start_rounded_song_pos.beat_pos;
        // A group must lie inside one beat and end there or at the next beat of the bar; marks that
        // reach further get no bracket.
        const bool sameBeat =
            array.GetAt(last)->pNoteOrRest_mark_info->start_rounded_song_pos.beat_pos == firstPos.beat_pos;
        const bool afterInSameBeat = after == firstPos.beat_pos;
        const bool afterInNextBeat = after.bars_from_start == firstPos.beat_pos.bars_from_start &&
                                     after.beats_into_bar == firstPos.beat_pos.beats_into_bar + 1;
        if (sameBeat && (afterInSameBeat || afterInNextBeat)) {
            // A head later in the same beat ends the group at its own position, for example 1/2;
            // one in the next beat ends it at 1/1, even when that head is not on the beat.
            const VKT_sub_beat_length PosAfterLast =
                afterInSameBeat ? pNoteOrRest_mark_info->start_rounded_song_pos.sub_beat_pos
                                : VKT_sub_beat_length{1, 1};
            VKTDealWithMultiplets(ScoreViewTrackN, array, first, last, PosAfterLast);
        }
        // The head that ended this group may be the first of the next, so the search starts with
        // it, not after it.
        first = VKTFind_NoteheadN_FirstOneNeedingAttention(array, NoteheadN);
    }
}

bool VKTMultipletsClass::VKTGoodPlaceToDealWithMultiplets(const VKT_rounded_song_pos& pos) {
    VKT_ROUTINE_INFO_STATIC();
    int n = pos.sub_beat_pos.n;
    int d = pos.sub_beat_pos.d;
    if (n == 0) {
        return true;
    }
    // Reducing comes first because 3/6 is really 1/2 and a good place, while 2/6 becomes 1/3 and
    // is not.
    VKT_ReduceFraction(&n, &d, n, d);
    return d % 3 != 0;
}

int VKTMultipletsClass::VKTFind_NoteheadN_FirstOneNeedingAttention(
    const VKTVArray<VKTMultipletInfoForNotehead>& array, int NoteheadNFirstOneThatMightNeedAttention) {
    VKT_ROUTINE_INFO_STATIC();
    for (int i = NoteheadNFirstOneThatMightNeedAttention; i < array.GetNUsed(); ++i) {
        if (array.GetAt(i)->NeedsMarkingAsATriplet) {
            return i;
        }
    }
    return -1;
}

void VKTMultipletsClass::VKTDealWithMultiplets(int ScoreViewTrackN,
                                               const VKTVArray<VKTMultipletInfoForNotehead>& array,
                                               int NoteheadNFirst, int NoteheadNLast,
                                               const VKT_sub_beat_length& PosAfterLast) {
    VKT_ROUTINE_INFO();
    vktcheck(NoteheadNFirst <= NoteheadNLast);
    const VKTMultipletInfoForNotehead& A = *array.GetAt(NoteheadNFirst);
    const VKTMultipletInfoForNotehead& B = *array.GetAt(NoteheadNLast);
    // The bracket's slope in half-lines per x unit, within the limits beams keep; level when both
    // ends share x (one note, or one chord).
    const double L = SCOREMETRICS_LD;
    double s = 0;
    if (A.x != B.x) {
        s = static_cast<double>(A.halflineN - B.halflineN) / (A.x - B.x);
        if (L * s > 1.0) {
            s = 1.0 / L;
        } else if (L * s < -1.0) {
            s = -1.0 / L;
        } else if (L * s < 0.1 && L * s > -0.1) {
            s = 0;
        }
    }
    // The number: the group's span in its smallest step.
    VKT_sub_beat_length unit{1, 1};
    VKT_sub_beat_length prev = A.pNoteOrRest_mark_info->start_rounded_song_pos.sub_beat_pos;
    for (int k = NoteheadNFirst + 1; k <= NoteheadNLast; ++k) {
        const VKT_sub_beat_length& pos =
            array.GetAt(k)->pNoteOrRest_mark_info->start_rounded_song_pos.sub_beat_pos;
        // Heads of one chord share a position and are skipped, as their step of 0 would become the
        // smallest. Positions 0 and 2/3 give a step of 2/3; the remaining 1/3 up to the beat's end
        // then becomes the unit, and the number is 3.
        if (!(pos == prev)) {
            const VKT_sub_beat_length step = pos - prev;
            if (unit > step) {
                unit = step;
            }
            prev = pos;
        }
    }
    const VKT_sub_beat_length rest = PosAfterLast - prev;
    if (unit > rest) {
        unit = rest;
    }
    // A unit of zero or less, which an end at or before the last head would give, cannot divide
    // the span.
    if (!(unit > VKT_sub_beat_length{0, 1})) {
        return;
    }
    const VKT_sub_beat_length span =
        PosAfterLast - A.pNoteOrRest_mark_info->start_rounded_song_pos.sub_beat_pos;
    // With heads at 0 and 1/3 and the end at 3/4 the unit is 1/3, which goes into 3/4 two and a
    // quarter times, so no bracket is drawn.
    if (span % unit != 0) {
        return;
    }
    const int number = span / unit;
    // Heads at 1/3 and 2/3 before the beat's end span 2/3 and give 2; such a number is drawn only
    // when the application object exists and reports its features enabled.
    if (number % 3 != 0) {
        const VKTVeltrinoApp* app = VKTVeltrinoApp::VKTGetApp();
        if (app == nullptr || !app->VKTGetFeaturesEnabled()) {
            return;
        }
    }
    // A bar of rests can arrive before beaming has told a side; the value then becomes false and
    // stays valid for later bars.
    if (!PutBeamingAboveNoteHeads.VKT_IsValid()) {
        PutBeamingAboveNoteHeads = false;
    }
    // The side of the group's first note; a group of rests only takes the side told last.
    bool BeamsAbove = PutBeamingAboveNoteHeads;
    for (int k = NoteheadNFirst; k <= NoteheadNLast; ++k) {
        if (array.GetAt(k)->pNoteOrRest_mark_info->NoteOrRest_Type == NOTEORREST_TYPE_NOTE) {
            BeamsAbove = array.GetAt(k)->BeamsAbove;
            break;
        }
    }
    pVKTscorepnt->Base_VKTDrawMultipletDigitsAndLines(ScoreViewTrackN, A.x, B.x, A.halflineN,
                                                      static_cast<int>(A.halflineN + (B.x - A.x) * s),
                                                      BeamsAbove, number);
}

// Keeps the address of mark, not a copy, so the caller's mark must live until the track is
// processed. The flag stored as false is filled in then.
void VKTMultipletsClass::NoteheadPainted(int x, int halflineN, const VKT_NoteOrRest_mark_info& mark,
                                         int ScoreViewTrackN) {
    VKT_ROUTINE_INFO();
    vktcheck(ScoreViewTrackN >= 0 && ScoreViewTrackN < VKTNScoreViewTracks_in_VKTMultipletsClass);
    const bool above = PutBeamingAboveNoteHeads.VKT_IsValid() && PutBeamingAboveNoteHeads;
    *pStored[static_cast<std::size_t>(ScoreViewTrackN)].AppendNew() = {x, halflineN, &mark, false, above};
}

void VKTMultipletsClass::VKT_SetPutBeamingAboveNoteHeads(bool PutBeamingAboveNoteHeads_) {
    VKT_ROUTINE_INFO();
    PutBeamingAboveNoteHeads = PutBeamingAboveNoteHeads_;
}

int VKTMultipletsClass::VKTGetNStored(int ScoreViewTrackN) const {
    VKT_ROUTINE_INFO();
    vktcheckarray(VKTNScoreViewTracks_in_VKTMultipletsClass, ScoreViewTrackN);
    return pStored[static_cast<std::size_t>(ScoreViewTrackN)].GetNUsed();
}
