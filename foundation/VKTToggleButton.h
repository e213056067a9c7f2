// A push button that can stick down (sticky) or report plain clicks.
//
// A click on a plain button posts VKT_BUTTONCLICKED (control id, 0) to the parent; a click on a
// sticky button flips its pressed state, shows it and posts VKT_STICKYBUTTON (control id, 1 or 0).
// After a pressed sticky button has lost the focus, the next click only shows it pushed again and
// posts nothing. VKT_SetPressedState sets the state from the program and posts nothing. The button's
// own click notification is consumed here: the parent sees only the posted message. GUI thread only.
#pragma once

#include "platform/windows/Button.h"

class VKTToggleButton : public plat::Button {
public:
    explicit VKTToggleButton(bool Sticky);

    bool VKT_GetPressedState() const { return Pressed; }
    void VKT_SetPressedState(bool IsPressed);
    // The pushed or released look (BM_SETSTATE).
    virtual void VKT_CButton__SetState(bool IsPressed);

    bool OnChildNotify(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                       plat::LRESULT* pResult) override;

protected:
    void OnClicked();
    void OnKillFocus(plat::Wnd* pNewWnd) override;

private:
    bool Sticky;
    bool Pressed = false;
    bool IgnoreNextClick = false;
};
