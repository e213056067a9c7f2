// The scrolling score view: a full score of chosen tracks as one endless line that scrolls
// horizontally pixel by pixel. The line is laid out a bar at a time in idle time into a display
// list (score/VKTTrackProcessingForScrollingScoreView.h); each staff keeps the fixed height the
// view's set-up gave it; the scroll bar stays disabled until the last bar is laid out. Printing is
// the page view's. GUI thread only.
#pragma once

#include "foundation/VKTVArray.h"
#include "score/VKTNoteInfo.h"
#include "score/VKTScoreView.h"
#include "score/VKTScoreViewScrolling_MessageRouter.h"

#include <memory>

class VKTInfoOnTracksRequiringProcessingForScrollingScoreView;
class VKTscorepntForTrackProcessingForScrollingScoreView;

class VKTScoreViewScrolling : public VKTScoreView {
public:
    VKTScoreViewScrolling();
    ~VKTScoreViewScrolling() override;

    void VKTMoreInitInVKTScoreView(VKTVeltrinoDoc* pDoc, int NDocTracks,
                                   const int* pDocTrackN2ScoreViewTrackNs, int NScoreViewTracks,
                                   const int* pScoreViewTrackN2DocTrackNs, int PlayBarN,
                                   const VKT_PlayPositionInfo* pPlayPosition, bool FullScore,
                                   bool ForManualBeats, bool Scrolling) override;
    void VKTDrawScore(plat::DC* pDC) override;
    void VKTTellDocToStartProcessing() override;
    void OnInitialUpdate() override;
    void OnSize(plat::UINT nType, int cx, int cy) override;
    bool OnEraseBkgnd(plat::DC* pDC) override;

    // The idle-time layout's calls: bar barN ends at x and the objects after it begin at offset.
    void VKTFinishedProcessingBar(int barN, int x, int offset);
    // Where the objects after bar BarN begin in the display list (0 for BarN -1 and 0).
    int VKTGet_OffsetOfBarIn_VKTVArray_ProcessedInfo(int BarN) const;
    void VKTProcessingHasFinished();
    void VKTUpdateHScrollBar();
    // Lays out bar BarN with the recording painter on the DC into the record.
    void VKTLayOutBar(VKTscorepntForTrackProcessingForScrollingScoreView* pPainter, plat::DC* pDC, int BarN,
                      VKTInfoOnTracksRequiringProcessingForScrollingScoreView* pRecord);
    // The layout so far goes and begins again (new record, staff offsets and x list, the scroll
    // bar disabled), the bar at the window's left edge kept there: bars laid out at another
    // note size or from marks made again would be replayed at the wrong places.
    void VKTStartAgain();
    // Starts again when the note size is no longer the one the layout was made at; true when
    // it did.
    bool VKTStartAgainIfStale();
    // The marks were made again: the lists, then the layout.
    void VKTRebuildMarkLists() override;

    // Scrolling: the window's picture moves by the difference and only what it uncovers is
    // painted again.
    void VKTScrollTo(int x);
    // ExactThumb false: the scroll bar is told only once its thumb would move a pixel.
    void VKTScrollTo(int x, bool ExactThumb);
    void OnHScroll(plat::UINT nSBCode, plat::UINT nPos) override;
    // Following play: the play position stays in the middle of the window.
    void VKT_SetPlayPosition_Dn(const VKT_UpdatableObjectContainer<VKT_PlayPositionInfo>* pContainer);
    void VKTFollowPlayPosition(int dtFromStart);
    // The line's x of a time, between the laid-out entries around it; false when no entry lies at
    // or after it.
    bool VKTXOfTime(int dtFromStart, std::int64_t* pX) const;

    // Pointing: the one line runs from the client area's top to the last staff's bottom, and its
    // record holds line x (the window's x plus VKTScrollX). It shows no manual beats.
    int VKTCPoint2LineNOfMusic(const plat::Point& point) const override;
    const VKTNotePositionsForLine* VKTGetpLineOfMusic(int LineNOfMusic) const override;
    int VKTLineXFromClientX(int x) const override { return x + VKTScrollX; }
    int VKTClientXFromLineX(int x) const override { return x - VKTScrollX; }

    // State read by the layout, the replay and tests.
    VKTInfoOnTracksRequiringProcessingForScrollingScoreView* VKTGetpInfoOnTracksRequiringProcessing() const {
        return VKTpInfoOnTracksRequiringProcessing;
    }
    int VKTGetScrollX() const { return VKTScrollX; }
    // The stamp of the last play position the view followed.
    std::int32_t VKTGetLastPlayPositionStamp() const { return VKTLastPlayPositionStamp; }
    int VKTGetTotalWidth() const { return VKTTotalWidth; }
    bool VKTIsProcessingFinished() const { return VKTProcessingFinished; }
    const int* VKTGetpScoreViewTrackN2DocTrackNs() const { return VKTpScoreViewTrackN2DocTrackNs.get(); }
    const VKTNotePositionsForLine* VKTGetpNotePositionsForTheLine() const {
        return VKTpNotePositionsForTheLine.get();
    }

    // Element 0: where the line's first bar begins; element k: the x at the right end of bar k.
    VKTVArray<int> VKTVArray_XAtRightOfThisBar;

private:
    int VKTTotalWidth = 0;
    VKTInfoOnTracksRequiringProcessingForScrollingScoreView* VKTpInfoOnTracksRequiringProcessing = nullptr;
    std::unique_ptr<int[]> VKTpOffsetOfBarIn_VKTVArray_ProcessedInfo;
    int VKTNOffsetOfBarIn_VKTVArray_ProcessedInfos = 0;
    // The view's one line record; the recording painter appends every bar's note positions.
    std::unique_ptr<VKTNotePositionsForLine> VKTpNotePositionsForTheLine;
    int VKTScrollX = 0;
    // The position last given to the scroll bar.
    int VKTThumbX = 0;
    int VKTClientWidth = 0;
    bool VKTProcessingFinished = false;
    // The line record's entries up to here are sorted by x (the bars laid out so far).
    int VKTNNoteInfosSorted = 0;
    // The note size the layout so far was made at.
    int VKTLaidOutAtNoteSize = 0;
    // Moves the staves down until the bar numbers above the first one clear the window's top.
    void VKTMakeRoomForBarNumbers();
    // Offsets for the document's bars, none written but bar 0's.
    void VKTResetOffsets();
    VKTScoreViewScrolling_MessageRouter vVKTScoreViewScrolling_MessageRouter;
};
