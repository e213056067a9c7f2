// The conductor's router: it hears its document's play positions. GUI thread only.
#pragma once

#include "foundation/VKT_MessageRouter.h"
#include "platform/core/Types.h"

class VKTConductorDialog;
class VKTVeltrinoDoc;

class VKTConductorDialog_MessageRouter : public VKT_MessageRouter {
public:
    VKTConductorDialog_MessageRouter(VKTConductorDialog* pOwner, VKTVeltrinoDoc* pDoc);
    ~VKTConductorDialog_MessageRouter() override;

    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    // wParam: the address of the document's published play-position record.
    plat::LRESULT OnVKT_SETPLAYPOSITION_DN(plat::WPARAM wParam, plat::LPARAM lParam);

private:
    VKTConductorDialog* pVKTConductorDialog;
    plat::HWND VKT_Hwnd;
    VKTVeltrinoDoc* pVKTVeltrinoDoc;
};
