/*
 * Shows one row of play controls for each score track and links the rows with the document.
 * VKTMoreInitInVKTScorePlayControlsView must run before OnInitialUpdate, which builds the rows
 * from the stored counts and track maps and ends by registering the router. Changes come down
 * through the _Dn methods, which use the map to find the row of a document track. A button press
 * goes the other way, posted to the document with its own track number.
 */
#include "app/VKTScorePlayControlsView.h"

#include "app/VKTCFrameWndForScoreView.h"
#include "app/VKTScorePlayControlsView_MessageRouter.h"
#include "dialogs/VKTScorePlayControl_ChildDialog.h"
#include "document/VKTVeltrinoDoc.h"
#include "document/VKT_ViewKinds.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"

#include <algorithm>

namespace {
constexpr int kRowPitch = 75;
}

VKTScorePlayControlsView::VKTScorePlayControlsView()
    : pRouter(std::make_unique<VKTScorePlayControlsView_MessageRouter>(this)) {
    VKT_ROUTINE_INFO();
    // A static local runs its initialiser once, so the view kind is listed a single time however
    // many panes are made.
    static const bool kindListed = [] {
        VKT_ViewKindList::VKT_AddViewKind(VKT_VIEWTYPE_ScorePlayControlsView,
                                          &VKT_IsViewKindOf<VKTScorePlayControlsView>);
        return true;
    }();
    (void)kindListed;
}

VKTScorePlayControlsView::~VKTScorePlayControlsView() {
    VKT_ROUTINE_INFO();
    // While this runs, VKTRowOfDocTrack answers -1: first because no rows are left, then because
    // the map is null.
    pVKTScorePlayControl_ChildDialogs.clear();
    VKTpScoreViewTrackN2DocTrackNs.reset();
    VKTpDocTrackN2ScoreViewTrackNs.reset();
    // The router leaves the registry with it: no broadcast reaches the pane from here on.
    pRouter.reset();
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
    // The maps are copied, so the caller's arrays may go after this call; the document and frame
    // are kept as plain pointers. With max(1, ...) even zero tracks give an array, so a null map
    // means this method has not run.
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
    // The pane does not keep the focus: on activation it hands it to the score view, if it was
    // given a frame.
    if (bActivate && pVKTCFrameWndForScoreView != nullptr) {
        pVKTCFrameWndForScoreView->VKTPassFocusToScoreView();
    }
    plat::View::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void VKTScorePlayControlsView::OnInitialUpdate() {
    VKT_ROUTINE_INFO();
    plat::View::OnInitialUpdate();
    vktcheck(VKTpVeltrinoDoc != nullptr);
    pVKTScorePlayControl_ChildDialogs.clear();
    pVKTScorePlayControl_ChildDialogs.reserve(static_cast<std::size_t>(VKTNScoreViewTracks));
    // All row objects exist before the first row window is created, so a lookup during creation
    // finds a row for every score track.
    for (int TrackN = 0; TrackN < VKTNScoreViewTracks; ++TrackN) {
        pVKTScorePlayControl_ChildDialogs.push_back(std::make_unique<VKTScorePlayControl_ChildDialog>());
    }
    // The host is attached once; a repeated initial update makes new rows in the same host.
    if (HasWindow() && RowsHost.GetHostedHwnd() == plat::NullHWND) {
        vktcheck(RowsHost.Attach(this, GetClientWidget()));
    }
    for (int TrackN = 0; TrackN < VKTNScoreViewTracks; ++TrackN) {
        vktcheck(TrackN >= 0 && TrackN < VKTNScoreViewTracks);
        const int DocTrackN = VKTpScoreViewTrackN2DocTrackNs[static_cast<std::size_t>(TrackN)];
        vktcheck(DocTrackN >= 0 && DocTrackN < VKTNDocTracks);
        VKTScorePlayControl_ChildDialog& row =
            *pVKTScorePlayControl_ChildDialogs[static_cast<std::size_t>(TrackN)];
        // A track without a name gets an empty one, so no null reaches the string.
        const char* name = VKTpVeltrinoDoc->GetDocTrackName(DocTrackN);
        row.VKTSetTrackName(plat::String(name != nullptr ? name : ""));
        row.VKT_InitInVKTScorePlayControl_ChildDialog(VKTpVeltrinoDoc, DocTrackN);
        // A pane without a window (no frame) has row objects only.
        if (RowsHost.GetHostedHwnd() != plat::NullHWND) {
            // The rectangle has no extent and carries only the row's place: row 2 starts at y =
            // 150.
            const plat::Rect place{0, kRowPitch * TrackN, 0, kRowPitch * TrackN};
            row.VKTCreateGenericChildDialog(&RowsHost, &place, static_cast<plat::UINT>(TrackN), nullptr);
        }
        const int TrackVolume = VKTpVeltrinoDoc->VKTGetDocTrackVolume(DocTrackN);
        vktcheck(TrackVolume >= 0);
        row.VKTSetVolume(TrackVolume);
        row.VKTSetEmphasis(VKTpVeltrinoDoc->VKTGetDocTrackEmphasis(DocTrackN));
    }
    pRouter->VKT_RegisterNow(VKTpVeltrinoDoc);
}

plat::LRESULT VKTScorePlayControlsView::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                                   plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    if (message == VKT_STICKYBUTTON) {
        return OnVKT_STICKYBUTTON(wParam, lParam);
    }
    return plat::View::WindowProc(message, wParam, lParam);
}

