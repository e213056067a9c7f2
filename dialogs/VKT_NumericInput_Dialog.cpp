/*
 * Lets the user edit one integer that belongs to the caller. The init method stores a descriptor,
 * OnInitDialog copies its label and value into members and shows them, and OnOK reads them back
 * and writes through the descriptor's pointer. The exchange takes its limits from the descriptor,
 * so this must be set before the window opens.
 */
#include "dialogs/VKT_NumericInput_Dialog.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "platform/windows/DataExchange.h"
#include "resources/VKTDialogIds.h"

VKT_NumericInput_Dialog::VKT_NumericInput_Dialog(plat::Wnd* pParent)
    : VKT_GenericModalDialog(kIddNumericInput, pParent) {
    VKT_ROUTINE_INFO();
}

void VKT_NumericInput_Dialog::VKTInit_VKT_NumericInput_Dialog(VKT_NumericInput_Info* pInfo) {
    VKT_ROUTINE_INFO();
    pVKT_NumericInput_Info = pInfo;
}

bool VKT_NumericInput_Dialog::OnInitDialog() {
    VKT_ROUTINE_INFO();
    vktcheck(pVKT_NumericInput_Info != nullptr && pVKT_NumericInput_Info->value != nullptr);
    VKT_GenericModalDialog::OnInitDialog();
    VKTLabel = pVKT_NumericInput_Info->label;
    VKTValue = *pVKT_NumericInput_Info->value;
    VKTSpin.SetRange32(pVKT_NumericInput_Info->minimum, pVKT_NumericInput_Info->maximum);
    // The label and value were set after the base's initialisation, so a further exchange is
    // needed to show them.
    UpdateData(false);
    return true;
}

void VKT_NumericInput_Dialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    VKT_GenericModalDialog::DoDataExchange(pDX);
    plat::DDX_Control(pDX, kIdcNumericInputSpin, VKTSpin);
    plat::DDX_Text(pDX, kIdcNumericInputLabel, VKTLabel);
    plat::DDX_Text(pDX, kIdcNumericInputValue, VKTValue);
    plat::DDV_MinMaxInt(pDX, VKTValue, pVKT_NumericInput_Info->minimum, pVKT_NumericInput_Info->maximum);
}

void VKT_NumericInput_Dialog::OnOK() {
    VKT_ROUTINE_INFO();
    // On a failed read the caller's int keeps its old value and EndDialog is not reached.
    if (!UpdateData(true)) {
        return;
    }
    *pVKT_NumericInput_Info->value = VKTValue;
    EndDialog(plat::IDOK);
}
