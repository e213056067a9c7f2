// The testbed windows of the "Dialogs" popup: their templates and controls.
#pragma once

#include "platform/core/Types.h"

inline constexpr plat::UINT kIddExampleModelessDialog = 137;
inline constexpr plat::UINT kIddModalDialog = 141;
inline constexpr plat::UINT kIddModelessDialog = 142;
inline constexpr plat::UINT kIddSliderDialog = 162;
inline constexpr plat::UINT kIddExperimentDialog = 225;
inline constexpr plat::UINT kIddExampleModalDialog = 1323;

// The modal and modeless pairs (141, 142, 137, 1323); Close is VKT_ID_CLOSEBUTTON (1101).
inline constexpr int kIdcTestbedEdit = 1157;
inline constexpr int kIdcTestbedButton1 = 1050;

// The experiment window (225): nine small buttons, five right-aligned edits (three with spinners),
// two spin controls, the edit 1157 with its buddy spin, and three toggle buttons.
inline constexpr int kIdcExperimentSmallButtons[9] = {1046, 1047, 1048, 1049, 1051, 1052, 1053, 1054, 1055};
inline constexpr int kIdcExperimentSpinEdit1 = 1117;
inline constexpr int kIdcExperimentPlainEdit1 = 1118;
inline constexpr int kIdcExperimentSpinEdit2 = 1119;
inline constexpr int kIdcExperimentPlainEdit2 = 1120;
inline constexpr int kIdcExperimentSpinEdit3 = 1121;
inline constexpr int kIdcExperimentLoneSpin = 1286;
inline constexpr int kIdcExperimentBuddySpin = 1287;
inline constexpr int kIdcExperimentIconButton = 1327;
inline constexpr int kIdcExperimentIconToggle = 1328;
inline constexpr int kIdcExperimentToggle = 1329;

// The slider window (162).
inline constexpr int kIdcSliderTop = 1269;
inline constexpr int kIdcSliderShownScroll = 1144;
inline constexpr int kIdcSliderHorizontal = 1262;
inline constexpr int kIdcSliderHorizontalInverted = 1266;
inline constexpr int kIdcSliderVerticalInverted = 1250;
inline constexpr int kIdcSliderVertical = 1268;
inline constexpr int kIdcSliderPlainHorizontalBar = 1247;
inline constexpr int kIdcSliderPlainVerticalBar = 1248;
inline constexpr int kIdcSliderNotes = 1158;
inline constexpr int kIdcSliderShownHScroll = 1127;
inline constexpr int kIdcSliderShownVScroll = 1156;
inline constexpr int kIdcSliderNumber1128 = 1128;
inline constexpr int kIdcSliderNumber1143 = 1143;
inline constexpr int kIdcSliderNumber1147 = 1147;
inline constexpr int kIdcSliderNumber1112 = 1112;
