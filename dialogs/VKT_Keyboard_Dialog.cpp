/*
 * Holds the piano control and its checkbox, and fits the window to the keys shown. The constructor
 * connects the checkbox before it creates and shows the window, and DoDataExchange ties the
 * control and the flag to the template.
 */
#include "dialogs/VKT_Keyboard_Dialog.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "resources/VKTDialogIds.h"

#include "platform/windows/DataExchange.h"
#include "platform/windows/WindowStyles.h"

VKT_Keyboard_Dialog::VKT_Keyboard_Dialog(VKT_GenericModelessDialog** ppOwnerSlot, plat::Wnd* pParent)
    : VKT_GenericModelessDialog(ppOwnerSlot, kIddKeyboard, pParent), vRouter(this) {
    VKT_ROUTINE_INFO();
    OnCommandId(kIdcKeyboardExtended, [this] { OnVKT_ExtendedKeyboard_Checkbox(); });
    vktcheck(Create(kIddKeyboard, pParent));
    ShowWindow(plat::SW_SHOWNORMAL);
}

VKT_Keyboard_Dialog::~VKT_Keyboard_Dialog() {
    VKT_ROUTINE_INFO();
}

void VKT_Keyboard_Dialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    VKT_GenericModelessDialog::DoDataExchange(pDX);
    plat::DDX_Control(pDX, kIdcKeyboardKeys, VKTKeyboard);
    plat::DDX_Check(pDX, kIdcKeyboardExtended, VKTExtended);
}

bool VKT_Keyboard_Dialog::OnInitDialog() {
    VKT_ROUTINE_INFO();
    VKT_GenericModelessDialog::OnInitDialog();
    return true;
}

void VKT_Keyboard_Dialog::VKT_StartingToPlay_Dn() {
    VKT_ROUTINE_INFO();
    VKTKeyboard.VKT_ClearAll();
}

void VKT_Keyboard_Dialog::OnVKT_ExtendedKeyboard_Checkbox() {
    VKT_ROUTINE_INFO();
    // Copies the checkbox into VKTExtended, which would otherwise still hold the earlier state; if
    // that fails, nothing is resized.
    if (!UpdateData(true)) {
        return;
    }
    const int NewWidth = VKTKeyboard.VKT_ShowExtendedKeyboard(VKTExtended != 0);
    plat::Rect Keys;
    VKTKeyboard.GetWindowRectInParent(&Keys);
    // Needs the control's old width, so it comes before the resizing below. Keys going from 500 to
    // 700 give 200; going back gives -200 and narrows the window.
    const int Difference = NewWidth - Keys.Width();
    plat::Rect Window;
    GetWindowRect(&Window);
    constexpr plat::UINT kSizeOnly = plat::SWP_NOMOVE | plat::SWP_NOZORDER | plat::SWP_NOACTIVATE;
    SetWindowPos(nullptr, 0, 0, Window.Width() + Difference, Window.Height(), kSizeOnly);
    VKTKeyboard.SetWindowPos(nullptr, 0, 0, NewWidth, Keys.Height(), kSizeOnly);
}
