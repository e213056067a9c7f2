// The minutes-and-seconds ruler under the running-time slider: a tick and a label "mm:ss" (for
// 60 units per group and ':') at every step from the minimum, the step chosen so that each label
// has 30 pixels, and the maximum's label at the right end. Minutes are not limited to two digits.
// The arithmetic is 64-bit, so a piece as long as a file allows is laid out like any other.
// GUI thread only.
#pragma once

#include "dialogs/VKTRulerMark.h"
#include "platform/windows/Wnd.h"

#include <cstdint>
#include <vector>

class VKTTimeScale : public plat::Wnd {
public:
    VKTTimeScale();

    // Stores the range (seconds for the running time), the units per group and the separator;
    // no repaint.
    void VKTInitInTimeScale(int min, int max, int UnitsPerGroup, char Separator);

    // The label step for a range R on a usable width W: the first of the steps from 1 to 1800
    // whose labels fit 30 pixels each, else 3600.
    static int VKTLabelStep(std::int64_t R, std::int64_t W);
    // The marks for a client area whose right edge is ClientRight.
    std::vector<VKTRulerMark> VKTComputeMarks(int ClientRight) const;

protected:
    void OnPaint(plat::PaintDC* pDC) override;

private:
    plat::String VKTLabelOf(std::int64_t t) const;

    int minimum = 0;
    int maximum = 0;
    int UnitsPerGroup = 60;
    char Separator = ':';
};
