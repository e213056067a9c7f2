#include "dialogs/VKT_ExampleModalDialog.h"

#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKT_ControlMessages.h"
#include "resources/VKTTestbedDialogIds.h"

VKT_ExampleModalDialog::VKT_ExampleModalDialog(plat::Wnd* pParent)
    : VKT_GenericModalDialog(kIddExampleModalDialog, pParent) {
    VKT_ROUTINE_INFO();
    OnCommandId(VKT_ID_CLOSEBUTTON, [this] { OnVKT_Closebutton(); });
}

void VKT_ExampleModalDialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    VKT_GenericModalDialog::DoDataExchange(pDX);
}

// Its modeless twin closes on Close; here Close ends the dialog as Cancel does.
void VKT_ExampleModalDialog::OnVKT_Closebutton() {
    VKT_ROUTINE_INFO();
    OnCancel();
}
