/*
 * Carries out the painter's drawing operations on pDC. Marks and track rectangles come with
 * staff-relative y and get the offset that vVKT_yclass holds for their staff, while filled
 * regions, ties, curves and plain rectangles take y as DC coordinates already. The painting flag
 * separates the passes: while it is false a mark only reports its extent and a completed bar is
 * entered in the x and y layouts, and while it is true the mark is drawn as well. The scrolling
 * replay calls these same operations with the flag set.
 */
#include "score/VKTscorepntForScoreView.h"

#include "dialogs/VKT_CSaveDC.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "platform/drawing/DC.h"
#include "platform/drawing/GdiObjects.h"
#include "score/VKTFontInfo.h"
#include "score/VKTMusicSymbols.h"
#include "score/VKTScoreMetrics.h"
#include "score/VKTScoreViewPaintInfo.h"

#include <algorithm>

VKTscorepntForScoreView::VKTscorepntForScoreView() {
    VKT_ROUTINE_INFO();
}

VKTscorepntForScoreView::~VKTscorepntForScoreView() {
    VKT_ROUTINE_INFO();
}

// Answers whether the line may go on after this bar. Short of the right margin it goes on, past
// the margin the bar does not fit, and an exact fit ends the line. An exact fit therefore returns
// false in both passes, yet measuring still enters the bar as completed.
bool VKTscorepntForScoreView::Derived_BarCompletedHousekeepingOk(int barN, bool HitEndOfPiece_) {
    VKT_ROUTINE_INFO();
    const COMPARATIVE c = vVKT_xclass.cmp_right_margin();
    if (!painting) {
        if (c == COMPARATIVE_GREATER) {
            // Leaving before the two bar_completed calls keeps a bar that overshoots the margin
            // out of both layouts.
            return false;
        }
        vVKT_xclass.bar_completed();
        vVKT_yclass.bar_completed();
        return c == COMPARATIVE_LESS;
    }
    if (c == COMPARATIVE_LESS) {
        if (HitEndOfPiece_) {
            // A piece that ends short of the margin never reaches the exact-fit branch below, so
            // the view's value is set here.
            vpVKTscorepnt_to_VKTScoreView->VKTFirstBarNNotShown = barN;
        }
        return true;
    }
    if (c == COMPARATIVE_EQUAL) {
        vpVKTscorepnt_to_VKTScoreView->VKTFirstBarNNotShown = barN;
    }
    return false;
}

// Fills a four-cornered shape black, cut off at llx and rrx. The corner order matters: points 0
// and 3 must be the upper corners and 1 and 2 the lower ones, because the clipping rectangle takes
// its top from the first pair and its bottom from the second.
void VKTscorepntForScoreView::Derived_VKTBlackFillRgn(int llx, int rrx, plat::Point points[4]) {
    VKT_ROUTINE_INFO();
    plat::Region r1;
    r1.CreatePolygonRgn(points, 4, plat::ALTERNATE);
    plat::Region r2;
    // A rectangle region excludes its bottom row, hence the 1: lower corners at y 20 and 24 give a
    // bottom of 25, which keeps row 24.
    r2.CreateRectRgn(llx, std::min(points[0].y, points[3].y), rrx, std::max(points[1].y, points[2].y) + 1);
    plat::Region r3;
    // CombineRgn needs a destination region that already exists, so an empty one is created first.
    r3.CreateRectRgn(0, 0, 0, 0);
    r3.CombineRgn(&r1, &r2, plat::RGN_AND);
    plat::Brush Solid_CBrush;
    Solid_CBrush.CreateSolidBrush(plat::RGB(0, 0, 0));
    vktcheck(pDC->FillRgn(&r3, &Solid_CBrush));
}

