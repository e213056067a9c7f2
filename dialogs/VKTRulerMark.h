// One mark of a ruler under a slider: a tick from (TickX, 0) to (TickX, 4) and, when Label is not
// empty, the label's text at (LabelX, 4) with the given horizontal alignment (TA_LEFT, TA_CENTER or
// TA_RIGHT, aligned to the top). Client pixels.
#pragma once

#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <vector>

struct VKTRulerMark {
    int TickX = 0;
    plat::String Label;
    int LabelX = 0;
    plat::UINT Align = 0;
};

namespace plat {
class DC;
}

// Draws the marks with the stock variable-pitch font, a transparent text background and the
// default pen.
void VKTDrawRulerMarks(plat::DC* pDC, const std::vector<VKTRulerMark>& marks);
