// Process-wide values of the diagnostics.
#pragma once

#include "platform/core/Types.h"

#include <atomic>

// The application name, caption of every diagnostic box. Constant-initialised, so it exists before
// any other code of the program runs.
inline constexpr char VKT_ApplicationName[] = "Veltrino";

// The main frame's window: null until the main frame stores its own handle while it is created;
// owner of the warning and fatal-error boxes. Set on the GUI thread, read by boxes on any thread.
extern std::atomic<plat::HWND> VKT_MainFrameHWND;
