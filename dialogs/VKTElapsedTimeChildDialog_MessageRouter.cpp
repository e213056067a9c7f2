/*
 * Delivers the document's play position broadcasts to the running-time strip. It registers itself
 * on construction, as a member of the strip, so a broadcast may arrive before the strip's window
 * exists; the strip checks for that itself. Messages other than the position go to the base
 * router.
 */
#include "dialogs/VKTElapsedTimeChildDialog_MessageRouter.h"

#include "dialogs/VKTElapsedTimeChildDialog.h"
#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"

VKTElapsedTimeChildDialog_MessageRouter::VKTElapsedTimeChildDialog_MessageRouter(
    VKTElapsedTimeChildDialog* pOwner, VKTVeltrinoDoc* pDoc)
    : pVKTElapsedTimeChildDialog(pOwner), VKT_Hwnd(GetSafeHwnd()), pVKTVeltrinoDoc(pDoc) {
    VKT_ROUTINE_INFO();
    vktcheck(pOwner != nullptr);
    vktcheck(pDoc != nullptr);
    pDoc->VKT_RegisterForMessage(VKT_SETPLAYPOSITION_DN, this);
}

VKTElapsedTimeChildDialog_MessageRouter::~VKTElapsedTimeChildDialog_MessageRouter() {
    VKT_ROUTINE_INFO();
}

plat::LRESULT VKTElapsedTimeChildDialog_MessageRouter::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                                                  plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    switch (message) {
    case VKT_SETPLAYPOSITION_DN:
        return OnVKT_SETPLAYPOSITION_DN(wParam, lParam);
    default:
        return VKT_MessageRouter::WindowProc(message, wParam, lParam);
    }
}

plat::LRESULT VKTElapsedTimeChildDialog_MessageRouter::OnVKT_SETPLAYPOSITION_DN(plat::WPARAM wParam,
                                                                                plat::LPARAM) {
    VKT_ROUTINE_INFO();
    pVKTVeltrinoDoc->VKT_NoteMessageReceived(VKT_SETPLAYPOSITION_DN);
    // wParam is the address of the document's record, not a position. The strip copies the record
    // and compares stamps, so an outdated broadcast ends there without touching the controls.
    pVKTElapsedTimeChildDialog->VKT_SetPlayPosition_Dn(
        reinterpret_cast<const VKT_UpdatableObjectContainer<VKT_PlayPositionInfo>*>(wParam));
    return 0;
}
