// The document's Diagnostics windows of its play machinery: "Output buffer info..." asks the play
// dialog for its output-buffer monitor; "Messages..." opens the document's messages window.
#include "document/VKTVeltrinoDoc.h"

#include "app/VKTVeltrinoApp.h"
#include "dialogs/VKTVeltrinoDialog.h"
#include "dialogs/VKT_Messages_Dialog.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "platform/messages/CmdTarget.h"
#include "platform/windows/WindowStyles.h"
#include "playback/VKTVeltrinoThread.h"
#include "playback/VKTVeltrinoThread_MessageRouter.h"

namespace {

constexpr plat::UINT ID_DIAGNOSTICS_OUTPUTBUFFERINFO = 32817;
constexpr plat::UINT ID_DIAGNOSTICS_MESSAGES = 32893;

bool FeaturesAreEnabled() {
    const VKTVeltrinoApp* pApp = VKTVeltrinoApp::VKTGetApp();
    return pApp != nullptr && pApp->VKTGetFeaturesEnabled();
}

} // namespace

void VKTVeltrinoDoc::VKTMapDiagnosticsWindowCommands() {
    VKT_ROUTINE_INFO();
    OnCommandId(ID_DIAGNOSTICS_OUTPUTBUFFERINFO, [this] { OnDiagnosticsOutputbufferinfo(); });
    OnUpdateCommandId(ID_DIAGNOSTICS_OUTPUTBUFFERINFO,
                      [this](plat::CmdUI* pCmdUI) { OnUpdateDiagnosticsOutputbufferinfo(pCmdUI); });
    OnCommandId(ID_DIAGNOSTICS_MESSAGES, [this] { OnDiagnosticsMessages(); });
}

void VKTVeltrinoDoc::OnDiagnosticsOutputbufferinfo() {
    VKT_ROUTINE_INFO();
    if (FeaturesAreEnabled() && AVKTVeltrinoDialog != nullptr) {
        VKTGetVeltrinoDialog()->VKTOpenOutBufferDialogBox();
    }
}

void VKTVeltrinoDoc::OnUpdateDiagnosticsOutputbufferinfo(plat::CmdUI* pCmdUI) {
    VKT_ROUTINE_INFO();
    pCmdUI->Enable(FeaturesAreEnabled() && AVKTVeltrinoDialog != nullptr);
}

void VKTVeltrinoDoc::OnDiagnosticsMessages() {
    VKT_ROUTINE_INFO();
    if (FeaturesAreEnabled()) {
        VKT_OpenMessagesDialogBox();
    }
}

VKT_Messages_Dialog* VKTVeltrinoDoc::VKTGetMessagesDialog() const {
    VKT_ROUTINE_INFO();
    return static_cast<VKT_Messages_Dialog*>(pVKT_Messages_Dialog);
}

plat::HWND VKTVeltrinoDoc::VKT_GetSafeHwndForVKT_Messages_Dialog() const {
    VKT_ROUTINE_INFO();
    return pVKT_Messages_Dialog != nullptr ? pVKT_Messages_Dialog->GetSafeHwnd() : plat::NullHWND;
}

void VKTVeltrinoDoc::VKT_OpenMessagesDialogBox() {
    VKT_ROUTINE_INFO();
    if (pVKT_Messages_Dialog != nullptr) {
        pVKT_Messages_Dialog->SetActiveWindow();
        pVKT_Messages_Dialog->ShowWindow(plat::SW_RESTORE);
        return;
    }
    new VKT_Messages_Dialog(&pVKT_Messages_Dialog, nullptr, this);
    vktcheck(pVKT_Messages_Dialog != nullptr);
    VKTVeltrinoThread* pThread = pVKTVeltrinoThread.get();
    if (pThread == nullptr) {
        return;
    }
    const plat::HWND hwnd = pVKT_Messages_Dialog->GetSafeHwnd();
    pThread->PostThreadMessage(VKT_MESSAGEDIALOGBOXCHANGED, static_cast<plat::WPARAM>(hwnd), 0);
    // The thread's router took the handle once, at the play's set-up; without it the receipts it
    // reports would never reach a window opened during the play, and in transit would only grow.
    if (VKTVeltrinoThread_MessageRouter* pRouter = pThread->VKTGetRouter()) {
        pRouter->VKT_SetHwndForVKT_Messages_Dialog(hwnd);
    }
}
