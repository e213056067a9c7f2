// Beamed runs: chords of flagged notes at consecutive positions of one beam group, joined by a
// sloped beam with partial beams where the values differ.
#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKTTrendLine.h"
#include "score/VKTFontInfo.h"
#include "score/VKTMultipletsClass.h"
#include "score/VKTMusicSymbols.h"
#include "score/VKTScoreMetrics.h"
#include "score/VKTStaffInfo.h"
#include "score/VKTbeamingclass.h"
#include "score/VKTscorepnt.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace {

int HalflineY(int h) {
    return (h * SCOREMETRICS_LD + SCOREMETRICS_LT) / 2;
}

// The chords of a run: the index of each chord's first note, and one past the last.
std::vector<int> ChordStarts(const VKTbeamingclass::beam_info* notes, int N) {
    std::vector<int> starts;
    for (int i = 0; i < N; ++i) {
        if (i == 0 || notes[i].start_rounded_song_pos != notes[i - 1].start_rounded_song_pos) {
            starts.push_back(i);
        }
    }
    starts.push_back(N);
    return starts;
}

} // namespace

void VKTbeamingclass::BeamNotesTogether(int ScoreViewTrackN, beam_info* notes, int N, int NChords) {
    VKT_ROUTINE_INFO();
    const std::vector<int> starts = ChordStarts(notes, N);
    vktcheck(static_cast<int>(starts.size()) - 1 == NChords);
    int maxF = 0;
    for (int i = 0; i < N; ++i) {
        maxF = std::max(maxF, notes[i].Nfeathers);
    }
    vktcheck(maxF >= 1);

    WorkOutPutBeamingAboveNoteHeads(notes, N);
    pVKTMultipletsClass->VKT_SetPutBeamingAboveNoteHeads(PutBeamingAboveNoteHeads);
    WorkOutNotestemXsForBeamedNotes(notes, N);

    const double g = WorkOutGradient(notes, N);
    const double Y = WorkOutInterceptY2(notes, N, g);
    BeamLeftX = notes[0].vnote_head_pos.notestem_x;
    BeamRightX = notes[N - 1].vnote_head_pos.notestem_x;
    const auto lineY = [&](int x) { return static_cast<int>((Y + 1 + SCOREMETRICS_LD * g * x) / 2); };
    BeamLeftY = lineY(BeamLeftX);
    BeamRightY = lineY(BeamRightX);
    // The beam stays clear of the middle of the staff: never below the space above the bottom line
    // with stems up, never above the space below the top line with stems down.
    if (PutBeamingAboveNoteHeads) {
        const int limit = HalflineY(pStaffInfoBeingWorkedOn->BottomLineHalflineN - 1);
        BeamLeftY = std::min(BeamLeftY, limit);
        BeamRightY = std::min(BeamRightY, limit);
    } else {
        const int limit = HalflineY(pStaffInfoBeingWorkedOn->TopLineHalflineN + 1);
        BeamLeftY = std::max(BeamLeftY, limit);
        BeamRightY = std::max(BeamRightY, limit);
    }
    // Both passes report the beam line, so that the line layout learns how tall the staff is.
    pVKTscorepnt->vVKT_yclass.opregion(std::min(BeamLeftY, BeamRightY), std::max(BeamLeftY, BeamRightY),
                                       ScoreViewTrackN);

    Chords.RemoveAll();
    for (int c = 0; c < NChords; ++c) {
        const beam_info& b = notes[starts[static_cast<std::size_t>(c)]];
        *Chords.AppendNew() = {b.vnote_head_pos.notestem_x,
                               b.Nfeathers,
                               b.start_rounded_song_pos.sub_beat_pos.n,
                               b.start_rounded_song_pos.sub_beat_pos.d,
                               0,
                               0,
                               false};
    }
    for (int c = 0; c < NChords; ++c) {
        VKT_BeamInfoForNoteStem& chord = *Chords.GetAt(c);
        const int prevShared = c > 0 ? std::min(Chords.GetAt(c - 1)->Nfeathers, chord.Nfeathers) : -1;
        const int nextShared =
            c + 1 < NChords ? std::min(chord.Nfeathers, Chords.GetAt(c + 1)->Nfeathers) : -1;
        chord.NBeamsSharedWithNext = std::max(nextShared, 0);
        // The first chord's partial beams point right, the last one's left, a middle one's towards
        // the neighbour it shares more beams with.
        const bool left = c + 1 == NChords || (c > 0 && prevShared >= nextShared);
        const int shared = left ? prevShared : nextShared;
        chord.PartialBeamsPointLeft = left;
        chord.NPartialBeams = std::max(chord.Nfeathers - shared, 0);
    }

    DisplayNotestems(ScoreViewTrackN, notes, N, maxF);
    if (pVKTscorepnt->painting) {
        DisplayBeaming(ScoreViewTrackN, maxF);
    }
}

