/*
 * Shows the allowed kinds of MIDI message as check boxes and hands changes to the application.
 * VKT_Open makes or reuses the single window held in pTheWindow and loads the given record into
 * vChecks and the boxes. A click goes the other way: its handler calls VKT_PassSettingsToApp,
 * which reads the boxes back into vChecks and posts a new record. A flag has the same index in the
 * record, in vChecks and in kCheckBoxIds, and that order ties the three together.
 */
#include "dialogs/VKT_FilterMidiEventsDialog.h"

#include "app/VKTVeltrinoApp.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "resources/VKTDialogIds_Diagnostics.h"

#include "platform/windows/DataExchange.h"
#include "platform/windows/WindowStyles.h"

#include <memory>

namespace {

// The one filter window of the program, or null; the modeless base keeps it.
VKT_GenericModelessDialog* pTheWindow = nullptr;

} // namespace

// Place i holds the box for flag i of the record; a changed order would load and store flags under
// the wrong boxes.
const int VKT_FilterMidiEventsDialog::kCheckBoxIds[VKT_AllowedMidiEvents::NFlags] = {
    kIdcFilterNoteOff,       kIdcFilterNoteOn,        kIdcFilterKeyAftertouch,
    kIdcFilterControlChange, kIdcFilterProgramChange, kIdcFilterChannelAftertouch,
    kIdcFilterPitchBend,     kIdcFilterSysexEvent,
};

VKT_FilterMidiEventsDialog* VKT_FilterMidiEventsDialog::VKT_GetTheWindow() {
    VKT_ROUTINE_INFO_STATIC();
    // The downcast holds because VKT_Open is the one place that hands out this slot, and it makes
    // an object of this class.
    return static_cast<VKT_FilterMidiEventsDialog*>(pTheWindow);
}

void VKT_FilterMidiEventsDialog::VKT_Open(const VKT_AllowedMidiEvents& vVKT_AllowedMidiEvents) {
    VKT_ROUTINE_INFO_STATIC();
    if (pTheWindow != nullptr) {
        pTheWindow->SetActiveWindow();
        pTheWindow->ShowWindow(plat::SW_RESTORE);
    } else {
        // The result is not kept here: the base stores the new window in pTheWindow, which the
        // call below relies on.
        new VKT_FilterMidiEventsDialog(&pTheWindow, nullptr);
    }
    VKT_GetTheWindow()->VKT_UpdateSettings(vVKT_AllowedMidiEvents);
}

void VKT_FilterMidiEventsDialog::VKT_DestroyTheWindow() {
    VKT_ROUTINE_INFO_STATIC();
    delete pTheWindow;
    // Lets a later VKT_Open make a new window instead of using the deleted one. With no window
    // open, the delete of null does nothing.
    pTheWindow = nullptr;
}

VKT_FilterMidiEventsDialog::VKT_FilterMidiEventsDialog(VKT_GenericModelessDialog** ppOwnerSlot,
                                                       plat::Wnd* pParent)
    : VKT_GenericModelessDialog(ppOwnerSlot, kIddFilterMidiEvents, pParent) {
    VKT_ROUTINE_INFO();
    OnCommandId(kIdcFilterNoteOff, [this] { OnCheckNoteoff(); });
    OnCommandId(kIdcFilterNoteOn, [this] { OnCheckNoteon(); });
    OnCommandId(kIdcFilterKeyAftertouch, [this] { OnCheckKeyaftertouch(); });
    OnCommandId(kIdcFilterControlChange, [this] { OnCheckControlchange(); });
    OnCommandId(kIdcFilterProgramChange, [this] { OnCheckProgramchange(); });
    OnCommandId(kIdcFilterChannelAftertouch, [this] { OnCheckChannelaftertouch(); });
    OnCommandId(kIdcFilterPitchBend, [this] { OnCheckPitchbend(); });
    OnCommandId(kIdcFilterSysexEvent, [this] { OnCheckSysexevent(); });
    vktcheck(Create(kIddFilterMidiEvents, pParent));
    ShowWindow(plat::SW_SHOW);
}

VKT_FilterMidiEventsDialog::~VKT_FilterMidiEventsDialog() {
    VKT_ROUTINE_INFO();
}

void VKT_FilterMidiEventsDialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    VKT_GenericModelessDialog::DoDataExchange(pDX);
    for (int i = 0; i < VKT_AllowedMidiEvents::NFlags; ++i) {
        plat::DDX_Check(pDX, kCheckBoxIds[i], vChecks[i]);
    }
}

void VKT_FilterMidiEventsDialog::VKT_UpdateSettings(const VKT_AllowedMidiEvents& vVKT_AllowedMidiEvents) {
    VKT_ROUTINE_INFO();
    for (int i = 0; i < VKT_AllowedMidiEvents::NFlags; ++i) {
        vChecks[i] = vVKT_AllowedMidiEvents.IsAllowed(i) ? 1 : 0;
    }
    // Setting a box from code raises no click, so loading a record does not post it back.
    UpdateData(false);
}

void VKT_FilterMidiEventsDialog::OnCheckNoteoff() {
    VKT_ROUTINE_INFO();
    VKT_PassSettingsToApp();
}

void VKT_FilterMidiEventsDialog::OnCheckNoteon() {
    VKT_ROUTINE_INFO();
    VKT_PassSettingsToApp();
}

void VKT_FilterMidiEventsDialog::OnCheckKeyaftertouch() {
    VKT_ROUTINE_INFO();
    VKT_PassSettingsToApp();
}

void VKT_FilterMidiEventsDialog::OnCheckControlchange() {
    VKT_ROUTINE_INFO();
    VKT_PassSettingsToApp();
}

void VKT_FilterMidiEventsDialog::OnCheckProgramchange() {
    VKT_ROUTINE_INFO();
    VKT_PassSettingsToApp();
}

void VKT_FilterMidiEventsDialog::OnCheckChannelaftertouch() {
    VKT_ROUTINE_INFO();
    VKT_PassSettingsToApp();
}

void VKT_FilterMidiEventsDialog::OnCheckPitchbend() {
    VKT_ROUTINE_INFO();
    VKT_PassSettingsToApp();
}

void VKT_FilterMidiEventsDialog::OnCheckSysexevent() {
    VKT_ROUTINE_INFO();
    VKT_PassSettingsToApp();
}

void VKT_FilterMidiEventsDialog::VKT_PassSettingsToApp() {
    VKT_ROUTINE_INFO();
    // When the exchange from the boxes fails, nothing is posted.
    if (!UpdateData(true)) {
        return;
    }
    VKTVeltrinoApp* app = VKTVeltrinoApp::VKTGetApp();
    if (app == nullptr) {
        return;
    }
    // The flags are all written, whichever box was clicked: with only Note On cleared, flag 1
    // becomes false and the other seven true.
    auto pRecord = std::make_unique<VKT_AllowedMidiEvents>();
    for (int i = 0; i < VKT_AllowedMidiEvents::NFlags; ++i) {
        pRecord->SetAllowed(i, vChecks[i] != 0);
    }
    // Ownership is handed over here, so pRecord must not be used afterwards.
    app->VKTPostAllowedMidiEvents(std::move(pRecord));
}
