// What the painter puts on the staff: lines, glyphs, numbers, track names, staves, braces, clefs,
// bar lines, key and time signatures, notes, rests and dots. Each routine advances the horizontal
// layout and reports its ink to the vertical layout in both passes, and draws only while painting.
#include "document/VKTVeltrinoDoc.h"
#include "document/VKT_arrange_track_info.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "platform/drawing/DC.h"
#include "platform/drawing/GdiObjects.h"
#include "score/VKTFontInfo.h"
#include "score/VKTMusicSymbols.h"
#include "score/VKTNoteValues.h"
#include "score/VKTScoreMetrics.h"
#include "score/VKTscorepnt.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

int W(int code) {
    return VKTFontInfo::VKTGetGlyphWidth(code);
}

// Gives the y of the middle of a line's thickness, where glyphs are placed. Halflines count
// downwards, two to each line distance. With SCOREMETRICS_LD 10 and SCOREMETRICS_LT 2, halfline 30
// gives (300 + 2) / 2 = 151.
int HalflineY(int h) {
    return (h * SCOREMETRICS_LD + SCOREMETRICS_LT) / 2;
}

// Gives the top edge of a line, for drawing it as a rectangle. With the same sample metrics
// halfline 30 gives 150, one unit above the glyph position, which is half the line's thickness.
int LineY(int h) {
    return h * SCOREMETRICS_LD / 2;
}

// A key beyond seven sharps or flats is drawn as none.
int KeyNsharps(const VKT_key_signature_basic_info* basic) {
    return (basic->Nsharps < -7 || basic->Nsharps > 7) ? 0 : basic->Nsharps;
}

// Both offsets are in halflines and positive is down. offset moves the rest from its reference
// halfline, and dot_offset is added on top of that for the dots only.
struct RestRow {
    int charN;
    int offset;
    int dot_offset;
};

// Indexed by mark_length, so the rows must stay in the order of that enum. The first and last rows
// show the unknown-value glyph.
constexpr RestRow kRests[10] = {
    {VKT_SYMBOL_UNKNOWN_VALUE, 0, 0},
    {VKT_SYMBOL_BREVE_REST, 0, 0},
    {VKT_SYMBOL_WHOLE_REST, -2, 2},
    {VKT_SYMBOL_MINIM_REST, 0, 0},
    {VKT_SYMBOL_CROTCHET_REST, 0, 0},
    {VKT_SYMBOL_QUAVER_REST, -1, 0},
    {VKT_SYMBOL_SEMIQUAVER_REST, 1, -2},
    {VKT_SYMBOL_DEMISEMIQUAVER_REST, 1, -2},
    {VKT_SYMBOL_HEMIDEMISEMIQUAVER_REST, 3, -2},
    {VKT_SYMBOL_UNKNOWN_VALUE, 0, 0},
};

// stem decides which beaming routine receives the note; flags is passed on only for notes with a
// stem.
struct HeadRow {
    bool stem;
    int flags;
    int charN;
};

// Indexed by mark_length like kRests. From row 4 on the head is the same and only the flags
// differ, as the index minus 4: row 5 has one flag and row 9 has five.
constexpr HeadRow kHeads[10] = {
    {false, 0, VKT_SYMBOL_UNKNOWN_VALUE}, {false, 0, VKT_SYMBOL_BREVE},     {false, 0, VKT_SYMBOL_WHOLE_NOTE},
    {true, 0, VKT_SYMBOL_WHITE_HEAD},     {true, 0, VKT_SYMBOL_BLACK_HEAD}, {true, 1, VKT_SYMBOL_BLACK_HEAD},
    {true, 2, VKT_SYMBOL_BLACK_HEAD},     {true, 3, VKT_SYMBOL_BLACK_HEAD}, {true, 4, VKT_SYMBOL_BLACK_HEAD},
    {true, 5, VKT_SYMBOL_BLACK_HEAD},
};

} // namespace

// ---- Lines and glyphs.

void VKTscorepnt::VKT_hline(int x, int y, int ScoreViewTrackN, int length, int thickness) {
    VKT_ROUTINE_INFO();
    if (painting) {
        Base_VKTRectangleForScoreViewTrack(ScoreViewTrackN, x, y, x + length, y + thickness);
    }
    // The y reported is the layout's own, without the track's y adjustment, because the adjustment
    // is itself asked of this same vertical layout.
    vVKT_yclass.op(y, thickness, ScoreViewTrackN);
}

void VKTscorepnt::VKT_vline(int x, int y, int ScoreViewTrackN, int length, int thickness) {
    VKT_ROUTINE_INFO();
    if (painting) {
        Base_VKTRectangleForScoreViewTrack(ScoreViewTrackN, x, y, x + thickness, y + length);
    }
    vVKT_yclass.op(y, length, ScoreViewTrackN);
}

// x is the left edge of the head or rest. The line starts VKT_ledger_line_overhang before it so
// that it sticks out on the left.
void VKTscorepnt::ledger_line(int halflineN_, int ScoreViewTrackN, int x) {
    VKT_ROUTINE_INFO();
    VKT_hline(x - VKT_ledger_line_overhang, LineY(halflineN_), ScoreViewTrackN, VKT_ledger_line_length,
              SCOREMETRICS_LT);
}

void VKTscorepnt::draw_mark_at_y(int y, int ScoreViewTrackN, int charN) {
    VKT_ROUTINE_INFO();
    // There is no painting test here, unlike in VKT_hline, so the glyph routine is called in both
    // passes. The x must be read before the next line moves it on by the glyph's width.
    Base_draw_mark_at_xy(vVKT_xclass.get_x_to_paint_symbol_at(), y, ScoreViewTrackN, charN);
    vVKT_xclass.painted_symbol_width(W(charN));
}

