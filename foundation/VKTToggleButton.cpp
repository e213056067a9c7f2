/*
 * Turns the button's click notification into a message posted to its parent. OnChildNotify catches
 * the click and OnClicked acts on it by Sticky, either reporting it or flipping Pressed first.
 * IgnoreNextClick links focus to clicks: OnKillFocus sets it, and the next sticky click uses it
 * up.
 */
#include "foundation/VKTToggleButton.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKT_ControlMessages.h"

VKTToggleButton::VKTToggleButton(bool Sticky_) : Sticky(Sticky_) {
    VKT_ROUTINE_INFO();
}

void VKTToggleButton::VKT_SetPressedState(bool IsPressed) {
    VKT_ROUTINE_INFO();
    Pressed = IsPressed;
    // A state set by the program cancels a pending ignore, so the next click toggles from this
    // state.
    IgnoreNextClick = false;
    VKT_CButton__SetState(IsPressed);
}

void VKTToggleButton::VKT_CButton__SetState(bool IsPressed) {
    VKT_ROUTINE_INFO();
    SetState(IsPressed);
}

bool VKTToggleButton::OnChildNotify(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                    plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    if (message == plat::WM_COMMAND && plat::HIWORD(wParam) == plat::BN_CLICKED) {
        OnClicked();
        return true;
    }
    return plat::Button::OnChildNotify(message, wParam, lParam, pResult);
}

void VKTToggleButton::OnClicked() {
    VKT_ROUTINE_INFO();
    plat::Wnd* pParent = GetParent();
    vktcheck(pParent != NULL);
    const plat::WPARAM Id = static_cast<plat::WPARAM>(GetDlgCtrlID());
    if (!Sticky) {
        vktcheck(pParent->PostMessage(VKT_BUTTONCLICKED, Id, 0) != 0);
        return;
    }
    // With Pressed true after a focus loss, the first click leaves it true and restores the look;
    // the second makes it false and posts 0.
    if (IgnoreNextClick) {
        IgnoreNextClick = false;
        VKT_CButton__SetState(true);
        return;
    }
    Pressed = !Pressed;
    VKT_CButton__SetState(Pressed);
    vktcheck(pParent->PostMessage(VKT_STICKYBUTTON, Id, Pressed ? 1 : 0) != 0);
}

void VKTToggleButton::OnKillFocus(plat::Wnd* pNewWnd) {
    VKT_ROUTINE_INFO();
    if (Sticky && Pressed) {
        IgnoreNextClick = true;
    }
    plat::Button::OnKillFocus(pNewWnd);
}
