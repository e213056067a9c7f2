// The system values the windows size themselves by.
#pragma once

#include "platform/Rect.h"

namespace plat {

inline constexpr int SM_CXVSCROLL = 2; // width of a vertical scroll bar
inline constexpr int SM_CYHSCROLL = 3; // height of a horizontal scroll bar

int GetSystemMetrics(int index);
// The desktop work area (the primary screen without panels), in screen coordinates.
void GetWorkArea(Rect* rect);
// The position of the mouse cursor, in screen coordinates.
Point GetCursorPos();

} // namespace plat