void VKTscorepnt::draw_mark_at_halflineN(int halflineN_, int ScoreViewTrackN, int charN) {
    VKT_ROUTINE_INFO();
    draw_mark_at_y(HalflineY(halflineN_), ScoreViewTrackN, charN);
}

// For marks whose x is already settled, such as note heads: the horizontal layout is not advanced,
// so the caller must account for the width.
void VKTscorepnt::draw_mark_at_halflineN(int x, int halflineN_, int ScoreViewTrackN, int charN) {
    VKT_ROUTINE_INFO();
    Base_draw_mark_at_xy(x, HalflineY(halflineN_), ScoreViewTrackN, charN);
}

// Writes N with the digit glyphs that start at Digit0 and returns the width in both passes. N must
// not be negative, as the minus sign would be shifted like a digit, to the code Digit0 - 3. The
// music font must already be selected, since the device context measures the text with its current
// font.
int VKTscorepnt::DrawNUsingDigits(int N, int Digit0, int x, int halflineN_, int ScoreViewTrackN,
                                  plat::UINT Alignment) {
    VKT_ROUTINE_INFO();
    char text[16];
    const int count = std::snprintf(text, sizeof text, "%i", N);
    vktcheckarray(11, count);
    int top = INT_MAX, bottom = INT_MIN;
    for (int i = 0; i < count; ++i) {
        text[i] = static_cast<char>(text[i] - '0' + Digit0);
        // Through unsigned char, because a glyph code above 127 would be a negative index where
        // char is signed.
        const VKTGlyphInfo* g = VKTFontInfo::VKTGetpVKTGlyphInfo(static_cast<unsigned char>(text[i]));
        top = std::min(top, g->top);
        bottom = std::max(bottom, g->bottom);
    }
    const int y = HalflineY(halflineN_);
    if (painting) {
        // Only the drawn position takes the track's y adjustment; the region reported below uses
        // the unadjusted y, as the other routines do.
        const int yy = y + vVKT_yclass.get_y_adjustment(ScoreViewTrackN);
        Base_VKTTextOut(Alignment, x, yy, text, count);
        if (ShowMarkPositions) {
            pDC->SetPixel(x, yy, plat::RGB(0, 255, 0));
        }
    }
    vVKT_yclass.opregion(y + top, y + bottom, ScoreViewTrackN);
    return pDC->GetTextExtent(text, count).cx;
}

// lefty and righty are the lower edge, and the thickness extends upwards: with lefty 100 and
// thickness 4 the left end covers 96 to 100. It fills without testing painting, applies no y
// adjustment and reports nothing to the vertical layout, so those are up to the caller.
void VKTscorepnt::DrawParallelogram(int lx, int rx, int lefty, int righty, int thickness) {
    VKT_ROUTINE_INFO();
    const plat::Point points[4] = {
        {lx, lefty}, {rx, righty}, {rx, righty - thickness}, {lx, lefty - thickness}};
    plat::Region r;
    r.CreatePolygonRgn(points, 4, plat::ALTERNATE);
    plat::Brush Solid_CBrush;
    Solid_CBrush.CreateSolidBrush(plat::RGB(0, 0, 0));
    // The fill happens inside the check, so the macro must evaluate its argument in every build.
    vktcheck(pDC->FillRgn(&r, &Solid_CBrush));
}

// ---- Track names.

plat::String VKTscorepnt::VKTGetTrackName(int ScoreViewTrackN, bool Shortened) {
    VKT_ROUTINE_INFO();
    vktcheckarray(VKTNScoreViewTracks, ScoreViewTrackN);
    const VKT_arrange_track_info* info = pVKTVeltrinoDoc->VKTGetAarrange_track_info(
        VKTpScoreViewTrackN2DocTrackNs[static_cast<std::size_t>(ScoreViewTrackN)]);
    // A track without a name yields an empty string here, so its result is just the trailing
    // blanks, or a full stop and the blanks when shortened.
    plat::String name = info->TrackName ? plat::String(info->TrackName.get()) : plat::String();
    if (Shortened) {
        // "Violin" becomes "Vio.". A name of fewer than three characters is kept whole and still
        // gets the full stop.
        name = plat::String(name.substr(0, 3)) + ".";
    }
    // The blanks are part of the string that gets measured, so they keep what follows clear of the
    // longest name.
    return name + "   ";
}

int VKTscorepnt::VKTGetWidthOfString(const plat::String& s) {
    VKT_ROUTINE_INFO();
    return pDC->GetTextExtent(s).cx;
}

void VKTscorepnt::VKTDrawTrackNamesForFullScore(bool Shortened) {
    VKT_ROUTINE_INFO();
    // Selected before the loop because the widths are measured with the current font; the old font
    // must be put back before music glyphs are drawn.
    plat::Font* pOld = VKTSelectFont(VKTFontType_SmallText);
    int widest = 0;
    const int x = vVKT_xclass.get_x_to_paint_symbol_at();
    for (int t = 0; t < VKTNScoreViewTracks; ++t) {
        const plat::String name = VKTGetTrackName(t, Shortened);
        widest = std::max(widest, VKTGetWidthOfString(name));
        if (painting) {
            const int y = HalflineY(pStaffInfos[static_cast<std::size_t>(t)]->CentralHalflineN) +
                          vVKT_yclass.get_y_adjustment(t);
            Base_VKTTextOut(plat::TA_BASELINE, x, y, name);
        }
    }
    VKTRestoreFont(pOld);
    // The names share one x, so the layout moves on once, by the widest of them. That width is
    // found in both passes, which keeps the positions after it the same.
    vVKT_xclass.painted_symbol_width(widest);
}

