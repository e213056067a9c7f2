// The commands the application handles itself, from either menu bar, the toolbar and the
// accelerators. Commands whose windows the program does not have yet have no handler here, so
// their items stay grey.
#include "app/VKTCAboutDlg.h"
#include "app/VKTVeltrinoApp.h"
#include "dialogs/VKTMidiOutputDevicesDialog.h"
#include "dialogs/VKT_InstrumentPatches_Dialog.h"
#include "dialogs/VKT_Keyboard_Dialog.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Profile.h"
#include "platform/core/Shell.h"
#include "platform/messages/CmdTarget.h"
#include "playback/MidiInOut.h"

namespace {

// The menu bars, toolbar and accelerators send these numbers, so a value here has to equal theirs;
// with a different one the handler is registered but its item does not reach it.
constexpr plat::UINT ID_DIAGNOSTICS_BREAKPOINT = 32790;
constexpr plat::UINT ID_DIAGNOSTICS_EXTRA_FEATURES_ENABLED = 32795;
constexpr plat::UINT ID_DIAGNOSTICS_INSTRUMENTPATCHES = 32799;
constexpr plat::UINT ID_DIAGNOSTICS_KEYBOARD = 32888;
constexpr plat::UINT ID_MIDI_SELECT_OUTPUT_DEVICE = 32851;
constexpr plat::UINT ID_DIAGNOSTICS_LIMIT_DIALOG_BOXES = 32800;
constexpr plat::UINT ID_DIAGNOSTICS_LOG_COMMENT = 32801;
constexpr plat::UINT ID_DIAGNOSTICS_LOGGING = 32802;
constexpr plat::UINT ID_DIAGNOSTICS_STOP_ALL_NOTES = 32824;
constexpr plat::UINT ID_HELP_UNINSTALL_VELTRINO = 32829;
constexpr plat::UINT ID_HELP_ICANTHEARANYTHING = 32828;
constexpr plat::UINT ID_OUTPUTDEVICES_VOLUMES = 32871;
constexpr plat::UINT ID_MIDI_ALL_OUTPUT_DEVICES_OFF = 32833;
constexpr plat::UINT ID_MIDI_ALL_OUTPUT_DEVICES_ON = 32834;
constexpr plat::UINT ID_MIDI_VOLUME_CONTROL = 32858;
constexpr plat::UINT ID_DEBUG_1 = 32772;
constexpr plat::UINT ID_DEBUG_2 = 32773;
constexpr plat::UINT ID_DEBUG_3 = 32774;
constexpr plat::UINT ID_DEBUG_4 = 32775;
constexpr plat::UINT ID_DEBUG_5 = 32887;

} // namespace

