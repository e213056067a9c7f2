/*
 * Holds one registered status bar and formats printf-style text into it. Registration has to come
 * first for a text to appear, and registering null switches the output off again.
 */
#include "foundation/VKTStatus.h"

#include "foundation/VKTRoutineInfo.h"

#include <cstdarg>

namespace {
// Not owned: nothing here deletes the bar, so it must outlive its registration.
plat::StatusBar* g_statusBar = nullptr;
}

void VKTStatus::VKT_InitIn_VKTStatus(plat::StatusBar* pStatusBar) {
    VKT_ROUTINE_INFO_STATIC();
    g_statusBar = pStatusBar;
}

plat::StatusBar* VKTStatus::VKT_GetStatusBar() {
    VKT_ROUTINE_INFO_STATIC();
    return g_statusBar;
}

void VKT_SetStatusText(const char* format, ...) {
    plat::StatusBar* bar = VKTStatus::VKT_GetStatusBar();
    if (bar == nullptr) {
        return;
    }
    std::va_list args;
    va_start(args, format);
    const plat::String text(plat::FormatV(format, args));
    va_end(args);
    bar->SetFirstPaneText(text);
}
