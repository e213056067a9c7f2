#include "foundation/VKT_GenericModelessDialog.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKT_ControlMessages.h"
#include "foundation/VKT_GenericModalDialog.h"

VKT_GenericModelessDialog::VKT_GenericModelessDialog(VKT_GenericModelessDialog** ppOwnerSlot,
                                                     plat::UINT nIDTemplate, plat::Wnd* pParent)
    : plat::Dialog(nIDTemplate, pParent), VKT_ppVKT_GenericModelessDialog(ppOwnerSlot) {
    VKT_ROUTINE_INFO();
    if (VKT_ppVKT_GenericModelessDialog != nullptr) {
        *VKT_ppVKT_GenericModelessDialog = this;
    }
    OnCommandId(VKT_ID_CLOSEBUTTON, [this] { OnVKT_Closebutton(); });
    // The Escape command arrives as WM_COMMAND with the id alone (code 0, that of a click), as the
    // layer's senders write every command; the Escape key itself never gets this far.
    OnCommandId(VKT_ID_ESCAPE, [this] { OnVKT_Escape(); });
}

VKT_GenericModelessDialog::~VKT_GenericModelessDialog() {
    VKT_ROUTINE_INFO();
    // Deleted by its owner while the window lives: the window goes now, and PostNcDestroy must not
    // delete the object a second time.
    VKT_BeingDeleted = true;
    if (GetSafeHwnd() != plat::NullHWND) {
        DestroyWindow();
    }
    if (VKT_ppVKT_GenericModelessDialog != nullptr) {
        vktcheck(*VKT_ppVKT_GenericModelessDialog == this);
        *VKT_ppVKT_GenericModelessDialog = nullptr;
    }
}

bool VKT_GenericModelessDialog::PreTranslateMessage(plat::MSG* pMsg) {
    VKT_ROUTINE_INFO();
    if (VKT_IsEscapeKeyDown(pMsg)) {
        return true;
    }
    return plat::Dialog::PreTranslateMessage(pMsg);
}

void VKT_GenericModelessDialog::OnOK() {
    VKT_ROUTINE_INFO();
}

void VKT_GenericModelessDialog::OnCancel() {
    VKT_ROUTINE_INFO();
    DestroyWindow();
}

void VKT_GenericModelessDialog::OnVKT_Closebutton() {
    VKT_ROUTINE_INFO();
    DestroyWindow();
}

void VKT_GenericModelessDialog::OnVKT_Escape() {
    VKT_ROUTINE_INFO();
}

void VKT_GenericModelessDialog::PostNcDestroy() {
    VKT_ROUTINE_INFO();
    plat::Dialog::PostNcDestroy();
    if (!VKT_BeingDeleted) {
        delete this;
    }
}
