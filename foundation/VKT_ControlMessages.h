// The command ids the modeless dialog base handles itself. The message numbers its small controls
// post are the program's (foundation/VKTMessageNumbers.h).
#pragma once

#include "foundation/VKTMessageNumbers.h"
#include "platform/core/Types.h"

// The main frame's accelerator gives the Escape key this command.
inline constexpr plat::UINT VKT_ID_ESCAPE = 32786;
// The "Close" button of the modeless dialog templates.
inline constexpr plat::UINT VKT_ID_CLOSEBUTTON = 1101;
