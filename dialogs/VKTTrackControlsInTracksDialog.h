// The holder of one track row of the track volumes dialog; the dialog makes one per track with
// notes when it is constructed and frees them when it is destroyed. GUI thread only.
#pragma once

#include "dialogs/VKTVolumeChildDialog.h"

class VKTTrackControlsInTracksDialog {
public:
    VKTTrackControlsInTracksDialog();
    virtual ~VKTTrackControlsInTracksDialog();

    int VKTAdjustWidthToShowExtraVolumeControls();

    VKTVolumeChildDialog vVKTVolumeChildDialog;
};
