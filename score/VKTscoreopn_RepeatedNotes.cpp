// Repeated chords: a beat filled with one short chord played again and again (a bowed or struck
// tremolo) is shown as one chord of the beat's value with tremolo strokes on its stem.
#include "app/VKTVeltrinoApp.h"
#include "document/VKTVeltrinoDoc.h"
#include "document/VKT_arrange_track_info.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "score/VKTscoreopn.h"

namespace {

// Note values (1/L of a whole note) short enough to be read as repetitions.
constexpr int kRepeatedNoteValues[] = {16, 24, 32, 48, 64, 96};

// The strokes for R chords made one: one stroke for 2 or 3, two for 4 or 6, and so on; a count
// with a factor 3 also says so.
struct VKTStrokes {
    int R;
    int NExtraBeams;
    int NForExtraBeams;
};
constexpr VKTStrokes kStrokes[] = {{2, 1, 0},  {3, 1, 3},  {4, 2, 0},  {6, 2, 3},  {8, 3, 0},  {12, 3, 3},
                                   {16, 4, 0}, {24, 4, 3}, {32, 5, 0}, {48, 5, 3}, {64, 6, 0}, {96, 6, 3}};

bool OneOf(int L) {
    for (const int value : kRepeatedNoteValues) {
        if (value == L) {
            return true;
        }
    }
    return false;
}

} // namespace

int VKTscoreopn::NthsIntoBeat(int MarkN, int N) const {
    VKT_ROUTINE_INFO();
    const VKT_sub_beat_length& sub = Aarrange_track_info->vVKTVArray_NoteOrRest_mark_info.GetAt(MarkN)
                                         ->start_rounded_song_pos.sub_beat_pos;
    return sub.n * N / sub.d;
}

int VKTscoreopn::FindNextN(int MarkN, int EndMarkN) const {
    VKT_ROUTINE_INFO();
    const VKTVArray<VKT_NoteOrRest_mark_info>& marks = Aarrange_track_info->vVKTVArray_NoteOrRest_mark_info;
    const VKT_sub_beat_length& sub = marks.GetAt(MarkN)->start_rounded_song_pos.sub_beat_pos;
    int next = MarkN + 1;
    while (next < EndMarkN) {
        const VKT_sub_beat_length& other = marks.GetAt(next)->start_rounded_song_pos.sub_beat_pos;
        if (static_cast<long long>(other.n) * sub.d != static_cast<long long>(sub.n) * other.d) {
            break;
        }
        ++next;
    }
    return next;
}

bool VKTscoreopn::NotesMatch(int FirstMarkA, int EndMarkA, int FirstMarkB, int EndMarkB) const {
    VKT_ROUTINE_INFO();
    if (EndMarkA - FirstMarkA != EndMarkB - FirstMarkB) {
        return false;
    }
    const VKTVArray<VKT_NoteOrRest_mark_info>& marks = Aarrange_track_info->vVKTVArray_NoteOrRest_mark_info;
    for (int k = 0; k < EndMarkA - FirstMarkA; ++k) {
        if (marks.GetAt(FirstMarkA + k)->PitchN != marks.GetAt(FirstMarkB + k)->PitchN) {
            return false;
        }
    }
    return true;
}

int VKTscoreopn::AnalyseNotesInBeat(int FirstMarkN, int EndMarkN, int N) const {
    VKT_ROUTINE_INFO();
    // R: the longest repetition that every change of chord in the beat lies on a multiple of.
    int R = N;
    int runStart = FirstMarkN;
    int runEnd = FindNextN(FirstMarkN, EndMarkN);
    for (int chord = runEnd; chord < EndMarkN;) {
        const int chordEnd = FindNextN(chord, EndMarkN);
        if (!NotesMatch(runStart, runEnd, chord, chordEnd)) {
            R = VKT_gcd(R, NthsIntoBeat(chord, N));
            runStart = chord;
            runEnd = chordEnd;
        }
        chord = chordEnd;
    }
    vktcheck(N % R == 0);
    return R;
}

