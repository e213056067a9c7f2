/*
 * Holds back the notes of each track until their beam group ends, because stems, flags and head
 * positions depend on the neighbouring notes. A change of bar or beat group, the end of a bar or
 * the end of the piece triggers the drawing. The stored notes are then split into chords by start
 * position: flagged chords in succession are beamed together, and the others get a stem of their
 * own where they need one. Notes are added between WorkingOnScoreViewTrackN and its matching
 * finish call. Drawing opens the tracks itself, so no track may be open when a flush is triggered.
 */
#include "score/VKTbeamingclass.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "score/VKTFontInfo.h"
#include "score/VKTMusicSymbols.h"
#include "score/VKTScoreMetrics.h"
#include "score/VKTStaffInfo.h"
#include "score/VKTscorepnt.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

// Half-lines count downwards, so a larger number is a lower note, and two of them span one
// SCOREMETRICS_LD. Multiplying before halving keeps odd positions from accumulating rounding
// errors.
int HalflineY(int h) {
    return (h * SCOREMETRICS_LD + SCOREMETRICS_LT) / 2;
}

// A note one half-line above the note stored before it (chords are stored lowest note first).
bool IsSecond(const VKTbeamingclass::beam_info* notes, int i) {
    return i > 0 && notes[i].vnote_head_pos.halflineN == notes[i - 1].vnote_head_pos.halflineN - 1;
}

} // namespace

VKTbeamingclass::VKTbeamingclass() {
    VKT_ROUTINE_INFO();
}

VKTbeamingclass::~VKTbeamingclass() {
    VKT_ROUTINE_INFO();
}

// Both pointers are stored, not owned here, and must stay valid while notes are drawn. Allocating
// new arrays discards notes stored earlier.
void VKTbeamingclass::VKTInit_in_VKTbeamingclass(VKTscorepnt* pVKTscorepnt_,
                                                 VKTMultipletsClass* pVKTMultipletsClass_,
                                                 int NScoreViewTracks) {
    VKT_ROUTINE_INFO();
    vktcheck(pVKTscorepnt_ != nullptr && NScoreViewTracks >= 1);
    pVKTscorepnt = pVKTscorepnt_;
    pVKTMultipletsClass = pVKTMultipletsClass_;
    vNScoreViewTracks = NScoreViewTracks;
    pStoredNotes = std::make_unique<VKTVArray<beam_info>[]>(static_cast<std::size_t>(NScoreViewTracks));
    ScoreViewTrackNBeingWorkedOn = -1;
}

// Drops pending notes without drawing them. If the first instant belongs to another group than
// 0/0, the resulting flush finds nothing to draw.
void VKTbeamingclass::InitForAllTracks() {
    VKT_ROUTINE_INFO();
    for (int t = 0; t < vNScoreViewTracks; ++t) {
        pStoredNotes[static_cast<std::size_t>(t)].RemoveAll();
    }
    GroupBarN = 0;
    GroupN = 0;
}

// Must run before the notes of the instant are stored, or they would be drawn with the previous
// group.
void VKTbeamingclass::GotACollectionOfSimultaneousMarks(const VKT_rounded_song_pos* Arounded_song_pos,
                                                        const VKT_time_signature& vtime_signature) {
    VKT_ROUTINE_INFO();
    // The fallback to 1 avoids a division by zero. With 3 units per beat, positions 1 to 3 fall in
    // group 0 and 4 to 6 in group 1.
    const int units = vtime_signature.NUnitsPerBeat > 0 ? vtime_signature.NUnitsPerBeat : 1;
    const int barN = Arounded_song_pos->beat_pos.bars_from_start;
    const int groupN = (Arounded_song_pos->beat_pos.beats_into_bar - 1) / units;
    if (barN != GroupBarN || groupN != GroupN) {
        ProcessStoredBeamingForAllTracks();
        GroupBarN = barN;
        GroupN = groupN;
    }
}

// Tracks cannot be nested: the check requires that the previous one was finished. The staff
// pointer is valid for the drawing code only until then.
void VKTbeamingclass::WorkingOnScoreViewTrackN(int ScoreViewTrackN) {
    VKT_ROUTINE_INFO();
    vktcheck(ScoreViewTrackNBeingWorkedOn == -1);
    vktcheckarray(vNScoreViewTracks, ScoreViewTrackN);
    ScoreViewTrackNBeingWorkedOn = ScoreViewTrackN;
    pStaffInfoBeingWorkedOn = &pVKTscorepnt->VKTGetStaffInfoForScoreViewTrack(ScoreViewTrackN);
}

