// The scrolling view's replay: the objects of the bars that reach into the update rectangle, read
// from the display list and drawn with x shifted by the scroll position.
#include "score/VKTscorepntForScoreView.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "platform/drawing/DC.h"
#include "score/VKTInfoOnTracksRequiringProcessingForScrollingScoreView.h"
#include "score/VKTMusicSymbols.h"
#include "score/VKTScoreViewScrolling.h"

#include <vector>

namespace {

// The first k with x[k] > limit, or the count when there is none.
int FirstBeyond(const VKTVArray<int>& x, int limit) {
    // Entries before lo are at most limit and entries from hi on are greater, so the search ends
    // where the two meet. With 0, 100, 250, 400 and limit 250 it returns 3, since an equal entry
    // is not beyond; an empty array gives 0.
    int lo = 0;
    int hi = x.GetNUsed();
    // The ends only grow from bar to bar: a binary search.
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (*x.GetAt(mid) > limit) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    return lo;
}

} // namespace

// Uses the same height as Derived_show_barN, three half-lines above the top line of staff 0, but
// takes x from the caller, who has already subtracted the scroll position.
void VKTscorepntForScoreView::VKTShowBarNAt(int barN, int x) {
    VKT_ROUTINE_INFO();
    DrawNUsingDigits(barN, VKT_SYMBOL_SMALL_DIGIT_0, x, VKTGetStaffInfoForStaffN(0).TopLineHalflineN - 3, 0,
                     plat::TA_BASELINE);
}

