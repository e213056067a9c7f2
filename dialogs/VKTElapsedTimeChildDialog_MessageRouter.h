// The running-time strip's router: it hears the document's play position broadcasts.
#pragma once

#include "foundation/VKT_MessageRouter.h"
#include "platform/core/Types.h"

class VKTElapsedTimeChildDialog;
class VKTVeltrinoDoc;

class VKTElapsedTimeChildDialog_MessageRouter : public VKT_MessageRouter {
public:
    // Registers VKT_SETPLAYPOSITION_DN for the document.
    VKTElapsedTimeChildDialog_MessageRouter(VKTElapsedTimeChildDialog* pOwner, VKTVeltrinoDoc* pDoc);
    ~VKTElapsedTimeChildDialog_MessageRouter() override;

    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    plat::LRESULT OnVKT_SETPLAYPOSITION_DN(plat::WPARAM wParam, plat::LPARAM lParam);

private:
    VKTElapsedTimeChildDialog* pVKTElapsedTimeChildDialog;
    plat::HWND VKT_Hwnd;
    VKTVeltrinoDoc* pVKTVeltrinoDoc;
};
