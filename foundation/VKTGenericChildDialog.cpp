/*
 * Creates a dialog as a child of a parent window, then places it either at a placeholder control
 * or at a given rectangle. Both creation overloads store the parent and the id before the window
 * exists, so code that runs during creation can already use them. VKT_PostToParent works through
 * that stored parent, so one of the overloads must run first.
 */
#include "foundation/VKTGenericChildDialog.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKT_GenericModalDialog.h"

const plat::Rect VKT_ChildDialogMargins{4, 15, 4, 6};

VKTGenericChildDialog::VKTGenericChildDialog() {
    VKT_ROUTINE_INFO();
}

void VKTGenericChildDialog::VKTCreateGenericChildDialog(plat::Wnd* pParent, plat::UINT PlaceholderId,
                                                        plat::UINT ChildId, const plat::Rect* pMargins) {
    VKT_ROUTINE_INFO();
    VKTpParent = pParent;
    VKTId = ChildId;
    vktcheck(pParent != NULL);
    // The template id comes from a pure virtual, so creation has to wait until the derived object
    // is fully constructed and cannot move into the constructor.
    vktcheck(Create(VKTGetDialogID(), pParent));
    SetDlgCtrlID(static_cast<int>(ChildId));
    const plat::Rect margins = pMargins != nullptr ? *pMargins : plat::Rect{0, 0, 0, 0};
    plat::Wnd* pPlaceholder = pParent->GetDlgItem(static_cast<int>(PlaceholderId));
    vktcheck(pPlaceholder != NULL);
    plat::Rect placeholder;
    pPlaceholder->GetWindowRectInParent(&placeholder);
    plat::Rect client;
    // The child keeps its own size; only the placeholder's top-left corner is used, not its
    // extent.
    GetClientRect(&client);
    const int w = client.Width();
    const int h = client.Height();
    MoveWindow(placeholder.left + margins.left, placeholder.top + margins.top, w, h, true);
    // A child of 200 x 50 with the margins 4, 15, 4, 6 gives a placeholder of 208 x 71.
    pPlaceholder->SetWindowPos(nullptr, 0, 0, w + margins.left + margins.right,
                               h + margins.top + margins.bottom, plat::SWP_NOMOVE | plat::SWP_NOZORDER);
    SetWindowPos(pPlaceholder, 0, 0, 0, 0, plat::SWP_NOMOVE | plat::SWP_NOSIZE);
}

void VKTGenericChildDialog::VKTCreateGenericChildDialog(plat::Wnd* pParent, const plat::Rect* pRectangle,
                                                        plat::UINT ChildId, const plat::Rect* pMargins) {
    VKT_ROUTINE_INFO();
    VKTpParent = pParent;
    VKTId = ChildId;
    vktcheck(pParent != NULL);
    vktcheck(pRectangle != NULL);
    vktcheck(Create(VKTGetDialogID(), pParent));
    const plat::Rect margins = pMargins != nullptr ? *pMargins : plat::Rect{0, 0, 0, 0};
    plat::Rect client;
    GetClientRect(&client);
    MoveWindow(pRectangle->left + margins.left, pRectangle->top + margins.top, client.Width(),
               client.Height(), true);
}

void VKTGenericChildDialog::VKT_PostToParent(plat::UINT message, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    // Posting returns at once, so the parent handles the message later, outside the child's
    // current handler.
    vktcheck(VKTpParent->PostMessage(message, VKTId, lParam) != 0);
}

bool VKTGenericChildDialog::PreTranslateMessage(plat::MSG* pMsg) {
    VKT_ROUTINE_INFO();
    // Returning true ends the processing here, so the base dialog never sees the key and cannot
    // treat it as Cancel.
    if (VKT_IsEscapeKeyDown(pMsg)) {
        return true;
    }
    return plat::Dialog::PreTranslateMessage(pMsg);
}

void VKTGenericChildDialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    plat::Dialog::DoDataExchange(pDX);
}
