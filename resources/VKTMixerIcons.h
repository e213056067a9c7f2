// The mixer's transport pictures: each a picture with its caption word under it, the pressed form
// filled in colour and the released form in outline, drawn here as pixels and registered by id.
// Part of VKTRegisterIcons.
#pragma once

#include "platform/core/Types.h"

inline constexpr plat::UINT kIconMixerPlayPressed = 233;
inline constexpr plat::UINT kIconMixerPlayReleased = 234;
inline constexpr plat::UINT kIconMixerFastForward = 237;
inline constexpr plat::UINT kIconMixerPausePressed = 238;
inline constexpr plat::UINT kIconMixerPauseReleased = 239;
inline constexpr plat::UINT kIconMixerRewindPressed = 241;
inline constexpr plat::UINT kIconMixerStepPressed = 242;
inline constexpr plat::UINT kIconMixerRewindReleased = 243;
inline constexpr plat::UINT kIconMixerStepReleased = 244;
inline constexpr plat::UINT kIconMixerStopPressed = 245;
inline constexpr plat::UINT kIconMixerStopReleased = 246;
inline constexpr plat::UINT kIconMixerRecord = 247;

// The two sizes: the wide Play and Stop pictures, and the square ones.
inline constexpr int kMixerWideIconWidth = 79;
inline constexpr int kMixerWideIconHeight = 33;
inline constexpr int kMixerSquareIconSide = 32;

void VKTRegisterMixerIcons();
