/*
 * Translates between the caller's range and the one the control holds. SetRange settles the
 * direction, and SetPos and GetPos choose the sign by it, so set the range before the position. A
 * reflected scroll of either orientation ends in VKT_PostScroll.
 */
#include "dialogs/VKT_CSliderCtrl.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"

VKT_CSliderCtrl::VKT_CSliderCtrl() {
    VKT_ROUTINE_INFO();
}

void VKT_CSliderCtrl::PreSubclassWindow() {
    VKT_ROUTINE_INFO();
    int min = 0;
    int max = 0;
    plat::SliderCtrl::GetRange(min, max);
    // This discards a direction recorded earlier, so a reversed range has to be set after the
    // control is attached.
    inverted = false;
    minimum = stored_minimum = min;
    maximum = stored_maximum = max;
    plat::SliderCtrl::PreSubclassWindow();
}

void VKT_CSliderCtrl::SetRange(int min, int max, bool redraw) {
    VKT_ROUTINE_INFO();
    inverted = min > max;
    minimum = min;
    maximum = max;
    // SetRange(100, 0) stores -100 to 0; SetPos(30) then sets -30, and GetPos turns it back into
    // 30. Equal ends are not inverted.
    stored_minimum = inverted ? -min : min;
    stored_maximum = inverted ? -max : max;
    plat::SliderCtrl::SetRange(stored_minimum, stored_maximum, redraw);
}

void VKT_CSliderCtrl::SetPos(int pos) {
    VKT_ROUTINE_INFO();
    plat::SliderCtrl::SetPos(inverted ? -pos : pos);
}

int VKT_CSliderCtrl::GetPos() const {
    VKT_ROUTINE_INFO();
    const int pos = plat::SliderCtrl::GetPos();
    return inverted ? -pos : pos;
}

bool VKT_CSliderCtrl::OnChildNotify(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                    plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    if (message == plat::WM_HSCROLL) {
        HScroll(plat::LOWORD(wParam), plat::HIWORD(wParam));
        return true;
    }
    if (message == plat::WM_VSCROLL) {
        VScroll(plat::LOWORD(wParam), plat::HIWORD(wParam));
        return true;
    }
    return plat::SliderCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

void VKT_CSliderCtrl::HScroll(plat::UINT nSBCode, plat::UINT nPos) {
    VKT_ROUTINE_INFO();
    VKT_Scroll(nSBCode, nPos);
}

void VKT_CSliderCtrl::VScroll(plat::UINT nSBCode, plat::UINT nPos) {
    VKT_ROUTINE_INFO();
    VKT_Scroll(nSBCode, nPos);
}

void VKT_CSliderCtrl::VKT_Scroll(plat::UINT, plat::UINT) {
    VKT_ROUTINE_INFO();
    VKT_PostScroll();
}

void VKT_CSliderCtrl::VKT_PostScroll() {
    VKT_ROUTINE_INFO();
    // The position is read before posting, so the message carries the value of this moment even if
    // the slider moves before the parent handles it.
    const int Pos = GetPos();
    vktcheck(GetParent()->PostMessage(VKT_SCROLL, Pos, GetDlgCtrlID()) != 0);
}
