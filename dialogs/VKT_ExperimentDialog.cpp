/*
 * Hosts sample controls in a modeless window that its constructor creates and shows. The data
 * exchange ties the button and spin edit members to the template's controls. Position requests
 * from two plain spin controls and changes in one edit are picked out by id and code and end here,
 * while other notifications go on to the base.
 */
#include "dialogs/VKT_ExperimentDialog.h"

#include "foundation/VKTRoutineInfo.h"
#include "resources/VKTMixerIcons.h"
#include "resources/VKTTestbedDialogIds.h"

#include "platform/windows/DataExchange.h"

VKT_ExperimentDialog::VKT_ExperimentDialog(VKT_GenericModelessDialog** ppOwnerSlot, plat::Wnd* pParent)
    : VKT_GenericModelessDialog(ppOwnerSlot, kIddExperimentDialog, pParent), m_VKTToggleButton(true),
      m_VKT_ToggleButton_WithIcons(true, kIconMixerPlayPressed, kIconMixerPlayReleased) {
    VKT_ROUTINE_INFO();
    // Runs in the constructor's body, when the button and edit members already exist, since the
    // data exchange binds them to the window's controls.
    Create(kIddExperimentDialog, pParent);
    ShowWindow(plat::SW_SHOWNORMAL);
}

void VKT_ExperimentDialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    VKT_GenericModelessDialog::DoDataExchange(pDX);
    plat::DDX_Control(pDX, kIdcExperimentIconButton, m_VKT_CButtonPlus);
    plat::DDX_Control(pDX, kIdcExperimentIconToggle, m_VKT_ToggleButton_WithIcons);
    plat::DDX_Control(pDX, kIdcExperimentToggle, m_VKTToggleButton);
    plat::DDX_Control(pDX, kIdcExperimentSpinEdit1, m_VKT_CEditWithSpinner1117);
    plat::DDX_Control(pDX, kIdcExperimentSpinEdit2, m_VKT_CEditWithSpinner1119);
    plat::DDX_Control(pDX, kIdcExperimentSpinEdit3, m_VKT_CEditWithSpinner1121);
}

bool VKT_ExperimentDialog::OnInitDialog() {
    VKT_ROUTINE_INFO();
    VKT_GenericModelessDialog::OnInitDialog();
    return true;
}

bool VKT_ExperimentDialog::OnNotify(plat::WPARAM wParam, plat::LPARAM lParam, plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    auto* pNMHDR = reinterpret_cast<plat::NMHDR*>(lParam);
    // The null test comes first because the code and the id are read through the pointer.
    if (pNMHDR != nullptr && pNMHDR->code == plat::UDN_DELTAPOS &&
        (pNMHDR->idFrom == kIdcExperimentLoneSpin || pNMHDR->idFrom == kIdcExperimentBuddySpin)) {
        // The handler sets the result to 0, which lets the spin move; a nonzero result would stop
        // it.
        OnDeltaposSpin(pNMHDR, pResult);
        return true;
    }
    return VKT_GenericModelessDialog::OnNotify(wParam, lParam, pResult);
}

// Every change the spin controls ask for is allowed.
void VKT_ExperimentDialog::OnDeltaposSpin(plat::NMHDR*, plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    *pResult = 0;
}

bool VKT_ExperimentDialog::OnControlCommand(plat::UINT id, plat::UINT code) {
    VKT_ROUTINE_INFO();
    if (id == static_cast<plat::UINT>(kIdcTestbedEdit) && code == plat::EN_CHANGE) {
        OnChangeEdit();
        return true;
    }
    // EN_UPDATE comes before the edit shows its changed text and EN_CHANGE after, so one keystroke
    // can reach both branches in turn.
    if (id == static_cast<plat::UINT>(kIdcTestbedEdit) && code == plat::EN_UPDATE) {
        OnUpdateEdit();
        return true;
    }
    return VKT_GenericModelessDialog::OnControlCommand(id, code);
}

void VKT_ExperimentDialog::OnChangeEdit() {
    VKT_ROUTINE_INFO();
}

void VKT_ExperimentDialog::OnUpdateEdit() {
    VKT_ROUTINE_INFO();
}
