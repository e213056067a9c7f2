/*
 * Carries four values from the caller's record into a modal dialog and back.
 * VKTInit_VKTAdjustTicksDialog must store the record's address before the dialog opens, because
 * OnInitDialog checks it and reads through it. The two numbers travel through members and
 * DoDataExchange, while the two flags are set and read directly on the buttons. Only OnOK writes
 * to the record, so closing the dialog any other way leaves it as it was.
 */
#include "dialogs/VKTAdjustTicksDialog.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "platform/windows/DataExchange.h"
#include "resources/VKTDialogIds.h"

VKTAdjustTicksDialog::VKTAdjustTicksDialog(plat::Wnd* pParent)
    : VKT_GenericModalDialog(kIddAdjustTicks, pParent) {
    VKT_ROUTINE_INFO();
}

void VKTAdjustTicksDialog::VKTInit_VKTAdjustTicksDialog(VKTAdjustTicksDialogControlValues* pValues) {
    VKT_ROUTINE_INFO();
    pVKTAdjustTicksDialogControlValues = pValues;
}

bool VKTAdjustTicksDialog::OnInitDialog() {
    VKT_ROUTINE_INFO();
    VKT_GenericModalDialog::OnInitDialog();
    vktcheck(pVKTAdjustTicksDialogControlValues != nullptr);
    VKTdtFromStart = pVKTAdjustTicksDialogControlValues->dtFromStart;
    VKTNdts = pVKTAdjustTicksDialogControlValues->Ndts;
    VKTInsertButton.SetCheck(pVKTAdjustTicksDialogControlValues->IsInsert ? plat::BST_CHECKED
                                                                          : plat::BST_UNCHECKED);
    VKTBeforeButton.SetCheck(pVKTAdjustTicksDialogControlValues->IsBefore ? plat::BST_CHECKED
                                                                          : plat::BST_UNCHECKED);
    // Passing false copies the members into the controls; without it the numbers just taken from
    // the record would not show.
    UpdateData(false);
    return true;
}

void VKTAdjustTicksDialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    VKT_GenericModalDialog::DoDataExchange(pDX);
    plat::DDX_Control(pDX, kIdcAdjustTicksInsert, VKTInsertButton);
    plat::DDX_Control(pDX, kIdcAdjustTicksBefore, VKTBeforeButton);
    plat::DDX_Text(pDX, kIdcAdjustTicksNdts, VKTNdts);
    plat::DDX_Text(pDX, kIdcAdjustTicksdtFromStart, VKTdtFromStart);
}

void VKTAdjustTicksDialog::OnOK() {
    VKT_ROUTINE_INFO();
    // When the exchange fails, the dialog stays open and the record is untouched, since nothing is
    // written to it before this test.
    if (!UpdateData(true)) {
        return;
    }
    pVKTAdjustTicksDialogControlValues->IsBefore = VKTBeforeButton.GetCheck() == plat::BST_CHECKED;
    pVKTAdjustTicksDialogControlValues->IsInsert = VKTInsertButton.GetCheck() == plat::BST_CHECKED;
    pVKTAdjustTicksDialogControlValues->Ndts = VKTNdts;
    pVKTAdjustTicksDialogControlValues->dtFromStart = VKTdtFromStart;
    EndDialog(plat::IDOK);
}
