// The sysex master volume setting as the play thread keeps it: the value (the message's first
// data byte in the low byte, its second in the high byte) and whether the user locked it, so
// that the file's own master-volume messages are not sent.
//
// Threads: written on the GUI thread (the play thread's router), read by the timer callback; each
// field is one atomic word.
#pragma once

#include <atomic>
#include <cstdint>

inline constexpr std::int32_t VKT_SYSEXVOLUME_DEFAULT = 0x6000;

class VKT_SysexVolumeControllerSettings {
public:
    VKT_SysexVolumeControllerSettings() = default;
    virtual ~VKT_SysexVolumeControllerSettings() = default;
    VKT_SysexVolumeControllerSettings(const VKT_SysexVolumeControllerSettings&) = delete;
    VKT_SysexVolumeControllerSettings& operator=(const VKT_SysexVolumeControllerSettings&) = delete;

    std::atomic<std::int32_t> SysexVolumeSetting{VKT_SYSEXVOLUME_DEFAULT};
    std::atomic<bool> Locked{false};
};
