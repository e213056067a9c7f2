/*
 * Passes the note-size message on to the metrics view as a request to repaint. The router
 * registers itself in its constructor, so it needs no set-up call from the view, and other
 * messages go to the base class.
 */
#include "app/VKT_MetricsView_MessageRouter.h"

#include "app/VKT_MetricsView.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"

VKT_MetricsView_MessageRouter::VKT_MetricsView_MessageRouter(VKT_MetricsView* pOwner)
    : pVKT_MetricsView(pOwner) {
    VKT_ROUTINE_INFO();
    vktcheck(pOwner != nullptr);
    // The null document makes the registration cover all documents, as the metrics belong to none
    // in particular.
    VKT_RegisterForMessage(VKT_NOTESIZECHANGED_DN, nullptr);
}

VKT_MetricsView_MessageRouter::~VKT_MetricsView_MessageRouter() {
    VKT_ROUTINE_INFO();
}

plat::LRESULT VKT_MetricsView_MessageRouter::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                                        plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    if (message == VKT_NOTESIZECHANGED_DN) {
        return OnVKT_NOTESIZECHANGED_DN(wParam, lParam);
    }
    return VKT_MessageRouter::WindowProc(message, wParam, lParam);
}

plat::LRESULT VKT_MetricsView_MessageRouter::OnVKT_NOTESIZECHANGED_DN(plat::WPARAM, plat::LPARAM) {
    VKT_ROUTINE_INFO();
    // The message's parameters are not needed: the view reads the note size itself when it builds
    // its lines.
    pVKT_MetricsView->VKT_NoteSizeChanged_Dn();
    return 0;
}
