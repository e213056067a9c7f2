// The holder of one channel row of the instruments dialog; the dialog holds one per MIDI channel,
// and those of the channels the file uses get a row. GUI thread only.
#pragma once

#include "dialogs/VKTInstrumentPickerPlusSpinnerPlusLockRevertChildDialog.h"

class VKTChannelControlsInChannelsDialog {
public:
    VKTChannelControlsInChannelsDialog();
    virtual ~VKTChannelControlsInChannelsDialog();

    int VKTAdjustWidthToShowExtraVolumeControls();

    VKTInstrumentPickerPlusSpinnerPlusLockRevertChildDialog vRow;
    // The channel occurs in the file and has a row.
    bool InUse = false;
};
