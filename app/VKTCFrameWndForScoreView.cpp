#include "app/VKTCFrameWndForScoreView.h"

#include "app/VKTScorePlayControlsView.h"
#include "foundation/VKTRoutineInfo.h"
#include "platform/framework/Menu.h"
#include "score/VKTScoreView.h"

namespace {

// The document's menu: the score's commands (zoom, the Diagnostics options, Follow score) are
// its items.
constexpr plat::UINT kDocumentMenuResourceId = 171;
constexpr int kPlayControlsWidth = 150;

} // namespace

VKTCFrameWndForScoreView::VKTCFrameWndForScoreView() {
    VKT_ROUTINE_INFO();
}

VKTCFrameWndForScoreView::~VKTCFrameWndForScoreView() {
    VKT_ROUTINE_INFO();
}

bool VKTCFrameWndForScoreView::OnCreateClient(const plat::CreateContext* pContext) {
    VKT_ROUTINE_INFO();
    plat::Menu menu;
    if (menu.LoadMenu(kDocumentMenuResourceId)) {
        SetSharedMenu(menu);
    }
    // 1. The frame's client is one splitter of 1 row and 2 columns, whose bar can be dragged.
    vCSplitterWnd.CreateStatic(this, 1, 2);
    // 2. Column 0: the play-controls pane, 150 pixels wide.
    vCSplitterWnd.CreateView(
        0, 0, [] { return new VKTScorePlayControlsView; }, plat::Size{kPlayControlsWidth, 0}, pContext);
    // 3. The template's view: a scrolling score view in a scrolling frame.
    if (pContext != nullptr && pContext->newView) {
        vCSplitterWnd.CreateView(0, 1, pContext->newView, plat::Size{0, 0}, pContext);
    } else {
        vCSplitterWnd.CreateView(
            0, 1, [] { return new VKTScoreView; }, plat::Size{0, 0}, pContext);
    }
    // 4. The pane is known to the frame, for the document's set-up and for handing the focus back.
    pVKTScorePlayControlsView = dynamic_cast<VKTScorePlayControlsView*>(vCSplitterWnd.GetPane(0, 0));
    SetActiveView(pVKTScorePlayControlsView, false);
    // 5. The score view is made the active view last, so it is the active view when the frame is shown.
    pVKTScoreView = dynamic_cast<VKTScoreView*>(vCSplitterWnd.GetPane(0, 1));
    SetActiveView(pVKTScoreView, false);
    return true;
}

void VKTCFrameWndForScoreView::OnMDIActivate(bool bActivate, plat::MDIChildWnd* pActivateWnd,
                                             plat::MDIChildWnd* pDeactivateWnd) {
    VKT_ROUTINE_INFO();
    VKTCChildFrame::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
}

void VKTCFrameWndForScoreView::VKTPassFocusToScoreView() {
    VKT_ROUTINE_INFO();
    if (pVKTScoreView != nullptr) {
        SetActiveView(pVKTScoreView);
        if (pVKTScoreView->HasWindow()) {
            pVKTScoreView->SetFocus();
        }
    }
}
