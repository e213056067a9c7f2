// The holder of one track row of the channel map; the map makes one per track with notes when it
// is constructed and frees them when it is destroyed. GUI thread only.
#pragma once

#include "dialogs/VKT_ChannelMap_ChildDialog.h"

class VKT_ChannelMapControls_InChannelMap_Dialog {
public:
    VKT_ChannelMapControls_InChannelMap_Dialog();
    virtual ~VKT_ChannelMapControls_InChannelMap_Dialog();

    VKT_ChannelMap_ChildDialog vRow;
};
