#include "score/VKTTiesClass.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "score/VKTFontInfo.h"
#include "score/VKTMusicSymbols.h"
#include "score/VKTScoreMetrics.h"

#include <cstddef>

namespace {
constexpr int kNPitches = 128;
}

VKTTiesClass::VKTTiesClass(VKTscorepnt* pVKTscorepnt_) : pVKTscorepnt(pVKTscorepnt_) {
    VKT_ROUTINE_INFO();
}

VKTTiesClass::~VKTTiesClass() {
    VKT_ROUTINE_INFO();
}

void VKTTiesClass::VKTInit_in_VKTTiesClass(int NScoreViewTracks) {
    VKT_ROUTINE_INFO();
    vktcheck(NScoreViewTracks >= 1);
    VKTNScoreViewTracks_in_VKTTiesClass = NScoreViewTracks;
    pTieInfos = std::make_unique<VKTTieInfoForOneScoreViewTrackAndOneNote[]>(
        static_cast<std::size_t>(NScoreViewTracks) * kNPitches);
}

VKTTieInfoForOneScoreViewTrackAndOneNote& VKTTiesClass::Record(int ScoreViewTrackN, int PitchN) {
    VKT_ROUTINE_INFO();
    vktcheck(ScoreViewTrackN >= 0 && ScoreViewTrackN < VKTNScoreViewTracks_in_VKTTiesClass);
    vktcheckarray(kNPitches, PitchN);
    return pTieInfos[static_cast<std::size_t>(ScoreViewTrackN) * kNPitches +
                     static_cast<std::size_t>(PitchN)];
}

const VKTTieInfoForOneScoreViewTrackAndOneNote& VKTTiesClass::VKTGetTieInfo(int ScoreViewTrackN,
                                                                            int PitchN) const {
    VKT_ROUTINE_INFO();
    return const_cast<VKTTiesClass*>(this)->Record(ScoreViewTrackN, PitchN);
}

void VKTTiesClass::StartDrawingInWindow() {
    VKT_ROUTINE_INFO();
    const int N = VKTNScoreViewTracks_in_VKTTiesClass * kNPitches;
    for (int i = 0; i < N; ++i) {
        pTieInfos[static_cast<std::size_t>(i)].tied_to_next_mark = false;
    }
}

void VKTTiesClass::StartOfLineInVKTTiesClass(int LeftXForTies) {
    VKT_ROUTINE_INFO();
    const int N = VKTNScoreViewTracks_in_VKTTiesClass * kNPitches;
    const int x = LeftXForTies - VKTFontInfo::VKTGetGlyphWidth(VKT_SYMBOL_BLACK_HEAD);
    for (int i = 0; i < N; ++i) {
        pTieInfos[static_cast<std::size_t>(i)].x = x;
    }
}

void VKTTiesClass::NoteheadPainted(int PitchN, int x, int HalflineN, int y_adjustment, int ScoreViewTrackN,
                                   bool /*tied_from_previous_mark*/, bool tied_to_next_mark) {
    VKT_ROUTINE_INFO();
    VKTTieInfoForOneScoreViewTrackAndOneNote& r = Record(ScoreViewTrackN, PitchN);
    r.x = x;
    r.tied_to_next_mark = tied_to_next_mark;
    r.y = (HalflineN * SCOREMETRICS_LD + SCOREMETRICS_LT) / 2 + y_adjustment;
    r.ConvexUpwards = HalflineN < 41;
}

void VKTTiesClass::EndOfLine(int /*RightXForTies*/) {
    VKT_ROUTINE_INFO();
}
