/*
 * Changes a window's width from its current rectangle; a null window is left alone like a zero
 * change.
 */
#include "foundation/VKTCWndPlus.h"

#include "foundation/VKTRoutineInfo.h"

#include "platform/windows/Wnd.h"

void VKTCWndPlus::VKTAdjustWidth(plat::Wnd* pCWnd, int DeltaWidth) {
    VKT_ROUTINE_INFO_STATIC();
    if (DeltaWidth == 0 || pCWnd == nullptr) {
        return;
    }
    plat::Rect r;
    pCWnd->GetWindowRectInParent(&r);
    // SWP_NOMOVE makes the two zeros ignored as a position.
    pCWnd->SetWindowPos(nullptr, 0, 0, r.Width() + DeltaWidth, r.Height(),
                        plat::SWP_NOMOVE | plat::SWP_NOZORDER);
}
