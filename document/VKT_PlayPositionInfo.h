// The play position as the document publishes it: five 32-bit words, copied without a lock by
// readers of the published container.
#pragma once

#include <cstdint>

// The source of a requested play position, in bits 31-30 of VKT_SETPLAYPOSITION_UP's wParam; the
// value is in bits 29-0 and lParam carries the request's stamp.
enum VKT_PlayPositionSource : int {
    VKT_PlayPositionSource_BarN = 0,
    VKT_PlayPositionSource_dtFromStart = 1,
    VKT_PlayPositionSource_TimerTicks = 2,
};

struct VKT_PlayPositionInfo {
    std::int32_t Stamp = 0;               // from the document's play-position counter
    std::int32_t BarN = 1;                // from 1
    std::int32_t dtFromStart = 0;         // MIDI ticks from the start of the file
    std::int32_t TimerTicksFromStart = 0; // 5 ms ticks at the file's tempi
    // Index in the document's time-signature list of the record in force at the position (an
    // index, not an address, so that the record stays five 32-bit words).
    std::int32_t TimeSignatureN = 0;
};
static_assert(sizeof(VKT_PlayPositionInfo) == 20);

// wParam of VKT_SETPLAYPOSITION_UP.
inline constexpr std::uint32_t VKT_MakeSetPlayPositionWParam(VKT_PlayPositionSource source,
                                                             std::uint32_t value) {
    return (static_cast<std::uint32_t>(source) << 30) | (value & 0x3FFFFFFFu);
}
