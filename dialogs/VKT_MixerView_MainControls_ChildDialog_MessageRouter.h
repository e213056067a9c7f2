// The mixer's main controls' router: the document's transport, master volume, tempo and play
// position broadcasts, each reported to the document and handed to the main controls.
#pragma once

#include "foundation/VKT_MessageRouter.h"
#include "platform/core/Types.h"

class VKT_MixerView_MainControls_ChildDialog;
class VKTVeltrinoDoc;

class VKT_MixerView_MainControls_ChildDialog_MessageRouter : public VKT_MessageRouter {
public:
    VKT_MixerView_MainControls_ChildDialog_MessageRouter(VKT_MixerView_MainControls_ChildDialog* pOwner,
                                                         VKTVeltrinoDoc* pDoc);
    ~VKT_MixerView_MainControls_ChildDialog_MessageRouter() override;

    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    VKT_MixerView_MainControls_ChildDialog* pOwner;
    VKTVeltrinoDoc* pVKTVeltrinoDoc;
};
