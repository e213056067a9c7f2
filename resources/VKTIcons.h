// The program's small icons (the play dialog's transport buttons), drawn here as pixels and
// registered with the platform's resources; with them the mixer's pictures (VKTMixerIcons.h) and
// the program's cursors (VKTCursors.h). Called once at start-up, on the GUI thread.
#pragma once

#include "platform/core/Types.h"

inline constexpr plat::UINT kIconRepeat = 170;
inline constexpr plat::UINT kIconStop = 248;
inline constexpr plat::UINT kIconPlay = 249;
inline constexpr plat::UINT kIconSkipBackwards = 250;
inline constexpr plat::UINT kIconSkipForwards = 251;
inline constexpr plat::UINT kIconBackToStart = 253;

// The size of every transport icon, in pixels.
inline constexpr int kTransportIconWidth = 16;
inline constexpr int kTransportIconHeight = 15;

void VKTRegisterIcons();
