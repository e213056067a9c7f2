/*
 * Keeps the default position given to the constructor and returns to it on a right button press,
 * before the base class handles the click.
 */
#include "dialogs/VKT_CSliderCtrl_WithRightClickForDefault.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"

VKT_CSliderCtrl_WithRightClickForDefault::VKT_CSliderCtrl_WithRightClickForDefault(int DefaultPos)
    : DefaultPos(DefaultPos) {
    VKT_ROUTINE_INFO();
}

void VKT_CSliderCtrl_WithRightClickForDefault::VKT_SetToDefault() {
    VKT_ROUTINE_INFO();
    SetPos(DefaultPos);
}

void VKT_CSliderCtrl_WithRightClickForDefault::OnRButtonDown(plat::UINT nFlags, plat::Point point) {
    VKT_ROUTINE_INFO();
    VKT_SetToDefault();
    // The position is set before this, so GetPos() already gives the default.
    vktcheck(GetParent()->PostMessage(VKT_SCROLL, GetPos(), GetDlgCtrlID()) != 0);
    VKT_CSliderCtrl::OnRButtonDown(nFlags, point);
}
