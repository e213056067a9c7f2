/*
 * Lays out a bar through the base painter and turns the drawing hooks into entries in a record
 * supplied by the caller. VKTDoIt stores the record pointer, moves the horizontal layout to the
 * record's running width and then starts VKTscorepnt::VKTDoIt with the remaining arguments
 * unchanged. The drawing hooks work through that one stored pointer, so they can be used only
 * after VKTDoIt has set it. When a bar is complete, the housekeeping hook hands the x that was
 * reached back to the same record. The record is not owned here: the destructor leaves it alone,
 * and it must outlive the run.
 */
#include "score/VKTscorepntForTrackProcessingForScrollingScoreView.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "score/VKTInfoOnTracksRequiringProcessingForScrollingScoreView.h"

VKTscorepntForTrackProcessingForScrollingScoreView::VKTscorepntForTrackProcessingForScrollingScoreView() {
    VKT_ROUTINE_INFO();
}

VKTscorepntForTrackProcessingForScrollingScoreView::~VKTscorepntForTrackProcessingForScrollingScoreView() {
    VKT_ROUTINE_INFO();
}

void VKTscorepntForTrackProcessingForScrollingScoreView::VKTDoIt(
    VKTScoreViewPaintInfo* pView, plat::DC* pDC_, int StartingBarN, VKTVeltrinoDoc* pDoc, int ClientHeight_,
    int ClientWidth_, int NDocTracks, const int* pDocTrackN2ScoreViewTrackNs, int NScoreViewStaves,
    int NScoreViewTracks, const int* pScoreViewTrackN2DocTrackNs, bool FullScore, bool IsPrinting,
    bool OneBarMode_, bool ShowFont_, bool ShowGaps_, bool ShowMarkPositions_, bool ShowScale_,
    bool DiagnosticVariableGaps, VKTNotePositionsForLine* pNotePositionsForTheLine,
    VKTInfoOnTracksRequiringProcessingForScrollingScoreView* pRecord) {
    VKT_ROUTINE_INFO();
    // The hooks below dereference this pointer without testing it, so a null record is stopped
    // here, before the base painter starts.
    vktcheck(pRecord != nullptr);
    pVKTInfoOnTracksRequiringProcessingForScrollingScoreView = pRecord;
    vVKT_xclass.zap();
    vVKT_xclass.init_for_TrackProcessingForScrollingScoreView();
    // Set after zap and init, so that neither can discard the start position. With TotalWidthSoFar
    // at 1200 the bar begins at x 1200, not at the left edge, so the recorded coordinates are
    // those of the whole line.
    vVKT_xclass.SetXForBarInScrollingScoreView(pRecord->TotalWidthSoFar);
    // Has to be in place before the base call, whose parameter list has no room for it.
    pVKTNotePositionsForLine = pNotePositionsForTheLine;
    VKTscorepnt::VKTDoIt(pView, pDC_, StartingBarN, pDoc, ClientHeight_, ClientWidth_, NDocTracks,
                         pDocTrackN2ScoreViewTrackNs, NScoreViewStaves, NScoreViewTracks,
                         pScoreViewTrackN2DocTrackNs, FullScore, IsPrinting, OneBarMode_, ShowFont_,
                         ShowGaps_, ShowMarkPositions_, ShowScale_, DiagnosticVariableGaps);
}

bool VKTscorepntForTrackProcessingForScrollingScoreView::Derived_BarCompletedHousekeepingOk(
    int barN, bool HitEndOfPiece_) {
    VKT_ROUTINE_INFO();
    // The bar reported is the one before barN: a call with barN 5 reports bar 4, together with the
    // x at which its layout stopped.
    pVKTInfoOnTracksRequiringProcessingForScrollingScoreView->FinishedProcessingBar(
        barN - 1, vVKT_xclass.get_x_to_paint_symbol_at());
    if (HitEndOfPiece_) {
        // Comes after FinishedProcessingBar, so the record has the last bar's end position before
        // it learns that the piece is over. This is the only path that returns true.
        pVKTInfoOnTracksRequiringProcessingForScrollingScoreView->EndOfPiece();
        return true;
    }
    return false;
}

// The [4] is not enforced by the language; the parameter is a plain pointer, so the caller must
// supply four points.
void VKTscorepntForTrackProcessingForScrollingScoreView::Derived_VKTBlackFillRgn(int llx, int rrx,
                                                                                 plat::Point points[4]) {
    VKT_ROUTINE_INFO();
    pVKTInfoOnTracksRequiringProcessingForScrollingScoreView->AddProcessedInfo_VKTBlackFillRgn(llx, rrx,
                                                                                               points);
}

void VKTscorepntForTrackProcessingForScrollingScoreView::Derived_VKTDrawMultipletDigitsAndLines(
    int ScoreViewTrackN, int lx, int rx, int LeftHalflineN, int RightHalflineN, bool BeamsAbove, int number) {
    VKT_ROUTINE_INFO();
    pVKTInfoOnTracksRequiringProcessingForScrollingScoreView->AddProcessedInfo_VKTDrawMultipletDigitsAndLines(
        ScoreViewTrackN, lx, rx, LeftHalflineN, RightHalflineN, BeamsAbove, number);
}

