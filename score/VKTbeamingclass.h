// Stems, flags and note-head placement. The painter hands each note of an instant to this class,
// which keeps the notes of the current beam group (one beat, or three in compound time, of one
// bar) per score-view track and draws them when the group ends: the stem direction, heads beside
// the stem (seconds on the other side), heads, dots, then a stem with flags for a lone chord or a
// sloped beam over a run of chords, with partial beams where the values differ, and the tremolo
// strokes of collapsed repeated chords. GUI thread only; each painter owns one.
#pragma once

#include "foundation/VKTVArray.h"
#include "foundation/VKT_Diagnostic.h"
#include "midi/VKT_song_pos.h"
#include "midi/Veltrino.h"
#include "score/VKT_NoteOrRest_mark_info.h"

#include <memory>

class VKTscorepnt;
class VKTMultipletsClass;
struct VKTStaffInfo;

class VKTbeamingclass {
public:
    struct note_head_pos {
        int symbol_x;            // the head's x, moved for seconds
        int Unadjusted_symbol_x; // x as stored
        int notestem_x;          // the chord's stem x
        int halflineN;
    };
    struct beam_info {
        note_head_pos vnote_head_pos;
        int Nfeathers; // flags or beams of the value: 0 for a minim or longer .. 5 for a 128th
        VKT_rounded_song_pos start_rounded_song_pos;
        int charN; // head glyph
        int Ndots;
        bool HasNotestem;
        const VKT_NoteOrRest_mark_info* pNoteOrRest_mark_info;
    };
    // One chord of a beamed run.
    struct VKT_BeamInfoForNoteStem {
        int notestem_x;
        int Nfeathers; // of the chord's first note
        int sub_beat_n;
        int sub_beat_d;
        int NBeamsSharedWithNext;
        int NPartialBeams;
        bool PartialBeamsPointLeft;
    };

    VKTbeamingclass();
    virtual ~VKTbeamingclass();
    VKTbeamingclass(const VKTbeamingclass&) = delete;
    VKTbeamingclass& operator=(const VKTbeamingclass&) = delete;

    void VKTInit_in_VKTbeamingclass(VKTscorepnt* pVKTscorepnt, VKTMultipletsClass* pVKTMultipletsClass,
                                    int NScoreViewTracks);
    // Empties every track's stored notes (the start of each pass over a line).
    void InitForAllTracks();
    // An instant at the position: in another beam group, whatever is stored is drawn first.
    void GotACollectionOfSimultaneousMarks(const VKT_rounded_song_pos* Arounded_song_pos,
                                           const VKT_time_signature& vtime_signature);
    void WorkingOnScoreViewTrackN(int ScoreViewTrackN);
    void FinishedWorkingOnScoreViewTrackN();
    // Store a note of the track being worked on at the layout's current x; HalflineN must be the
    // painter's current one.
    void note_stem(int Nfeathers, int charN, int Ndots, int StaffN, int HalflineN,
                   const VKT_NoteOrRest_mark_info& mark);
    void NoNoteStem(int charN, int Ndots, int StaffN, int HalflineN, const VKT_NoteOrRest_mark_info& mark);
    // The width of the note column at the position, over every track's stored notes.
    int VKTGetCurrentWidth(const VKT_rounded_song_pos& pos) const;
    void VKTEndOfBar();
    void VKTEndOfPiece();
    void ProcessStoredBeamingForAllTracks();

    // 3 above half-line 34, 2 for 34-40, 1 for 41-46, 0 below 46.
    static int halflineN2udregion(int h);
    // Whether stems of a chord from half-line t (highest) to b (lowest) go up.
    static bool TopAndBottomhalflineNs2DoBeamingAboveNoteHeads(int t, int b, const VKTStaffInfo& staff);

private:
    void Append(bool HasNotestem, int Nfeathers, int charN, int Ndots, int HalflineN,
                const VKT_NoteOrRest_mark_info& mark);
    void DoBeaming(int ScoreViewTrackN);
    void PutSimultaneousGroupOfNotesOnNoteStem(int ScoreViewTrackN, beam_info* notes, int N);
    void AdjustXsOfSimultaneousGroupOfNotes(beam_info* notes, int N, bool NoteStemUp);
    void DisplayNoteheadsForSimultaneousGroupOfNotes(beam_info* notes, int N);
    // Tremolo strokes across the stem of a chord whose stem runs from its head end.
    void DisplayExtraBeams(int ScoreViewTrackN, beam_info* notes, int N, bool NoteStemUp);

    // A beamed run of N notes making NChords chords (consecutive positions).
    void BeamNotesTogether(int ScoreViewTrackN, beam_info* notes, int N, int NChords);
    void WorkOutPutBeamingAboveNoteHeads(beam_info* notes, int N);
    void WorkOutNotestemXsForBeamedNotes(beam_info* notes, int N);
    double WorkOutGradient(const beam_info* notes, int N) const;
    double WorkOutInterceptY2(const beam_info* notes, int N, double gradient) const;
    void DisplayNotestems(int ScoreViewTrackN, beam_info* notes, int N, int maxF);
    void NoteStemToBeamingForSimultaneousGroupOfNotes(int ScoreViewTrackN, beam_info* notes, int N, int maxF);
    void DisplayBeaming(int ScoreViewTrackN, int maxF);
    // Level k of the beam filled over the stems from x1 to x2 (both stem xs).
    void DrawBeamBand(int ScoreViewTrackN, int level, int x1, int x2);
    // The beam line's staff-relative y at x, between its two ends.
    int BeamLineYAt(int x) const;

    VKTscorepnt* pVKTscorepnt = nullptr;
    VKTMultipletsClass* pVKTMultipletsClass = nullptr;
    // The current beam group: bar and group of beats.
    int GroupBarN = 0;
    int GroupN = 0;
    int vNScoreViewTracks = 0;
    std::unique_ptr<VKTVArray<beam_info>[]> pStoredNotes;
    int ScoreViewTrackNBeingWorkedOn = -1;
    const VKTStaffInfo* pStaffInfoBeingWorkedOn = nullptr;

    // The run being beamed.
    VKT_Diagnostic_bool PutBeamingAboveNoteHeads;
    VKTVArray<VKT_BeamInfoForNoteStem> Chords;
    // The beam line's ends: staff-relative y at the first and last stem x.
    int BeamLeftX = 0;
    int BeamRightX = 0;
    int BeamLeftY = 0;
    int BeamRightY = 0;
};
