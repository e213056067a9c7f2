#include "app/VKTScorePlayControlsView.h"

#include "app/VKTCFrameWndForScoreView.h"
#include "document/VKT_ViewKinds.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"

#include <algorithm>

VKTScorePlayControlsView::VKTScorePlayControlsView() {
    VKT_ROUTINE_INFO();
    static const bool kindListed = [] {
        VKT_ViewKindList::VKT_AddViewKind(VKT_VIEWTYPE_ScorePlayControlsView,
                                          &VKT_IsViewKindOf<VKTScorePlayControlsView>);
        return true;
    }();
    (void)kindListed;
}

VKTScorePlayControlsView::~VKTScorePlayControlsView() {
    VKT_ROUTINE_INFO();
}

void VKTScorePlayControlsView::VKTMoreInitInVKTScorePlayControlsView(
    VKTVeltrinoDoc* AVKTVeltrinoDoc, int NDocTracks, const int* pDocTrackN2ScoreViewTrackNs,
    int NScoreViewTracks, const int* pScoreViewTrackN2DocTrackNs, bool /*FullScore*/,
    VKTCFrameWndForScoreView* pFrame) {
    VKT_ROUTINE_INFO();
    vktcheck(NDocTracks >= 0 && NScoreViewTracks >= 0);
    VKTpVeltrinoDoc = AVKTVeltrinoDoc;
    VKTNDocTracks = NDocTracks;
    VKTNScoreViewTracks = NScoreViewTracks;
    pVKTCFrameWndForScoreView = pFrame;
    VKTpDocTrackN2ScoreViewTrackNs =
        std::make_unique<int[]>(static_cast<std::size_t>(std::max(1, NDocTracks)));
    std::copy(pDocTrackN2ScoreViewTrackNs, pDocTrackN2ScoreViewTrackNs + NDocTracks,
              VKTpDocTrackN2ScoreViewTrackNs.get());
    VKTpScoreViewTrackN2DocTrackNs =
        std::make_unique<int[]>(static_cast<std::size_t>(std::max(1, NScoreViewTracks)));
    std::copy(pScoreViewTrackN2DocTrackNs, pScoreViewTrackN2DocTrackNs + NScoreViewTracks,
              VKTpScoreViewTrackN2DocTrackNs.get());
}

void VKTScorePlayControlsView::OnDraw(plat::DC*) {
    VKT_ROUTINE_INFO();
}

void VKTScorePlayControlsView::OnActivateView(bool bActivate, plat::View* pActivateView,
                                              plat::View* pDeactiveView) {
    VKT_ROUTINE_INFO();
    if (bActivate && pVKTCFrameWndForScoreView != nullptr) {
        pVKTCFrameWndForScoreView->VKTPassFocusToScoreView();
    }
    plat::View::OnActivateView(bActivate, pActivateView, pDeactiveView);
}
