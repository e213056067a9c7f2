// A manual beat as a score view drew it: the views keep one per drawn line of a beat, until their
// next screen painting, to find the beat under the mouse.
#pragma once

#include <cstdint>

struct VKTManualBeatOnScoreInfo {
    std::int32_t x;                // x of the drawn line, in client coordinates
    std::int32_t dtFromStart;      // the time that was drawn
    std::int32_t AddedByListening; // 1: the beat was tapped while listening; 0: added with the mouse
};