// ---- Staves, braces, clefs, the line-start stroke and bar lines.

void VKTscorepnt::VKTDrawStaves(int left_x, int right_x) {
    VKT_ROUTINE_INFO();
    if (VKTFullScore) {
        VKTDrawStaffHLinesForFullScore(left_x, right_x);
    } else {
        VKTDrawStaffHLinesForShortScore(left_x, right_x);
    }
}

// The short score shows its tracks together on one grand staff. Its drawing calls pass -1 as the
// track number where no single track is meant.
void VKTscorepnt::VKTDrawStaffHLinesForShortScore(int left_x, int right_x) {
    VKT_ROUTINE_INFO();
    VKTDrawGrandStaffHLinesForOnePart(left_x, right_x, -1);
}

void VKTscorepnt::VKTDrawStaffHLinesForFullScore(int left_x, int right_x) {
    VKT_ROUTINE_INFO();
    for (int t = 0; t < VKTNScoreViewTracks; ++t) {
        const VKTStaffInfo& s = *pStaffInfos[static_cast<std::size_t>(t)];
        VKTDrawOneStaff(left_x, right_x, s.TopLineHalflineN, s.BottomLineHalflineN, s.HalflineNForNotWanted,
                        t);
    }
}

void VKTscorepnt::VKTDrawGrandStaffHLinesForOnePart(int left_x, int right_x, int ScoreViewTrackN) {
    VKT_ROUTINE_INFO();
    VKTDrawTrebleStaffHLinesForOnePart(left_x, right_x, ScoreViewTrackN);
    VKTDrawBassStaffHLinesForOnePart(left_x, right_x, ScoreViewTrackN);
}

// Five lines at halflines 30, 32, 34, 36 and 38. The -1 matches no halfline, so none is left out.
void VKTscorepnt::VKTDrawTrebleStaffHLinesForOnePart(int left_x, int right_x, int ScoreViewTrackN) {
    VKT_ROUTINE_INFO();
    VKTDrawOneStaff(left_x, right_x, 30, 38, -1, ScoreViewTrackN);
}

// Five lines at 42 to 50. Halfline 40 between the two staves stays empty; notes there get a ledger
// line from VKTnote_head.
void VKTscorepnt::VKTDrawBassStaffHLinesForOnePart(int left_x, int right_x, int ScoreViewTrackN) {
    VKT_ROUTINE_INFO();
    VKTDrawOneStaff(left_x, right_x, 42, 50, -1, ScoreViewTrackN);
}

void VKTscorepnt::VKTDrawOneStaff(int left_x, int right_x, int TopHalflineN, int BottomHalflineN,
                                  int HalflineNForNotWantedHLine, int ScoreViewTrackN) {
    VKT_ROUTINE_INFO();
    // Lines are two halflines apart and both ends are included. A grand staff can be drawn in one
    // call by naming the line to skip: top 30, bottom 50 and 40 unwanted give 30 to 38 and 42 to
    // 50.
    for (int h = TopHalflineN; h <= BottomHalflineN; h += 2) {
        if (h != HalflineNForNotWantedHLine) {
            VKT_hline(left_x, LineY(h), ScoreViewTrackN, right_x - left_x, SCOREMETRICS_LT);
        }
    }
}

void VKTscorepnt::VKTDrawBraces() {
    VKT_ROUTINE_INFO();
    if (VKTFullScore) {
        VKTDrawBracesForFullScore();
    } else {
        VKTDrawBracesForShortScore();
    }
}

// Every brace starts at the same x because the layout goes back to the group start before each
// one. Tracks with a single stave get none, and if no track has a second stave the group stays
// empty.
void VKTscorepnt::VKTDrawBracesForFullScore() {
    VKT_ROUTINE_INFO();
    vVKT_xclass.start_group();
    for (int t = 0; t < VKTNScoreViewTracks; ++t) {
        if (pStaffInfos[static_cast<std::size_t>(t)]->HasSecondStave()) {
            vVKT_xclass.move_to_group_start();
            VKTDrawGrandStaffBraceForOnePart(t);
        }
    }
    vVKT_xclass.stop_group();
}

void VKTscorepnt::VKTDrawBracesForShortScore() {
    VKT_ROUTINE_INFO();
    vVKT_xclass.start_group();
    // Staff 0 rather than -1, since the brace routine uses the number to look up a y adjustment.
    VKTDrawGrandStaffBraceForOnePart(0);
    vVKT_xclass.stop_group();
}

