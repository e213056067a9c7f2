// Progress bars: a range (default 0..100), a position clamped to it, and a step (default 10).
#pragma once

#include "platform/windows/Wnd.h"

namespace plat {

class ProgressCtrl : public Wnd {
public:
    void SetRange32(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    int SetPos(int pos); // returns the previous position; repaints with the next paint, not at once
    int GetPos() const;
    int OffsetPos(int delta);
    int SetStep(int step);
    int
    StepIt(); // advances by the step, wrapping to the lower end past the upper; returns the previous position
};

} // namespace plat