void VKTbeamingclass::WorkOutPutBeamingAboveNoteHeads(beam_info* notes, int N) {
    VKT_ROUTINE_INFO();
    // Only the chords at the run's two ends decide.
    int t = INT_MAX, b = INT_MIN;
    for (int i = 0; i < N; ++i) {
        if (notes[i].start_rounded_song_pos == notes[0].start_rounded_song_pos ||
            notes[i].start_rounded_song_pos == notes[N - 1].start_rounded_song_pos) {
            t = std::min(t, notes[i].vnote_head_pos.halflineN);
            b = std::max(b, notes[i].vnote_head_pos.halflineN);
        }
    }
    PutBeamingAboveNoteHeads = TopAndBottomhalflineNs2DoBeamingAboveNoteHeads(t, b, *pStaffInfoBeingWorkedOn);
}

void VKTbeamingclass::WorkOutNotestemXsForBeamedNotes(beam_info* notes, int N) {
    VKT_ROUTINE_INFO();
    const std::vector<int> starts = ChordStarts(notes, N);
    for (std::size_t c = 0; c + 1 < starts.size(); ++c) {
        AdjustXsOfSimultaneousGroupOfNotes(notes + starts[c], starts[c + 1] - starts[c],
                                           PutBeamingAboveNoteHeads);
        DisplayNoteheadsForSimultaneousGroupOfNotes(notes + starts[c], starts[c + 1] - starts[c]);
    }
}

double VKTbeamingclass::WorkOutGradient(const beam_info* notes, int N) const {
    VKT_ROUTINE_INFO();
    VKTTrendLine trend;
    for (int i = 0; i < N; ++i) {
        trend.VKTAddPoint(notes[i].vnote_head_pos.symbol_x, notes[i].vnote_head_pos.halflineN);
    }
    double g = trend.VKTGetSlope() * 3 / 5;
    if (SCOREMETRICS_LD * g > 1.0) {
        g = 1.0 / SCOREMETRICS_LD;
    } else if (SCOREMETRICS_LD * g < -1.0) {
        g = -1.0 / SCOREMETRICS_LD;
    } else if (SCOREMETRICS_LD * g < 0.1 && SCOREMETRICS_LD * g > -0.1) {
        g = 0;
    }
    return g;
}

double VKTbeamingclass::WorkOutInterceptY2(const beam_info* notes, int N, double gradient) const {
    VKT_ROUTINE_INFO();
    // The line through the outermost head, parallel to the gradient, moved five half-lines beyond it.
    double q = notes[0].vnote_head_pos.halflineN - notes[0].vnote_head_pos.notestem_x * gradient;
    for (int i = 1; i < N; ++i) {
        const double qi = notes[i].vnote_head_pos.halflineN - notes[i].vnote_head_pos.notestem_x * gradient;
        q = PutBeamingAboveNoteHeads ? std::min(q, qi) : std::max(q, qi);
    }
    const double Y = SCOREMETRICS_LD * q + SCOREMETRICS_LT;
    return PutBeamingAboveNoteHeads ? Y - 5 * SCOREMETRICS_LD : Y + 5 * SCOREMETRICS_LD;
}

int VKTbeamingclass::BeamLineYAt(int x) const {
    VKT_ROUTINE_INFO();
    if (BeamRightX == BeamLeftX) {
        return BeamLeftY;
    }
    return BeamLeftY + (BeamRightY - BeamLeftY) * (x - BeamLeftX) / (BeamRightX - BeamLeftX);
}

void VKTbeamingclass::DisplayNotestems(int ScoreViewTrackN, beam_info* notes, int N, int maxF) {
    VKT_ROUTINE_INFO();
    const std::vector<int> starts = ChordStarts(notes, N);
    for (std::size_t c = 0; c + 1 < starts.size(); ++c) {
        NoteStemToBeamingForSimultaneousGroupOfNotes(ScoreViewTrackN, notes + starts[c],
                                                     starts[c + 1] - starts[c], maxF);
    }
}

