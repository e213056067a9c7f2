/*
 * Passes VKT_FILTERMIDIEVENTS to the application and answers 0 to every message, without calling
 * the base class; the constructor creates the window, so it must run before anything is posted.
 */
#include "app/VKTThreadMessagesWindow.h"

#include "app/VKTVeltrinoApp.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"

VKTThreadMessagesWindow::VKTThreadMessagesWindow(VKTVeltrinoApp* pApp) : VKTpApp(pApp) {
    VKT_ROUTINE_INFO();
    Create();
}

plat::LRESULT VKTThreadMessagesWindow::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                                  plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    if (message == VKT_FILTERMIDIEVENTS) {
        VKTpApp->OnVKT_FILTERMIDIEVENTS(wParam, lParam);
    }
    return 0;
}
