/*
 * Builds the two sorted lists a score view is painted from: the marks of its tracks merged by
 * rounded position, and its key signatures with a range of bars for each. Both builders take a
 * table from view track numbers to document track numbers, and both empty their list before
 * filling it, so they can be run again after a change. The mark list holds pointers into the
 * document's track data and goes stale when those arrays change. The key signatures are copies, so
 * they can be corrected here without altering the document.
 */
#include "score/VKTScoreViewPaintInfo.h"

#include "document/VKTVeltrinoDoc.h"
#include "document/VKT_arrange_track_info.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "midi/VKT_song_pos.h"

#include <algorithm>
#include <climits>
#include <vector>

VKTScoreViewPaintInfo::VKTScoreViewPaintInfo() {
    VKT_ROUTINE_INFO();
}

VKTScoreViewPaintInfo::~VKTScoreViewPaintInfo() {
    VKT_ROUTINE_INFO();
}

void VKTScoreViewPaintInfo::build_sorted_Gmark_array(VKTVeltrinoDoc* pDoc, int NScoreViewTracks,
                                                     const int* pScoreViewTrackN2DocTrackNs) {
    VKT_ROUTINE_INFO();
    std::vector<VKT_trackN_NoteOrRest_mark_info_ptr> entries;
    for (int t = 0; t < NScoreViewTracks; ++t) {
        const VKT_arrange_track_info* info = pDoc->VKTGetAarrange_track_info(pScoreViewTrackN2DocTrackNs[t]);
        const VKTVArray<VKT_NoteOrRest_mark_info>& marks = info->vVKTVArray_NoteOrRest_mark_info;
        // Stopping one short leaves out the closing entry; a track with no entry or just one adds
        // nothing.
        for (int i = 0; i + 1 < marks.GetNUsed(); ++i) {
            entries.push_back({t, marks.GetAt(i)});
        }
    }
    // The entries were gathered track by track, so a stable sort leaves marks at one position in
    // view track order. A plain sort could mix the tracks.
    std::stable_sort(
        entries.begin(), entries.end(),
        [](const VKT_trackN_NoteOrRest_mark_info_ptr& a, const VKT_trackN_NoteOrRest_mark_info_ptr& b) {
            return a.pNoteOrRest_mark_info->start_rounded_song_pos.Compare(
                       b.pNoteOrRest_mark_info->start_rounded_song_pos) < 0;
        });
    VKTVArray_trackN_NoteOrRest_mark_info_ptr.RemoveAll();
    for (const VKT_trackN_NoteOrRest_mark_info_ptr& e : entries) {
        *VKTVArray_trackN_NoteOrRest_mark_info_ptr.AppendNew() = e;
    }
}

void VKTScoreViewPaintInfo::build_sorted_key_signature_array(VKTVeltrinoDoc* pDoc, int NScoreViewTracks,
                                                             const int* pScoreViewTrackN2DocTrackNs) {
    VKT_ROUTINE_INFO();
    VKTVArray_key_signature.RemoveAll();
    const VKTVArray<VKT_key_signature>& keys = *pDoc->VKTGet_varray_key_signature();
    bool AnyAtZero = false;
    for (int i = 0; i < keys.GetNUsed(); ++i) {
        const VKT_key_signature& k = *keys.GetAt(i);
        bool shown = k.time_info.DocTrackN == 0;
        for (int t = 0; t < NScoreViewTracks && !shown; ++t) {
            shown = k.time_info.DocTrackN == pScoreViewTrackN2DocTrackNs[t];
        }
        if (!shown) {
            continue;
        }
        VKT_key_signature* copy = VKTVArray_key_signature.AppendNew();
        *copy = k;
        if (copy->basic_info.Nsharps < -7 || copy->basic_info.Nsharps > 7) {
            copy->basic_info.Nsharps = 0;
        }
        // A key at tick 0 on a track that is not shown was skipped above and does not count, so
        // the default key is still added then.
        AnyAtZero = AnyAtZero || k.time_info.dt_from_start == 0;
    }
    if (!AnyAtZero) {
        VKT_key_signature* k = VKTVArray_key_signature.AppendNew();
        k->Default();
        k->time_info.DocTrackN = 0;
        k->time_info.dt_from_start = 0;
        k->time_info.after_last_dt_from_start = 0;
        k->time_info.OffsetInFile = 0;
    }
    VKTVArray_key_signature.Sort(VKT_Compare_key_signature);
    const int N = VKTVArray_key_signature.GetNUsed();
    for (int i = 0; i < N; ++i) {
        VKT_song_pos pos{};
        pDoc->VKT_dtFromStart2song_pos(VKTVArray_key_signature.GetAt(i)->time_info.dt_from_start, &pos);
        VKTVArray_key_signature.GetAt(i)->duration_info.first_barN = pos.beat_pos.bars_from_start;
    }
    // A second pass, because each end needs the next key's first bar. First bars 0, 4 and 9 give
    // the ranges 0 to 3, 4 to 8 and 9 to INT_MAX. Two keys starting in bar 4 give the earlier one
    // 4 to 3, an empty range.
    for (int i = 0; i < N; ++i) {
        VKTVArray_key_signature.GetAt(i)->duration_info.last_barN =
            i + 1 < N ? VKTVArray_key_signature.GetAt(i + 1)->duration_info.first_barN - 1 : INT_MAX;
    }
}

void VKTScoreViewPaintInfo::VKTZapVKTNotePositionsForLines() {
    VKT_ROUTINE_INFO();
    VKTVArray_NotePositionsForLines.clear();
}

void VKTScoreViewPaintInfo::VKTCalculateAndDisplayPlayPosition(plat::DC* /*pDC*/) {
    VKT_ROUTINE_INFO();
}

void VKTScoreViewPaintInfo::VKTShowManualBeats(plat::DC* /*pDC*/) {
    VKT_ROUTINE_INFO();
}

VKTNotePositionsForLine* VKTScoreViewPaintInfo::VKTAppendNotePositionsForLine() {
    VKT_ROUTINE_INFO();
    // The pointer stays good while further records are appended, until
    // VKTZapVKTNotePositionsForLines empties the deque.
    return &VKTVArray_NotePositionsForLines.emplace_back();
}
