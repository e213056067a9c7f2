/*
 * Edits working copies of an event's dt and mode and writes them back only on OK. The time child
 * dialog holds the addresses of both copies, so its results land there. A failed step in OnOK
 * leaves the dialog open and the caller's values untouched.
 */
#include "dialogs/VKTEventEditorDialog.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "resources/VKTDialogIds.h"

VKTEventEditorDialog::VKTEventEditorDialog(plat::UINT TemplateId, int* pRecorddt, int* pRecordMode,
                                           VKTVeltrinoDoc* pDocument, plat::Wnd* pParent)
    : VKT_GenericModalDialog(TemplateId, pParent), pVKTDocument(pDocument), pVKTRecorddt(pRecorddt),
      pVKTRecordMode(pRecordMode), vTimeInfo(&VKTdt, &VKTMode, pDocument, -1, -1) {
    VKT_ROUTINE_INFO();
}

VKTEventEditorDialog::~VKTEventEditorDialog() {
    VKT_ROUTINE_INFO();
}

bool VKTEventEditorDialog::OnInitDialog() {
    VKT_ROUTINE_INFO();
    VKT_GenericModalDialog::OnInitDialog();
    vktcheck(pVKTRecorddt != nullptr);
    // The copy is filled before the time child is created, because the child works on it by
    // address.
    VKTdt = *pVKTRecorddt;
    VKTMode = 0;
    vTimeInfo.VKTCreateGenericChildDialog(this, kIdcTimeInfoPlaceholder, 0, &VKT_ChildDialogMargins);
    VKTShowRecord();
    UpdateData(false);
    return VKTPlaceInitialFocus();
}

void VKTEventEditorDialog::OnOK() {
    VKT_ROUTINE_INFO();
    if (!UpdateData(true)) {
        return;
    }
    // This must precede the write-back below, which would otherwise store the dt from before the
    // edit.
    if (!vTimeInfo.VKT_GetResults()) {
        return;
    }
    if (!VKTAcceptValues()) {
        return;
    }
    *pVKTRecorddt = VKTdt;
    // The mode is optional for the caller; the dt pointer is required.
    if (pVKTRecordMode != nullptr) {
        *pVKTRecordMode = VKTMode;
    }
    EndDialog(plat::IDOK);
}

bool VKTEventEditorDialog::VKTPlaceInitialFocus() {
    VKT_ROUTINE_INFO();
    return true;
}
