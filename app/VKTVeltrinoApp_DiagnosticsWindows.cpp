// The application's Diagnostics windows that belong to no document: the event filter and the
// event generators, their commands, and their end with the program.
#include "app/VKTVeltrinoApp.h"
#include "dialogs/VKT_FilterMidiEventsDialog.h"
#include "dialogs/VKT_MidiEventDialog.h"
#include "foundation/VKTRoutineInfo.h"

namespace {

constexpr plat::UINT ID_DIAGNOSTICS_FILTERMIDIEVENTS = 32797;
constexpr plat::UINT ID_DIAGNOSTICS_MIDIEVENT = 32816;

} // namespace

void VKTVeltrinoApp::VKTAddDiagnosticsWindowCommands() {
    VKT_ROUTINE_INFO();
    OnCommandId(ID_DIAGNOSTICS_FILTERMIDIEVENTS, [this] { OnDiagnosticsFilterMidievents(); });
    OnCommandId(ID_DIAGNOSTICS_MIDIEVENT, [this] { OnDiagnosticsMidievent(); });
}

void VKTVeltrinoApp::OnDiagnosticsFilterMidievents() {
    VKT_ROUTINE_INFO();
    VKT_FilterMidiEventsDialog::VKT_Open(vVKT_AllowedMidiEvents);
}

void VKTVeltrinoApp::OnDiagnosticsMidievent() {
    VKT_ROUTINE_INFO();
    VKT_MidiEventDialog::VKT_Open();
}

void VKTVeltrinoApp::VKTDestroyDiagnosticsWindows() {
    VKT_ROUTINE_INFO();
    // Before the devices close: a generator's hold on them goes with it, so the last user's
    // close is the one that closes them and nothing is sent to a closed device afterwards.
    VKT_MidiEventDialog::VKT_DestroyAll();
    VKT_FilterMidiEventsDialog::VKT_DestroyTheWindow();
}
