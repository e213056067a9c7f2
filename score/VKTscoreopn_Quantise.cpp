// Quantising: note starts to a grid of the beat, note ends to the nearest plausible point; each
// note and the gap after it become marks.
#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "score/VKTscoreopn.h"

#include <climits>

namespace {

// The subdivisions of a beat tried for its starts, coarsest first. Sixteen always fits (a start is
// never further than a 32nd of the beat from its grid), so the last one is never chosen.
constexpr int kSubdivisions[] = {1, 2, 3, 4, 6, 8, 12, 16, 24};

bool SameBeat(const VKT_beat_pos& a, const VKT_beat_pos& b) {
    return a.bars_from_start == b.bars_from_start && a.beats_into_bar == b.beats_into_bar;
}

} // namespace

void VKTscoreopn::quantise_note_starts() {
    VKT_ROUTINE_INFO();
    const int NNotes = vVKTVArray_score_note_info.GetNUsed();
    vktcheck(NNotes >= 2);
    VKT_score_note_info* notes = vVKTVArray_score_note_info.GetAt(0);
    const VKT_time_signature* Atime_signature = FirstTimeSignature();
    // The real notes lie between the pretend first and last ones; a group is the run of notes that
    // start in one beat.
    int first = 1;
    while (first < NNotes - 1) {
        const VKT_beat_pos beat = notes[first].note_start_song_pos.beat_pos;
        int end = first + 1;
        while (end < NNotes - 1 && SameBeat(notes[end].note_start_song_pos.beat_pos, beat)) {
            ++end;
        }
        VKT_MoveToTimeSignatureForBarN(TimeSignatures(), &Atime_signature, beat.bars_from_start);
        CheckTimeSignature(beat.bars_from_start, Atime_signature);
        const int D = Atime_signature->dt_per_beat;
        const int T = D / 32;
        int s = 0;
        for (const int candidate : kSubdivisions) {
            bool fits = true;
            for (int i = first; i < end && fits; ++i) {
                const int t = notes[i].note_start_song_pos.dt_into_beat;
                const int r = t - ((t * candidate / D) * D) / candidate;
                fits = r <= T || r >= D / candidate - T;
            }
            if (fits) {
                s = candidate;
                break;
            }
        }
        vktcheck(s != 0);
        for (int i = first; i < end; ++i) {
            VKT_score_note_info& note = notes[i];
            const int t = note.note_start_song_pos.dt_into_beat;
            // The nearest grid point, an exact half rounding down. With one tick per beat the
            // formula gives -1 for the beat's own start, which is grid point 0.
            int n = (t * s + D / 2 - 1) / D;
            if (n < 0) {
                n = 0;
            }
            note.note_start_rounded_song_pos = VKT_rounded_song_pos{beat, {n, s}};
            note.note_start_rounding_dt = n * D / s - t;
            adjust_rounded_song_pos(&note.note_start_rounded_song_pos, Atime_signature);
        }
        first = end;
    }
}

void VKTscoreopn::quantise_note_ends() {
    VKT_ROUTINE_INFO();
    const int NNotes = vVKTVArray_score_note_info.GetNUsed();
    vktcheck(NNotes >= 2);
    const VKT_time_signature* Atime_signature = FirstTimeSignature();
    VKT_MoveToTimeSignatureForBarN(TimeSignatures(), &Atime_signature, 1);
    const VKT_rounded_song_pos pieceStart{{1, 1}, {0, 1}};
    // With no real notes this is the pretend last note: the whole piece is rests.
    const VKT_rounded_song_pos firstStart = vVKTVArray_score_note_info.GetAt(1)->note_start_rounded_song_pos;
    if (firstStart.Compare(pieceStart) != 0) {
        AddNoteOrRest(NOTEORREST_TYPE_REST, 0, pieceStart, firstStart, Atime_signature);
    }
    for (int i = 1; i < NNotes - 1; ++i) {
        VKT_score_note_info* pNote = vVKTVArray_score_note_info.GetAt(i);
        VKT_MoveToTimeSignatureForBarN(TimeSignatures(), &Atime_signature,
                                       pNote->note_start_rounded_song_pos.beat_pos.bars_from_start);
        quantise_note_end(pNote, i, NNotes, Atime_signature);
    }
}

