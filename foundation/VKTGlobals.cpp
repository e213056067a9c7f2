/*
 * Defines the process-wide main frame handle, which starts out null.
 */
#include "foundation/VKTGlobals.h"

std::atomic<plat::HWND> VKT_MainFrameHWND{plat::NullHWND};
