// The play-controls pane's router: the document's per-track emphasis and volume broadcasts, the
// two resets of them all and the freeze, each reported to the document and handed to the pane.
// With debug flag 3 on, a volume broadcast is dropped while a later one waits. GUI thread only.
#pragma once

#include "foundation/VKT_MessageRouter.h"
#include "platform/core/Types.h"

class VKTScorePlayControlsView;
class VKTVeltrinoDoc;

class VKTScorePlayControlsView_MessageRouter : public VKT_MessageRouter {
public:
    explicit VKTScorePlayControlsView_MessageRouter(VKTScorePlayControlsView* pOwner);
    ~VKTScorePlayControlsView_MessageRouter() override;

    void VKT_RegisterNow(VKTVeltrinoDoc* const pVKTVeltrinoDoc);

    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    VKTScorePlayControlsView* pVKTScorePlayControlsView;
    plat::HWND VKT_Hwnd = plat::NullHWND;
    VKTVeltrinoDoc* pVKTVeltrinoDoc = nullptr;
};
