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
