/*
 * Keeps a two-valued state that each click flips, and shows the icon belonging to the new value.
 * PreSubclassWindow first makes the attached control an icon push button. A click then arrives as
 * a reflected WM_COMMAND, which OnChildNotify passes to OnClicked and reports as handled. Apart
 * from the empty DrawItem and OnDoubleclicked, the remaining message handlers hand their arguments
 * unchanged to plat::Button, so painting, focus and mouse tracking stay the base's work.
 */
#include "dialogs/VKT_CButtonPlus.h"

#include "foundation/VKTRoutineInfo.h"
#include "resources/VKTMixerIcons.h"

#include "platform/windows/WindowStyles.h"

// Icons 233 and 234 are the wide Play pictures, filled and in outline.
VKT_CButtonPlus::VKT_CButtonPlus()
    : Icon233(plat::LoadIcon(kIconMixerPlayPressed)), Icon234(plat::LoadIcon(kIconMixerPlayReleased)) {
    VKT_ROUTINE_INFO();
}

// The icons are the registry's shared pictures: nothing to give back.
VKT_CButtonPlus::~VKT_CButtonPlus() {
    VKT_ROUTINE_INFO();
}

void VKT_CButtonPlus::PreSubclassWindow() {
    VKT_ROUTINE_INFO();
    // The old type bits are cleared first: the button types are numbers within one mask, not
    // separate flags, so adding a type to an old one could give a third. BS_ICON makes the control
    // draw the picture given to SetIcon instead of its text.
    ModifyStyle(plat::BS_TYPEMASK, plat::BS_PUSHBUTTON | plat::BS_ICON);
    plat::Button::PreSubclassWindow();
}

void VKT_CButtonPlus::OnClicked() {
    VKT_ROUTINE_INFO();
    // The flip comes before the choice of icon: the first click turns 0 into 1 and shows Icon234,
    // the second turns 1 into 0 and shows Icon233.
    State = 1 - State;
    SetIcon(State == 0 ? Icon233 : Icon234);
}

// A double-click notification is used up here without touching State, so it never changes the
// icon.
void VKT_CButtonPlus::OnDoubleclicked() {
    VKT_ROUTINE_INFO();
}

bool VKT_CButtonPlus::OnChildNotify(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                    plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    if (message == plat::WM_COMMAND) {
        // The high word of a button's WM_COMMAND holds the notification code, the low word the
        // control id.
        const plat::UINT code = plat::HIWORD(wParam);
        if (code == plat::BN_CLICKED) {
            OnClicked();
            return true;
        }
        if (code == plat::BN_DOUBLECLICKED) {
            OnDoubleclicked();
            return true;
        }
    }
    // Other messages and other notification codes keep the base's handling and its result.
    return plat::Button::OnChildNotify(message, wParam, lParam, pResult);
}

void VKT_CButtonPlus::DrawItem(plat::DRAWITEMSTRUCT*) {
    VKT_ROUTINE_INFO();
}

bool VKT_CButtonPlus::PreTranslateMessage(plat::MSG* pMsg) {
    VKT_ROUTINE_INFO();
    return plat::Button::PreTranslateMessage(pMsg);
}

// The messages without a handler of their own in the layer pass here.
plat::LRESULT VKT_CButtonPlus::WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    return plat::Button::WindowProc(message, wParam, lParam);
}

plat::LRESULT VKT_CButtonPlus::DefWindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    return plat::Button::DefWindowProc(message, wParam, lParam);
}

void VKT_CButtonPlus::PostNcDestroy() {
    VKT_ROUTINE_INFO();
    plat::Button::PostNcDestroy();
}

bool VKT_CButtonPlus::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    return plat::Button::OnCommand(wParam, lParam);
}

bool VKT_CButtonPlus::OnNotify(plat::WPARAM wParam, plat::LPARAM lParam, plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    return plat::Button::OnNotify(wParam, lParam, pResult);
}

void VKT_CButtonPlus::OnChar(plat::UINT nChar, plat::UINT nRepCnt, plat::UINT nFlags) {
    VKT_ROUTINE_INFO();
    plat::Button::OnChar(nChar, nRepCnt, nFlags);
}

