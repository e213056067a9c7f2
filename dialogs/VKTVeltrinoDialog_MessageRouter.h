// The play dialog's router: it hears the document's reports of the tempo being played, of the
// relative tempo, and of playing starting and stopping. The play position goes to the running-time
// strip's own router.
#pragma once

#include "foundation/VKT_MessageRouter.h"
#include "platform/core/Types.h"

class VKTVeltrinoDialog;
class VKTVeltrinoDoc;

class VKTVeltrinoDialog_MessageRouter : public VKT_MessageRouter {
public:
    // Registers, for the document and in this order, VKT_BEINGPLAYEDAT_USPERQN_DN,
    // VKT_RELATIVETEMPOSETTING_DN, VKT_STARTINGTOPLAY_DN and VKT_STOPPINGPLAYING_DN.
    VKTVeltrinoDialog_MessageRouter(VKTVeltrinoDialog* pOwner, VKTVeltrinoDoc* pDoc);
    ~VKTVeltrinoDialog_MessageRouter() override;

    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Both tempi (microseconds per crotchet) must be nonzero: the document never reports a zero one.
    plat::LRESULT OnVKT_BEINGPLAYEDAT_USPERQN_DN(plat::WPARAM wParam, plat::LPARAM lParam);
    plat::LRESULT OnVKT_RELATIVETEMPOSETTING_DN(plat::WPARAM wParam, plat::LPARAM lParam);
    plat::LRESULT OnVKT_STARTINGTOPLAY_DN(plat::WPARAM wParam, plat::LPARAM lParam);
    plat::LRESULT OnVKT_STOPPINGPLAYING_DN(plat::WPARAM wParam, plat::LPARAM lParam);

    plat::HWND VKTGetHwnd() const { return VKT_Hwnd; }

private:
    VKTVeltrinoDialog* pVKTVeltrinoDialog;
    plat::HWND VKT_Hwnd;
    VKTVeltrinoDoc* pVKTVeltrinoDoc;
};