// Draws the number in the middle of a sloping line that is broken around it, with a short hook at
// each end. Since y grows with the half-line number, the offset of 5 puts all this below the given
// half-lines when the beams are above, and -5 puts it above them otherwise.
void VKTscorepntForScoreView::Derived_VKTDrawMultipletDigitsAndLines(int ScoreViewTrackN, int lx, int rx,
                                                                     int LeftHalflineN, int RightHalflineN,
                                                                     bool BeamsAbove, int number) {
    VKT_ROUTINE_INFO();
    const int G = VKT_symbol_gap;
    const int left = lx - 2 * G;
    const int right = rx + VKTFontInfo::VKTGetGlyphWidth(VKT_SYMBOL_BLACK_HEAD) + 2 * G;
    const int offset = BeamsAbove ? 5 : -5;
    const int w = DrawNUsingDigits(number, VKT_SYMBOL_SMALL_DIGIT_0, (left + right) / 2,
                                   (LeftHalflineN + RightHalflineN) / 2 + offset, ScoreViewTrackN,
                                   plat::TA_CENTER | plat::TA_BASELINE);
    // The digits are placed in both passes, so measuring counts their ink; the lines and hooks
    // belong to painting alone.
    if (!painting) {
        return;
    }
    // DrawParallelogram wants DC coordinates and VKT_vline staff-relative ones, so each y is kept
    // in both forms. Passing yl or yr to VKT_vline would apply the staff offset twice.
    const int adj = vVKT_yclass.get_y_adjustment(ScoreViewTrackN);
    const int ylRel = ((LeftHalflineN + offset) * SCOREMETRICS_LD + SCOREMETRICS_LT) / 2;
    const int yrRel = ((RightHalflineN + offset) * SCOREMETRICS_LD + SCOREMETRICS_LT) / 2;
    const int yl = ylRel + adj;
    const int yr = yrRel + adj;
    // The gap is exactly as wide as the number: left 100, right 160 and w 11 give gl 125 and gr
    // 136.
    const int gl = (left + right + 1 - w) / 2;
    const int gr = (left + right + w + 1) / 2;
    // Both pieces lie on one straight line from yl to yr. With left 100, right 160, yl 40 and yr
    // 52, x 125 gives 45. Equal ends are caught first because they would divide by zero.
    const auto yAt = [&](int x) { return right == left ? yl : yl + (yr - yl) * (x - left) / (right - left); };
    DrawParallelogram(left, gl, yl, yAt(gl), SCOREMETRICS_LT);
    DrawParallelogram(gr, right, yAt(gr), yr, SCOREMETRICS_LT);
    const int lift = BeamsAbove ? SCOREMETRICS_LG : 0;
    VKT_vline(left, ylRel - lift, ScoreViewTrackN, SCOREMETRICS_LG, G);
    VKT_vline(right - G, yrRel - lift, ScoreViewTrackN, SCOREMETRICS_LG, G);
}

int VKTscorepntForScoreView::Derived_VKTDrawText(const plat::String& str, plat::Rect* lpRect,
                                                 plat::UINT nFormat) {
    VKT_ROUTINE_INFO();
    return pDC->DrawText(str, lpRect, nFormat);
}

// Two ellipses with the same left and right ends leave a ring that is thickest in the middle and
// tapers to nothing at lx and rx. Cutting it at y keeps the upper half for a tie that is convex
// upwards and the lower half otherwise. PaintRgn fills with the brush selected in the DC.
void VKTscorepntForScoreView::Derived_VKTDrawTie(int lx, int rx, int y, int y1, int y2, int y3, int y4,
                                                 bool ConvexUpwards) {
    VKT_ROUTINE_INFO();
    plat::Region outer, inner, crescent, band, half;
    outer.CreateEllipticRgn(lx, y1, rx, y4);
    inner.CreateEllipticRgn(lx, y2, rx, y3);
    crescent.CreateRectRgn(0, 0, 0, 0);
    crescent.CombineRgn(&outer, &inner, plat::RGN_DIFF);
    if (ConvexUpwards) {
        band.CreateRectRgn(lx, y1, rx, y);
    } else {
        band.CreateRectRgn(lx, y, rx, y4);
    }
    half.CreateRectRgn(0, 0, 0, 0);
    half.CombineRgn(&crescent, &band, plat::RGN_AND);
    pDC->PaintRgn(&half);
}

// Staff numbers are handed to get_y_adjustment, which elsewhere gets track numbers; in a full
// score the two are equal. The bottom includes one SCOREMETRICS_LT so that the line also covers
// the thickness of the lowest staff line.
void VKTscorepntForScoreView::Derived_VKTDrawVLineAcrossMultipleStavesForFullScore(int x1, int x2,
                                                                                   int TopStaffN,
                                                                                   int BottomStaffN) {
    VKT_ROUTINE_INFO();
    const int top = (VKTGetStaffInfoForStaffN(TopStaffN).TopLineHalflineN * SCOREMETRICS_LD) / 2 +
                    vVKT_yclass.get_y_adjustment(TopStaffN);
    const int bottom =
        (VKTGetStaffInfoForStaffN(BottomStaffN).BottomLineHalflineN * SCOREMETRICS_LD + 2 * SCOREMETRICS_LT) /
            2 +
        vVKT_yclass.get_y_adjustment(BottomStaffN);
    Derived_VKTRectangle(x1, top, x2, bottom);
}

