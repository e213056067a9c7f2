/*
 * Wraps one channel's row; the only work done here is handing the request for the extra volume
 * controls to that row and returning its result.
 */
#include "dialogs/VKTChannelControlsInChannelsDialog.h"

#include "foundation/VKTRoutineInfo.h"

VKTChannelControlsInChannelsDialog::VKTChannelControlsInChannelsDialog() {
    VKT_ROUTINE_INFO();
}

VKTChannelControlsInChannelsDialog::~VKTChannelControlsInChannelsDialog() {
    VKT_ROUTINE_INFO();
}

int VKTChannelControlsInChannelsDialog::VKTAdjustWidthToShowExtraVolumeControls() {
    VKT_ROUTINE_INFO();
    return vRow.VKTAdjustWidthToShowExtraVolumeControls();
}
