// The channel volumes (controller 7) of the 16 channels: the last met in the file while playing
// and the last sent to the devices, each -1 while none is known. A plain record, copied whole.
#pragma once

#include <cstdint>

struct VKT_ChannelVolumes {
    VKT_ChannelVolumes() {
        for (int ch = 0; ch < 16; ++ch) {
            ChannelVolume_InFile[ch] = -1;
            ChannelVolume_SentOut[ch] = -1;
        }
    }
    std::int32_t ChannelVolume_InFile[16];
    std::int32_t ChannelVolume_SentOut[16];
};
