// The user's sysex master volume: the 16-bit value of the universal master volume message
// F0 7F 7F 04 01 low high F7 (low byte = the message's first data byte, high byte its second, so
// each byte 0-127 on the wire), and whether it is locked: while locked, master volume messages in
// the file are not sent. A value record: copies and comparisons take each field once.
//
// Threads: the play thread's copy is written on the GUI thread (its router) and read by the timer
// callback, so each field is one atomic word; the sysex volume controller's copy is a GUI-thread
// value.
#pragma once

#include <atomic>
#include <cstdint>

inline constexpr std::int32_t VKT_SYSEXVOLUME_DEFAULT = 0x6000;

class VKT_SysexVolumeControllerSettings {
public:
    VKT_SysexVolumeControllerSettings() = default;
    VKT_SysexVolumeControllerSettings(std::int32_t sysexVolumeSetting, bool locked)
        : SysexVolumeSetting(sysexVolumeSetting), Locked(locked) {}
    virtual ~VKT_SysexVolumeControllerSettings() = default;
    VKT_SysexVolumeControllerSettings(const VKT_SysexVolumeControllerSettings& other)
        : SysexVolumeSetting(other.SysexVolumeSetting.load(std::memory_order_relaxed)),
          Locked(other.Locked.load(std::memory_order_relaxed)) {}
    VKT_SysexVolumeControllerSettings& operator=(const VKT_SysexVolumeControllerSettings& other) {
        SysexVolumeSetting.store(other.SysexVolumeSetting.load(std::memory_order_relaxed),
                                 std::memory_order_relaxed);
        Locked.store(other.Locked.load(std::memory_order_relaxed), std::memory_order_relaxed);
        return *this;
    }
    bool operator==(const VKT_SysexVolumeControllerSettings& other) const {
        return SysexVolumeSetting.load(std::memory_order_relaxed) ==
                   other.SysexVolumeSetting.load(std::memory_order_relaxed) &&
               Locked.load(std::memory_order_relaxed) == other.Locked.load(std::memory_order_relaxed);
    }

    std::atomic<std::int32_t> SysexVolumeSetting{VKT_SYSEXVOLUME_DEFAULT};
    std::atomic<bool> Locked{false};
};
