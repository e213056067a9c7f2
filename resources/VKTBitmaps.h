// The program's bitmaps (the mixer strips' toggle buttons, the label words under the toggles and
// knobs, and the keyboard window's two pianos), drawn here pixel by pixel and registered with the platform's
// resources. Called once at start-up, on the GUI thread.
#pragma once

#include "platform/core/Types.h"

// 13 by 13 square buttons, raised (released) or sunken (pressed), with a coloured centre.
inline constexpr plat::UINT kBitmapMuteReleased = 194;
inline constexpr plat::UINT kBitmapSoloReleased = 195;
inline constexpr plat::UINT kBitmapRecReleased = 196;
inline constexpr plat::UINT kBitmapMutePressed = 197;
inline constexpr plat::UINT kBitmapSoloPressed = 198;
inline constexpr plat::UINT kBitmapRecPressed = 199;
// Words in black on light grey, 8 pixels high: 22 wide, "Rec" 16.
inline constexpr plat::UINT kBitmapLabelChor = 200;
inline constexpr plat::UINT kBitmapLabelRevb = 201;
inline constexpr plat::UINT kBitmapLabelPan = 202;
inline constexpr plat::UINT kBitmapLabelMute = 203;
inline constexpr plat::UINT kBitmapLabelSolo = 204;
inline constexpr plat::UINT kBitmapLabelRec = 217;

inline constexpr int kToggleBitmapSide = 13;
inline constexpr int kLabelBitmapHeight = 8;

// The keyboard window's pianos, every key released: 128 keys (0 to 127) and 88 keys (21 to 108).
inline constexpr plat::UINT kBitmapKeyboardExtended = 130;
inline constexpr plat::UINT kBitmapKeyboard88 = 191;
inline constexpr int kKeyboardExtendedWidth = 901;
inline constexpr int kKeyboard88Width = 631;
inline constexpr int kKeyboardHeight = 98;

void VKTRegisterBitmaps();