void VKTscoreopn::CombineNotesAtEpochs(int FirstMarkN, int* pEndMarkN, int R, int N) {
    VKT_ROUTINE_INFO();
    const VKTStrokes* strokes = nullptr;
    for (const VKTStrokes& row : kStrokes) {
        if (row.R == R) {
            strokes = &row;
        }
    }
    vktcheck(strokes != nullptr);
    VKTVArray<VKT_NoteOrRest_mark_info>& marks = Aarrange_track_info->vVKTVArray_NoteOrRest_mark_info;
    int chord = FirstMarkN;
    for (int epoch = 0; epoch < N / R && chord < *pEndMarkN; ++epoch) {
        const int chordEnd = FindNextN(chord, *pEndMarkN);
        const int epochStart = NthsIntoBeat(chord, N);
        for (int k = chord; k < chordEnd; ++k) {
            VKT_NoteOrRest_mark_info* pMark = marks.GetAt(k);
            vktcheck(pMark->mark_length.d % R == 0);
            pMark->mark_length.d /= R;
            pMark->NExtraBeams = strokes->NExtraBeams;
            pMark->NForExtraBeams = strokes->NForExtraBeams;
        }
        // The other R - 1 chords of the epoch go.
        int deleteEnd = chordEnd;
        while (deleteEnd < *pEndMarkN && NthsIntoBeat(deleteEnd, N) < epochStart + R) {
            deleteEnd = FindNextN(deleteEnd, *pEndMarkN);
        }
        vktcheck(deleteEnd > chordEnd);
        marks.RemoveRange(chordEnd, deleteEnd - 1);
        *pEndMarkN -= deleteEnd - chordEnd;
        chord = chordEnd;
    }
}

void VKTscoreopn::RepeatedNotes_LookForV2() {
    VKT_ROUTINE_INFO();
    const VKTVeltrinoApp* app = VKTVeltrinoApp::VKTGetApp();
    // The option is on at start: without an application object it stays so.
    const bool option = app == nullptr || app->VKTGetCollapseDuplicateChords();
    if (!option || !Aarrange_track_info->CollapseDuplicateChords) {
        return;
    }
    VKTVArray<VKT_NoteOrRest_mark_info>& marks = Aarrange_track_info->vVKTVArray_NoteOrRest_mark_info;
    const VKT_time_signature* Atime_signature = FirstTimeSignature();
    // Between the two markers; a group is the run of marks in one beat.
    int first = 1;
    while (first < marks.GetNUsed() - 1) {
        const int endMarker = marks.GetNUsed() - 1;
        const VKT_beat_pos beat = marks.GetAt(first)->start_rounded_song_pos.beat_pos;
        int end = first + 1;
        while (end < endMarker &&
               marks.GetAt(end)->start_rounded_song_pos.beat_pos.bars_from_start == beat.bars_from_start &&
               marks.GetAt(end)->start_rounded_song_pos.beat_pos.beats_into_bar == beat.beats_into_bar) {
            ++end;
        }
        VKT_MoveToTimeSignatureForBarN(TimeSignatures(), &Atime_signature, beat.bars_from_start);
        const int d = Atime_signature->basic_info.d;
        const int L = marks.GetAt(first)->mark_length.d;
        bool qualifies =
            marks.GetAt(first)->start_rounded_song_pos.sub_beat_pos.n == 0 && OneOf(L) && L % d == 0;
        const int N = qualifies ? L / d : 1;
        for (int k = first; k < end && qualifies; ++k) {
            const VKT_NoteOrRest_mark_info& mark = *marks.GetAt(k);
            const VKT_sub_beat_length& sub = mark.start_rounded_song_pos.sub_beat_pos;
            // Every start must lie on the grid of N-ths of the beat that the chords count.
            qualifies = mark.NoteOrRest_Type == NOTEORREST_TYPE_NOTE && !mark.tied_from_previous_mark &&
                        !mark.tied_to_next_mark && mark.mark_length.n == 1 && mark.mark_length.d == L &&
                        (static_cast<long long>(sub.n) * N) % sub.d == 0;
        }
        if (qualifies) {
            const int R = AnalyseNotesInBeat(first, end, N);
            if (R > 1) {
                CombineNotesAtEpochs(first, &end, R, N);
            }
        }
        first = end;
    }
}
