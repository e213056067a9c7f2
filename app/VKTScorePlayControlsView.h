// The pane left of a score: one row of play controls per track shown (the rows come later). It
// keeps the score's track maps and hands the active-view role back to the score view whenever it
// gets it. GUI thread only.
#pragma once

#include "platform/framework/View.h"

#include <memory>

class VKTCFrameWndForScoreView;
class VKTVeltrinoDoc;

class VKTScorePlayControlsView : public plat::View {
public:
    VKTScorePlayControlsView();
    ~VKTScorePlayControlsView() override;

    // After the frame is made and before its initial update; both maps are copied.
    void VKTMoreInitInVKTScorePlayControlsView(VKTVeltrinoDoc* AVKTVeltrinoDoc, int NDocTracks,
                                               const int* pDocTrackN2ScoreViewTrackNs, int NScoreViewTracks,
                                               const int* pScoreViewTrackN2DocTrackNs, bool FullScore,
                                               VKTCFrameWndForScoreView* pFrame);

    void OnDraw(plat::DC* pDC) override;
    void OnActivateView(bool bActivate, plat::View* pActivateView, plat::View* pDeactiveView) override;

    int VKTGetNScoreViewTracks() const { return VKTNScoreViewTracks; }
    VKTVeltrinoDoc* VKTGetpVeltrinoDoc() const { return VKTpVeltrinoDoc; }

private:
    VKTVeltrinoDoc* VKTpVeltrinoDoc = nullptr;
    int VKTNDocTracks = 0;
    int VKTNScoreViewTracks = 0;
    std::unique_ptr<int[]> VKTpScoreViewTrackN2DocTrackNs;
    std::unique_ptr<int[]> VKTpDocTrackN2ScoreViewTrackNs;
    VKTCFrameWndForScoreView* pVKTCFrameWndForScoreView = nullptr;
};
