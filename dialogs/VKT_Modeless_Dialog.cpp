/*
 * Runs a modeless dialog that opens its window in the constructor and deletes itself when that
 * window goes. OK, Cancel and Close call DestroyWindow, after which PostNcDestroy deletes the
 * object, so it must be allocated with new. Its owner may also delete it directly;
 * VKT_BeingDeleted then keeps PostNcDestroy from deleting it again. Either way the destructor
 * clears the owner's pointer, which so tells whether the dialog is alive. The other handlers
 * chiefly trace and hand on to the framework.
 */
#include "dialogs/VKT_Modeless_Dialog.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKTTraceMessage.h"
#include "foundation/VKT_ControlMessages.h"
#include "resources/VKTTestbedDialogIds.h"

VKT_Modeless_Dialog::VKT_Modeless_Dialog(VKT_Modeless_Dialog** ppVKT_Modeless_Dialog, plat::Wnd* pParent)
    : VKT_ppVKT_Modeless_Dialog(ppVKT_Modeless_Dialog) {
    VKT_ROUTINE_INFO();
    vktcheck(ppVKT_Modeless_Dialog != nullptr);
    OnCommandId(VKT_ID_CLOSEBUTTON, [this] { OnVKT_Closebutton(); });
    // Create sends messages before it returns, OnInitDialog's among them, so overrides of this
    // class already run inside the constructor. The owner's pointer is set only after ShowWindow,
    // so handlers reached from here must not rely on it.
    Create(kIddModelessDialog, pParent);
    ShowWindow(plat::SW_SHOWNORMAL);
    *VKT_ppVKT_Modeless_Dialog = this;
}

VKT_Modeless_Dialog::~VKT_Modeless_Dialog() {
    VKT_ROUTINE_INFO();
    // The owner's pointer must still name this object. Opening a second dialog through the same
    // pointer while this one lives would overwrite it and fail this check.
    vktcheck(*VKT_ppVKT_Modeless_Dialog == this);
    // Deleted by its owner while the window lives: the window goes now, without a second deletion.
    VKT_BeingDeleted = true;
    // The handle is already null when PostNcDestroy began the deletion. When the owner began it,
    // the window is still there, and DestroyWindow runs PostNcDestroy inside this destructor.
    if (GetSafeHwnd() != plat::NullHWND) {
        DestroyWindow();
    }
    *VKT_ppVKT_Modeless_Dialog = nullptr;
}

bool VKT_Modeless_Dialog::PreTranslateMessage(plat::MSG* pMsg) {
    VKT_ROUTINE_INFO();
    VKT_TraceMessage("VKT_Modeless_Dialog::PreTranslateMessage", pMsg);
    return plat::Dialog::PreTranslateMessage(pMsg);
}

bool VKT_Modeless_Dialog::OnCmdMsg(plat::UINT nID, int nCode, plat::CmdUI* pCmdUI) {
    VKT_ROUTINE_INFO();
    return plat::Dialog::OnCmdMsg(nID, nCode, pCmdUI);
}

// The messages without a handler of their own in the layer pass here.
plat::LRESULT VKT_Modeless_Dialog::WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    // A message that closes the dialog can delete this object before the base call returns, so add
    // nothing after it that uses a member.
    return plat::Dialog::WindowProc(message, wParam, lParam);
}

plat::LRESULT VKT_Modeless_Dialog::DefWindowProc(plat::UINT message, plat::WPARAM wParam,
                                                 plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    return plat::Dialog::DefWindowProc(message, wParam, lParam);
}

bool VKT_Modeless_Dialog::OnChildNotify(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                        plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    return plat::Dialog::OnChildNotify(message, wParam, lParam, pResult);
}

int VKT_Modeless_Dialog::DoModal() {
    VKT_ROUTINE_INFO();
    return plat::Dialog::DoModal();
}

bool VKT_Modeless_Dialog::OnInitDialog() {
    VKT_ROUTINE_INFO();
    plat::Dialog::OnInitDialog();
    return true;
}

void VKT_Modeless_Dialog::OnOK() {
    VKT_ROUTINE_INFO();
    // PostNcDestroy deletes the object during this call, so nothing after it may touch a member.
    // The base handler, which VKT_Modal_Dialog uses to end its modal run, is left out on purpose
    // of the window's destruction here.
    DestroyWindow();
}

void VKT_Modeless_Dialog::OnCancel() {
    VKT_ROUTINE_INFO();
    DestroyWindow();
}

void VKT_Modeless_Dialog::OnVKT_Closebutton() {
    VKT_ROUTINE_INFO();
    DestroyWindow();
}

