#include "dialogs/VKT_Modal_Dialog.h"

#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKT_ControlMessages.h"
#include "resources/VKTTestbedDialogIds.h"

VKT_Modal_Dialog::VKT_Modal_Dialog(plat::Wnd* pParent) : plat::Dialog(kIddModalDialog, pParent) {
    VKT_ROUTINE_INFO();
    OnCommandId(VKT_ID_CLOSEBUTTON, [this] { OnVKT_Closebutton(); });
}

void VKT_Modal_Dialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    plat::Dialog::DoDataExchange(pDX);
}

void VKT_Modal_Dialog::OnOK() {
    VKT_ROUTINE_INFO();
    plat::Dialog::OnOK();
}

void VKT_Modal_Dialog::OnCancel() {
    VKT_ROUTINE_INFO();
    plat::Dialog::OnCancel();
}

bool VKT_Modal_Dialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    return plat::Dialog::OnCommand(wParam, lParam);
}

void VKT_Modal_Dialog::PostNcDestroy() {
    VKT_ROUTINE_INFO();
    plat::Dialog::PostNcDestroy();
}

// The template's Close sits beside OK and Cancel; a button that did nothing would only puzzle, so
// it ends the dialog as its modeless twin's Close does, as Cancel.
void VKT_Modal_Dialog::OnVKT_Closebutton() {
    VKT_ROUTINE_INFO();
    OnCancel();
}