void VKTscorepnt::VKTDrawGrandStaffBraceForOnePart(int StaffN) {
    VKT_ROUTINE_INFO();
    if (painting) {
        const int adj = vVKT_yclass.get_y_adjustment(StaffN);
        const int top = LineY(30) + adj;
        // This is the lower edge of the bottom line, not its top: LineY(50) plus a full line
        // thickness. The brace then spans the outer edges of the grand staff.
        const int bottom = (50 * SCOREMETRICS_LD + 2 * SCOREMETRICS_LT) / 2 + adj;
        const int mid = (top + bottom) / 2;
        const int x0 = vVKT_xclass.get_x_to_paint_symbol_at();
        const int dx = W(VKT_SYMBOL_TREBLE_CLEF) / 2;
        // Each figure: a move-to and two cubic segments, in the brace's own units (204 wide, 1264
        // from the middle to the end).
        constexpr int kFigure[7][2] = {{0, 0},     {288, 136}, {-12, 984}, {204, 1264},
                                       {-72, 976}, {172, 80},  {0, 0}};
        plat::Point points[14];
        plat::BYTE types[14];
        for (int f = 0; f < 2; ++f) {
            // dy is negative for the upper half and positive for the lower, so one table gives
            // both halves as mirror images that meet at mid.
            const int dy = f == 0 ? top - mid : bottom - mid;
            for (int i = 0; i < 7; ++i) {
                // Multiplies before dividing, as the ratios would otherwise be cut to whole
                // numbers. The table point {204, 1264} lands exactly at x0 + dx and at the top or
                // bottom edge.
                points[f * 7 + i] = {x0 + dx * kFigure[i][0] / 204, mid + dy * kFigure[i][1] / 1264};
                // Bézier points must come in threes after a move-to: entries 1 to 3 run out to the
                // tip and 4 to 6 come back. The last also closes the figure so that it can be
                // filled.
                types[f * 7 + i] =
                    i == 0 ? plat::PT_MOVETO
                           : (i == 6 ? plat::PT_BEZIERTO | plat::PT_CLOSEFIGURE : plat::PT_BEZIERTO);
            }
        }
        Base_VKTFillBezierCurve(points, types, 14);
    }
    // Outside the painting test, so the measuring pass reserves the same room: half a clef for the
    // brace and a dot's width as a gap.
    vVKT_xclass.painted_symbol_width(W(VKT_SYMBOL_TREBLE_CLEF) / 2 + W(VKT_SYMBOL_DOT));
}

void VKTscorepnt::VKTDrawClefs() {
    VKT_ROUTINE_INFO();
    if (VKTFullScore) {
        VKTDrawClefsForFullScore();
    } else {
        VKTDrawClefsForShortScore();
    }
}

void VKTscorepnt::VKTDrawClefsForFullScore() {
    VKT_ROUTINE_INFO();
    vVKT_xclass.start_group();
    for (int t = 0; t < VKTNScoreViewTracks; ++t) {
        vVKT_xclass.move_to_group_start();
        VKTDrawClefForOneStaffForFullScore(t, *pStaffInfos[static_cast<std::size_t>(t)]);
    }
    vVKT_xclass.stop_group();
}

// The clefs sit on the lines they name: 36 is the second line from the bottom of the upper staff,
// 44 the second from the top of the lower one. Both start at the same x.
void VKTscorepnt::VKTDrawClefsForShortScore() {
    VKT_ROUTINE_INFO();
    vVKT_xclass.start_group();
    draw_mark_at_halflineN(36, -1, VKT_SYMBOL_TREBLE_CLEF);
    vVKT_xclass.move_to_group_start();
    draw_mark_at_halflineN(44, -1, VKT_SYMBOL_BASS_CLEF);
    vVKT_xclass.stop_group();
}

// The group opened here nests inside the caller's, so going back to its start aligns the second
// clef with the first of this staff. Sub[1] is read only when there is a second stave.
void VKTscorepnt::VKTDrawClefForOneStaffForFullScore(int ScoreViewTrackN, const VKTStaffInfo& staff) {
    VKT_ROUTINE_INFO();
    vVKT_xclass.start_group();
    draw_mark_at_halflineN(staff.Sub[0].ClefHalflineN, ScoreViewTrackN, staff.Sub[0].ClefCharN);
    if (staff.HasSecondStave()) {
        vVKT_xclass.move_to_group_start();
        draw_mark_at_halflineN(staff.Sub[1].ClefHalflineN, ScoreViewTrackN, staff.Sub[1].ClefCharN);
    }
    vVKT_xclass.stop_group();
}

void VKTscorepnt::VKTDrawVLineAcrossAllStaves() {
    VKT_ROUTINE_INFO();
    if (VKTFullScore) {
        VKTDrawVLineAcrossAllStavesForFullScore();
    } else {
        VKTDrawVLineAcrossAllStavesForShortScore();
    }
    // The width is added here and not in the two helpers, so it is counted once for either kind of
    // score and in both passes.
    vVKT_xclass.painted_symbol_width(VKT_symbol_gap);
}

void VKTscorepnt::VKTDrawVLineAcrossAllStavesForFullScore() {
    VKT_ROUTINE_INFO();
    if (painting) {
        const int x = vVKT_xclass.get_x_to_paint_symbol_at();
        // One call covers staff 0 to the last staff, gaps included, so the stroke is continuous
        // down the system.
        Base_VKTDrawVLineAcrossMultipleStavesForFullScore(x, x + VKT_symbol_gap, 0, VKTNScoreViewTracks - 1);
    }
}

void VKTscorepnt::VKTDrawVLineAcrossAllStavesForShortScore() {
    VKT_ROUTINE_INFO();
    VKT_vline(vVKT_xclass.get_x_to_paint_symbol_at(), LineY(30), -1,
              (50 * SCOREMETRICS_LD + 2 * SCOREMETRICS_LT) / 2 - LineY(30), VKT_symbol_gap);
}

void VKTscorepnt::bar_line(bool FinalBarLine) {
    VKT_ROUTINE_INFO();
    if (VKTFullScore) {
        VKTDrawBarLineForFullScore(FinalBarLine);
    } else {
        VKTDrawBarLineForShortScore(FinalBarLine);
    }
}

void VKTscorepnt::VKTDrawBarLineForFullScore(bool FinalBarLine) {
    VKT_ROUTINE_INFO();
    vVKT_xclass.start_group();
    for (int t = 0; t < VKTNScoreViewTracks; ++t) {
        vVKT_xclass.move_to_group_start();
        VKTDrawBarLineForOneStaffForFullScore(FinalBarLine, t, *pStaffInfos[static_cast<std::size_t>(t)]);
    }
    vVKT_xclass.stop_group();
}