plat::LRESULT VKTScorePlayControlsView::OnVKT_STICKYBUTTON(plat::WPARAM row, plat::LPARAM pressed) {
    VKT_ROUTINE_INFO();
    // The row index is also the score track number; the map turns it into the document's track.
    // With the map {2, 5}, pressing the button in row 1 posts track 5 with 1, and releasing it
    // posts 5 with 0.
    const int ScoreViewTrackN = static_cast<int>(row);
    vktcheck(ScoreViewTrackN >= 0 && ScoreViewTrackN < VKTNScoreViewTracks);
    VKTpVeltrinoDoc->VKT_PostMessage(
        VKT_PLAYBUTTONTOGGLED_UP,
        static_cast<plat::WPARAM>(VKTpScoreViewTrackN2DocTrackNs[static_cast<std::size_t>(ScoreViewTrackN)]),
        pressed != 0 ? 1 : 0);
    return 0;
}

// Returns an index that is valid for the row vector, or -1 when the track is out of range, is not
// shown in this pane, or has no row yet. The _Dn methods for a single track rely on this and index
// without a further test.
int VKTScorePlayControlsView::VKTRowOfDocTrack(int DocTrackN) const {
    VKT_ROUTINE_INFO();
    if (DocTrackN < 0 || DocTrackN >= VKTNDocTracks || VKTpDocTrackN2ScoreViewTrackNs == nullptr) {
        return -1;
    }
    const int ScoreViewTrackN = VKTpDocTrackN2ScoreViewTrackNs[static_cast<std::size_t>(DocTrackN)];
    if (ScoreViewTrackN == -1) {
        return -1;
    }
    // Apart from -1, a map entry must name an existing score track; anything else means the maps
    // passed in were inconsistent.
    vktcheck(ScoreViewTrackN >= 0 && ScoreViewTrackN < VKTNScoreViewTracks);
    // Broadcasts can come before the rows are made.
    if (static_cast<std::size_t>(ScoreViewTrackN) >= pVKTScorePlayControl_ChildDialogs.size()) {
        return -1;
    }
    return ScoreViewTrackN;
}

// Unlike VKTRowOfDocTrack, this gives the map's entry even when the rows have not been made, so
// the result must not be used as a row index without a check.
int VKTScorePlayControlsView::VKTGetDocTrackN2ScoreViewTrackN(int DocTrackN) const {
    VKT_ROUTINE_INFO();
    if (DocTrackN < 0 || DocTrackN >= VKTNDocTracks || VKTpDocTrackN2ScoreViewTrackNs == nullptr) {
        return -1;
    }
    return VKTpDocTrackN2ScoreViewTrackNs[static_cast<std::size_t>(DocTrackN)];
}

// The pane keeps ownership. The pointer is good until OnInitialUpdate rebuilds the rows or the
// pane is destroyed.
VKTScorePlayControl_ChildDialog* VKTScorePlayControlsView::VKTGetRow(int ScoreViewTrackN) const {
    VKT_ROUTINE_INFO();
    if (ScoreViewTrackN < 0 ||
        static_cast<std::size_t>(ScoreViewTrackN) >= pVKTScorePlayControl_ChildDialogs.size()) {
        return nullptr;
    }
    return pVKTScorePlayControl_ChildDialogs[static_cast<std::size_t>(ScoreViewTrackN)].get();
}

void VKTScorePlayControlsView::VKT_TrackEmphasisChangedInfo_Dn(int DocTrackN, bool EmphasiseThisTrack) {
    VKT_ROUTINE_INFO();
    const int ScoreViewTrackN = VKTRowOfDocTrack(DocTrackN);
    // A document track without a row here is no error; the change is ignored.
    if (ScoreViewTrackN != -1) {
        pVKTScorePlayControl_ChildDialogs[static_cast<std::size_t>(ScoreViewTrackN)]->VKTSetEmphasis(
            EmphasiseThisTrack);
    }
}

void VKTScorePlayControlsView::VKT_TrackVolumeChanged_Dn(int DocTrackN, int VolumeSetting) {
    VKT_ROUTINE_INFO();
    const int ScoreViewTrackN = VKTRowOfDocTrack(DocTrackN);
    if (ScoreViewTrackN != -1) {
        pVKTScorePlayControl_ChildDialogs[static_cast<std::size_t>(ScoreViewTrackN)]->VKTSetVolume(
            VolumeSetting);
    }
}

void VKTScorePlayControlsView::VKT_RevertAllEmphasisVolumeMuteSolo_Dn() {
    VKT_ROUTINE_INFO();
    VKT_SetAllEmphasisAndVolumesToDefault();
}

void VKTScorePlayControlsView::VKT_SetAllEmphasisAndVolumesToDefault_Dn() {
    VKT_ROUTINE_INFO();
    VKT_SetAllEmphasisAndVolumesToDefault();
}

void VKTScorePlayControlsView::VKT_SetAllEmphasisAndVolumesToDefault() {
    VKT_ROUTINE_INFO();
    // Reaches the rows of this pane only, and does nothing before they are made.
    for (const std::unique_ptr<VKTScorePlayControl_ChildDialog>& row : pVKTScorePlayControl_ChildDialogs) {
        row->VKTSetDefaultEmphasisAndVolume();
    }
}

// The flag is ignored, so freezing and releasing act alike.
void VKTScorePlayControlsView::VKT_FreezeView_Dn(bool) {
    VKT_ROUTINE_INFO();
    // The pane has nothing of its own to freeze; its background is painted again, the rows stay.
    if (HasWindow()) {
        Invalidate(true);
    }
}
