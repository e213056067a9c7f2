// The limits of the file format that every edit keeps, and the reasons the refusals give.
#pragma once

#include "foundation/VKTCheck.h"

#include <vector>

// The largest delta time a standard reader takes: four bytes of seven bits.
inline constexpr int VKT_MaxDeltaTime = 0x0FFFFFFF;

inline constexpr const char* VKT_ReasonDeltaTooLong = "a delta time would exceed 268435455 ticks";
inline constexpr const char* VKT_ReasonFileTooLong = "the file would exceed 2147483647 bytes";
inline constexpr const char* VKT_ReasonTimeTooLate =
    "an event would lie 2147483647 ticks or more from the start";
inline constexpr const char* VKT_ReasonTimeTooEarly = "an event would lie before the event in front of it";
inline constexpr const char* VKT_ReasonValueDoesNotFit = "the value does not fit its event";
inline constexpr const char* VKT_ReasonEndOfTrackDeleted = "the end of a track cannot be deleted";
inline constexpr const char* VKT_ReasonEndOfTrackMoved = "the end of a track cannot be moved";
inline constexpr const char* VKT_ReasonChunkBetweenTracks = "a chunk between the tracks is not a track";

// Appends dt (0..VKT_MaxDeltaTime, checked: callers refuse other values first) as a
// variable-length quantity of 1 to 4 bytes.
inline void VKT_AppendDeltaTime(std::vector<unsigned char>* pBytes, int dt) {
    vktcheck(dt >= 0 && dt <= VKT_MaxDeltaTime);
    const auto v = static_cast<unsigned int>(dt);
    int count = 1;
    while (count < 4 && (v >> (7 * count)) != 0) {
        ++count;
    }
    for (int i = 0; i < count; ++i) {
        const unsigned int group = (v >> (7 * (count - 1 - i))) & 0x7Fu;
        pBytes->push_back(static_cast<unsigned char>(i == count - 1 ? group : group | 0x80u));
    }
}

// The status in force after an event given by its bytes, for a reader that ends running status at
// every event that is not a channel event: its status for a channel event, else 0.
inline unsigned char VKT_StrictStatusAfterEvent(const unsigned char* pData) {
    return pData[0] >= 0x80 && pData[0] <= 0xEF ? pData[0] : 0;
}