// Drawn from 30 to 50 in one stroke, so the bar line also crosses the space between the two
// staves.
void VKTscorepnt::VKTDrawBarLineForShortScore(bool FinalBarLine) {
    VKT_ROUTINE_INFO();
    vVKT_xclass.start_group();
    VKTDrawBarLine(FinalBarLine, -1, 30, 50);
    vVKT_xclass.stop_group();
}

void VKTscorepnt::VKTDrawBarLineForOneStaffForFullScore(bool FinalBarLine, int ScoreViewTrackN,
                                                        const VKTStaffInfo& staff) {
    VKT_ROUTINE_INFO();
    VKTDrawBarLine(FinalBarLine, ScoreViewTrackN, staff.TopLineHalflineN, staff.BottomLineHalflineN);
}

void VKTscorepnt::VKTDrawBarLine(bool FinalBarLine, int ScoreViewTrackN, int TopLineHalflineN,
                                 int BottomLineHalflineN) {
    VKT_ROUTINE_INFO();
    const int top = LineY(TopLineHalflineN);
    const int bottom = (BottomLineHalflineN * SCOREMETRICS_LD + 2 * SCOREMETRICS_LT) / 2;
    VKT_vline(vVKT_xclass.get_x_to_paint_symbol_at(), top, ScoreViewTrackN, bottom - top, VKT_symbol_gap);
    vVKT_xclass.painted_symbol_width(VKT_symbol_gap);
    // The ending is built in units of VKT_symbol_gap: the thin line of one unit above, a gap of
    // two, then a thick line of three. Its x is read again because the layout has moved on since
    // the first stroke.
    if (FinalBarLine) {
        vVKT_xclass.fixed_gap(2 * VKT_symbol_gap);
        VKT_vline(vVKT_xclass.get_x_to_paint_symbol_at(), top, ScoreViewTrackN, bottom - top,
                  3 * VKT_symbol_gap);
        vVKT_xclass.painted_symbol_width(3 * VKT_symbol_gap);
    }
}

// ---- Key signatures.

bool VKTscorepnt::show_key_signature(const VKT_key_signature_basic_info* basic) {
    VKT_ROUTINE_INFO();
    // False tells the caller that nothing was drawn and the layout was not moved. This covers a
    // plain key as well as one outside the range that KeyNsharps accepts.
    if (KeyNsharps(basic) == 0) {
        return false;
    }
    vVKT_xclass.start_group();
    for (int s = 0; s < VKTNScoreViewStaves; ++s) {
        vVKT_xclass.move_to_group_start();
        VKTDrawKeySignatureForOneStaff(basic, s);
    }
    vVKT_xclass.stop_group();
    return true;
}

bool VKTscorepnt::cancel_key_signature(const VKT_key_signature_basic_info* old_,
                                       const VKT_key_signature_basic_info* new_) {
    VKT_ROUTINE_INFO();
    // Naturals are shown only when the new key has no accidentals of its own; from three sharps to
    // two flats this returns false. When it does go on, it returns true even if the old key was
    // empty and no natural was drawn.
    if (KeyNsharps(new_) != 0) {
        return false;
    }
    vVKT_xclass.start_group();
    for (int s = 0; s < VKTNScoreViewStaves; ++s) {
        vVKT_xclass.move_to_group_start();
        VKTDrawCancelledKeySignatureForOneStaff(old_, s);
    }
    vVKT_xclass.stop_group();
    return true;
}

void VKTscorepnt::VKTDrawKeySignatureForOneStaff(const VKT_key_signature_basic_info* basic, int StaffN) {
    VKT_ROUTINE_INFO();
    vktcheck(StaffN >= 0 && StaffN < VKTNScoreViewTracks);
    const VKTStaffInfo& staff = VKTGetStaffInfoForStaffN(StaffN);
    const int n = KeyNsharps(basic);
    // Flats are negative, so -3 becomes a count of 3. Zero also takes this branch and draws
    // nothing.
    if (n < 1) {
        show_key_signature_flats(-n, VKT_SYMBOL_FLAT, StaffN, staff);
    } else {
        show_key_signature_sharps(n, VKT_SYMBOL_SHARP, StaffN, staff);
    }
}

// Uses the old key's own positions with the natural glyph, so each natural stands where the
// accidental it cancels would be.
void VKTscorepnt::VKTDrawCancelledKeySignatureForOneStaff(const VKT_key_signature_basic_info* basic,
                                                          int StaffN) {
    VKT_ROUTINE_INFO();
    vktcheck(StaffN >= 0 && StaffN < VKTNScoreViewTracks);
    const VKTStaffInfo& staff = VKTGetStaffInfoForStaffN(StaffN);
    const int n = KeyNsharps(basic);
    if (n < 1) {
        show_key_signature_flats(-n, VKT_SYMBOL_NATURAL, StaffN, staff);
    } else {
        show_key_signature_sharps(n, VKT_SYMBOL_NATURAL, StaffN, staff);
    }
}

void VKTscorepnt::show_key_signature_sharps(int count, int charN, int ScoreViewTrackN,
                                            const VKTStaffInfo& staff) {
    VKT_ROUTINE_INFO();
    vVKT_xclass.start_group();
    show_key_signature_sharps(count, charN, ScoreViewTrackN, staff.Sub[0]);
    if (staff.HasSecondStave()) {
        vVKT_xclass.move_to_group_start();
        show_key_signature_sharps(count, charN, ScoreViewTrackN, staff.Sub[1]);
    }
    vVKT_xclass.stop_group();
}

