// The application's services to its frames, views and the play dialog: minimising, stopping and
// resuming around a minimise, and popup menus at the pointer.
#include "app/VKTCMainFrame.h"
#include "app/VKTVeltrinoApp.h"
#include "dialogs/VKTVolumesDialog.h"
#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "platform/drawing/Cursors.h"
#include "platform/framework/Menu.h"
#include "platform/messages/WindowMessages.h"

void VKTVeltrinoApp::VKTMinimise() {
    VKT_ROUTINE_INFO();
    if (VKTpCMainFrame != nullptr) {
        VKTpCMainFrame->ShowWindow(plat::SW_SHOWMINIMIZED);
    }
}

void VKTVeltrinoApp::VKTStopPlayingAndMinimise() {
    VKT_ROUTINE_INFO();
    VKTVeltrinoDoc::VKT_StopPlayingDocNowPlaying();
    VKTMinimise();
}

void VKTVeltrinoApp::VKTResumePlaying() {
    VKT_ROUTINE_INFO();
    VKTVeltrinoDoc::VKTResumePlaying();
}

void VKTVeltrinoApp::VKTLoadAndTrackPopupMenu(plat::UINT MenuResourceId) {
    VKT_ROUTINE_INFO();
    plat::Menu menu;
    vktcheck(menu.LoadMenu(MenuResourceId));
    const plat::Menu popup = menu.GetSubMenu(0);
    const plat::Point at = plat::GetCursorPos();
    // Before the program's own main frame exists (a view in a plain frame), the framework's main
    // window routes the command.
    plat::FrameWnd* owner = VKTpCMainFrame;
    if (owner == nullptr) {
        owner = GetMainWnd();
    }
    popup.TrackPopupMenu(plat::TPM_LEFTALIGN | plat::TPM_RIGHTBUTTON, at.x, at.y, owner);
    menu.DestroyMenu();
}

void VKTVeltrinoApp::VKTMainFrameGone(const VKTCMainFrame* pCMainFrame) {
    VKT_ROUTINE_INFO();
    if (VKTpCMainFrame == pCMainFrame) {
        // The output volumes dialog goes with its owner, and saves its volumes as it goes.
        delete pVKTVolumesDialog;
        VKTpCMainFrame = nullptr;
        VKTMainFrameHWND = plat::NullHWND;
    }
}
