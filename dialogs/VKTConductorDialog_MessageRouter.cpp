/*
 * Hands the document's play positions to the conductor dialog. The constructor registers for that
 * single message; WindowProc catches it and leaves everything else to the base router. The handler
 * notes the receipt with the document before it calls the dialog.
 */
#include "dialogs/VKTConductorDialog_MessageRouter.h"

#include "dialogs/VKTConductorDialog.h"
#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"

VKTConductorDialog_MessageRouter::VKTConductorDialog_MessageRouter(VKTConductorDialog* pOwner,
                                                                   VKTVeltrinoDoc* pDoc)
    : pVKTConductorDialog(pOwner), VKT_Hwnd(GetSafeHwnd()), pVKTVeltrinoDoc(pDoc) {
    VKT_ROUTINE_INFO();
    vktcheck(pOwner != nullptr);
    vktcheck(pDoc != nullptr);
    pDoc->VKT_RegisterForMessage(VKT_SETPLAYPOSITION_DN, this);
}

VKTConductorDialog_MessageRouter::~VKTConductorDialog_MessageRouter() {
    VKT_ROUTINE_INFO();
}

plat::LRESULT VKTConductorDialog_MessageRouter::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                                           plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    if (message == VKT_SETPLAYPOSITION_DN) {
        return OnVKT_SETPLAYPOSITION_DN(wParam, lParam);
    }
    return VKT_MessageRouter::WindowProc(message, wParam, lParam);
}

plat::LRESULT VKTConductorDialog_MessageRouter::OnVKT_SETPLAYPOSITION_DN(plat::WPARAM wParam, plat::LPARAM) {
    VKT_ROUTINE_INFO();
    pVKTVeltrinoDoc->VKT_NoteMessageReceived(VKT_SETPLAYPOSITION_DN);
    // Only the address of the published record travels in wParam. The dialog takes its own copy
    // from it, and drops the position if it is not newer than the last one taken.
    pVKTConductorDialog->VKT_SetPlayPosition_Dn(
        reinterpret_cast<const VKT_UpdatableObjectContainer<VKT_PlayPositionInfo>*>(wParam));
    return 0;
}
