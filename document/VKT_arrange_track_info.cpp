/*
 * Completes a track's record for the score views by choosing a staff and having the notation marks
 * made. The track name is tried first against the instrument table, then VKTscoreopn processes the
 * track, and the pitches of the marks decide only if the name gave no answer. That last step reads
 * vVKTVArray_NoteOrRest_mark_info, so it must follow score_process_track.
 */
#include "document/VKT_arrange_track_info.h"

#include "document/VKT_InstrumentStaffTypes.h"
#include "foundation/VKTCStringPlus.h"
#include "foundation/VKTMeanAndVariance.h"
#include "platform/core/String.h"
#include "score/VKTscoreopn.h"

#include <climits>

VKT_arrange_track_info::VKT_arrange_track_info() {
    VKT_ROUTINE_INFO();
}

VKT_arrange_track_info::~VKT_arrange_track_info() {
    VKT_ROUTINE_INFO();
    vVKTVArray_NoteOrRest_mark_info.RemoveAll();
}

void VKT_arrange_track_info::AnalyseForScoreViewOrAnalysedTrackView(int DocTrackN,
                                                                    VKTVeltrinoDoc* AVKTVeltrinoDoc) {
    VKT_ROUTINE_INFO();
    if (AnalysedForScore) {
        return;
    }
    // Set before the test for notes, so a track without notes also counts as done.
    AnalysedForScore = true;
    if (!HasGotSomeNotes) {
        return;
    }
    VKTscoreopn vVKTscoreopn(this, AVKTVeltrinoDoc, DocTrackN);
    // The name is read before the notes are analysed.
    StaffType = VKTChooseStaffType(&CollapseDuplicateChords);
    vVKTscoreopn.score_process_track();
    // StaffType may hold VKTStaffType_FromNotes while the track is processed; replacing it here
    // brings the finished record back to a real staff.
    if (StaffType == VKTStaffType_FromNotes) {
        StaffType = VKTChooseStaffTypeFromNotes();
    }
}

int VKT_arrange_track_info::VKTChooseStaffType(bool* pCollapseDuplicateChords) const {
    VKT_ROUTINE_INFO();
    VKTCStringPlus name(TrackName ? TrackName.get() : "");
    name.MakeLower();
    // Bytes 1..32 (controls and blanks) go before the words are removed, so "1 st" counts as "1st".
    VKTCStringPlus reduced;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 1 || u > 32) {
            reduced += c;
        }
    }
    // The ordinals must go while their digits are still there: "1st Violin" has become "1stviolin"
    // and now gives "violin". After VKTLeaveAlphaOnly it would be "stviolin", which no longer
    // begins with the instrument.
    reduced.VKTRemoveString("1st");
    reduced.VKTRemoveString("2nd");
    reduced.VKTRemoveString("solo");
    reduced.VKTLeaveAlphaOnly();

    const VKT_InstrumentStaffType* row = nullptr;
    int best = 0;
    for (const VKT_InstrumentStaffType& candidate : VKT_InstrumentStaffTypes) {
        const int m = VKTNMatchingChars(reduced.c_str(), candidate.Name);
        // A row whose whole name begins the track's name wins at once, so the table's order
        // decides between two such rows.
        if (m == candidate.NameLength) {
            row = &candidate;
            best = m;
            break;
        }
        // The strict comparison keeps the earlier of two equally good rows.
        if (m > best) {
            best = m;
            row = &candidate;
        }
    }
    // A partial match needs three letters: "violet" agrees with a row "violin" in four and would
    // take its staff. An empty name matches nothing and leaves the choice to the notes.
    if (row != nullptr && best >= 3) {
        *pCollapseDuplicateChords = row->CollapseDuplicateChords;
        return row->StaffType;
    }
    *pCollapseDuplicateChords = reduced.Find("string") >= 0;
    return VKTStaffType_FromNotes;
}

int VKT_arrange_track_info::VKTChooseStaffTypeFromNotes() const {
    VKT_ROUTINE_INFO();
    int highest = INT_MIN;
    int lowest = INT_MAX;
    VKTMeanAndVariance stats;
    const int n = vVKTVArray_NoteOrRest_mark_info.GetNUsed();
    for (int i = 0; i < n; ++i) {
        const VKT_NoteOrRest_mark_info& mark = *vVKTVArray_NoteOrRest_mark_info.GetAt(i);
        if (mark.NoteOrRest_Type != NOTEORREST_TYPE_NOTE || mark.PitchN < 2 || mark.PitchN > 125) {
            continue;
        }
        highest = mark.PitchN > highest ? mark.PitchN : highest;
        lowest = mark.PitchN < lowest ? mark.PitchN : lowest;
        stats.VKTAdd(mark.PitchN);
    }
    // With no note counted, lowest is still INT_MAX and this test returns, so the mean below is
    // not asked for without values.
    if (lowest >= 55) {
        return VKTStaffType_Treble;
    }
    if (highest <= 53) {
        return VKTStaffType_BassOctaveDown;
    }
    if (highest <= 65) {
        return VKTStaffType_Bass;
    }
    const double mean = stats.VKTMean();
    const double deviation = stats.VKTStandardDeviation();
    // The full range fits no single staff, so the limits are tried again at two deviations from
    // the mean, which lets a few stray notes be ignored. With 99 notes at 72 and one at 40, the
    // mean is 71.68 and the deviation about 3.2, so low is about 65.3 and the treble staff is
    // chosen.
    const double low = mean - 2 * deviation;
    const double high = mean + 2 * deviation;
    if (low >= 55) {
        return VKTStaffType_Treble;
    }
    if (high <= 53) {
        return VKTStaffType_BassOctaveDown;
    }
    if (high <= 65) {
        return VKTStaffType_Bass;
    }
    return VKTStaffType_GrandStaff;
}

int VKT_arrange_track_info::VKTNMatchingChars(const char* s1, const char* s2) {
    VKT_ROUTINE_INFO_STATIC();
    int n = 0;
    // The end tests come first, so neither string is read past its NUL. "violin" and "Viola" give
    // 4.
    while (s1[n] != '\0' && s2[n] != '\0' && plat::ToLowerAscii(s1[n]) == plat::ToLowerAscii(s2[n])) {
        ++n;
    }
    return n;
}

void VKT_arrange_track_info::GetTopAndBottomPitchNs(int* pTopPitchN, int* pBottomPitchN) const {
    VKT_ROUTINE_INFO();
    // The limits start reversed, so the first note replaces both. Unlike the staff choice, this
    // counts notes of any pitch.
    int top = INT_MIN;
    int bottom = INT_MAX;
    const int n = vVKTVArray_NoteOrRest_mark_info.GetNUsed();
    for (int i = 0; i < n; ++i) {
        const VKT_NoteOrRest_mark_info& mark = *vVKTVArray_NoteOrRest_mark_info.GetAt(i);
        if (mark.NoteOrRest_Type != NOTEORREST_TYPE_NOTE) {
            continue;
        }
        top = mark.PitchN > top ? mark.PitchN : top;
        bottom = mark.PitchN < bottom ? mark.PitchN : bottom;
    }
    *pTopPitchN = top;
    *pBottomPitchN = bottom;
}
