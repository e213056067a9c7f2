/*
 * Runs the About box from its dialog resource with no parent window, and passes its web-site
 * button on to the application object, if there is one.
 */
#include "app/VKTCAboutDlg.h"

#include "app/VKTVeltrinoApp.h"
#include "foundation/VKTRoutineInfo.h"
#include "resources/VKTDialogIds.h"

VKTCAboutDlg::VKTCAboutDlg() : VKT_GenericModalDialog(kIddAboutBox, nullptr) {
    VKT_ROUTINE_INFO();
    OnCommandId(kIdcAboutVisitWebSite, [this] { OnVisitVeltrinoWebSite(); });
}

void VKTCAboutDlg::OnVisitVeltrinoWebSite() {
    VKT_ROUTINE_INFO();
    VKTVeltrinoApp* pApp = VKTVeltrinoApp::VKTGetApp();
    if (pApp != nullptr) {
        pApp->VKTVisitVeltrinoWebSite();
    }
}
