// The metrics view's router: it hears every document's note-size change (registered with no
// document) and has the view repaint. GUI thread only.
#pragma once

#include "foundation/VKT_MessageRouter.h"
#include "platform/core/Types.h"

class VKT_MetricsView;

class VKT_MetricsView_MessageRouter : public VKT_MessageRouter {
public:
    explicit VKT_MetricsView_MessageRouter(VKT_MetricsView* pOwner);
    ~VKT_MetricsView_MessageRouter() override;

    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    plat::LRESULT OnVKT_NOTESIZECHANGED_DN(plat::WPARAM wParam, plat::LPARAM lParam);

private:
    VKT_MetricsView* pVKT_MetricsView;
};
