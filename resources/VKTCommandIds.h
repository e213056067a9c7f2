// Command ids that a menu template here and the program's handlers both name, so that each number
// is written once; a menu whose commands are handled in one file only may keep them there.
#pragma once

#include "platform/core/Types.h"

// Menu 183 "PopupForScoreView", a score view's right-click popup (with extra features on).
inline constexpr plat::UINT ID_POPUPFORSCOREVIEW_BARLINENEEDEDHERE = 32872;
inline constexpr plat::UINT ID_POPUPFORSCOREVIEW_MANUALBEAT_ADDHERE = 32873;
inline constexpr plat::UINT ID_POPUPFORSCOREVIEW_CONTROLCHANNELVOLUME = 32874;
