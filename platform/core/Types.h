// Fixed-width names for the values that cross the layer: message parameters, flags, handles.
#pragma once

#include <cstdint>

namespace plat {

using UINT = std::uint32_t;
using DWORD = std::uint32_t;
using WORD = std::uint16_t;
using BYTE = std::uint8_t;
using BOOL = int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// A window's identity: a number handed out once and never reused, so that a post to a destroyed
// window is dropped instead of reaching a stranger. 0 is "no window".
using HWND = std::uint32_t;
inline constexpr HWND NullHWND = 0;

// Application-defined messages start here.
inline constexpr UINT WM_APP = 0x8000;

} // namespace plat
