// The scrolling score view: set-up, the idle-time layout's calls, the scroll bar's range.
#include "score/VKTScoreViewScrolling.h"

#include "document/VKTVeltrinoDoc.h"
#include "document/VKT_ViewKinds.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "platform/drawing/DC.h"
#include "score/VKTInfoOnTracksRequiringProcessingForScrollingScoreView.h"
#include "score/VKTScoreMetrics.h"
#include "score/VKTTrackProcessingForScrollingScoreView.h"
#include "score/VKTscorepntForTrackProcessingForScrollingScoreView.h"

#include <algorithm>

namespace {

// An offset no bar has written yet.
constexpr int kOffsetNotWritten = -1;

} // namespace

VKTScoreViewScrolling::VKTScoreViewScrolling()
    : VKTpNotePositionsForTheLine(std::make_unique<VKTNotePositionsForLine>()) {
    VKT_ROUTINE_INFO();
    // Listed after the page view's line, which a scrolling view answers first: it is a page view
    // for every change.
    static const bool kindListed = [] {
        VKT_ViewKindList::VKT_AddViewKind(VKT_VIEWTYPE_ScoreViewScrolling,
                                          &VKT_IsViewKindOf<VKTScoreViewScrolling>);
        return true;
    }();
    (void)kindListed;
}

VKTScoreViewScrolling::~VKTScoreViewScrolling() {
    VKT_ROUTINE_INFO();
    if (VKTpInfoOnTracksRequiringProcessing != nullptr) {
        if (VKTpVeltrinoDoc != nullptr) {
            VKTpVeltrinoDoc->VKTScrollingScoreViewIsDisappearing(this);
        } else {
            VKTTrackProcessingForScrollingScoreView::VKTScrollingScoreViewIsDisappearing(this);
        }
        VKTpInfoOnTracksRequiringProcessing = nullptr;
    }
    VKTpOffsetOfBarIn_VKTVArray_ProcessedInfo.reset();
    VKTVArray_XAtRightOfThisBar.RemoveAll();
}

void VKTScoreViewScrolling::VKTMoreInitInVKTScoreView(VKTVeltrinoDoc* pDoc, int NDocTracks,
                                                      const int* pDocTrackN2ScoreViewTrackNs,
                                                      int NScoreViewTracks,
                                                      const int* pScoreViewTrackN2DocTrackNs, int PlayBarN,
                                                      const VKT_PlayPositionInfo* pPlayPosition,
                                                      bool FullScore, bool ForManualBeats, bool Scrolling) {
    VKT_ROUTINE_INFO();
    // The offsets come first: the base's set-up registers the view, and nothing may find the
    // view's record without them.
    const int NBars = pDoc != nullptr ? pDoc->GetVKTDocLengthInBars() : 0;
    VKTNOffsetOfBarIn_VKTVArray_ProcessedInfos = NBars + 1;
    vktcheck(VKTNOffsetOfBarIn_VKTVArray_ProcessedInfos > 0);
    VKTpOffsetOfBarIn_VKTVArray_ProcessedInfo =
        std::make_unique<int[]>(static_cast<std::size_t>(VKTNOffsetOfBarIn_VKTVArray_ProcessedInfos));
    std::fill_n(VKTpOffsetOfBarIn_VKTVArray_ProcessedInfo.get(), VKTNOffsetOfBarIn_VKTVArray_ProcessedInfos,
                kOffsetNotWritten);
    VKTpOffsetOfBarIn_VKTVArray_ProcessedInfo[0] = 0;
    VKTScoreView::VKTMoreInitInVKTScoreView(pDoc, NDocTracks, pDocTrackN2ScoreViewTrackNs, NScoreViewTracks,
                                            pScoreViewTrackN2DocTrackNs, PlayBarN, pPlayPosition, FullScore,
                                            ForManualBeats, Scrolling);
}

void VKTScoreViewScrolling::VKTTellDocToStartProcessing() {
    VKT_ROUTINE_INFO();
    vktcheck(VKTpVeltrinoDoc != nullptr);
    VKTpInfoOnTracksRequiringProcessing =
        VKTpVeltrinoDoc->VKTTracksRequireProcessingForScrollingScoreView(this);
}

