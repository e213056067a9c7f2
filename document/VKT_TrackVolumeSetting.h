// A track's volume setting packed into one 32-bit message parameter: the document track in the
// high 16 bits, the setting (0 to 384) in the low 16 bits.
#pragma once

#include "platform/core/Types.h"

#include <cstdint>

class VKT_TrackVolumeSetting {
public:
    explicit VKT_TrackVolumeSetting(plat::WPARAM wParam) : Word(static_cast<std::uint32_t>(wParam)) {}
    VKT_TrackVolumeSetting(int TrackN, int VolumeSetting)
        : Word((static_cast<std::uint32_t>(TrackN) << 16) |
               (static_cast<std::uint32_t>(VolumeSetting) & 0xFFFF)) {}

    int VKT_GetTrackN() const { return static_cast<int>(Word >> 16); }
    int VKT_GetVolumeSetting() const { return static_cast<int>(Word & 0xFFFF); }
    operator plat::WPARAM() const { return Word; }

private:
    std::uint32_t Word;
};