void VKTbeamingclass::FinishedWorkingOnScoreViewTrackN() {
    VKT_ROUTINE_INFO();
    vktcheck(ScoreViewTrackNBeingWorkedOn != -1);
    ScoreViewTrackNBeingWorkedOn = -1;
    pStaffInfoBeingWorkedOn = nullptr;
}

void VKTbeamingclass::note_stem(int Nfeathers, int charN, int Ndots, int /*StaffN*/, int HalflineN,
                                const VKT_NoteOrRest_mark_info& mark) {
    VKT_ROUTINE_INFO();
    Append(true, Nfeathers, charN, Ndots, HalflineN, mark);
}

// Storing zero flags keeps the whole chord that contains this note out of any beamed run.
void VKTbeamingclass::NoNoteStem(int charN, int Ndots, int /*StaffN*/, int HalflineN,
                                 const VKT_NoteOrRest_mark_info& mark) {
    VKT_ROUTINE_INFO();
    Append(false, 0, charN, Ndots, HalflineN, mark);
}

// The address of the mark is kept, so the mark must outlive the flush that draws the note.
void VKTbeamingclass::Append(bool HasNotestem, int Nfeathers, int charN, int Ndots, int HalflineN,
                             const VKT_NoteOrRest_mark_info& mark) {
    VKT_ROUTINE_INFO();
    vktcheck(ScoreViewTrackNBeingWorkedOn != -1);
    vktcheck(HalflineN == pVKTscorepnt->halflineN);
    vktcheck(Nfeathers >= 0 && Ndots >= 0);
    VKTVArray<beam_info>& stored = pStoredNotes[static_cast<std::size_t>(ScoreViewTrackNBeingWorkedOn)];
    const int x = pVKTscorepnt->vVKT_xclass.get_x_to_paint_symbol_at();
    if (stored.GetNUsed() > 0) {
        const beam_info& last = *stored.GetAt(stored.GetNUsed() - 1);
        // Neither x nor time may run backwards, because DoBeaming recognises a chord by adjacent
        // entries with the same start position.
        vktcheck(x >= last.vnote_head_pos.Unadjusted_symbol_x);
        vktcheck(mark.start_rounded_song_pos >= last.start_rounded_song_pos);
    }
    beam_info* b = stored.AppendNew();
    // The three x values start out equal. AdjustXsOfSimultaneousGroupOfNotes later changes the
    // head and stem x and leaves the unadjusted one as the reference.
    b->vnote_head_pos = {x, x, x, HalflineN};
    b->Nfeathers = Nfeathers;
    b->start_rounded_song_pos = mark.start_rounded_song_pos;
    b->charN = charN;
    b->Ndots = Ndots;
    b->HasNotestem = HasNotestem;
    b->pNoteOrRest_mark_info = &mark;
}

// The heads are drawn later, so this works out the width they will need at one instant, taking the
// widest demand of all tracks. If heads are 12 wide, dots 4 and the stem 1, a chord with one dot
// and a second needs 12 + 8 + 11 = 31. With no note at the position, one head width is still
// returned.
int VKTbeamingclass::VKTGetCurrentWidth(const VKT_rounded_song_pos& pos) const {
    VKT_ROUTINE_INFO();
    int maxDots = 0;
    bool anySecond = false;
    for (int t = 0; t < vNScoreViewTracks; ++t) {
        const VKTVArray<beam_info>& stored = pStoredNotes[static_cast<std::size_t>(t)];
        for (int i = 0; i < stored.GetNUsed(); ++i) {
            const beam_info& b = *stored.GetAt(i);
            if (b.start_rounded_song_pos != pos) {
                continue;
            }
            maxDots = std::max(maxDots, b.Ndots);
            // Compares neighbours within one track only, since heads of different tracks are not
            // shifted against each other.
            if (i > 0 && stored.GetAt(i - 1)->start_rounded_song_pos == pos &&
                b.vnote_head_pos.halflineN == stored.GetAt(i - 1)->vnote_head_pos.halflineN - 1) {
                anySecond = true;
            }
        }
    }
    const int w207 = VKTFontInfo::VKTGetGlyphWidth(VKT_SYMBOL_BLACK_HEAD);
    return w207 + 2 * maxDots * VKTFontInfo::VKTGetGlyphWidth(VKT_SYMBOL_DOT) +
           (anySecond ? w207 - VKT_spacing_width : 0);
}

// Flushing here ends any beam at the bar's end without waiting for the next instant to reveal a
// new bar.
void VKTbeamingclass::VKTEndOfBar() {
    VKT_ROUTINE_INFO();
    ProcessStoredBeamingForAllTracks();
}

