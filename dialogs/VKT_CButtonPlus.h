// A push button that shows an icon: blank until the first click, then icon 234 and 233 in turn,
// one more each click. Nothing reaches the parent of its clicks. The overridden operations and the
// handled messages pass through trace scopes on their way to the button control. GUI thread only.
#pragma once

#include "platform/drawing/Resources.h"
#include "platform/windows/Button.h"

class VKT_CButtonPlus : public plat::Button {
public:
    VKT_CButtonPlus();
    ~VKT_CButtonPlus() override;

    // 0 before the first click, then 1, 0, 1, ... (1 shows icon 234, 0 icon 233).
    int VKTGetState() const { return State; }

    bool PreTranslateMessage(plat::MSG* pMsg) override;
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    plat::LRESULT DefWindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    // The reflected click and double-click notifications come here; the rest go to the button's.
    bool OnChildNotify(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                       plat::LRESULT* pResult) override;
    // Never called: the button is not owner-drawn.
    void DrawItem(plat::DRAWITEMSTRUCT* lpDrawItemStruct) override;

protected:
    void PreSubclassWindow() override;
    void PostNcDestroy() override;
    bool OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    bool OnNotify(plat::WPARAM wParam, plat::LPARAM lParam, plat::LRESULT* pResult) override;
    void OnClicked();
    void OnDoubleclicked();

    void OnChar(plat::UINT nChar, plat::UINT nRepCnt, plat::UINT nFlags) override;
    void OnKeyDown(plat::UINT nChar, plat::UINT nRepCnt, plat::UINT nFlags) override;
    void OnClose() override;
    void OnDestroy() override;
    void OnDrawItem(int nIDCtl, plat::DRAWITEMSTRUCT* lpDrawItemStruct) override;
    bool OnEraseBkgnd(plat::DC* pDC) override;
    void OnGetMinMaxInfo(plat::MINMAXINFO* lpMMI) override;
    void OnHScroll(plat::UINT nSBCode, plat::UINT nPos, plat::Wnd* pScrollBar) override;
    void OnVScroll(plat::UINT nSBCode, plat::UINT nPos, plat::Wnd* pScrollBar) override;
    void OnKillFocus(plat::Wnd* pNewWnd) override;
    void OnSetFocus(plat::Wnd* pOldWnd) override;
    void OnLButtonDown(plat::UINT nFlags, plat::Point point) override;
    void OnLButtonUp(plat::UINT nFlags, plat::Point point) override;
    void OnMouseMove(plat::UINT nFlags, plat::Point point) override;
    void OnRButtonDown(plat::UINT nFlags, plat::Point point) override;
    plat::UINT OnNcHitTest(plat::Point point) override;
    void OnPaint(plat::PaintDC* pDC) override;
    void OnSize(plat::UINT nType, int cx, int cy) override;
    void OnSizing(plat::UINT fwSide, plat::Rect* pRect) override;
    void OnWindowPosChanging(plat::WINDOWPOS* lpwndpos) override;

private:
    plat::Icon Icon233;
    plat::Icon Icon234;
    int State = 0;
};