// Ties command ids to lambdas, many of which capture this, so the application object has to
// outlive the registrations. OnCommandId supplies what a command does, OnUpdateCommandId how its
// item looks; a new command needs the second only if its item can be greyed or ticked.
void VKTVeltrinoApp::VKTAddCommands() {
    VKT_ROUTINE_INFO();
    OnCommandId(plat::ID_APP_ABOUT, [this] { OnAppAbout(); });
    OnCommandId(ID_DIAGNOSTICS_BREAKPOINT, [this] { OnDiagnosticsBreakpoint(); });
    OnCommandId(ID_DIAGNOSTICS_EXTRA_FEATURES_ENABLED, [this] { OnDiagnosticsExtraFeaturesEnabled(); });
    OnCommandId(ID_DIAGNOSTICS_LIMIT_DIALOG_BOXES, [this] { OnDiagnosticsLimitDialogBoxes(); });
    OnCommandId(ID_DIAGNOSTICS_INSTRUMENTPATCHES, [this] { OnDiagnosticsInstrumentpatches(); });
    OnCommandId(ID_DIAGNOSTICS_KEYBOARD, [this] { OnDiagnosticsKeyboard(); });
    OnCommandId(ID_MIDI_SELECT_OUTPUT_DEVICE, [this] { OnMidiSelectOutputDevice(); });
    // The two logging commands get empty handlers, and it is their update handlers further down,
    // calling Enable(false), that keep the items grey.
    OnCommandId(ID_DIAGNOSTICS_LOG_COMMENT, [] {});
    OnCommandId(ID_DIAGNOSTICS_LOGGING, [] {});
    OnCommandId(ID_HELP_UNINSTALL_VELTRINO, [this] { OnHelpUninstallVeltrino(); });
    OnCommandId(ID_HELP_ICANTHEARANYTHING, [this] { OnHelpIcanthearanything(); });
    OnCommandId(ID_OUTPUTDEVICES_VOLUMES, [this] { OnOutputdevicesVolumes(); });
    OnCommandId(ID_MIDI_ALL_OUTPUT_DEVICES_OFF, [this] { OnMidiAllOutputDevicesOff(); });
    OnCommandId(ID_MIDI_ALL_OUTPUT_DEVICES_ON, [this] { OnMidiAllOutputDevicesOn(); });
    OnCommandId(ID_MIDI_VOLUME_CONTROL, [this] { OnMidiVolumecontrol(); });
    OnUpdateCommandId(ID_DIAGNOSTICS_EXTRA_FEATURES_ENABLED,
                      [this](plat::CmdUI* pCmdUI) { OnUpdateDiagnosticsExtraFeaturesEnabled(pCmdUI); });
    OnUpdateCommandId(ID_DIAGNOSTICS_LIMIT_DIALOG_BOXES,
                      [this](plat::CmdUI* pCmdUI) { OnUpdateDiagnosticsLimitDialogBoxes(pCmdUI); });
    OnUpdateCommandId(ID_DIAGNOSTICS_LOG_COMMENT, [](plat::CmdUI* pCmdUI) { pCmdUI->Enable(false); });
    OnUpdateCommandId(ID_DIAGNOSTICS_LOGGING, [](plat::CmdUI* pCmdUI) { pCmdUI->Enable(false); });
    OnCommandId(ID_DIAGNOSTICS_STOP_ALL_NOTES, [this] { OnDiagnosticsStopallnotes(); });
    // The flag number is written out because it cannot be worked out from the id: 32772 to 32775
    // give flags 1 to 4, but flag 5 has id 32887.
    OnCommandId(ID_DEBUG_1, [this] { VKT_ToggleDebugFlag(1); });
    OnCommandId(ID_DEBUG_2, [this] { VKT_ToggleDebugFlag(2); });
    OnCommandId(ID_DEBUG_3, [this] { VKT_ToggleDebugFlag(3); });
    OnCommandId(ID_DEBUG_4, [this] { VKT_ToggleDebugFlag(4); });
    OnCommandId(ID_DEBUG_5, [this] { VKT_ToggleDebugFlag(5); });
    // These two register the commands of the event windows and the testbeds; without the calls
    // those items have no handler.
    VKTAddDiagnosticsWindowCommands();
    VKTAddTestbedCommands();
}

void VKTVeltrinoApp::OnAppAbout() {
    VKT_ROUTINE_INFO();
    // DoModal returns only once the box is closed, so the dialog can live on the stack.
    VKTCAboutDlg AboutDlg;
    AboutDlg.DoModal();
}

void VKTVeltrinoApp::OnDiagnosticsBreakpoint() {
    VKT_ROUTINE_INFO();
    VKT_breakpoint();
}

void VKTVeltrinoApp::OnDiagnosticsExtraFeaturesEnabled() {
    VKT_ROUTINE_INFO();
    VKTFeaturesEnabled = !VKTFeaturesEnabled;
}

void VKTVeltrinoApp::OnUpdateDiagnosticsExtraFeaturesEnabled(plat::CmdUI* pCmdUI) {
    VKT_ROUTINE_INFO();
    // The profile entry decides whether the item can be chosen, and a missing entry counts as 0,
    // which greys it. The tick follows the member instead, so with the entry at 1 and the member
    // false the item is enabled but unticked.
    pCmdUI->Enable(plat::Profile::GetInt("Settings", "VKTFeaturesEnabled", 0) != 0);
    pCmdUI->SetCheck(VKTFeaturesEnabled ? 1 : 0);
}

void VKTVeltrinoApp::OnDiagnosticsInstrumentpatches() {
    VKT_ROUTINE_INFO();
    VKT_InstrumentPatches_Dialog::VKT_Open();
}

