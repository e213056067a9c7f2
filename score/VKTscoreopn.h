// Turns one track of the document's file image into its sorted notation marks: note starts snapped
// to the coarsest beat subdivision that fits every start of the beat, ends snapped to the nearest of
// a few plausible points, notes cut into tied pieces at beat and bar lines (a few dotted forms kept
// whole) and a piece the score has no value for cut again into pieces that have one, the gaps
// between notes made rests, and optionally beats of repeated short chords collapsed into one chord
// with tremolo strokes.
//
// A work object on the caller's stack, for one call of score_process_track; the marks are left in
// the track's VKT_arrange_track_info. The track bytes were accepted by the document's analysis; a
// read past the end of the image is the cursor's VKTException, which is not caught here. Every other
// condition is an internal check. GUI thread only (it reads the document and sets the status bar).
#pragma once

#include "foundation/VKTData.h"
#include "foundation/VKTVArray.h"
#include "midi/MidiCalculations.h"
#include "score/VKT_NoteOrRest_mark_info.h"
#include "score/VKT_score_note_info.h"

class VKTVeltrinoDoc;
class VKT_arrange_track_info;

class VKTscoreopn {
public:
    VKTscoreopn(VKT_arrange_track_info* Aarrange_track_info, VKTVeltrinoDoc* AVKTVeltrinoDoc, int DocTrackN);
    ~VKTscoreopn();
    VKTscoreopn(const VKTscoreopn&) = delete;
    VKTscoreopn& operator=(const VKTscoreopn&) = delete;

    // Fills the track's mark array: the start-of-track marker, the notes and rests sorted by position
    // and then by pitch (marks equal in both keep the order in which they were made), and the
    // end-of-track marker. The track must have notes.
    void score_process_track();

    // One event after its delta time: pairs note ons with note offs and sees the end of the track;
    // everything else is skipped. Moves the time-signature cursor with the notes' positions.
    void ProcessMIDIFileEventForScore(const VKT_time_signature** AAtime_signature);

    // Hooks of the event reader (public for it; not for other callers).
    void VKTNoteOn(int PitchN, int ChannelN, const VKT_time_signature** AAtime_signature);
    void VKTNoteOff(int PitchN, int ChannelN, const VKT_time_signature** AAtime_signature);
    void VKTEndOfTrackSeen() { HitEndOfTrack = true; }

private:
    struct VKTNoteTableEntry {
        bool Sounding;
        int NoteNInTrack; // index into vVKTVArray_score_note_info
    };

    const VKT_time_signature_list& TimeSignatures() const;
    const VKT_time_signature* FirstTimeSignature() const;

    void CheckTimeSignature(int bars_from_start, const VKT_time_signature* Atime_signature) const;
    void adjust_beat_pos(VKT_beat_pos* pBeatPos, const VKT_time_signature* Atime_signature) const;
    void adjust_rounded_song_pos(VKT_rounded_song_pos* pPos, const VKT_time_signature* Atime_signature) const;

    void append_pretend_first_note();
    void append_pretend_last_note();
    void AppendStartOfTrackMarker();
    void AppendEndOfTrackMarker();
    void MarkEndOfNote(int noteN_in_track, const VKT_time_signature** AAtime_signature);
    void StopUnendedNotes(const VKT_time_signature** AAtime_signature);

    void quantise_note_starts();
    void quantise_note_ends();
    void quantise_note_end(VKT_score_note_info* pNote, int NoteNInTrack, int NNotesInTrack,
                           const VKT_time_signature* Atime_signature);

    void AddNoteOrRest(int NoteOrRest_Type, int PitchN, const VKT_rounded_song_pos& start,
                       const VKT_rounded_song_pos& end, const VKT_time_signature* Atime_signature);
    void AddNoteOrRestWithinBar(int bar, int Bs, int Ns, int Ds, int Be, int Ne, int De,
                                bool tied_from_previous_mark, const VKT_time_signature* Atime_signature);
    void AddAtomicNoteOrRest(int beat, int n, int d, int LN, int LD, bool tied_from_previous_mark,
                             const VKT_time_signature* Atime_signature);
    // A length of LN/LD beats with no note value of its own (five quavers, five eighths of a beat)
    // as tied pieces that each have one, from the start at beat + n/d; the first piece carries the
    // tie flag given.
    void AddPiecesWithNoteValues(int beat, int n, int d, int LN, int LD, bool tied_from_previous_mark,
                                 const VKT_time_signature* Atime_signature);
    void AddAtomicNoteOrRestInLowestTerms(int n, int d, bool tied_from_previous_mark);
    void AddWholeBarRest(int bar);

    void SortMarks();
    void RepeatedNotes_LookForV2();
    bool NotesMatch(int FirstMarkA, int EndMarkA, int FirstMarkB, int EndMarkB) const;
    int AnalyseNotesInBeat(int FirstMarkN, int EndMarkN, int N) const;
    int FindNextN(int MarkN, int EndMarkN) const;
    void CombineNotesAtEpochs(int FirstMarkN, int* pEndMarkN, int R, int N);
    // The numerator of a mark's start in N-ths of its beat.
    int NthsIntoBeat(int MarkN, int N) const;

    void VKT_INFO_show_notes() const;
    void VKT_INFO_show_marks(const char* text) const;

    VKT_arrange_track_info* Aarrange_track_info;
    VKTVeltrinoDoc* AVKTVeltrinoDoc;
    int DocTrackN;
    VKTData vVKTData;
    int dt_from_start = 0;
    unsigned char RunningStatus = 0;
    VKTNoteTableEntry NoteTable[128][16] = {};
    bool HitEndOfTrack = false;
    VKTVArray<VKT_score_note_info> vVKTVArray_score_note_info;

    // The mark under construction.
    int NoteOrRest_Type = NOTEORREST_TYPE_NOTE;
    int PitchN = 0;
    VKT_rounded_song_pos current_rounded_song_pos{};
};
