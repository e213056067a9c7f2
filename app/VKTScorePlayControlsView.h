// The pane left of a score: one row of play controls per track shown, stacked 75 pixels apart from
// the top in score-track order (the pane does not scroll). It keeps the score's track maps, passes
// a row's Play to the document and sets the rows from the document's broadcasts, and hands the
// active-view role back to the score view whenever it gets it. GUI thread only.
#pragma once

#include "platform/framework/View.h"
#include "platform/windows/HostWnd.h"

#include <memory>
#include <vector>

class VKTCFrameWndForScoreView;
class VKTScorePlayControl_ChildDialog;
class VKTScorePlayControlsView_MessageRouter;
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

    // The rows, then the router.
    void OnInitialUpdate() override;
    void OnDraw(plat::DC* pDC) override;
    void OnActivateView(bool bActivate, plat::View* pActivateView, plat::View* pDeactiveView) override;

    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    // A row's Play was toggled: the document is asked to emphasise its track or not.
    plat::LRESULT OnVKT_STICKYBUTTON(plat::WPARAM row, plat::LPARAM pressed);

    // The broadcasts, from the router. A track this score does not show, or no track of the
    // document at all, is ignored.
    void VKT_TrackEmphasisChangedInfo_Dn(int DocTrackN, bool EmphasiseThisTrack);
    void VKT_TrackVolumeChanged_Dn(int DocTrackN, int VolumeSetting);
    void VKT_RevertAllEmphasisVolumeMuteSolo_Dn();
    void VKT_SetAllEmphasisAndVolumesToDefault_Dn();
    void VKT_FreezeView_Dn(bool Flag);
    void VKT_SetAllEmphasisAndVolumesToDefault();

    int VKTGetNScoreViewTracks() const { return VKTNScoreViewTracks; }
    // For tests and pictures: the row of a document track (-1: not shown), and a row.
    int VKTGetDocTrackN2ScoreViewTrackN(int DocTrackN) const;
    VKTScorePlayControl_ChildDialog* VKTGetRow(int ScoreViewTrackN) const;
    VKTVeltrinoDoc* VKTGetpVeltrinoDoc() const { return VKTpVeltrinoDoc; }

private:
    VKTVeltrinoDoc* VKTpVeltrinoDoc = nullptr;
    int VKTNDocTracks = 0;
    int VKTNScoreViewTracks = 0;
    std::unique_ptr<int[]> VKTpScoreViewTrackN2DocTrackNs;
    std::unique_ptr<int[]> VKTpDocTrackN2ScoreViewTrackNs;
    VKTCFrameWndForScoreView* pVKTCFrameWndForScoreView = nullptr;
    // The rows stand on the host; they go before it.
    plat::HostWnd RowsHost;
    std::vector<std::unique_ptr<VKTScorePlayControl_ChildDialog>> pVKTScorePlayControl_ChildDialogs;
    std::unique_ptr<VKTScorePlayControlsView_MessageRouter> pRouter;

    // The row of a document track, or -1 when the track is not shown or not the document's.
    int VKTRowOfDocTrack(int DocTrackN) const;
};
