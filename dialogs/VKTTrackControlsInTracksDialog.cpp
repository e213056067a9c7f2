/*
 * Holds one volume row by value, so the row lives exactly as long as its holder, and passes the
 * widening request on to it.
 */
#include "dialogs/VKTTrackControlsInTracksDialog.h"

#include "foundation/VKTRoutineInfo.h"

VKTTrackControlsInTracksDialog::VKTTrackControlsInTracksDialog() {
    VKT_ROUTINE_INFO();
}

VKTTrackControlsInTracksDialog::~VKTTrackControlsInTracksDialog() {
    VKT_ROUTINE_INFO();
}

int VKTTrackControlsInTracksDialog::VKTAdjustWidthToShowExtraVolumeControls() {
    VKT_ROUTINE_INFO();
    return vVKTVolumeChildDialog.VKTAdjustWidthToShowExtraVolumeControls();
}