void VKTscoreopn::quantise_note_end(VKT_score_note_info* pNote, int NoteNInTrack, int NNotesInTrack,
                                    const VKT_time_signature* Atime_signature) {
    VKT_ROUTINE_INFO();
    vktcheck(NoteNInTrack >= 1 && NoteNInTrack < NNotesInTrack - 1);
    const VKT_rounded_song_pos unset{};
    vktcheck(pNote->note_end_rounded_song_pos.beat_pos.bars_from_start == unset.beat_pos.bars_from_start &&
             pNote->note_end_rounded_song_pos.beat_pos.beats_into_bar == 0 &&
             pNote->note_end_rounded_song_pos.sub_beat_pos.n == 0 &&
             pNote->note_end_rounded_song_pos.sub_beat_pos.d == 0);
    const VKT_score_note_info* notes = vVKTVArray_score_note_info.GetAt(0);

    const VKT_song_pos& end = pNote->note_end_song_pos;
    const VKT_time_signature* AendTime_signature = Atime_signature;
    VKT_MoveToTimeSignatureForBarN(TimeSignatures(), &AendTime_signature, end.beat_pos.bars_from_start);
    CheckTimeSignature(end.beat_pos.bars_from_start, AendTime_signature);
    const int U = AendTime_signature->NUnitsPerBeat;
    const int D = AendTime_signature->dt_per_beat;
    // The beat group (one beat, or three in compound time) that holds the end, and the next one.
    const VKT_beat_pos G0{end.beat_pos.bars_from_start, ((end.beat_pos.beats_into_bar - 1) / U) * U + 1};
    VKT_beat_pos G1{G0.bars_from_start, G0.beats_into_bar + U};
    adjust_beat_pos(&G1, AendTime_signature);

    const VKT_rounded_song_pos& start = pNote->note_start_rounded_song_pos;
    // P: the first later note that starts (rounded) after this one; Q: the first that starts at or
    // after this one's end. The pretend last note ends both searches.
    int P = NoteNInTrack + 1;
    while (P < NNotesInTrack && !(notes[P].note_start_rounded_song_pos.Compare(start) > 0)) {
        ++P;
    }
    int Q = NoteNInTrack + 1;
    while (Q < NNotesInTrack - 1 && notes[Q].note_start_dt_from_start < pNote->note_end_dt_from_start) {
        ++Q;
    }

    const int pos = end.dt_into_beat + ((end.beat_pos.beats_into_bar - 1) % U) * D;
    int best = INT_MAX;
    VKT_rounded_song_pos quantised_end{};
    auto offer = [&best, &quantised_end](int distance, const VKT_rounded_song_pos& candidate) {
        vktcheck(distance >= 0);
        if (distance < best) {
            best = distance;
            quantised_end = candidate;
        }
    };
    offer(U * D - pos, VKT_rounded_song_pos{G1, {0, 1}});
    offer(notes[Q].note_start_dt_from_start - pNote->note_end_dt_from_start,
          notes[Q].note_start_rounded_song_pos);
    if (Q - 1 >= P) {
        offer(pNote->note_end_dt_from_start - notes[Q - 1].note_start_dt_from_start,
              notes[Q - 1].note_start_rounded_song_pos);
    }
    if (G0.Compare(start.beat_pos) > 0) {
        offer(pos, VKT_rounded_song_pos{G0, {0, 1}});
    }
    vktcheck(quantised_end.sub_beat_pos.d > 0);
    pNote->note_end_rounded_song_pos = quantised_end;

    AddNoteOrRest(NOTEORREST_TYPE_NOTE, pNote->PitchN, start, quantised_end, Atime_signature);
    const VKT_rounded_song_pos next = notes[NoteNInTrack + 1].note_start_rounded_song_pos;
    if (quantised_end.Compare(next) < 0) {
        AddNoteOrRest(NOTEORREST_TYPE_REST, 0, quantised_end, next, AendTime_signature);
    }
}
