/*
 * Creates and shows its window within the constructor, so a caller needs no further call; the data
 * exchange is the base's alone.
 */
#include "dialogs/VKT_ExampleModelessDialog.h"

#include "foundation/VKTRoutineInfo.h"
#include "resources/VKTTestbedDialogIds.h"

VKT_ExampleModelessDialog::VKT_ExampleModelessDialog(VKT_GenericModelessDialog** ppOwnerSlot,
                                                     plat::Wnd* pParent)
    : VKT_GenericModelessDialog(ppOwnerSlot, kIddExampleModelessDialog, pParent) {
    VKT_ROUTINE_INFO();
    // Must precede ShowWindow, which needs an existing window.
    Create(kIddExampleModelessDialog, pParent);
    ShowWindow(plat::SW_SHOWNORMAL);
}

void VKT_ExampleModelessDialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    VKT_GenericModelessDialog::DoDataExchange(pDX);
}