void VKTbeamingclass::VKTEndOfPiece() {
    VKT_ROUTINE_INFO();
    ProcessStoredBeamingForAllTracks();
}

// DoBeaming empties what it draws, so a second flush in a row does nothing.
void VKTbeamingclass::ProcessStoredBeamingForAllTracks() {
    VKT_ROUTINE_INFO();
    for (int t = 0; t < vNScoreViewTracks; ++t) {
        if (pStoredNotes[static_cast<std::size_t>(t)].GetNUsed() > 0) {
            DoBeaming(t);
        }
    }
}

// Walks the stored notes chord by chord. For flag counts 1, 1, 0, 1 the first two chords are
// beamed, the third is drawn alone, and the fourth, left without a partner, gets its own flag.
void VKTbeamingclass::DoBeaming(int ScoreViewTrackN) {
    VKT_ROUTINE_INFO();
    WorkingOnScoreViewTrackN(ScoreViewTrackN);
    VKTVArray<beam_info>& stored = pStoredNotes[static_cast<std::size_t>(ScoreViewTrackN)];
    const int N = stored.GetNUsed();
    // The end of the chord starting at i, and whether all its notes have flags.
    const auto chordEnd = [&](int i, bool* pAllFlagged) {
        int end = i + 1;
        *pAllFlagged = stored.GetAt(i)->Nfeathers > 0;
        while (end < N &&
               stored.GetAt(end)->start_rounded_song_pos == stored.GetAt(i)->start_rounded_song_pos) {
            // Within a chord the notes must go from lowest to highest; the detection of seconds
            // relies on that order.
            vktcheck(stored.GetAt(end)->vnote_head_pos.halflineN <=
                     stored.GetAt(end - 1)->vnote_head_pos.halflineN);
            *pAllFlagged = *pAllFlagged && stored.GetAt(end)->Nfeathers > 0;
            ++end;
        }
        return end;
    };
    int first = 0;
    while (first < N) {
        bool allFlagged = false;
        const int end = chordEnd(first, &allFlagged);
        if (!allFlagged) {
            // A position holding a note without flags is drawn once, as one chord of all its notes:
            // no run takes any of them, or they would get a second stem and doubled heads.
            PutSimultaneousGroupOfNotesOnNoteStem(ScoreViewTrackN, stored.GetAt(first), end - first);
            first = end;
            continue;
        }
        // The run is extended as far as flagged chords follow, and stops before the first chord
        // holding a note without flags.
        int runEnd = end;
        int NChords = 1;
        while (runEnd < N) {
            bool nextAllFlagged = false;
            const int nextEnd = chordEnd(runEnd, &nextAllFlagged);
            if (!nextAllFlagged) {
                break;
            }
            runEnd = nextEnd;
            ++NChords;
        }
        if (NChords == 1) {
            PutSimultaneousGroupOfNotesOnNoteStem(ScoreViewTrackN, stored.GetAt(first), end - first);
        } else {
            BeamNotesTogether(ScoreViewTrackN, stored.GetAt(first), runEnd - first, NChords);
        }
        first = runEnd;
    }
    // Emptied only after drawing, because the drawing methods work on pointers into this array.
    stored.RemoveAll();
    FinishedWorkingOnScoreViewTrackN();
}

// Numbers four height zones from 0 for the lowest to 3 for the highest. The borders are inclusive
// on the lower side: 40 is in zone 2, 41 in zone 1, 46 still in zone 1.
int VKTbeamingclass::halflineN2udregion(int h) {
    VKT_ROUTINE_INFO_STATIC();
    if (h < 34) {
        return 3;
    }
    if (h <= 40) {
        return 2;
    }
    if (h <= 46) {
        return 1;
    }
    return 0;
}

// Expects t to be the highest and b the lowest half-line, so t <= b.
bool VKTbeamingclass::TopAndBottomhalflineNs2DoBeamingAboveNoteHeads(int t, int b,
                                                                     const VKTStaffInfo& staff) {
    VKT_ROUTINE_INFO_STATIC();
    if (!staff.HasSecondStave()) {
        // The sum stands for twice the average, which avoids halving. If the doubled middle line
        // were 68, notes at 30 and 38 would give stems up, and 30 and 36 stems down.
        return t + b >= staff.Sub[0].TwiceMiddleLineHalflineN;
    }
    // On two staves the top note's zone mostly decides: 42 and 50 lie in zones 1 and 0, so stems
    // go down. A chord from 30 to 44 spans zones 3 and 1 and gets stems up.
    const int rt = halflineN2udregion(t);
    const int rb = halflineN2udregion(b);
    if (rt == 1) {
        return false;
    }
    if (rt == 3 && rb == 3) {
        return false;
    }
    return true;
}