void VKTscorepnt::show_key_signature_flats(int count, int charN, int ScoreViewTrackN,
                                           const VKTStaffInfo& staff) {
    VKT_ROUTINE_INFO();
    vVKT_xclass.start_group();
    show_key_signature_flats(count, charN, ScoreViewTrackN, staff.Sub[0]);
    if (staff.HasSecondStave()) {
        vVKT_xclass.move_to_group_start();
        show_key_signature_flats(count, charN, ScoreViewTrackN, staff.Sub[1]);
    }
    vVKT_xclass.stop_group();
}

void VKTscorepnt::show_key_signature_sharps(int count, int charN, int ScoreViewTrackN,
                                            const VKTSubStaffInfo& stave) {
    VKT_ROUTINE_INFO();
    // An octave is seven halflines, so each step of SharpsOctave moves the pattern up by 7. Octave
    // 4 starts at 30, the top line of the upper staff.
    int h = 37 - (stave.SharpsOctave - 3) * 7;
    for (int i = 0; i < count; ++i) {
        paint_accidental_on_halfline_in_key_signature(charN, h, ScoreViewTrackN);
        // Alternates down 3 and up 4, except that the step after the fourth sharp is down again.
        // From 30 the seven sharps fall on 30, 33, 29, 32, 35, 31 and 34, and the break in the
        // pattern keeps the fifth from going above the staff.
        h += ((i < 3) != (i % 2 == 0)) ? -4 : 3;
    }
}

void VKTscorepnt::show_key_signature_flats(int count, int charN, int ScoreViewTrackN,
                                           const VKTSubStaffInfo& stave) {
    VKT_ROUTINE_INFO();
    int h = 34 - (stave.FlatsOctave - 3) * 7;
    for (int i = 0; i < count; ++i) {
        paint_accidental_on_halfline_in_key_signature(charN, h, ScoreViewTrackN);
        // Strictly up 3 and down 4. With FlatsOctave 3 the seven flats fall on 34, 31, 35, 32, 36,
        // 33 and 37.
        h += (i % 2 == 1) ? 4 : -3;
    }
}

void VKTscorepnt::paint_accidental_on_halfline_in_key_signature(int charN, int halflineN_,
                                                                int ScoreViewTrackN) {
    VKT_ROUTINE_INFO();
    draw_mark_at_halflineN(halflineN_, ScoreViewTrackN, charN);
    vVKT_xclass.fixed_gap(W(VKT_SYMBOL_SPACING));
}

// ---- Time signatures.

void VKTscorepnt::show_time_signature(const VKT_time_signature_basic_info& basic) {
    VKT_ROUTINE_INFO();
    if (VKTFullScore) {
        VKTDrawTimeSignatureForFullScore(basic);
    } else {
        VKTDrawTimeSignatureForShortScore(basic);
    }
}

void VKTscorepnt::VKTDrawTimeSignatureForFullScore(const VKT_time_signature_basic_info& basic) {
    VKT_ROUTINE_INFO();
    vVKT_xclass.start_group();
    for (int t = 0; t < VKTNScoreViewTracks; ++t) {
        vVKT_xclass.move_to_group_start();
        VKTDrawTimeSignatureForOneStaffForFullScore(t, *pStaffInfos[static_cast<std::size_t>(t)], basic);
    }
    vVKT_xclass.stop_group();
}

void VKTscorepnt::VKTDrawTimeSignatureForShortScore(const VKT_time_signature_basic_info& basic) {
    VKT_ROUTINE_INFO();
    vVKT_xclass.start_group();
    // No return to the group start is needed between the two calls, because
    // show_time_signature_as_digits goes there itself. 32 and 44 are each two halflines above the
    // middle line of their staff.
    show_time_signature_on_stave(basic, 32, -1);
    show_time_signature_on_stave(basic, 44, -1);
    vVKT_xclass.stop_group();
}

void VKTscorepnt::VKTDrawTimeSignatureForOneStaffForFullScore(int ScoreViewTrackN, const VKTStaffInfo& staff,
                                                              const VKT_time_signature_basic_info& basic) {
    VKT_ROUTINE_INFO();
    vVKT_xclass.start_group();
    show_time_signature_on_stave(basic, staff.Sub[0].MiddleLineMinus2, ScoreViewTrackN);
    if (staff.HasSecondStave()) {
        vVKT_xclass.move_to_group_start();
        show_time_signature_on_stave(basic, staff.Sub[1].MiddleLineMinus2, ScoreViewTrackN);
    }
    vVKT_xclass.stop_group();
}

void VKTscorepnt::show_time_signature_on_stave(const VKT_time_signature_basic_info& basic, int halflineN_,
                                               int ScoreViewTrackN) {
    VKT_ROUTINE_INFO();
    int Width = -1;
    // The first round only measures, as Width is still -1, and the second draws with the larger
    // width. If digits are 10 wide, 12 over 8 measures 20 and 10, so the 8 is moved right by 5.
    // These rounds are separate from the painter's measuring and painting passes, and both run in
    // each of those.
    for (int pass = 0; pass < 2; ++pass) {
        const int a = show_time_signature_as_digits(halflineN_, ScoreViewTrackN, basic.n, Width);
        const int b = show_time_signature_as_digits(halflineN_ + 4, ScoreViewTrackN, basic.d, Width);
        Width = std::max(a, b);
    }
}

