// Tuplets: the noteheads and rests of the current bar per score-view track, for the number and
// bracket of each triplet group. For now the noteheads are collected bar by bar and no bracket is
// drawn. GUI thread only; each painter owns one.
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

private:
    void Reinit();

    // The painter the brackets will be drawn through; kept now so the calls already carry it.
    [[maybe_unused]] VKTscorepnt* pVKTscorepnt;
    VKT_Diagnostic_bool PutBeamingAboveNoteHeads;
    int VKTNScoreViewTracks_in_VKTMultipletsClass = 0;
    std::unique_ptr<VKTVArray<VKTMultipletInfoForNotehead>[]> pStored;
};