// Places the heads on both sides of the stem where a chord contains seconds, which would otherwise
// overlap. Callers need to run it before reading symbol_x or notestem_x.
void VKTbeamingclass::AdjustXsOfSimultaneousGroupOfNotes(beam_info* notes, int N, bool NoteStemUp) {
    VKT_ROUTINE_INFO();
    bool hasSecond = false;
    for (int i = 1; i < N; ++i) {
        hasSecond = hasSecond || IsSecond(notes, i);
    }
    // One head width less the stem's thickness, so that a shifted head and an unshifted one share
    // the stem's columns.
    const int shift = VKTFontInfo::VKTGetGlyphWidth(VKT_SYMBOL_BLACK_HEAD) - VKT_spacing_width;
    const int x = notes[0].vnote_head_pos.Unadjusted_symbol_x;
    // An up stem runs along the right edge of the heads and a down stem along the left. With a
    // second, it runs between the two head columns in either direction.
    const int stem_x = (NoteStemUp || hasSecond) ? x + shift : x;
    std::vector<bool> moved(static_cast<std::size_t>(N), false);
    if (hasSecond && NoteStemUp) {
        // Going upwards from the lowest note, a second moves right only if the note below stayed
        // left, so a cluster of three alternates left, right, left.
        for (int i = 1; i < N; ++i) {
            moved[static_cast<std::size_t>(i)] =
                IsSecond(notes, i) && !moved[static_cast<std::size_t>(i - 1)];
        }
    } else if (hasSecond) {
        moved[static_cast<std::size_t>(N - 1)] = true;
        for (int i = N - 2; i >= 0; --i) {
            moved[static_cast<std::size_t>(i)] =
                !(IsSecond(notes, i + 1) && moved[static_cast<std::size_t>(i + 1)]);
        }
    }
    for (int i = 0; i < N; ++i) {
        notes[i].vnote_head_pos.symbol_x =
            notes[i].vnote_head_pos.Unadjusted_symbol_x + (moved[static_cast<std::size_t>(i)] ? shift : 0);
        notes[i].vnote_head_pos.notestem_x = stem_x;
    }
}

void VKTbeamingclass::DisplayNoteheadsForSimultaneousGroupOfNotes(beam_info* notes, int N) {
    VKT_ROUTINE_INFO();
    int right = INT_MIN;
    for (int i = 0; i < N; ++i) {
        const beam_info& b = notes[i];
        pVKTscorepnt->VKTnote_head(b.charN, b.vnote_head_pos.symbol_x, b.vnote_head_pos.halflineN,
                                   *b.pNoteOrRest_mark_info);
        if (pVKTscorepnt->painting) {
            // The unadjusted x is recorded, so a head moved aside for a second does not shift the
            // play position of its instant.
            pVKTscorepnt->VKTAddPlayPositionInfo(b.start_rounded_song_pos,
                                                 b.vnote_head_pos.Unadjusted_symbol_x, VKTNOTEINFO_NOTE);
        }
        right = std::max(right, b.vnote_head_pos.symbol_x + VKTFontInfo::VKTGetGlyphWidth(b.charN));
    }
    // Dots need a second loop because they start at the right edge of the rightmost head, which is
    // known only after all heads have been visited.
    for (int i = 0; i < N; ++i) {
        if (notes[i].Ndots > 0) {
            pVKTscorepnt->VKTnote_dots(notes[i].Ndots, right, notes[i].vnote_head_pos.halflineN,
                                       *notes[i].pNoteOrRest_mark_info);
        }
    }
}