int VKTscorepnt::show_time_signature_as_digits(int halflineN_, int ScoreViewTrackN, int n, int Width) {
    VKT_ROUTINE_INFO();
    // Every decimal digit of the number, so that a file's 128 or 4096 shows as it stands.
    char digits[16];
    // An unsigned number of 32 bits has at most ten digits, so the buffer holds it with its
    // terminating zero.
    const int count = std::snprintf(digits, sizeof digits, "%u", static_cast<unsigned>(n));
    int w = 0;
    for (int i = 0; i < count; ++i) {
        w += W(VKT_SYMBOL_TIME_DIGIT_0 + digits[i] - '0');
    }
    if (Width == -1) {
        return w;
    }
    // Needs a group opened by the caller. Numerator and denominator both start from its beginning,
    // and half the spare width then centres the shorter one.
    vVKT_xclass.move_to_group_start();
    vVKT_xclass.painted_symbol_width((Width - w) / 2);
    for (int i = 0; i < count; ++i) {
        draw_mark_at_y(HalflineY(halflineN_), ScoreViewTrackN, VKT_SYMBOL_TIME_DIGIT_0 + digits[i] - '0');
    }
    return 0;
}

// ---- Notes and rests.

int VKTscorepnt::VKTStaffNForMark(const VKT_NoteOrRest_mark_info& mark, int* pScoreViewTrackN) {
    VKT_ROUTINE_INFO();
    const int track = VKTGetScoreViewTrackNForDocTrackN(mark.DocTrackN);
    // The short score has only staff 0, while in a full score staff and track are the same number.
    // The track is returned separately because ties, multiplets and glyphs are recorded by track.
    const int StaffN = VKTFullScore ? track : 0;
    vktcheck(StaffN >= 0 && StaffN < VKTNScoreViewTracks);
    *pScoreViewTrackN = track;
    return StaffN;
}

void VKTscorepnt::VKTPaintNote(VKT_NoteOrRest_mark_info_in_arrange_track_info* pEntry,
                               const VKT_NoteOrRest_mark_info& mark) {
    VKT_ROUTINE_INFO();
    // Done before the mark is laid out, so that a time signature due at this bar takes its place
    // in front of the mark.
    maintain_time_signature(mark.start_rounded_song_pos.beat_pos.bars_from_start);
    // VKTappend_lt calls through this pointer, so it has to be set first. pEntry must not be null
    // for a note, as VKTnote_mark reads the staff number from it.
    pCurrentMarkPainter = &VKTscorepnt::VKTnote_mark;
    VKTappend_lt(mark.mark_length.n, mark.mark_length.d, pEntry, mark);
}

void VKTscorepnt::VKTPaintRest(const VKT_NoteOrRest_mark_info& mark) {
    VKT_ROUTINE_INFO();
    maintain_time_signature(mark.start_rounded_song_pos.beat_pos.bars_from_start);
    pCurrentMarkPainter = &VKTscorepnt::VKTrest_mark;
    // A rest has no entry to pass, which works because VKTrest_mark ignores that argument.
    VKTappend_lt(mark.mark_length.n, mark.mark_length.d, nullptr, mark);
}

void VKTscorepnt::VKTappend_lt(int n, int d, VKT_NoteOrRest_mark_info_in_arrange_track_info* pEntry,
                               const VKT_NoteOrRest_mark_info& mark) {
    VKT_ROUTINE_INFO();
    const VKTNoteValue v = VKTNoteValueOfLength(n, d);
    (this->*pCurrentMarkPainter)(v.value, v.Ndots, pEntry, mark);
}

// Nothing is painted here directly: the beaming object receives the head glyph, dots and position.
// halflineN is a member and not an argument, so it must already hold this note's position when the
// call is made.
void VKTscorepnt::VKTnote_mark(mark_length value, int Ndots,
                               VKT_NoteOrRest_mark_info_in_arrange_track_info* pEntry,
                               const VKT_NoteOrRest_mark_info& mark) {
    VKT_ROUTINE_INFO();
    vktcheckarray(10, value);
    const HeadRow& row = kHeads[value];
    if (row.stem) {
        vVKTbeamingclass.note_stem(row.flags, row.charN, Ndots, pEntry->StaffN, halflineN, mark);
    } else {
        vVKTbeamingclass.NoNoteStem(row.charN, Ndots, pEntry->StaffN, halflineN, mark);
    }
}

void VKTscorepnt::VKTrest_mark(mark_length value, int Ndots,
                               VKT_NoteOrRest_mark_info_in_arrange_track_info* /*pEntry*/,
                               const VKT_NoteOrRest_mark_info& mark) {
    VKT_ROUTINE_INFO();
    VKTrest_head(value, Ndots, mark);
}

void VKTscorepnt::VKTnote_head(int charN, int x, int HalflineN, const VKT_NoteOrRest_mark_info& mark) {
    VKT_ROUTINE_INFO();
    int track = 0;
    const int StaffN = VKTStaffNForMark(mark, &track);
    const VKTStaffInfo& staff = VKTGetStaffInfoForStaffN(StaffN);
    // A head on the line left out between the staves, such as 40 in a grand staff, needs just that
    // one ledger line.
    if (HalflineN == staff.HalflineNForNotWanted) {
        ledger_line(HalflineN, track, x);
    } else if (HalflineN <= staff.FirstLedgerAbove) {
        // Works outwards from the staff and stops at the last line not beyond the head. With the
        // first ledger line at 28, a head at 25 gets lines at 28 and 26. The loop below mirrors
        // this: from 52, a head at 55 gets 52 and 54.
        for (int h = staff.FirstLedgerAbove; h >= HalflineN; h -= 2) {
            ledger_line(h, track, x);
        }
    } else if (HalflineN >= staff.FirstLedgerBelow) {
        for (int h = staff.FirstLedgerBelow; h <= HalflineN; h += 2) {
            ledger_line(h, track, x);
        }
    }
    if (painting) {
        vktcheck(mark.NoteOrRest_Type == NOTEORREST_TYPE_NOTE);
        // Ties are told about heads only while painting, and with the y adjustment included.
        vVKTTiesClass.NoteheadPainted(mark.PitchN, x, HalflineN, vVKT_yclass.get_y_adjustment(StaffN), track,
                                      mark.tied_from_previous_mark, mark.tied_to_next_mark);
    }
    // Unlike the ties, the multiplets are told in both passes, and the position they get has no y
    // adjustment.
    vVKTMultipletsClass.NoteheadPainted(x, HalflineN, mark, track);
    draw_mark_at_halflineN(x, HalflineN, track, charN);
}