void VKTscorepntForScoreView::Derived_VKTFillBezierCurve(const plat::Point* Points, const plat::BYTE* Types,
                                                         int Count) {
    VKT_ROUTINE_INFO();
    plat::Pen pen;
    pen.CreatePen(plat::PS_SOLID, 1, plat::RGB(128, 128, 128));
    plat::Pen* pOld = pDC->SelectObject(&pen);
    pDC->BeginPath();
    pDC->PolyDraw(Points, Types, Count);
    pDC->EndPath();
    pDC->StrokeAndFillPath();
    // The pen is local, so the DC must have its old pen back before this one is destroyed on
    // return.
    pDC->SelectObject(pOld);
}

void VKTscorepntForScoreView::Derived_VKTRectangle(int x1, int y1, int x2, int y2) {
    VKT_ROUTINE_INFO();
    vktcheck(pDC->Rectangle(x1, y1, x2, y2));
}

void VKTscorepntForScoreView::Derived_VKTRectangleForScoreViewTrack(int ScoreViewTrackN, int x1, int y1,
                                                                    int x2, int y2) {
    VKT_ROUTINE_INFO();
    const int y_adjustment = vVKT_yclass.get_y_adjustment(ScoreViewTrackN);
    vktcheck(pDC->Rectangle(x1, y1 + y_adjustment, x2, y2 + y_adjustment));
}

// A full score has one staff per track under the same number. Otherwise all tracks share staff 0,
// and the track number is not checked.
int VKTscorepntForScoreView::Derived_VKTScoreViewTrackN2StaffN(int ScoreViewTrackN) {
    VKT_ROUTINE_INFO();
    vktcheck(VKTNScoreViewTracks > 0);
    if (VKTFullScore) {
        vktcheck(ScoreViewTrackN >= 0 && ScoreViewTrackN < VKTNScoreViewTracks);
        return ScoreViewTrackN;
    }
    return 0;
}

void VKTscorepntForScoreView::Derived_VKTTextOut(plat::UINT TextAlignment, int x, int y,
                                                 const char* lpszString, int nCount) {
    VKT_ROUTINE_INFO();
    VKT_CSaveDC saved(pDC);
    pDC->SetTextAlign(TextAlignment);
    pDC->TextOut(x, y, lpszString, nCount);
}

void VKTscorepntForScoreView::Derived_VKTTextOut(plat::UINT TextAlignment, int x, int y,
                                                 const plat::String& str) {
    VKT_ROUTINE_INFO();
    VKT_CSaveDC saved(pDC);
    pDC->SetTextAlign(TextAlignment);
    pDC->TextOut(x, y, str);
}

// Both the drawn position and the reported ink include the glyph's vertical adjustment: y 40 with
// an adjustment of 3 is drawn at 43 plus the staff offset.
void VKTscorepntForScoreView::Derived_draw_mark_at_xy(int x, int y, int ScoreViewTrackN, int charN) {
    VKT_ROUTINE_INFO();
    const VKTGlyphInfo* g = VKTFontInfo::VKTGetpVKTGlyphInfo(charN);
    const int yy = y + g->vertical_adjustment;
    if (painting) {
        VKT_CSaveDC saved(pDC);
        pDC->SetTextAlign(plat::TA_BASELINE);
        const char ch = static_cast<char>(charN);
        const int yd = yy + vVKT_yclass.get_y_adjustment(ScoreViewTrackN);
        vktcheck(pDC->TextOut(x, yd, &ch, 1));
        if (ShowMarkPositions) {
            pDC->SetPixel(x, yd, plat::RGB(0, 255, 0));
        }
    }
    // Reported without the staff offset, and outside the painting test, because the measuring pass
    // depends on it.
    vVKT_yclass.opregion(yy + g->top, yy + g->bottom, ScoreViewTrackN);
}

void VKTscorepntForScoreView::Derived_show_barN(int barN) {
    VKT_ROUTINE_INFO();
    DrawNUsingDigits(barN, VKT_SYMBOL_SMALL_DIGIT_0, vVKT_xclass.get_x_to_paint_symbol_at(),
                     VKTGetStaffInfoForStaffN(0).TopLineHalflineN - 3, 0, plat::TA_BASELINE);
}
