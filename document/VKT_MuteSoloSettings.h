// One track's mute and solo as one 32-bit word, carried unchanged in a message parameter: bit
// 0x20000000 is mute, bit 0x10000000 is solo, every other bit 0. A track with both is muted.
#pragma once

#include "platform/core/Types.h"

class VKT_MuteSoloSettings {
public:
    static constexpr plat::DWORD kMuteBit = 0x20000000;
    static constexpr plat::DWORD kSoloBit = 0x10000000;

    VKT_MuteSoloSettings() = default;
    VKT_MuteSoloSettings(bool mute, bool solo) : Value((mute ? kMuteBit : 0) | (solo ? kSoloBit : 0)) {}
    // Any nonzero integer counts as true.
    VKT_MuteSoloSettings(int mute, int solo) : VKT_MuteSoloSettings(mute != 0, solo != 0) {}
    // The word as received in a message parameter; bits other than mute and solo are dropped.
    explicit VKT_MuteSoloSettings(plat::DWORD word) : Value(word & (kMuteBit | kSoloBit)) {}

    plat::DWORD VKT_GetValue() const { return Value; }
    bool VKT_GetMute() const { return (Value & kMuteBit) != 0; }
    bool VKT_GetSolo() const { return (Value & kSoloBit) != 0; }
    void VKT_SetMuteSoloToDefault() { Value = 0; }
    void VKT_Copy(const VKT_MuteSoloSettings& other) { Value = other.Value; }
    bool operator==(const VKT_MuteSoloSettings&) const = default;

private:
    plat::DWORD Value = 0;
};
static_assert(sizeof(VKT_MuteSoloSettings) == sizeof(plat::DWORD));