void VKT_Modeless_Dialog::PostNcDestroy() {
    VKT_ROUTINE_INFO();
    plat::Dialog::PostNcDestroy();
    // False means the window went first and nobody else is deleting the object. The deletion has
    // to stay the last step, after the base class has finished with the object.
    if (!VKT_BeingDeleted) {
        delete this;
    }
}

void VKT_Modeless_Dialog::PreSubclassWindow() {
    VKT_ROUTINE_INFO();
    plat::Dialog::PreSubclassWindow();
}

void VKT_Modeless_Dialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    plat::Dialog::DoDataExchange(pDX);
}

bool VKT_Modeless_Dialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    // OK, Cancel and Close clicks are dispatched from here, so the object may be gone when the
    // base call returns; only its result is passed on.
    return plat::Dialog::OnCommand(wParam, lParam);
}

bool VKT_Modeless_Dialog::OnNotify(plat::WPARAM wParam, plat::LPARAM lParam, plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    return plat::Dialog::OnNotify(wParam, lParam, pResult);
}

void VKT_Modeless_Dialog::OnChar(plat::UINT nChar, plat::UINT nRepCnt, plat::UINT nFlags) {
    VKT_ROUTINE_INFO();
    plat::Dialog::OnChar(nChar, nRepCnt, nFlags);
}

void VKT_Modeless_Dialog::OnKeyDown(plat::UINT nChar, plat::UINT nRepCnt, plat::UINT nFlags) {
    VKT_ROUTINE_INFO();
    plat::Dialog::OnKeyDown(nChar, nRepCnt, nFlags);
}

// The framework's close gives Cancel.
void VKT_Modeless_Dialog::OnClose() {
    VKT_ROUTINE_INFO();
    // This leads to OnCancel and so to the deletion of the object; code that needs a member
    // belongs before this call.
    plat::Dialog::OnClose();
}

void VKT_Modeless_Dialog::OnDestroy() {
    VKT_ROUTINE_INFO();
    plat::Dialog::OnDestroy();
}

void VKT_Modeless_Dialog::OnDrawItem(int nIDCtl, plat::DRAWITEMSTRUCT* lpDrawItemStruct) {
    VKT_ROUTINE_INFO();
    plat::Dialog::OnDrawItem(nIDCtl, lpDrawItemStruct);
}

void VKT_Modeless_Dialog::OnHScroll(plat::UINT nSBCode, plat::UINT nPos, plat::Wnd* pScrollBar) {
    VKT_ROUTINE_INFO();
    plat::Dialog::OnHScroll(nSBCode, nPos, pScrollBar);
}

void VKT_Modeless_Dialog::OnVScroll(plat::UINT nSBCode, plat::UINT nPos, plat::Wnd* pScrollBar) {
    VKT_ROUTINE_INFO();
    plat::Dialog::OnVScroll(nSBCode, nPos, pScrollBar);
}

void VKT_Modeless_Dialog::OnKillFocus(plat::Wnd* pNewWnd) {
    VKT_ROUTINE_INFO();
    plat::Dialog::OnKillFocus(pNewWnd);
}

void VKT_Modeless_Dialog::OnLButtonDown(plat::UINT nFlags, plat::Point point) {
    VKT_ROUTINE_INFO();
    plat::Dialog::OnLButtonDown(nFlags, point);
}

void VKT_Modeless_Dialog::OnLButtonUp(plat::UINT nFlags, plat::Point point) {
    VKT_ROUTINE_INFO();
    plat::Dialog::OnLButtonUp(nFlags, point);
}

void VKT_Modeless_Dialog::OnMouseMove(plat::UINT nFlags, plat::Point point) {
    VKT_ROUTINE_INFO();
    plat::Dialog::OnMouseMove(nFlags, point);
}

void VKT_Modeless_Dialog::OnRButtonDown(plat::UINT nFlags, plat::Point point) {
    VKT_ROUTINE_INFO();
    plat::Dialog::OnRButtonDown(nFlags, point);
}

// Opens and closes the paint (the layer's paint context lives for this call) and draws nothing.
void VKT_Modeless_Dialog::OnPaint(plat::PaintDC*) {
    VKT_ROUTINE_INFO();
}

// Can arrive while Create or ShowWindow is still running in the constructor, before the owner's
// pointer is set.
void VKT_Modeless_Dialog::OnSize(plat::UINT nType, int cx, int cy) {
    VKT_ROUTINE_INFO();
    plat::Dialog::OnSize(nType, cx, cy);
}
