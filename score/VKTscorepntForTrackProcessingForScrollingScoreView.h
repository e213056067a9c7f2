// The painter that lays out exactly one bar of a scrolling score view and records every drawing
// call in the view's display list instead of drawing. The bar continues the view's single line where
// the previous bar ended. GUI thread only; one lives on the stack for one bar.
#pragma once

#include "score/VKTscorepnt.h"

class VKTInfoOnTracksRequiringProcessingForScrollingScoreView;

class VKTscorepntForTrackProcessingForScrollingScoreView : public VKTscorepnt {
public:
    VKTscorepntForTrackProcessingForScrollingScoreView();
    ~VKTscorepntForTrackProcessingForScrollingScoreView() override;

    // As VKTscorepnt::VKTDoIt (in one-bar mode), then the view's one line record and the record
    // whose display list receives the bar.
    void VKTDoIt(VKTScoreViewPaintInfo* pView, plat::DC* pDC_, int StartingBarN, VKTVeltrinoDoc* pDoc,
                 int ClientHeight, int ClientWidth, int NDocTracks, const int* pDocTrackN2ScoreViewTrackNs,
                 int NScoreViewStaves, int NScoreViewTracks, const int* pScoreViewTrackN2DocTrackNs,
                 bool FullScore, bool IsPrinting, bool OneBarMode, bool ShowFont_, bool ShowGaps_,
                 bool ShowMarkPositions_, bool ShowScale_, bool DiagnosticVariableGaps,
                 VKTNotePositionsForLine* pNotePositionsForTheLine,
                 VKTInfoOnTracksRequiringProcessingForScrollingScoreView* pRecord);

protected:
    bool Derived_BarCompletedHousekeepingOk(int barN, bool HitEndOfPiece_) override;
    void Derived_VKTBlackFillRgn(int llx, int rrx, plat::Point points[4]) override;
    void Derived_VKTDrawMultipletDigitsAndLines(int ScoreViewTrackN, int lx, int rx, int LeftHalflineN,
                                                int RightHalflineN, bool BeamsAbove, int number) override;
    int Derived_VKTDrawText(const plat::String& str, plat::Rect* lpRect, plat::UINT nFormat) override;
    void Derived_VKTDrawTie(int lx, int rx, int y, int y1, int y2, int y3, int y4,
                            bool ConvexUpwards) override;
    void Derived_VKTDrawVLineAcrossMultipleStavesForFullScore(int x1, int x2, int TopStaffN,
                                                              int BottomStaffN) override;
    void Derived_VKTFillBezierCurve(const plat::Point* Points, const plat::BYTE* Types, int Count) override;
    void Derived_VKTRectangle(int x1, int y1, int x2, int y2) override;
    void Derived_VKTRectangleForScoreViewTrack(int ScoreViewTrackN, int x1, int y1, int x2, int y2) override;
    int Derived_VKTScoreViewTrackN2StaffN(int ScoreViewTrackN) override;
    void Derived_VKTTextOut(plat::UINT TextAlignment, int x, int y, const char* lpszString,
                            int nCount) override;
    void Derived_VKTTextOut(plat::UINT TextAlignment, int x, int y, const plat::String& str) override;
    void Derived_draw_mark_at_xy(int x, int y, int ScoreViewTrackN, int charN) override;
    void Derived_show_barN(int barN) override;

private:
    VKTInfoOnTracksRequiringProcessingForScrollingScoreView*
        pVKTInfoOnTracksRequiringProcessingForScrollingScoreView = nullptr;
};
