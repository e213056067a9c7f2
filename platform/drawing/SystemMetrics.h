// System metrics and colours with the old system's numbers, and the screen's work area.
// GUI thread only (they read the application's style, palette and screen).
#pragma once

#include "platform/core/Geometry.h"
#include "platform/drawing/GdiTypes.h"

namespace plat {

inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXVSCROLL = 2;
inline constexpr int SM_CYHSCROLL = 3;
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CXBORDER = 5;
inline constexpr int SM_CYBORDER = 6;
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;
inline constexpr int SM_CYMENU = 15;
inline constexpr int SM_CYVSCROLL = 20;
inline constexpr int SM_CXHSCROLL = 21;
inline constexpr int SM_CXFRAME = 32;
inline constexpr int SM_CYFRAME = 33;
inline constexpr int SM_CXSMICON = 49;
inline constexpr int SM_CYSMICON = 50;

// A metric in pixels; 0 for a number not listed above.
int GetSystemMetrics(int index);

inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_BTNTEXT = 18;
inline constexpr int COLOR_BTNHIGHLIGHT = 20;

// A colour of the application's palette; black for a number not listed above.
COLORREF GetSysColor(int index);

// The primary screen's area without panels and docks, in screen pixels (the desktop's work area).
Rect GetWorkArea();
// Test interface: GetWorkArea reports `area` from now on (layouts by screen size tested on any
// screen); null goes back to the screen's own.
void SetWorkAreaForTesting(const Rect* area);

} // namespace plat
