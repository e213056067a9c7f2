/*
 * Wraps a time editor in a modal dialog: the constructor hands the caller's pointers and limits to
 * the editor, OnInitDialog creates it at the placeholder, and OnOK closes the dialog only once the
 * editor has accepted its results.
 */
#include "dialogs/VKTTimeInfoDialog.h"

#include "foundation/VKTRoutineInfo.h"
#include "resources/VKTDialogIds.h"

VKTTimeInfoDialog::VKTTimeInfoDialog(int* pdt, int* pMode, VKTVeltrinoDoc* pDocument, int FirstdtFromStart,
                                     int LastdtFromStart, plat::Wnd* pParent)
    : VKT_GenericModalDialog(kIddTimeInfo, pParent),
      vTimeInfo(pdt, pMode, pDocument, FirstdtFromStart, LastdtFromStart) {
    VKT_ROUTINE_INFO();
}

VKTTimeInfoDialog::~VKTTimeInfoDialog() {
    VKT_ROUTINE_INFO();
}

bool VKTTimeInfoDialog::OnInitDialog() {
    VKT_ROUTINE_INFO();
    VKT_GenericModalDialog::OnInitDialog();
    vTimeInfo.VKTCreateGenericChildDialog(this, kIdcTimeInfoPlaceholder, 0, &VKT_ChildDialogMargins);
    return true;
}

void VKTTimeInfoDialog::OnOK() {
    VKT_ROUTINE_INFO();
    if (!UpdateData(true)) {
        return;
    }
    // Like a failed UpdateData, a refusal here leaves the dialog open.
    if (!vTimeInfo.VKT_GetResults()) {
        return;
    }
    EndDialog(plat::IDOK);
}