// The key must reach the base: the button control turns the space bar into a click, which comes
// back through OnChildNotify and changes the icon.
void VKT_CButtonPlus::OnKeyDown(plat::UINT nChar, plat::UINT nRepCnt, plat::UINT nFlags) {
    VKT_ROUTINE_INFO();
    plat::Button::OnKeyDown(nChar, nRepCnt, nFlags);
}

void VKT_CButtonPlus::OnClose() {
    VKT_ROUTINE_INFO();
    plat::Button::OnClose();
}

void VKT_CButtonPlus::OnDestroy() {
    VKT_ROUTINE_INFO();
    plat::Button::OnDestroy();
}

void VKT_CButtonPlus::OnDrawItem(int nIDCtl, plat::DRAWITEMSTRUCT* lpDrawItemStruct) {
    VKT_ROUTINE_INFO();
    plat::Button::OnDrawItem(nIDCtl, lpDrawItemStruct);
}

bool VKT_CButtonPlus::OnEraseBkgnd(plat::DC* pDC) {
    VKT_ROUTINE_INFO();
    return plat::Button::OnEraseBkgnd(pDC);
}

void VKT_CButtonPlus::OnGetMinMaxInfo(plat::MINMAXINFO* lpMMI) {
    VKT_ROUTINE_INFO();
    plat::Button::OnGetMinMaxInfo(lpMMI);
}

void VKT_CButtonPlus::OnHScroll(plat::UINT nSBCode, plat::UINT nPos, plat::Wnd* pScrollBar) {
    VKT_ROUTINE_INFO();
    plat::Button::OnHScroll(nSBCode, nPos, pScrollBar);
}

void VKT_CButtonPlus::OnVScroll(plat::UINT nSBCode, plat::UINT nPos, plat::Wnd* pScrollBar) {
    VKT_ROUTINE_INFO();
    plat::Button::OnVScroll(nSBCode, nPos, pScrollBar);
}

void VKT_CButtonPlus::OnKillFocus(plat::Wnd* pNewWnd) {
    VKT_ROUTINE_INFO();
    plat::Button::OnKillFocus(pNewWnd);
}

void VKT_CButtonPlus::OnSetFocus(plat::Wnd* pOldWnd) {
    VKT_ROUTINE_INFO();
    plat::Button::OnSetFocus(pOldWnd);
}

// The button control makes a click from a press and a release, so this handler and OnLButtonUp
// must both keep calling the base, or OnClicked would no longer run for the mouse.
void VKT_CButtonPlus::OnLButtonDown(plat::UINT nFlags, plat::Point point) {
    VKT_ROUTINE_INFO();
    plat::Button::OnLButtonDown(nFlags, point);
}

void VKT_CButtonPlus::OnLButtonUp(plat::UINT nFlags, plat::Point point) {
    VKT_ROUTINE_INFO();
    plat::Button::OnLButtonUp(nFlags, point);
}

void VKT_CButtonPlus::OnMouseMove(plat::UINT nFlags, plat::Point point) {
    VKT_ROUTINE_INFO();
    plat::Button::OnMouseMove(nFlags, point);
}

void VKT_CButtonPlus::OnRButtonDown(plat::UINT nFlags, plat::Point point) {
    VKT_ROUTINE_INFO();
    plat::Button::OnRButtonDown(nFlags, point);
}

plat::UINT VKT_CButtonPlus::OnNcHitTest(plat::Point point) {
    VKT_ROUTINE_INFO();
    return plat::Button::OnNcHitTest(point);
}

// The base paints the icon last given to SetIcon; nothing is drawn here, so a new look goes
// through OnClicked.
void VKT_CButtonPlus::OnPaint(plat::PaintDC* pDC) {
    VKT_ROUTINE_INFO();
    plat::Button::OnPaint(pDC);
}

void VKT_CButtonPlus::OnSize(plat::UINT nType, int cx, int cy) {
    VKT_ROUTINE_INFO();
    plat::Button::OnSize(nType, cx, cy);
}

void VKT_CButtonPlus::OnSizing(plat::UINT fwSide, plat::Rect* pRect) {
    VKT_ROUTINE_INFO();
    plat::Button::OnSizing(fwSide, pRect);
}

// The base gets the caller's own structure, so a field changed here would alter the move or resize
// itself.
void VKT_CButtonPlus::OnWindowPosChanging(plat::WINDOWPOS* lpwndpos) {
    VKT_ROUTINE_INFO();
    plat::Button::OnWindowPosChanging(lpwndpos);
}
