/*
 * Turns a key press into a posted message for the parent, using the KF_REPEAT bit to tell a new
 * press from a held key.
 */
#include "dialogs/VKTBeatButton.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"

VKTBeatButton::VKTBeatButton() {
    VKT_ROUTINE_INFO();
}

void VKTBeatButton::OnKeyDown(plat::UINT nChar, plat::UINT nRepCnt, plat::UINT nFlags) {
    VKT_ROUTINE_INFO();
    // A key held down therefore counts as one beat.
    if ((nFlags & plat::KF_REPEAT) == 0) {
        plat::Wnd* pCWnd = GetParent();
        vktcheck(pCWnd->PostMessage(VKTBEATBUTTONKEYDOWN, 0, 0) != 0);
    }
    plat::Button::OnKeyDown(nChar, nRepCnt, nFlags);
}
