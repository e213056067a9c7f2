#include "score/VKTMultipletsClass.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"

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

void VKTMultipletsClass::StartOfLine() {
    VKT_ROUTINE_INFO();
    Reinit();
}

void VKTMultipletsClass::EndOfBar() {
    VKT_ROUTINE_INFO();
    Reinit();
}

void VKTMultipletsClass::EndOfPiece() {
    VKT_ROUTINE_INFO();
    Reinit();
}

void VKTMultipletsClass::NoteheadPainted(int x, int halflineN, const VKT_NoteOrRest_mark_info& mark,
                                         int ScoreViewTrackN) {
    VKT_ROUTINE_INFO();
    vktcheck(ScoreViewTrackN >= 0 && ScoreViewTrackN < VKTNScoreViewTracks_in_VKTMultipletsClass);
    *pStored[static_cast<std::size_t>(ScoreViewTrackN)].AppendNew() = {x, halflineN, &mark, false};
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
