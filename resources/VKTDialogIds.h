// The ids of the program's dialog templates and of their controls, one block per template. The
// templates (VKTDialogTemplates.cpp) and the dialog classes both use these names, so a number is
// written once; every new dialog adds its block here. Control ids are unique within their template
// only. The modeless templates' Close button is VKT_ID_CLOSEBUTTON (foundation/VKT_ControlMessages.h),
// which the modeless dialog base binds.
#pragma once

#include "platform/core/Types.h"

// InstrumentPickerPlusSpinnerChildDialog: an instrument picker with a spinner at its right.
inline constexpr plat::UINT kIddInstrumentPickerPlusSpinner = 146;
// The hidden placeholder the picker is put at.
inline constexpr int kIdcInstrumentPickerPlaceholder = 1218;
// The up-down control that steps the program number.
inline constexpr int kIdcInstrumentPickerSpinner = 1277;

// InstrumentPickerPlusSpinnerPlusLockRevertChildDialog: one channel row of the instruments dialog.
inline constexpr plat::UINT kIddInstrumentPickerPlusSpinnerPlusLockRevert = 147;
// The channel number, 1 to 16.
inline constexpr int kIdcChannelRowLabel = 1165;
// The hidden placeholder of the row's picker with spinner.
inline constexpr int kIdcChannelRowPickerPlaceholder = 1219;
// The "locked against the file's program changes" check box.
inline constexpr int kIdcChannelRowLock = 1077;
inline constexpr int kIdcChannelRowRevert = 1162;
// The two bars beyond the template's width: the channel volume found in the file and the one sent out.
inline constexpr int kIdcChannelRowVolumeInFile = 1163;
inline constexpr int kIdcChannelRowVolumeSentOut = 1164;

// The scrolling inner sections of the row windows: no controls of their own.
inline constexpr plat::UINT kIddScrollableChannels = 158;
inline constexpr plat::UINT kIddScrollableChannelMap = 1325;
inline constexpr plat::UINT kIddScrollableTracks = 159;
inline constexpr plat::UINT kIddScrollableMixerControls = 208;

// ElapsedTimeChildDialog: the running-time strip of the play dialog.
inline constexpr plat::UINT kIddElapsedTime = 145;
// The running time in 5 ms timer ticks.
inline constexpr int kIdcElapsedTimeSlider = 1253;
// Where the minutes-and-seconds ruler goes (hidden; destroyed once the ruler is there).
inline constexpr int kIdcElapsedTimeRulerPlaceholder = 1217;
inline constexpr int kIdcElapsedTimeBarEdit = 1122;
// The bar edit's buddy spinner.
inline constexpr int kIdcElapsedTimeBarSpinner = 1273;
inline constexpr int kIdcElapsedTimeBarLabel = 1288;

// TempoChildDialog: the tempo strip of the play dialog, in crotchets per minute.
inline constexpr plat::UINT kIddTempo = 164;
inline constexpr int kIdcTempoSlider = 1306;
inline constexpr int kIdcTempoLock = 1091;
inline constexpr int kIdcTempoLockLabel = 1304;
inline constexpr int kIdcTempoRevert = 1040;
inline constexpr int kIdcTempoRevertLabel = 1305;
// Where the ruler goes (hidden; destroyed once the ruler is there).
inline constexpr int kIdcTempoRulerPlaceholder = 1231;

// RelativeTempoChildDialog: the relative-tempo strip of the play dialog, in percent.
inline constexpr plat::UINT kIddRelativeTempo = 156;
inline constexpr int kIdcRelativeTempoSlider = 1306;
inline constexpr int kIdcRelativeTempoRevert = 1040;
inline constexpr int kIdcRelativeTempoRevertLabel = 1305;
inline constexpr int kIdcRelativeTempoRulerPlaceholder = 1231;

// TransposeChildDialog: the transpose strip of the play dialog, in semitones.
inline constexpr plat::UINT kIddTranspose = 167;
inline constexpr int kIdcTransposeSlider = 1317;
inline constexpr int kIdcTransposeRevert = 1042;
inline constexpr int kIdcTransposeRevertLabel = 1300;
// Where the ruler goes (it stays, hidden).
inline constexpr int kIdcTransposeRulerPlaceholder = 1233;

// VeltrinoDialog: the play dialog. Its Close button is VKT_ID_CLOSEBUTTON.
inline constexpr plat::UINT kIddVeltrino = 151;
// The transport buttons; Play is a sticky toggle.
inline constexpr int kIdcVeltrinoPlay = 1023;
inline constexpr int kIdcVeltrinoStop = 1027;
inline constexpr int kIdcVeltrinoRepeat = 1024;
inline constexpr int kIdcVeltrinoBackToStart = 1029;
inline constexpr int kIdcVeltrinoSkipBackwards = 1025;
inline constexpr int kIdcVeltrinoSkipForwards = 1026;
// "!": stop and minimise the main frame.
inline constexpr int kIdcVeltrinoStopAndMinimise = 1028;
// The buttons that open the dialog's own windows.
inline constexpr int kIdcVeltrinoVolumes = 1030;
inline constexpr int kIdcVeltrinoInstruments = 1022;
inline constexpr int kIdcVeltrinoConductor = 1021;
inline constexpr int kIdcVeltrinoBeat = 1020;
// The group boxes the four strips are placed in.
inline constexpr int kIdcVeltrinoRunningTimeBox = 1199;
inline constexpr int kIdcVeltrinoRelativeTempoBox = 1200;
inline constexpr int kIdcVeltrinoTempoBox = 1201;
inline constexpr int kIdcVeltrinoTransposeBox = 1202;
// A hidden 16 x 16 static in the bottom-right corner: the dialog is never smaller than what shows it.
inline constexpr int kIdcVeltrinoMinimumSizeMark = 1289;
// The strips' own control ids, in the order they are made.
inline constexpr plat::UINT kIdVeltrinoTransposeStrip = 1;
inline constexpr plat::UINT kIdVeltrinoRelativeTempoStrip = 2;
inline constexpr plat::UINT kIdVeltrinoTempoStrip = 3;
inline constexpr plat::UINT kIdVeltrinoRunningTimeStrip = 4;

// The About box.
inline constexpr plat::UINT kIddAboutBox = 100;
// The two-line button that opens the home page.
inline constexpr int kIdcAboutVisitWebSite = 1043;
