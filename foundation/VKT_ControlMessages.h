// The messages the foundation's small controls post to their parent or buddy window.
#pragma once

#include "platform/Types.h"

inline constexpr plat::UINT VKT_SPINNERBUDDYDELTAPOS =
    plat::WM_APP + 0x01; // wParam delta, lParam proposed position
inline constexpr plat::UINT VKT_STICKYBUTTON =
    plat::WM_APP + 0x10; // wParam control id, lParam 1 pressed / 0 released
inline constexpr plat::UINT VKT_BUTTONCLICKED = plat::WM_APP + 0x11; // wParam control id, lParam 0

// The main frame's accelerator gives the Escape key this command.
inline constexpr plat::UINT VKT_ID_ESCAPE = 32786;
// The "Close" button of the modeless dialog templates.
inline constexpr plat::UINT VKT_ID_CLOSEBUTTON = 1101;