void VKTscorepnt::VKTnote_dots(int Ndots, int x, int HalflineN, const VKT_NoteOrRest_mark_info& mark) {
    VKT_ROUTINE_INFO();
    int track = 0;
    const int StaffN = VKTStaffNForMark(mark, &track);
    const VKTStaffInfo& staff = VKTGetStaffInfoForStaffN(StaffN);
    // The adjustment is subtracted, so a positive value moves the dots up. It is worked out once,
    // which keeps all dots of a note at one height.
    const int y = HalflineY(HalflineN - staff.VKTAdjustmentForDots(HalflineN));
    for (int i = 0; i < Ndots; ++i) {
        // Moves a dot's width before and after each dot. From x 100 with a dot 4 wide, two dots
        // land at 104 and 112. x is a local copy, so the horizontal layout does not move and the
        // caller must have reserved the room.
        x += W(VKT_SYMBOL_DOT);
        Base_draw_mark_at_xy(x, y, track, VKT_SYMBOL_DOT);
        x += W(VKT_SYMBOL_DOT);
    }
}

void VKTscorepnt::VKTrest_head(mark_length value, int Ndots, const VKT_NoteOrRest_mark_info& mark) {
    VKT_ROUTINE_INFO();
    int track = 0;
    const int StaffN = VKTStaffNForMark(mark, &track);
    const VKTStaffInfo& staff = VKTGetStaffInfoForStaffN(StaffN);
    vktcheckarray(10, value);
    const RestRow& row = kRests[value];
    // In a full score a rest is placed from the middle line of the first stave; in a short score
    // it follows the height of the track's next note. A whole rest with reference 34 ends up at
    // 32.
    int h = row.offset +
            (VKTFullScore ? staff.Sub[0].MiddleLineHalflineN : VKTGethalflineNForRest(mark.DocTrackN, mark));
    const int x = vVKT_xclass.get_x_to_paint_symbol_at();
    // A breve rest fills the space between h - 2 and h, so it gets both lines when either is
    // missing from the staves. At 42 the line at 40 is missing; at 30 it is the one at 28.
    if (value == mark_length_breve && (h == 40 || h == 42 || h <= 30 || h >= 52)) {
        ledger_line(h - 2, track, x);
        ledger_line(h, track, x);
    } else if ((value == mark_length_whole || value == mark_length_half) && (h == 40 || h <= 28 || h >= 52)) {
        ledger_line(h, track, x);
    }
    vVKTMultipletsClass.NoteheadPainted(x, h, mark, track);
    if (painting) {
        VKTAddPlayPositionInfo(mark.start_rounded_song_pos, x, VKTNOTEINFO_REST);
    }
    // Moves the layout past the rest, which is why x was saved earlier for the ledger lines and
    // records. The dots then follow from the new position.
    draw_mark_at_halflineN(h, track, row.charN);
    // Brings the dots to their own height: for a whole rest the +2 cancels the earlier -2.
    h += row.dot_offset;
    for (int i = 0; i < Ndots; ++i) {
        vVKT_xclass.fixed_gap(W(VKT_SYMBOL_DOT));
        draw_mark_at_y(HalflineY(h - staff.VKTAdjustmentForDots(h)), track, VKT_SYMBOL_DOT);
    }
}

int VKTscorepnt::VKTGethalflineNForRest(int DocTrackN, const VKT_NoteOrRest_mark_info& mark) {
    VKT_ROUTINE_INFO();
    // Walks forward from the rest to the track's next note, so mark must be an element of the
    // track's contiguous array and not a copy. The end marker is what stops the walk when no note
    // follows.
    for (const VKT_NoteOrRest_mark_info* pNoteOrRest_mark_info = &mark;; ++pNoteOrRest_mark_info) {
        // Catches a walk that has run into another track's marks.
        vktcheck(pNoteOrRest_mark_info->DocTrackN == DocTrackN);
        if (pNoteOrRest_mark_info->NoteOrRest_Type == NOTEORREST_TYPE_ENDOFTRACKMARKER) {
            // With no later note to follow, the rest goes on the middle line of the upper staff.
            return 34;
        }
        if (pNoteOrRest_mark_info->NoteOrRest_Type != NOTEORREST_TYPE_REST) {
            vktcheck(pNoteOrRest_mark_info->NoteOrRest_Type == NOTEORREST_TYPE_NOTE);
            // Twelve semitones make seven halflines. Pitch 72 gives 76 - 42 = 34, and pitch 60
            // gives 76 - 35 = 41, which the rounding below turns into 40.
            int h = 76 - pNoteOrRest_mark_info->PitchN * 7 / 12;
            if (h < 0) {
                h = 0;
            }
            // Rounds to the even halfline above, so the rest's reference is always a line
            // position. The ledger line tests in VKTrest_head compare with even numbers and rely
            // on this.
            return h - h % 2;
        }
    }
}

void VKTscorepnt::paint_accidental_for_note(int charN, int halflineN_, int ScoreViewTrackN) {
    VKT_ROUTINE_INFO();
    draw_mark_at_halflineN(halflineN_, ScoreViewTrackN, charN);
    // Leaves a small space after the accidental, so that the head which follows does not touch it.
    vVKT_xclass.fixed_gap(W(VKT_SYMBOL_SPACING));
}
