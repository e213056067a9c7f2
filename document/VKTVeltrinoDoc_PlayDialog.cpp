// The document's play dialog: MIDI > Play... opens it or brings it up; the document closes it when
// it closes and before each new analysis.
#include "document/VKTVeltrinoDoc.h"

#include "app/VKTVeltrinoApp.h"
#include "dialogs/VKTVeltrinoDialog.h"
#include "document/VKTVeltrinoDoc_DiagnosticsCommandIds.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "platform/drawing/SystemMetrics.h"
#include "platform/messages/WindowMessages.h"

namespace {
constexpr plat::UINT ID_BUTTON_VKT_PLAY = 32902;
} // namespace

// Play gets no update handler here because it can open the dialog itself. The two diagnostics
// commands need an open dialog, so their update handlers make the same three-part test that the
// commands make again when they run.
void VKTVeltrinoDoc::VKTMapPlayDialogCommand() {
    VKT_ROUTINE_INFO();
    OnCommandId(ID_BUTTON_VKT_PLAY, [this] { OnButton_VKT_Play(); });
    OnCommandId(ID_DIAGNOSTICS_CHANNELMAP, [this] { OnDiagnosticsChannelmap(); });
    OnUpdateCommandId(ID_DIAGNOSTICS_CHANNELMAP, [this](plat::CmdUI* pCmdUI) {
        const VKTVeltrinoApp* pApp = VKTVeltrinoApp::VKTGetApp();
        // The order matters: the null test on pApp must come before the call through it.
        pCmdUI->Enable(pApp != nullptr && pApp->VKTGetFeaturesEnabled() && AVKTVeltrinoDialog != nullptr);
    });
    OnCommandId(ID_DIAGNOSTICS_CONDUCTOR, [this] { OnDiagnosticsConductor(); });
    OnUpdateCommandId(ID_DIAGNOSTICS_CONDUCTOR,
                      [this](plat::CmdUI* pCmdUI) { OnUpdateDiagnosticsConductor(pCmdUI); });
}

void VKTVeltrinoDoc::OnDiagnosticsConductor() {
    VKT_ROUTINE_INFO();
    const VKTVeltrinoApp* pApp = VKTVeltrinoApp::VKTGetApp();
    // Tested again here, and not left to the menu's enabling, because the next line calls through
    // the dialog pointer, which is null while no dialog is open.
    if (pApp != nullptr && pApp->VKTGetFeaturesEnabled() && AVKTVeltrinoDialog != nullptr) {
        VKTGetVeltrinoDialog()->VKTOpenConductorDialogBox();
    }
}

void VKTVeltrinoDoc::OnUpdateDiagnosticsConductor(plat::CmdUI* pCmdUI) {
    VKT_ROUTINE_INFO();
    const VKTVeltrinoApp* pApp = VKTVeltrinoApp::VKTGetApp();
    pCmdUI->Enable(pApp != nullptr && pApp->VKTGetFeaturesEnabled() && AVKTVeltrinoDialog != nullptr);
}

void VKTVeltrinoDoc::OnDiagnosticsChannelmap() {
    VKT_ROUTINE_INFO();
    const VKTVeltrinoApp* pApp = VKTVeltrinoApp::VKTGetApp();
    if (pApp != nullptr && pApp->VKTGetFeaturesEnabled() && AVKTVeltrinoDialog != nullptr) {
        VKTGetVeltrinoDialog()->VKTOpenChannelMapDialogBox();
    }
}

void VKTVeltrinoDoc::OnButton_VKT_Play() {
    VKT_ROUTINE_INFO();
    // True brings up a dialog that is already open; with false it would be left as it stands.
    VKTOpenVeltrinoDialogBox(true);
}

void VKTVeltrinoDoc::VKTOpenVeltrinoDialogBox(bool AlwaysActivate) {
    VKT_ROUTINE_INFO();
    if (AVKTVeltrinoDialog == nullptr) {
        // The dialog owns itself: it is deleted when its window is destroyed, and clears the slot.
        new VKTVeltrinoDialog(&AVKTVeltrinoDialog, this, nullptr);
        // The result of new is not kept, so the slot filled through the address passed in is the
        // document's only hold on the dialog.
        vktcheck(AVKTVeltrinoDialog != nullptr);
        plat::Rect window;
        AVKTVeltrinoDialog->GetWindowRect(&window);
        const plat::Rect WorkArea = plat::GetWorkArea();
        // Puts the dialog in the lower left corner of the work area: with a bottom of 1040 and a
        // height of 300, the top is 740. SWP_NOSIZE makes the two zero sizes ignored, and
        // SWP_NOZORDER the null window.
        AVKTVeltrinoDialog->SetWindowPos(nullptr, 0, WorkArea.bottom - window.Height(), 0, 0,
                                         plat::SWP_NOSIZE | plat::SWP_NOZORDER);
    } else if (AlwaysActivate) {
        AVKTVeltrinoDialog->SetActiveWindow();
        AVKTVeltrinoDialog->ShowWindow(plat::SW_RESTORE);
    }
    // Sent on each path, so that a dialog just created gets a position without waiting for the
    // next change.
    VKT_PlayPositionChanged_TellInterestedParties();
}

VKTVeltrinoDialog* VKTVeltrinoDoc::VKTGetVeltrinoDialog() const {
    VKT_ROUTINE_INFO();
    // The cast is not checked at run time; it relies on the slot holding the type created above. A
    // null slot gives null, so callers test before use.
    return static_cast<VKTVeltrinoDialog*>(AVKTVeltrinoDialog);
}

void VKTVeltrinoDoc::VKTCloseVeltrinoDialogBox() {
    VKT_ROUTINE_INFO();
    if (AVKTVeltrinoDialog != nullptr) {
        // The dialog deletes itself during this call and clears the slot, so the pointer must not
        // be used afterwards; the check below relies on that. With no dialog open, nothing is
        // destroyed and the check still passes.
        AVKTVeltrinoDialog->DestroyWindow();
    }
    vktcheck(AVKTVeltrinoDialog == nullptr);
}
