// The commands of the document's "Manual Beats" menu and their update handlers.
#include "document/VKTVeltrinoDoc.h"
#include "document/VKTVeltrinoDoc_DiagnosticsCommandIds.h"

#include "app/VKTVeltrinoApp.h"
#include "foundation/VKTRoutineInfo.h"

// Ties each menu command to its handler and to an update handler. Except for the fixed generation,
// the update handlers ask the matching VKTIsAllowed method, so the conditions for a command are
// changed there and not here. The lambdas hold this, so they may run only while the document
// exists.
void VKTVeltrinoDoc::VKTMapManualBeatsCommands() {
    VKT_ROUTINE_INFO();
    OnCommandId(ID_DIAGNOSTICS_MANUALBEATS_GENERATEFIXED,
                [this] { OnDiagnosticsManualBeats_Generatefixed(); });
    // Always enabled: its update handler decides nothing.
    OnUpdateCommandId(ID_DIAGNOSTICS_MANUALBEATS_GENERATEFIXED, [](plat::CmdUI*) {});
    OnCommandId(ID_DIAGNOSTICS_MANUALBEATS_ADDEDBYLISTENING_QUANTISE,
                [this] { OnDiagnosticsManualBeats_AddedByListening_Quantise(); });
    OnUpdateCommandId(ID_DIAGNOSTICS_MANUALBEATS_ADDEDBYLISTENING_QUANTISE, [this](plat::CmdUI* pCmdUI) {
        pCmdUI->Enable(VKTIsAllowed_DiagnosticsManualBeats_AddedByListening_Quantise());
    });
    OnCommandId(ID_DIAGNOSTICS_MANUALBEATS_ADDEDBYLISTENING_DELETE,
                [this] { OnDiagnosticsManualBeats_AddedByListening_Delete(); });
    OnUpdateCommandId(ID_DIAGNOSTICS_MANUALBEATS_ADDEDBYLISTENING_DELETE, [this](plat::CmdUI* pCmdUI) {
        pCmdUI->Enable(VKTIsAllowed_DiagnosticsManualBeats_AddedByListening_Delete());
    });
    OnCommandId(ID_DIAGNOSTICS_MANUALBEATS_APPLY, [this] { OnDiagnosticsManualBeats_Apply(); });
    OnUpdateCommandId(ID_DIAGNOSTICS_MANUALBEATS_APPLY, [this](plat::CmdUI* pCmdUI) {
        pCmdUI->Enable(VKTIsAllowed_DiagnosticsManualBeats_Apply());
    });
    OnCommandId(ID_DIAGNOSTICS_MANUALBEATS_DELETE, [this] { OnDiagnosticsManualBeats_Delete(); });
    OnUpdateCommandId(ID_DIAGNOSTICS_MANUALBEATS_DELETE, [this](plat::CmdUI* pCmdUI) {
        pCmdUI->Enable(VKTIsAllowed_DiagnosticsManualBeats_Delete());
    });
}

// VKTWeArePlayingNow is static and looks at the one document that plays, so playing another
// document disables this command here too. The count covers all manual beats, whether or not they
// were added by listening.
bool VKTVeltrinoDoc::VKTIsAllowed_DiagnosticsManualBeats_AddedByListening_Quantise() const {
    VKT_ROUTINE_INFO();
    return !VKTWeArePlayingNow() && varray_ManualBeatInfo.GetNUsed() >= 1;
}

// With beats present but none added by listening the command is still enabled; its handler then
// deletes nothing and just refreshes the views.
bool VKTVeltrinoDoc::VKTIsAllowed_DiagnosticsManualBeats_AddedByListening_Delete() const {
    VKT_ROUTINE_INFO();
    return !VKTWeArePlayingNow() && varray_ManualBeatInfo.GetNUsed() >= 1;
}

// Stricter than the other commands: the application object must exist with its features enabled,
// and two beats are needed. A single beat leaves the command disabled.
bool VKTVeltrinoDoc::VKTIsAllowed_DiagnosticsManualBeats_Apply() const {
    VKT_ROUTINE_INFO();
    const VKTVeltrinoApp* app = VKTVeltrinoApp::VKTGetApp();
    return app != nullptr && app->VKTGetFeaturesEnabled() && !VKTWeArePlayingNow() &&
           varray_ManualBeatInfo.GetNUsed() >= 2;
}

bool VKTVeltrinoDoc::VKTIsAllowed_DiagnosticsManualBeats_Delete() const {
    VKT_ROUTINE_INFO();
    return !VKTWeArePlayingNow() && varray_ManualBeatInfo.GetNUsed() >= 1;
}

void VKTVeltrinoDoc::OnDiagnosticsManualBeats_Generatefixed() {
    VKT_ROUTINE_INFO();
    VKTDiagnosticSupplyManualBeats();
}

void VKTVeltrinoDoc::OnDiagnosticsManualBeats_AddedByListening_Quantise() {
    VKT_ROUTINE_INFO();
    VKTQuantiseManualBeatsAddedByListening();
}

void VKTVeltrinoDoc::OnDiagnosticsManualBeats_AddedByListening_Delete() {
    VKT_ROUTINE_INFO();
    // From the end, so that the beats kept stay in their order.
    for (int k = varray_ManualBeatInfo.GetNUsed() - 1; k >= 0; --k) {
        // Deleting entry k moves just the entries behind it, which have been visited already. With
        // beats 0 to 3 of which 1 and 3 were added by listening, k = 3 and k = 1 are deleted and
        // the old 0 and 2 remain.
        if (varray_ManualBeatInfo.GetAt(k)->AddedByListening == 1) {
            VKTDeleteManualBeatN(k);
        }
    }
    VKTRefreshAllViews();
}

void VKTVeltrinoDoc::OnDiagnosticsManualBeats_Apply() {
    VKT_ROUTINE_INFO();
    // The condition is tested again at the moment of the call, so a command that arrives after
    // playing has started, or with fewer than two beats, changes nothing.
    if (!VKTIsAllowed_DiagnosticsManualBeats_Apply()) {
        return;
    }
    VKTApplyManualBeats();
}

void VKTVeltrinoDoc::OnDiagnosticsManualBeats_Delete() {
    VKT_ROUTINE_INFO();
    // Empties the whole array, whatever AddedByListening says.
    varray_ManualBeatInfo.RemoveAll();
    VKTRefreshAllViews();
}