void VKTbeamingclass::NoteStemToBeamingForSimultaneousGroupOfNotes(int ScoreViewTrackN, beam_info* notes,
                                                                   int N, int maxF) {
    VKT_ROUTINE_INFO();
    int t = INT_MAX, b = INT_MIN;
    for (int i = 0; i < N; ++i) {
        t = std::min(t, notes[i].vnote_head_pos.halflineN);
        b = std::max(b, notes[i].vnote_head_pos.halflineN);
    }
    const int x = notes[0].vnote_head_pos.notestem_x;
    // The stem ends inside the outermost beam.
    const int beyond = SCOREMETRICS_LD * 3 * (2 * maxF - 1) / 8;
    if (PutBeamingAboveNoteHeads) {
        const int top = BeamLineYAt(x) - beyond;
        pVKTscorepnt->VKT_vline(x, top, ScoreViewTrackN, HalflineY(b) - top, VKT_spacing_width);
    } else {
        const int top = HalflineY(t);
        pVKTscorepnt->VKT_vline(x, top, ScoreViewTrackN, BeamLineYAt(x) + beyond - top, VKT_spacing_width);
    }
    DisplayExtraBeams(ScoreViewTrackN, notes, N, PutBeamingAboveNoteHeads);
}

void VKTbeamingclass::DrawBeamBand(int ScoreViewTrackN, int level, int x1, int x2) {
    VKT_ROUTINE_INFO();
    // One polygon along the whole line, its corners top-left, bottom-left, bottom-right, top-right,
    // filled only over the x range asked for, so that every segment of a level lies on one line.
    const int off = 3 * level * SCOREMETRICS_LD / 4;
    const int adj = pVKTscorepnt->vVKT_yclass.get_y_adjustment(ScoreViewTrackN);
    const int lx = BeamLeftX;
    const int rx = BeamRightX + VKT_spacing_width + 1;
    const int yl = BeamLeftY + adj;
    const int yr = BeamRightY + adj;
    plat::Point p[4];
    if (PutBeamingAboveNoteHeads) {
        p[0] = {lx, yl - off - SCOREMETRICS_BT};
        p[1] = {lx, yl - off};
        p[2] = {rx, yr - off};
        p[3] = {rx, yr - off - SCOREMETRICS_BT};
    } else {
        p[0] = {lx, yl + off};
        p[1] = {lx, yl + off + SCOREMETRICS_BT};
        p[2] = {rx, yr + off + SCOREMETRICS_BT};
        p[3] = {rx, yr + off};
    }
    pVKTscorepnt->Base_VKTBlackFillRgn(x1, x2 + VKT_spacing_width + 1, p);
}

void VKTbeamingclass::DisplayBeaming(int ScoreViewTrackN, int maxF) {
    VKT_ROUTINE_INFO();
    const int w207 = VKTFontInfo::VKTGetGlyphWidth(VKT_SYMBOL_BLACK_HEAD);
    const int NChords = Chords.GetNUsed();
    for (int c = 0; c < NChords; ++c) {
        const VKT_BeamInfoForNoteStem& chord = *Chords.GetAt(c);
        // The beams shared with the next chord are the outermost levels.
        if (c + 1 < NChords) {
            for (int level = maxF - chord.NBeamsSharedWithNext; level < maxF; ++level) {
                DrawBeamBand(ScoreViewTrackN, level, chord.notestem_x, Chords.GetAt(c + 1)->notestem_x);
            }
        }
        // Partial beams one head long, next inside the levels shared on their side.
        const int shared = chord.Nfeathers - chord.NPartialBeams;
        for (int level = maxF - shared - 1; level >= maxF - chord.Nfeathers; --level) {
            if (chord.PartialBeamsPointLeft) {
                DrawBeamBand(ScoreViewTrackN, level, chord.notestem_x - w207 + VKT_spacing_width + 1,
                             chord.notestem_x);
            } else {
                DrawBeamBand(ScoreViewTrackN, level, chord.notestem_x,
                             chord.notestem_x + w207 - VKT_spacing_width - 1);
            }
        }
    }
}
