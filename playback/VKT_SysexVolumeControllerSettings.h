// The user's sysex master volume: the 16-bit value of the universal master volume message
// F0 7F 7F 04 01 low high F7 (low byte = the message's first data byte, high byte its second, so
// each byte 0-127 on the wire), and whether it is locked: while locked, master volume messages in
// the file are not sent. A plain value; the owner decides the thread.
#pragma once

#include <cstdint>

class VKT_SysexVolumeControllerSettings {
public:
    VKT_SysexVolumeControllerSettings() = default;
    VKT_SysexVolumeControllerSettings(std::int32_t sysexVolumeSetting, bool locked)
        : SysexVolumeSetting(sysexVolumeSetting), Locked(locked) {}
    virtual ~VKT_SysexVolumeControllerSettings() = default;
    VKT_SysexVolumeControllerSettings(const VKT_SysexVolumeControllerSettings&) = default;
    VKT_SysexVolumeControllerSettings& operator=(const VKT_SysexVolumeControllerSettings&) = default;

    bool operator==(const VKT_SysexVolumeControllerSettings&) const = default;

    std::int32_t SysexVolumeSetting = 0x6000;
    bool Locked = false;
};
