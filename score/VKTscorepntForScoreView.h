// The painter that draws on a device context: a score view's window, a printer page or a memory
// bitmap. It also reports every glyph's ink to the vertical layout in both passes, which is how a
// line's measuring pass learns each staff's height, and decides at each bar whether the line goes
// on. GUI thread only; one lives on the stack for one painting.
#pragma once

#include "score/VKTscorepnt.h"

class VKTInfoOnTracksRequiringProcessingForScrollingScoreView;
class VKTScoreViewScrolling;

class VKTscorepntForScoreView : public VKTscorepnt {
public:
    VKTscorepntForScoreView();
    ~VKTscorepntForScoreView() override;

    // Replays the recorded bars of a scrolling view that reach into the update rectangle onto the
    // memory DC, x less ScrollX, laying out first the bars the rectangle needs that are not laid
    // out yet (up to the piece's end).
    void VKTDrawScrollingScoreView(VKTScoreViewScrolling* pView, plat::DC* pMemDC, VKTVeltrinoDoc* pDoc,
                                   VKTInfoOnTracksRequiringProcessingForScrollingScoreView* pRecord,
                                   const int* pStaffYs, int NScoreViewStaves, int NScoreViewTracks,
                                   const int* pScoreViewTrackN2DocTrackNs, bool FullScore, bool ShowGaps_,
                                   bool ShowMarkPositions_, bool ShowScale_, int ScrollX, int ClientWidth,
                                   VKTNotePositionsForLine* pNotePositionsForTheLine,
                                   const plat::Rect& UpdateRect);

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
    // A replayed bar number, at the bar's left end.
    void VKTShowBarNAt(int barN, int x);
};
