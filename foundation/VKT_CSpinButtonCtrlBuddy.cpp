/*
 * Turns the spin control's UDN_DELTAPOS notification into a message posted to the buddy window.
 * The notification comes in through OnChildNotify, which hands it to OnDeltapos and passes
 * everything else to the base class. Until VKT_SetBuddyWindow has supplied a window, presses move
 * the control but nobody is told.
 */
#include "foundation/VKT_CSpinButtonCtrlBuddy.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKT_ControlMessages.h"

#include "platform/windows/WindowStyles.h"

void VKT_CSpinButtonCtrlBuddy::VKT_SetBuddyWindow(plat::Wnd* pCWnd) {
    VKT_ROUTINE_INFO();
    pBuddyWindow = pCWnd;
}

bool VKT_CSpinButtonCtrlBuddy::OnChildNotify(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                             plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    if (message == plat::WM_NOTIFY) {
        auto* pNMHDR = reinterpret_cast<plat::NMHDR*>(lParam);
        if (pNMHDR != nullptr && pNMHDR->code == plat::UDN_DELTAPOS) {
            OnDeltapos(pNMHDR, pResult);
            // Reports the notification as handled, with the result OnDeltapos stored, so the base
            // class doesn't see it.
            return true;
        }
    }
    return plat::SpinButtonCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

void VKT_CSpinButtonCtrlBuddy::ParentNotify(plat::UINT, plat::LPARAM) {
    VKT_ROUTINE_INFO();
}

void VKT_CSpinButtonCtrlBuddy::OnDeltapos(plat::NMHDR* pNMHDR, plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    const auto* pNMUpDown = reinterpret_cast<const plat::NMUPDOWN*>(pNMHDR);
    if (pBuddyWindow != nullptr) {
        // The receiver gets the change in wParam and the position after it in lParam: iPos 5 with
        // iDelta -1 posts -1 and 4. A negative delta goes through an unsigned WPARAM, so it must
        // be cast back to a signed int.
        vktcheck(pBuddyWindow->PostMessage(VKT_SPINNERBUDDYDELTAPOS,
                                           static_cast<plat::WPARAM>(pNMUpDown->iDelta),
                                           pNMUpDown->iPos + pNMUpDown->iDelta) != 0);
    }
    *pResult = 0;
}