void VKTScoreViewScrolling::VKTFinishedProcessingBar(int barN, int /*x*/, int offset) {
    VKT_ROUTINE_INFO();
    vktcheck(barN >= 0);
    vktcheck(barN < VKTNOffsetOfBarIn_VKTVArray_ProcessedInfos);
    VKTpOffsetOfBarIn_VKTVArray_ProcessedInfo[barN] = offset;
}

int VKTScoreViewScrolling::VKTGet_OffsetOfBarIn_VKTVArray_ProcessedInfo(int BarN) const {
    VKT_ROUTINE_INFO();
    if (BarN == -1) {
        return 0;
    }
    vktcheck(BarN >= 0);
    vktcheck(BarN < VKTNOffsetOfBarIn_VKTVArray_ProcessedInfos);
    return VKTpOffsetOfBarIn_VKTVArray_ProcessedInfo[BarN];
}

void VKTScoreViewScrolling::VKTProcessingHasFinished() {
    VKT_ROUTINE_INFO();
    VKTProcessingFinished = true;
    VKTTotalWidth = VKTpInfoOnTracksRequiringProcessing->TotalWidthSoFar + VKT_clef_width;
    VKTUpdateHScrollBar();
}

void VKTScoreViewScrolling::VKTUpdateHScrollBar() {
    VKT_ROUTINE_INFO();
    if (!VKTProcessingFinished) {
        return;
    }
    plat::SCROLLINFO info;
    info.fMask = plat::SIF_ALL | plat::SIF_DISABLENOSCROLL;
    info.nMin = 0;
    info.nMax = VKTTotalWidth;
    info.nPage = static_cast<plat::UINT>(std::max(0, GetClientRect().Width()));
    info.nPos = VKTScrollX;
    info.nTrackPos = VKTScrollX;
    SetScrollInfo(plat::SB_HORZ, &info);
}

void VKTScoreViewScrolling::VKTLayOutBar(VKTscorepntForTrackProcessingForScrollingScoreView* pPainter,
                                         plat::DC* pDC, int BarN,
                                         VKTInfoOnTracksRequiringProcessingForScrollingScoreView* pRecord) {
    VKT_ROUTINE_INFO();
    pPainter->VKTDoIt(this, pDC, BarN, VKTpVeltrinoDoc, 0, 0, VKTNDocTracks,
                      VKTpDocTrackN2ScoreViewTrackNs.get(), VKTNScoreViewStaves, VKTNScoreViewTracks,
                      VKTpScoreViewTrackN2DocTrackNs.get(), VKTFullScore, false, VKTScrolling, false,
                      VKTShowGaps, VKTShowMarkPositions, VKTShowScale, false,
                      VKTpNotePositionsForTheLine.get(), pRecord);
}

void VKTScoreViewScrolling::OnInitialUpdate() {
    VKT_ROUTINE_INFO();
    // Not the page view's: this view takes no freeze, note-size or manual-beat broadcasts.
    plat::SCROLLINFO info;
    info.fMask = plat::SIF_ALL | plat::SIF_DISABLENOSCROLL;
    info.nMin = 0;
    info.nMax = 0;
    info.nPage = 1;
    info.nPos = 0;
    info.nTrackPos = 0;
    SetScrollInfo(plat::SB_HORZ, &info);
    VKTScrollX = 0;
    VKTClientWidth = GetClientRect().Width();
    Invalidate(true);
}

void VKTScoreViewScrolling::OnSize(plat::UINT nType, int cx, int cy) {
    VKT_ROUTINE_INFO();
    VKTScoreView::OnSize(nType, cx, cy);
    VKTClientWidth = cx;
    VKTUpdateHScrollBar();
}

bool VKTScoreViewScrolling::OnEraseBkgnd(plat::DC* /*pDC*/) {
    VKT_ROUTINE_INFO();
    // While frozen the base erases; otherwise the replay covers every pixel it repaints.
    return !VKTIsFrozen();
}

void VKTScoreViewScrolling::VKTDrawScore(plat::DC* pDC) {
    VKT_ROUTINE_INFO();
    if (pDC->IsPrinting()) {
        VKTScoreView::VKTDrawScore(pDC);
        return;
    }
    // The screen: cleared until the replay of the laid-out bars comes.
    plat::Rect clip;
    pDC->GetClipBox(&clip);
    pDC->FillSolidRect(clip, plat::RGB(255, 255, 255));
}
