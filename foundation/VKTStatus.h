// The status bar's first pane as diagnostics set it. GUI thread only.
#pragma once

#include "platform/core/StatusBar.h"

class VKTStatus {
public:
    // Registers the status bar whose text VKT_SetStatusText sets (the main frame, while it is made).
    static void VKT_InitIn_VKTStatus(plat::StatusBar* pStatusBar);
    static plat::StatusBar* VKT_GetStatusBar();
};

// Formats the text into the registered status bar's first pane; does nothing while none is registered.
[[gnu::format(printf, 1, 2)]] void VKT_SetStatusText(const char* format, ...);
