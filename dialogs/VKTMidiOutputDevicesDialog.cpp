/*
 * Fills a drop-down list with the MIDI output devices and hands the chosen device number back
 * through the caller's int. Each entry carries its number as item data, so the answer does not
 * depend on the entry's place in the list. The int is read while the list fills, to preselect an
 * entry, and is written only in OnOK.
 */
#include "dialogs/VKTMidiOutputDevicesDialog.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "playback/MidiInOut.h"
#include "resources/VKTDialogIds.h"

#include "platform/windows/DataExchange.h"
#include "platform/windows/WindowStyles.h"

VKTMidiOutputDevicesDialog::VKTMidiOutputDevicesDialog(int* pChosen, plat::Wnd* pParent)
    : plat::Dialog(kIddMidiOutputDevices, pParent), pVKTChosen(pChosen) {
    VKT_ROUTINE_INFO();
    vktcheck(pChosen != nullptr);
}

// The iteration takes a plain function and an untyped pointer, so the dialog travels through p and
// is cast back here.
void VKTMidiOutputDevicesDialog::staticAddMidiOutDevice(void* p, int i,
                                                        const plat::MIDIOUTCAPS& AMidiOutCaps) {
    VKT_ROUTINE_INFO_STATIC();
    static_cast<VKTMidiOutputDevicesDialog*>(p)->AddMidiOutDevice(i, AMidiOutCaps);
}

void VKTMidiOutputDevicesDialog::AddMidiOutDevice(int i, const plat::MIDIOUTCAPS& AMidiOutCaps) {
    VKT_ROUTINE_INFO();
    const int Index = VKTList.AddString(AMidiOutCaps.szPname.c_str());
    // A name that the list could not take is left out. If no device matches the caller's number,
    // no entry is preselected.
    if (Index != plat::CB_ERR) {
        VKTList.SetItemData(Index, static_cast<plat::DWORD>(i));
        if (i == *pVKTChosen) {
            VKTList.SetCurSel(Index);
        }
    }
}

void VKTMidiOutputDevicesDialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    plat::Dialog::DoDataExchange(pDX);
    plat::DDX_Control(pDX, kIdcMidiOutputDevicesList, VKTList);
}

bool VKTMidiOutputDevicesDialog::OnInitDialog() {
    VKT_ROUTINE_INFO();
    plat::Dialog::OnInitDialog();
    VKTList.ResetContent();
    VKT_MidiInOut::IterateMidiOutDevices(&VKTMidiOutputDevicesDialog::staticAddMidiOutDevice, this);
    // The height with the list opened: one box's height for each device below the box itself,
    // so the opened list shows every device.
    plat::Rect Client;
    VKTList.GetClientRect(&Client);
    plat::Rect Place;
    VKTList.GetWindowRectInParent(&Place);
    // With 3 devices and a box 20 high, the height becomes 20 * (3 + 1) = 80.
    const int NDevices = VKT_MidiInOut::GetNMidiOutDevices();
    VKTList.SetWindowPos(nullptr, 0, 0, Place.Width(), Client.Height() * (NDevices + 1),
                         plat::SWP_NOMOVE | plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
    UpdateData(false);
    return true;
}

void VKTMidiOutputDevicesDialog::OnOK() {
    VKT_ROUTINE_INFO();
    // A failed exchange keeps the dialog open and the caller's int unchanged.
    if (!UpdateData(true)) {
        return;
    }
    const int Index = VKTList.GetCurSel();
    *pVKTChosen = Index == plat::CB_ERR ? -1 : static_cast<int>(VKTList.GetItemData(Index));
    EndDialog(plat::IDOK);
}
