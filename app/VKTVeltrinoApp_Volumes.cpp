// The application's services of the output volumes dialog: opening it, the check before a play
// with its Abort / Retry / Ignore loop, the system volumes, the device volumes and selection, and
// the two commands that open it.
#include "app/VKTCMainFrame.h"
#include "app/VKTVeltrinoApp.h"
#include "dialogs/VKTVolumesDialog.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "platform/core/MessageBox.h"
#include "platform/messages/WindowMessages.h"
#include "playback/MidiInOut.h"

namespace {

void SelectionChanged() {
    if (VKTVeltrinoApp* pApp = VKTVeltrinoApp::VKTGetApp()) {
        pApp->VKTMidiOutDevicesSelectionChanged();
    }
}

bool DeviceVolume(plat::UINT DeviceN, plat::WORD* pVolume) {
    VKTVeltrinoApp* pApp = VKTVeltrinoApp::VKTGetApp();
    return pApp != nullptr && pApp->VKTGetVolumeForMidiOutDeviceNFromVolumesDialog(DeviceN, pVolume);
}

void InstrumentForChannel(int ChannelN, int InstrumentN) {
    if (VKTVeltrinoApp* pApp = VKTVeltrinoApp::VKTGetApp()) {
        pApp->VKTSetInstrumentForChannel(ChannelN, InstrumentN);
    }
}

} // namespace

void VKTVeltrinoApp::VKTSetMidiInOutAppServices() {
    VKT_ROUTINE_INFO_STATIC();
    VKT_MidiInOutAppServices services;
    services.MidiOutDevicesSelectionChanged = SelectionChanged;
    services.GetVolumeForMidiOutDeviceNFromVolumesDialog = DeviceVolume;
    services.SetInstrumentForChannel = InstrumentForChannel;
    VKT_MidiInOut::SetAppServices(services);
}

VKTVolumesDialog* VKTVeltrinoApp::VKTGetpVolumesDialog() const {
    VKT_ROUTINE_INFO();
    return static_cast<VKTVolumesDialog*>(pVKTVolumesDialog);
}

void VKTVeltrinoApp::VKT_OpenVolumesDialogBox(bool DisplayNow) {
    VKT_ROUTINE_INFO();
    if (pVKTVolumesDialog == nullptr) {
        // The dialog's parent is the main frame: an application without one (before start-up
        // made it, after it went) has no dialog.
        if (VKTpCMainFrame != nullptr) {
            new VKTVolumesDialog(&pVKTVolumesDialog, DisplayNow, VKTpCMainFrame);
        }
        return;
    }
    if (DisplayNow) {
        pVKTVolumesDialog->SetActiveWindow();
        pVKTVolumesDialog->ShowWindow(plat::SW_RESTORE);
    }
}

bool VKTVeltrinoApp::VKTOutputVolumes_AreTheyOk(plat::HWND, bool* pFlagToLockDoc) {
    VKT_ROUTINE_INFO();
    vktcheck(pFlagToLockDoc != nullptr);
    for (;;) {
        // Read the slot afresh each time: the user may have closed the dialog while the box was up.
        VKT_OpenVolumesDialogBox(false);
        VKTVolumesDialog* pDialog = VKTGetpVolumesDialog();
        if (pDialog == nullptr) {
            vktcheck(VKTpCMainFrame == nullptr);
            return true; // no main frame, no dialog: nothing to check against
        }
        plat::String warning;
        if (pDialog->VKTOutputVolumes_AreTheyOk(&warning)) {
            return true;
        }
        pDialog->VKTDisplayNow();
        pDialog->SetActiveWindow();
        *pFlagToLockDoc = true;
        const int answer =
            plat::MessageBox(plat::NullHWND, warning.c_str(), "Veltrino - Warning",
                             plat::MB_ABORTRETRYIGNORE | plat::MB_ICONEXCLAMATION | plat::MB_TOPMOST);
        *pFlagToLockDoc = false;
        if (answer == plat::IDABORT || answer == 0) {
            return false;
        }
        if (answer != plat::IDRETRY) {
            return true;
        }
    }
}

void VKTVeltrinoApp::VKTSetSystemVolumeControls() {
    VKT_ROUTINE_INFO();
    VKT_OpenVolumesDialogBox(false);
    if (pVKTVolumesDialog == nullptr) {
        vktcheck(VKTpCMainFrame == nullptr);
        return;
    }
    VKTGetpVolumesDialog()->VKTSetSystemVolumeControls();
}

bool VKTVeltrinoApp::VKTGetVolumeForMidiOutDeviceNFromVolumesDialog(plat::UINT DeviceN, plat::WORD* pVolume) {
    VKT_ROUTINE_INFO();
    if (pVKTVolumesDialog == nullptr) {
        return false;
    }
    VKTMIDIOUTDEVICE_VOLUME volume = 0;
    if (!VKTGetpVolumesDialog()->VKTGetVolumeForMidiOutDeviceN(DeviceN, &volume)) {
        return false;
    }
    *pVolume = volume;
    return true;
}

void VKTVeltrinoApp::VKTMidiOutDevicesSelectionChanged() {
    VKT_ROUTINE_INFO();
    if (pVKTVolumesDialog != nullptr) {
        VKTGetpVolumesDialog()->VKTMidiOutDevicesSelectionChanged();
    }
}

void VKTVeltrinoApp::OnOutputdevicesVolumes() {
    VKT_ROUTINE_INFO();
    VKT_OpenVolumesDialogBox(true);
}

void VKTVeltrinoApp::OnHelpIcanthearanything() {
    VKT_ROUTINE_INFO();
    VKT_OpenVolumesDialogBox(true);
    plat::MessageBox(
        VKTMainFrameHWND,
        "Try enabling various devices and adjusting the volumes in the Output Volumes dialog box", "Veltrino",
        plat::MB_OK | plat::MB_ICONINFORMATION);
}
