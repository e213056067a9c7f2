// The program's own cursors, drawn by tools/draw-cursor-images.py into resources/images/ and
// registered with the platform's resources by id. Part of VKTRegisterIcons (at start-up, on the GUI
// thread).
#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

// A score view's cursor near a manual beat while "delete one manual beat" is the mouse action: the
// arrow with a red cross, 32 x 32 pixels.
inline constexpr plat::UINT kCursorDeleteManualBeat = 132;
// Its hot spot: the arrow's tip.
inline constexpr plat::Point kCursorDeleteManualBeatHotSpot{0, 0};

void VKTRegisterCursors();
