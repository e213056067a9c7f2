/*
 * Forwards parsed arguments to a member function of the application. VKTNoteVKTVeltrinoApp must
 * run before parsing starts: without both pointers an argument is dropped silently.
 */
#include "app/VKTCCommandLineInfo.h"

#include "app/VKTVeltrinoApp.h"
#include "foundation/VKTRoutineInfo.h"

void VKTCCommandLineInfo::VKTNoteVKTVeltrinoApp(VKTVeltrinoApp* pApp, Callback pCallback) {
    VKT_ROUTINE_INFO();
    pVKTVeltrinoApp = pApp;
    pVKTCallback = pCallback;
}

void VKTCCommandLineInfo::ParseParam(const char* text, plat::BOOL bFlag, plat::BOOL bLast) {
    VKT_ROUTINE_INFO();
    if (pVKTVeltrinoApp != nullptr && pVKTCallback != nullptr) {
        (pVKTVeltrinoApp->*pVKTCallback)(text, bFlag, bLast);
    }
}