// Works in three stages: lay out bars until the rectangle is covered, find the first bar that
// reaches into it, then replay the recorded objects from that bar on. Layout has to come first
// because it extends both the bar ends searched here and the objects read afterwards.
void VKTscorepntForScoreView::VKTDrawScrollingScoreView(
    VKTScoreViewScrolling* pView, plat::DC* pMemDC, VKTVeltrinoDoc* pDoc,
    VKTInfoOnTracksRequiringProcessingForScrollingScoreView* pRecord, const int* pStaffYs,
    int NScoreViewStaves, int NScoreViewTracks, const int* pScoreViewTrackN2DocTrackNs, bool FullScore,
    bool ShowGaps_, bool ShowMarkPositions_, bool ShowScale_, int ScrollX, int /*ClientWidth*/,
    VKTNotePositionsForLine* pNotePositionsForTheLine, const plat::Rect& UpdateRect) {
    VKT_ROUTINE_INFO();
    vktcheck(pView != nullptr && pRecord != nullptr);
    // Entry 0 is the left end of bar 1 and entry k the right end of bar k, so there is one entry
    // more than there are bars laid out. It is held by reference so that bars added below are
    // seen.
    VKTVArray<int>& x = pView->VKTVArray_XAtRightOfThisBar;
    // 1.
    vktcheck(pRecord->NBarsProcessed + 1 == x.GetNUsed());
    // 2.
    const int left = UpdateRect.left + ScrollX;
    // The recorded x are unscrolled: with ScrollX 500, a rectangle from 100 to 300 covers 600 to
    // 800.
    const int right = UpdateRect.right + ScrollX;
    // 3. From the first bar not laid out, to the piece's end at most.
    if (FirstBeyond(x, right) == x.GetNUsed()) {
        // Reached only when no recorded bar ends beyond the right edge. The loop also gives up
        // when the marks are no longer current, so the line may still end short of the rectangle.
        while (pRecord->NBarsProcessed < pRecord->NBarsinDoc && pView->VKTMarksAreCurrent()) {
            pRecord->ProcessOneBar();
            if (*x.GetAt(x.GetNUsed() - 1) > right) {
                break;
            }
        }
    }
    // 4. No bar reaches into a region wholly right of the line.
    const int j = FirstBeyond(x, left);
    // Returning here is possible without cleanup because VKTBeginReplay has not run yet.
    if (j == x.GetNUsed()) {
        return;
    }
    // 5.
    vktcheck(pRecord->NBarsProcessed >= 1);
    // 6. and 10.
    VKTBeginReplay(pView, pMemDC, pDoc, NScoreViewStaves, NScoreViewTracks, pScoreViewTrackN2DocTrackNs,
                   FullScore, ShowGaps_, ShowMarkPositions_, ShowScale_, pStaffYs, pNotePositionsForTheLine);
    // 7.
    const int OffsetOfBarIn_VKTVArray_ProcessedInfo =
        pView->VKTGet_OffsetOfBarIn_VKTVArray_ProcessedInfo(j - 1);
    // Bar j is the first to end beyond the left edge, and its offset is asked for by j - 1. With
    // ends 0, 100, 250, 400 and left 120, j is 2 and the argument 1.
    vktcheck(OffsetOfBarIn_VKTVArray_ProcessedInfo != -1);
    // 8.
    if (ShowScale) {
        VKTReplayScale();
    }
    // 9.
    plat::Rect clip;
    pMemDC->GetClipBox(&clip);
    // 11.
    VKTProcessedInfoObject o;
    pRecord->InitGetNextObjectForScrollingScoreView(&o, OffsetOfBarIn_VKTVArray_ProcessedInfo);
    std::vector<plat::Point> shifted;
    bool stop = false;
    while (!stop && pRecord->GetNextObjectForScrollingScoreView(&o)) {
        // The meaning of the arguments depends on the code. Only x values have ScrollX subtracted;
        // y values, half-lines, staff and track numbers are used as recorded.
        const std::int32_t* a = o.Args;
        switch (o.Code) {
        case ProcessedInfoType_VKTBlackFillRgn: {
            plat::Point points[4];
            for (int i = 0; i < 4; ++i) {
                // The corners are stored as x, y pairs after the two clipping x values, so corner
                // 1 comes from a[4] and a[5].
                points[i] = {a[2 + 2 * i] - ScrollX, a[3 + 2 * i]};
            }
            Derived_VKTBlackFillRgn(a[0] - ScrollX, a[1] - ScrollX, points);
            break;
        }
        case ProcessedInfoType_VKTDrawMultipletDigitsAndLines:
            Derived_VKTDrawMultipletDigitsAndLines(a[0], a[1] - ScrollX, a[2] - ScrollX, a[3], a[4],
                                                   a[5] != 0, a[6]);
            break;
        case ProcessedInfoType_VKTDrawTie:
            Derived_VKTDrawTie(a[0] - ScrollX, a[1] - ScrollX, a[2], a[3], a[4], a[5], a[6], a[7] != 0);
            break;
        case ProcessedInfoType_VKTDrawVLineAcrossMultipleStavesForFullScore:
            Derived_VKTDrawVLineAcrossMultipleStavesForFullScore(a[0] - ScrollX, a[1] - ScrollX, a[2], a[3]);
            break;
        case ProcessedInfoType_VKTFillBezierCurve:
            // The shift is applied to a copy, which leaves the object's own points unscrolled.
            shifted = o.Points;
            for (plat::Point& p : shifted) {
                p.x -= ScrollX;
            }
            Derived_VKTFillBezierCurve(shifted.data(), o.Types.data(), a[2]);
            break;
        case ProcessedInfoType_VKTRectangle:
            Derived_VKTRectangle(a[1] - ScrollX, a[2], a[3] - ScrollX, a[4]);
            break;
        case ProcessedInfoType_VKTRectangleForScoreViewTrack:
            Derived_VKTRectangleForScoreViewTrack(a[0], a[1] - ScrollX, a[2], a[3] - ScrollX, a[4]);
            break;
        case ProcessedInfoType_VKTTextOut: {
            // Text needs the small text font, while marks are drawn as characters of the music
            // font that VKTBeginReplay selected; without the restore, later marks would come out
            // in the wrong font.
            plat::Font* pOld = VKTSelectFont(0);
            Derived_VKTTextOut(static_cast<plat::UINT>(a[0]), a[1] - ScrollX, a[2], o.Text);
            VKTRestoreFont(pOld);
            break;
        }
        case ProcessedInfoType_draw_mark_at_xy:
            Derived_draw_mark_at_xy(a[0] - ScrollX, a[1], a[2], a[3]);
            break;
        case ProcessedInfoType_show_barN: {
            const int barN = a[0];
            // The range guarantees that both ends of the bar are in the array: with ends 0, 100,
            // 250, bar 2 starts at 100 and bar 3 is refused.
            vktcheck(barN >= 1 && barN < x.GetNUsed());
            const int BarLeft = *x.GetAt(barN - 1) - ScrollX;
            // The bar begins right of the clip box: it and every later bar draw nothing there.
            if (clip.right < BarLeft) {
                // The break leaves only the switch, so the flag is what ends the loop, after the
                // current object has been released below.
                stop = true;
                break;
            }
            VKTShowBarNAt(barN, BarLeft);
            break;
        }
        default:
            break;
        }
        // Runs once for each object obtained, including one whose code has no case above and the
        // one that stops the replay.
        pRecord->FinishedWithObjectForScrollingScoreView(&o);
    }
    // 12.
    VKTEndReplay();
}
