// Tuplets: the noteheads and rests of the current bar per score-view track; at the bar's end each
// group of triplet notes and rests inside one beat gets its number (normally 3) and bracket, on the
// side of the noteheads away from the beams. GUI thread only; each painter owns one.
#pragma once

#include "foundation/VKTVArray.h"
#include "foundation/VKT_Diagnostic.h"
#include "score/VKT_NoteOrRest_mark_info.h"

#include <memory>

class VKTscorepnt;

struct VKTMultipletInfoForNotehead {
    int x;
    int halflineN;
    const VKT_NoteOrRest_mark_info* pNoteOrRest_mark_info;
    bool NeedsMarkingAsATriplet;
    // The side beaming had just told when this notehead was drawn (beaming tells it before drawing
    // a chord's heads), so that each group's bracket goes opposite its own beams, not the bar's last.
    bool BeamsAbove;
};

class VKTMultipletsClass {
public:
    explicit VKTMultipletsClass(VKTscorepnt* pVKTscorepnt);
    virtual ~VKTMultipletsClass();
    VKTMultipletsClass(const VKTMultipletsClass&) = delete;
    VKTMultipletsClass& operator=(const VKTMultipletsClass&) = delete;

    void VKTInit_in_VKTMultipletsClass(int NScoreViewTracks);
    void StartOfLine();
    void EndOfBar();
    void EndOfPiece();
    // Every notehead and rest, in both passes.
    void NoteheadPainted(int x, int halflineN, const VKT_NoteOrRest_mark_info& mark, int ScoreViewTrackN);
    // Which side of the noteheads beaming puts the beams of the run being drawn.
    void VKT_SetPutBeamingAboveNoteHeads(bool PutBeamingAboveNoteHeads_);

    // The noteheads stored for a track in the current bar, for inspection.
    int VKTGetNStored(int ScoreViewTrackN) const;

    // A position that is not a triplet subdivision: a beat's start, or a reduced n/d whose d is not a
    // multiple of 3.
    static bool VKTGoodPlaceToDealWithMultiplets(const VKT_rounded_song_pos& pos);

private:
    void Reinit();
    void ProcessStoredMultipletsInfoForAllTracks();
    void ProcessStoredMultipletsInfoForTrack(int ScoreViewTrackN);
    void VKTProcessStoredMultipletsInfo(int ScoreViewTrackN, VKTVArray<VKTMultipletInfoForNotehead>& array);
    // The first entry from NoteheadNFirstOneThatMightNeedAttention on that needs marking, or -1.
    static int VKTFind_NoteheadN_FirstOneNeedingAttention(const VKTVArray<VKTMultipletInfoForNotehead>& array,
                                                          int NoteheadNFirstOneThatMightNeedAttention);
    void VKTDealWithMultiplets(int ScoreViewTrackN, const VKTVArray<VKTMultipletInfoForNotehead>& array,
                               int NoteheadNFirst, int NoteheadNLast,
                               const VKT_sub_beat_length& PosAfterLast);

    VKTscorepnt* pVKTscorepnt;
    VKT_Diagnostic_bool PutBeamingAboveNoteHeads;
    int VKTNScoreViewTracks_in_VKTMultipletsClass = 0;
    std::unique_ptr<VKTVArray<VKTMultipletInfoForNotehead>[]> pStored;
};
