/*
 * Draws ties while notes are painted from left to right, keeping for each track and pitch a record
 * of the last notehead. A note tied from the previous mark draws its tie back to that record and
 * then replaces it. Ties still open at the end of a line run to the right edge, and the next
 * line's ties begin at the left edge. The records must be made before painting starts; each line
 * then begins with StartOfLineInVKTTiesClass and finishes with EndOfLine.
 */
#include "score/VKTTiesClass.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "score/VKTFontInfo.h"
#include "score/VKTMusicSymbols.h"
#include "score/VKTScoreMetrics.h"
#include "score/VKTscorepnt.h"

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
        // Clearing this flag is enough: EndOfLine reads y and the direction only where
        // NoteheadPainted has set the flag along with them.
        pTieInfos[static_cast<std::size_t>(i)].tied_to_next_mark = false;
    }
}

void VKTTiesClass::StartOfLineInVKTTiesClass(int LeftXForTies) {
    VKT_ROUTINE_INFO();
    const int N = VKTNScoreViewTracks_in_VKTTiesClass * kNPitches;
    // DrawTie adds a head's width to its left x, so it is taken off here. With an edge of 50 and a
    // head 10 wide, 40 is stored and the tie starts at 50 plus the spacing.
    const int x = LeftXForTies - VKTFontInfo::VKTGetGlyphWidth(VKT_SYMBOL_BLACK_HEAD);
    for (int i = 0; i < N; ++i) {
        pTieInfos[static_cast<std::size_t>(i)].x = x;
    }
}

void VKTTiesClass::NoteheadPainted(int PitchN, int x, int HalflineN, int y_adjustment, int ScoreViewTrackN,
                                   bool tied_from_previous_mark, bool tied_to_next_mark) {
    VKT_ROUTINE_INFO();
    vktcheck(ScoreViewTrackN >= 0 && ScoreViewTrackN < VKTNScoreViewTracks_in_VKTTiesClass);
    VKTTieInfoForOneScoreViewTrackAndOneNote& r = Record(ScoreViewTrackN, PitchN);
    const int y = (HalflineN * SCOREMETRICS_LD + SCOREMETRICS_LT) / 2 + y_adjustment;
    // Notes from middle C up curve upwards, lower ones downwards.
    const bool convex = HalflineN < 41;
    // The tie is drawn before the record is overwritten, since its left end is the previous head's
    // x.
    if (tied_from_previous_mark) {
        DrawTie(r.x, x, y, convex);
    }
    r.x = x;
    r.tied_to_next_mark = tied_to_next_mark;
    r.y = y;
    r.ConvexUpwards = convex;
}

void VKTTiesClass::EndOfLine(int RightXForTies) {
    VKT_ROUTINE_INFO();
    for (int t = 0; t < VKTNScoreViewTracks_in_VKTTiesClass; ++t) {
        for (int p = 0; p < kNPitches; ++p) {
            const VKTTieInfoForOneScoreViewTrackAndOneNote& r = Record(t, p);
            // The flag stays set. The rest of the tie is drawn when the continuing note is painted
            // on the next line.
            if (r.tied_to_next_mark) {
                DrawTie(r.x, RightXForTies, r.y, r.ConvexUpwards);
            }
        }
    }
}

void VKTTiesClass::DrawTie(int lx, int rx, int y, bool ConvexUpwards) {
    VKT_ROUTINE_INFO();
    // From after the left notehead to just before the right one; the inner curve stands a from the
    // heads' centre line, the outer a + t, t being the tie's thickness at its middle.
    const int left = lx + VKTFontInfo::VKTGetGlyphWidth(VKT_SYMBOL_BLACK_HEAD) + VKT_spacing_width;
    const int right = rx - VKT_spacing_width;
    const int t = SCOREMETRICS_LG * 4 / 10;
    const int a = SCOREMETRICS_LD * 3 / 4;
    pVKTscorepnt->Base_VKTDrawTie(left, right, y, y - t - a, y - a, y + a, y + t + a, ConvexUpwards);
}