void VKTVeltrinoApp::OnDiagnosticsKeyboard() {
    VKT_ROUTINE_INFO();
    // A non-null pointer means the window is already open, so a second command brings that one
    // forward and restores it from a minimised state.
    if (pVKT_Keyboard_Dialog != nullptr) {
        pVKT_Keyboard_Dialog->SetActiveWindow();
        pVKT_Keyboard_Dialog->ShowWindow(plat::SW_RESTORE);
        return;
    }
    // The result of new is not kept: the dialog receives the pointer's address, and the test above
    // relies on the dialog to fill it in and to empty it when the window goes.
    new VKT_Keyboard_Dialog(&pVKT_Keyboard_Dialog, nullptr);
}

void VKTVeltrinoApp::OnMidiSelectOutputDevice() {
    VKT_ROUTINE_INFO();
    VKTOpenMidiOutputDevicesDialogBox();
}

void VKTVeltrinoApp::VKTOpenMidiOutputDevicesDialogBox() {
    VKT_ROUTINE_INFO();
    // -1 stands for no choice. Cancel, or OK with the value still -1, leaves the selected devices
    // as they were; OK with 2 makes device 2 the single selected one.
    int ChosenDeviceN = -1;
    VKTMidiOutputDevicesDialog Dialog(&ChosenDeviceN, nullptr);
    if (Dialog.DoModal() == plat::IDOK && ChosenDeviceN != -1) {
        VKT_MidiInOut::SelectSingleMidiOutDevice(ChosenDeviceN);
    }
}

void VKTVeltrinoApp::OnDiagnosticsLimitDialogBoxes() {
    VKT_ROUTINE_INFO();
    VKTLimitDialogBoxes = !VKTLimitDialogBoxes;
}

void VKTVeltrinoApp::OnUpdateDiagnosticsLimitDialogBoxes(plat::CmdUI* pCmdUI) {
    VKT_ROUTINE_INFO();
    pCmdUI->SetCheck(VKTLimitDialogBoxes ? 1 : 0);
}

void VKTVeltrinoApp::OnDiagnosticsStopallnotes() {
    VKT_ROUTINE_INFO();
    VKT_MidiInOut::VKTStopAllNotes();
}

void VKTVeltrinoApp::OnMidiAllOutputDevicesOff() {
    VKT_ROUTINE_INFO();
    VKT_MidiInOut::DeselectAllMidiOutDevices();
}

void VKTVeltrinoApp::OnMidiAllOutputDevicesOn() {
    VKT_ROUTINE_INFO();
    VKT_MidiInOut::SelectAllMidiOutDevices();
}

void VKTVeltrinoApp::OnMidiVolumecontrol() {
    VKT_ROUTINE_INFO();
    VKTOpenSystemVolumeControl();
}

void VKTVeltrinoApp::VKTOpenSystemVolumeControl() {
    VKT_ROUTINE_INFO();
    // A failed start ends in a message here, so callers get no result to check.
    if (!plat::StartProgram("pavucontrol", {})) {
        plat::MessageBox(plat::NullHWND, "The volume control (pavucontrol) could not be started.", "Veltrino",
                         plat::MB_OK | plat::MB_ICONINFORMATION);
    }
}

void VKTVeltrinoApp::OnHelpUninstallVeltrino() {
    VKT_ROUTINE_INFO();
    VKTUninstall();
}

// Builds one line for each entry of the Versions section, where the entry's name is a path and its
// value the day of the first run. An entry /opt/v with value D gives "/opt/v" was first run on D,
// the path in quotes. An empty section gives an empty vector.
std::vector<plat::String> VKTVeltrinoApp::VKTUninstall() {
    VKT_ROUTINE_INFO();
    std::vector<plat::String> Lines;
    for (const plat::String& Path : plat::Profile::GetEntryNames("Versions")) {
        const plat::String Date = plat::Profile::GetString("Versions", Path.c_str(), "");
        Lines.push_back(plat::StringPrintf("\"%s\" was first run on %s", Path.c_str(), Date.c_str()));
    }
    return Lines;
}