// The string, rectangle and format are dropped: the record learns only that such a call took
// place. The caller gets 0, so it can't use the result as a text height here.
int VKTscorepntForTrackProcessingForScrollingScoreView::Derived_VKTDrawText(const plat::String& /*str*/,
                                                                            plat::Rect* /*lpRect*/,
                                                                            plat::UINT /*nFormat*/) {
    VKT_ROUTINE_INFO();
    pVKTInfoOnTracksRequiringProcessingForScrollingScoreView->AddProcessedInfo_VKTDrawText();
    return 0;
}

void VKTscorepntForTrackProcessingForScrollingScoreView::Derived_VKTDrawTie(int lx, int rx, int y, int y1,
                                                                            int y2, int y3, int y4,
                                                                            bool ConvexUpwards) {
    VKT_ROUTINE_INFO();
    pVKTInfoOnTracksRequiringProcessingForScrollingScoreView->AddProcessedInfo_VKTDrawTie(
        lx, rx, y, y1, y2, y3, y4, ConvexUpwards);
}

void VKTscorepntForTrackProcessingForScrollingScoreView::Derived_VKTDrawVLineAcrossMultipleStavesForFullScore(
    int x1, int x2, int TopStaffN, int BottomStaffN) {
    VKT_ROUTINE_INFO();
    pVKTInfoOnTracksRequiringProcessingForScrollingScoreView
        ->AddProcessedInfo_VKTDrawVLineAcrossMultipleStavesForFullScore(x1, x2, TopStaffN, BottomStaffN);
}

// Points and Types are parallel arrays of Count entries that belong to the caller. The brace
// painter, for one, builds its 14 entries on the stack, so the pointers hold only for the duration
// of the call.
void VKTscorepntForTrackProcessingForScrollingScoreView::Derived_VKTFillBezierCurve(const plat::Point* Points,
                                                                                    const plat::BYTE* Types,
                                                                                    int Count) {
    VKT_ROUTINE_INFO();
    pVKTInfoOnTracksRequiringProcessingForScrollingScoreView->AddProcessedInfo_VKTFillBezierCurve(
        Points, Types, Count);
}

void VKTscorepntForTrackProcessingForScrollingScoreView::Derived_VKTRectangle(int x1, int y1, int x2,
                                                                              int y2) {
    VKT_ROUTINE_INFO();
    pVKTInfoOnTracksRequiringProcessingForScrollingScoreView->AddProcessedInfo_VKTRectangle(x1, y1, x2, y2);
}

void VKTscorepntForTrackProcessingForScrollingScoreView::Derived_VKTRectangleForScoreViewTrack(
    int ScoreViewTrackN, int x1, int y1, int x2, int y2) {
    VKT_ROUTINE_INFO();
    pVKTInfoOnTracksRequiringProcessingForScrollingScoreView->AddProcessedInfo_VKTRectangleForScoreViewTrack(
        ScoreViewTrackN, x1, y1, x2, y2);
}

// The staff number is the track number itself, whatever kind of score is shown, and a track of -1
// comes back as -1.
int VKTscorepntForTrackProcessingForScrollingScoreView::Derived_VKTScoreViewTrackN2StaffN(
    int ScoreViewTrackN) {
    VKT_ROUTINE_INFO();
    return ScoreViewTrackN;
}

// nCount bounds the text, which need not end in a zero: the painter passes bare digit buffers and
// even the address of a single char.
void VKTscorepntForTrackProcessingForScrollingScoreView::Derived_VKTTextOut(plat::UINT TextAlignment, int x,
                                                                            int y, const char* lpszString,
                                                                            int nCount) {
    VKT_ROUTINE_INFO();
    pVKTInfoOnTracksRequiringProcessingForScrollingScoreView->AddProcessedInfo_VKTTextOut(TextAlignment, x, y,
                                                                                          lpszString, nCount);
}

void VKTscorepntForTrackProcessingForScrollingScoreView::Derived_VKTTextOut(plat::UINT TextAlignment, int x,
                                                                            int y, const plat::String& str) {
    VKT_ROUTINE_INFO();
    pVKTInfoOnTracksRequiringProcessingForScrollingScoreView->AddProcessedInfo_VKTTextOut(TextAlignment, x, y,
                                                                                          str);
}

void VKTscorepntForTrackProcessingForScrollingScoreView::Derived_draw_mark_at_xy(int x, int y,
                                                                                 int ScoreViewTrackN,
                                                                                 int charN) {
    VKT_ROUTINE_INFO();
    pVKTInfoOnTracksRequiringProcessingForScrollingScoreView->AddProcessedInfo_draw_mark_at_xy(
        x, y, ScoreViewTrackN, charN);
}

void VKTscorepntForTrackProcessingForScrollingScoreView::Derived_show_barN(int barN) {
    VKT_ROUTINE_INFO();
    pVKTInfoOnTracksRequiringProcessingForScrollingScoreView->AddProcessedInfo_show_barN(barN);
}