// Draws one chord with its own stem and flags. Notes without a stem do not influence the stem's
// direction or length, but their heads are placed and drawn with the rest.
void VKTbeamingclass::PutSimultaneousGroupOfNotesOnNoteStem(int ScoreViewTrackN, beam_info* notes, int N) {
    VKT_ROUTINE_INFO();
    int t = INT_MAX, b = INT_MIN, F = INT_MAX;
    for (int i = 0; i < N; ++i) {
        if (notes[i].HasNotestem) {
            t = std::min(t, notes[i].vnote_head_pos.halflineN);
            b = std::max(b, notes[i].vnote_head_pos.halflineN);
            // The smallest flag count wins: a chord mixing notes with 0 and 1 flags is drawn
            // without flags.
            F = std::min(F, notes[i].Nfeathers);
        }
    }
    // F is unchanged when no note has a stem; the heads are then arranged as for an up stem and
    // nothing else is drawn.
    if (F == INT_MAX) {
        AdjustXsOfSimultaneousGroupOfNotes(notes, N, true);
        DisplayNoteheadsForSimultaneousGroupOfNotes(notes, N);
        return;
    }
    const bool up = TopAndBottomhalflineNs2DoBeamingAboveNoteHeads(t, b, *pStaffInfoBeingWorkedOn);
    pVKTMultipletsClass->VKT_SetPutBeamingAboveNoteHeads(up);
    AdjustXsOfSimultaneousGroupOfNotes(notes, N, up);
    const int stem_x = notes[0].vnote_head_pos.notestem_x;
    // Three and a quarter times SCOREMETRICS_LD beyond the outermost note, so a value of 8 would
    // give 26. The spread of the chord is added to this.
    const int length = SCOREMETRICS_LD * 13 / 4;
    if (up) {
        const int top = HalflineY(t) - length;
        pVKTscorepnt->VKT_vline(stem_x, top, ScoreViewTrackN, HalflineY(b) - top, VKT_spacing_width);
        for (int k = 0; k < F; ++k) {
            pVKTscorepnt->Base_draw_mark_at_xy(stem_x, HalflineY(t - 1) - k * SCOREMETRICS_BD,
                                               ScoreViewTrackN, VKT_SYMBOL_FLAG_STEM_UP);
        }
    } else {
        const int top = HalflineY(t);
        pVKTscorepnt->VKT_vline(stem_x, top, ScoreViewTrackN, HalflineY(b) + length - top, VKT_spacing_width);
        for (int k = 0; k < F; ++k) {
            // Mirrors the up case: flags are placed from just below the lowest note, and further
            // ones step downwards instead of upwards.
            pVKTscorepnt->Base_draw_mark_at_xy(stem_x, HalflineY(b + 1) + k * SCOREMETRICS_BD,
                                               ScoreViewTrackN, VKT_SYMBOL_FLAG_STEM_DOWN);
        }
    }
    DisplayExtraBeams(ScoreViewTrackN, notes, N, up);
    DisplayNoteheadsForSimultaneousGroupOfNotes(notes, N);
}

// Draws slanted strokes across the stem, as many as the first note's mark asks for. Being skipped
// outside painting, they add nothing to the measured extents. The stem x must already have been
// set.
void VKTbeamingclass::DisplayExtraBeams(int ScoreViewTrackN, beam_info* notes, int N, bool NoteStemUp) {
    VKT_ROUTINE_INFO();
    const int NExtraBeams = notes[0].pNoteOrRest_mark_info->NExtraBeams;
    if (NExtraBeams <= 0 || !pVKTscorepnt->painting) {
        return;
    }
    int t = INT_MAX, b = INT_MIN;
    for (int i = 0; i < N; ++i) {
        t = std::min(t, notes[i].vnote_head_pos.halflineN);
        b = std::max(b, notes[i].vnote_head_pos.halflineN);
    }
    const int w207 = VKTFontInfo::VKTGetGlyphWidth(VKT_SYMBOL_BLACK_HEAD);
    const int x = notes[0].vnote_head_pos.notestem_x;
    const int lx = x - w207 / 2;
    const int rx = x + w207 / 2 + VKT_spacing_width + 1;
    const int rise = SCOREMETRICS_LD / 4;
    // The polygon goes to the painter without a track number, so the staff's offset has to be
    // added here.
    const int adj = pVKTscorepnt->vVKT_yclass.get_y_adjustment(ScoreViewTrackN);
    // Counted from the head end of the stem, away from the heads; each stroke is a beam level thick
    // and rises across one head width.
    for (int level = 2; level <= NExtraBeams + 1; ++level) {
        // Starting at level 2 leaves room beside the head. With SCOREMETRICS_LD at 8, the first
        // two strokes lie 12 and 18 pixels from the outer note's half-line.
        const int off = 3 * level * SCOREMETRICS_LD / 4;
        plat::Point p[4];
        if (NoteStemUp) {
            const int y = HalflineY(t) - off + adj;
            // The corners run around the outline: upper left, lower left, lower right, upper
            // right. The stroke's thickness extends away from the heads in both branches.
            p[0] = {lx, y - SCOREMETRICS_BT + rise};
            p[1] = {lx, y + rise};
            p[2] = {rx, y - rise};
            p[3] = {rx, y - SCOREMETRICS_BT - rise};
        } else {
            const int y = HalflineY(b) + off + adj;
            p[0] = {lx, y + rise};
            p[1] = {lx, y + SCOREMETRICS_BT + rise};
            p[2] = {rx, y + SCOREMETRICS_BT - rise};
            p[3] = {rx, y - rise};
        }
        pVKTscorepnt->Base_VKTBlackFillRgn(lx, rx, p);
    }
}
