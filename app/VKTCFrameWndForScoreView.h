// The frame of a page score: a child frame split into the play-controls pane (150 pixels, left)
// and the score view (the rest). The score view is the active view; F6 and Shift+F6 move between
// the panes, and the play-controls pane hands the role straight back. GUI thread only.
#pragma once

#include "app/VKTCChildFrame.h"
#include "platform/framework/SplitterWnd.h"

class VKTScoreView;
class VKTScorePlayControlsView;

class VKTCFrameWndForScoreView : public VKTCChildFrame {
public:
    VKTCFrameWndForScoreView();
    ~VKTCFrameWndForScoreView() override;

    bool OnCreateClient(const plat::CreateContext* pContext) override;
    void OnMDIActivate(bool bActivate, plat::MDIChildWnd* pActivateWnd,
                       plat::MDIChildWnd* pDeactivateWnd) override;
    // Makes the score view the frame's active view and gives it the keyboard.
    void VKTPassFocusToScoreView();

    VKTScoreView* VKTGetpVKTScoreView() const { return pVKTScoreView; }
    VKTScorePlayControlsView* VKTGetpVKTScorePlayControlsView() const { return pVKTScorePlayControlsView; }
    plat::SplitterWnd& VKTGetSplitter() { return vCSplitterWnd; }

protected:
    plat::SplitterWnd vCSplitterWnd;
    VKTScoreView* pVKTScoreView = nullptr;
    VKTScorePlayControlsView* pVKTScorePlayControlsView = nullptr;
    bool VKTScrolling = false;
};
