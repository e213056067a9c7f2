// The testbed of the framework's own modeless dialog (template 142, "Modeless Dialog"): the
// overridden operations and the handled messages pass through trace scopes on their way to the
// framework. The constructor creates and shows the window and sets the owner's pointer; OK, Cancel
// (also Escape and the caption's close box) and Close destroy the window, after which the object
// deletes itself and empties the owner's pointer, which must still point to it. An owner may also
// delete the object while the window lives. GUI thread only.
#pragma once

#include "platform/windows/Dialog.h"

class VKT_Modeless_Dialog : public plat::Dialog {
public:
    // ppVKT_Modeless_Dialog: the owner's pointer, never null.
    VKT_Modeless_Dialog(VKT_Modeless_Dialog** ppVKT_Modeless_Dialog, plat::Wnd* pParent = nullptr);
    ~VKT_Modeless_Dialog() override;

    bool PreTranslateMessage(plat::MSG* pMsg) override;
    bool OnCmdMsg(plat::UINT nID, int nCode, plat::CmdUI* pCmdUI) override;
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    plat::LRESULT DefWindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    bool OnChildNotify(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                       plat::LRESULT* pResult) override;
    int DoModal() override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;
    void PreSubclassWindow() override;
    void DoDataExchange(plat::DataExchange* pDX) override;
    bool OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    bool OnNotify(plat::WPARAM wParam, plat::LPARAM lParam, plat::LRESULT* pResult) override;
    void OnVKT_Closebutton();

    void OnChar(plat::UINT nChar, plat::UINT nRepCnt, plat::UINT nFlags) override;
    void OnKeyDown(plat::UINT nChar, plat::UINT nRepCnt, plat::UINT nFlags) override;
    void OnClose() override;
    void OnDestroy() override;
    void OnDrawItem(int nIDCtl, plat::DRAWITEMSTRUCT* lpDrawItemStruct) override;
    void OnHScroll(plat::UINT nSBCode, plat::UINT nPos, plat::Wnd* pScrollBar) override;
    void OnVScroll(plat::UINT nSBCode, plat::UINT nPos, plat::Wnd* pScrollBar) override;
    void OnKillFocus(plat::Wnd* pNewWnd) override;
    void OnLButtonDown(plat::UINT nFlags, plat::Point point) override;
    void OnLButtonUp(plat::UINT nFlags, plat::Point point) override;
    void OnMouseMove(plat::UINT nFlags, plat::Point point) override;
    void OnRButtonDown(plat::UINT nFlags, plat::Point point) override;
    void OnPaint(plat::PaintDC* pDC) override;
    void OnSize(plat::UINT nType, int cx, int cy) override;

private:
    VKT_Modeless_Dialog** VKT_ppVKT_Modeless_Dialog;
    bool VKT_BeingDeleted = false;
};
