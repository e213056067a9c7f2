/*
 * Looks up a control and writes its rectangle straight into the base Rect, so the object is itself
 * the result and does not follow later moves.
 */
#include "foundation/VKTPlaceMarkerRect.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"

#include "platform/windows/Wnd.h"

VKTPlaceMarkerRect::VKTPlaceMarkerRect(plat::Wnd* pParent, plat::UINT ControlId) {
    VKT_ROUTINE_INFO();
    vktcheck(pParent != NULL);
    plat::Wnd* pControl = pParent->GetDlgItem(static_cast<int>(ControlId));
    vktcheck(pControl != NULL);
    pControl->GetWindowRectInParent(this);
}

VKTPlaceMarkerRect::~VKTPlaceMarkerRect() {
    VKT_ROUTINE_INFO();
}
