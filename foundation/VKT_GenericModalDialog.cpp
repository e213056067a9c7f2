/*
 * Filters Escape out of a modal dialog's message stream before the framework's dialog handling can
 * turn it into a cancel. Other messages, cancelling and data exchange go straight to the framework
 * dialog.
 */
#include "foundation/VKT_GenericModalDialog.h"

#include "foundation/VKTRoutineInfo.h"

// A null message counts as no Escape.
bool VKT_IsEscapeKeyDown(const plat::MSG* pMsg) {
    return pMsg != nullptr && pMsg->message == plat::WM_KEYDOWN && pMsg->wParam == plat::VK_ESCAPE;
}

VKT_GenericModalDialog::VKT_GenericModalDialog(plat::UINT nIDTemplate, plat::Wnd* pParent)
    : plat::Dialog(nIDTemplate, pParent) {
    VKT_ROUTINE_INFO();
}

bool VKT_GenericModalDialog::PreTranslateMessage(plat::MSG* pMsg) {
    VKT_ROUTINE_INFO();
    if (VKT_IsEscapeKeyDown(pMsg)) {
        // True means the message is consumed and is not dispatched further.
        return true;
    }
    return plat::Dialog::PreTranslateMessage(pMsg);
}

void VKT_GenericModalDialog::OnCancel() {
    VKT_ROUTINE_INFO();
    plat::Dialog::OnCancel();
}

void VKT_GenericModalDialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    plat::Dialog::DoDataExchange(pDX);
}
