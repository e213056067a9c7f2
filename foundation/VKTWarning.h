// Warning boxes: a problem the caller can live with. The caller carries on after the box.
// Callable on any thread. The text is always the caller's format; text from a file goes in as a
// "%s" argument, never as the format.
#pragma once

#include "platform/core/Types.h"

// An exclamation box owned by the main frame (none before it exists), captioned "Veltrino Warning",
// task-modal, OK only. Returns the box's result.
[[gnu::format(printf, 1, 2)]] int VKT_Warning(const char* format, ...);

// The same box with the caller's button and default-button flags (MB_ICONEXCLAMATION added, not
// MB_TASKMODAL). Returns the id of the button pressed.
[[gnu::format(printf, 2, 3)]] int VKT_WarningWithButtons(plat::UINT buttonFlags, const char* format, ...);
