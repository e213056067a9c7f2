// Command ids that a menu template here and the program's handlers both name, so that each number
// is written once; a menu whose commands are handled in one file only may keep them there.
#pragma once

#include "platform/core/Types.h"

// Menu 183 "PopupForScoreView", a score view's right-click popup (with extra features on).
inline constexpr plat::UINT ID_POPUPFORSCOREVIEW_BARLINENEEDEDHERE = 32872;
inline constexpr plat::UINT ID_POPUPFORSCOREVIEW_MANUALBEAT_ADDHERE = 32873;
inline constexpr plat::UINT ID_POPUPFORSCOREVIEW_CONTROLCHANNELVOLUME = 32874;

// Menus 181 and 182 "Add/Delete/Modify", the right-click popups of the time-map lists and of the
// track event list (with extra features on).
inline constexpr plat::UINT ID_ADDDELETEMODIFY_ADD = 32776;
inline constexpr plat::UINT ID_ADDDELETEMODIFY_DELETE = 32782;
inline constexpr plat::UINT ID_ADDDELETEMODIFY_MODIFY = 32783;
inline constexpr plat::UINT ID_ADDDELETEMODIFY_ADD_CONTROLCHANGE = 32879;
inline constexpr plat::UINT ID_ADDDELETEMODIFY_ADD_KEYSIGNATURE = 32777;
inline constexpr plat::UINT ID_ADDDELETEMODIFY_ADD_NOTEONOFF = 32778;
inline constexpr plat::UINT ID_ADDDELETEMODIFY_ADD_PROGRAMCHANGE = 32779;
inline constexpr plat::UINT ID_ADDDELETEMODIFY_ADD_SEQUENCEORTRACKNAME = 32780;
inline constexpr plat::UINT ID_ADDDELETEMODIFY_ADD_TIMESIGNATURE = 32781;
inline constexpr plat::UINT ID_ADDDELETEMODIFY_ADD_SYSEXEVENT = 32883;

// Items of the document windows' "&Diagnostics" menu that the track event list handles.
inline constexpr plat::UINT ID_DIAGNOSTICS_ADJUSTNOTEVELOCITIES = 32878;
inline constexpr plat::UINT ID_DIAGNOSTICS_FITVIEWTOWINDOW = 32798;
