/*
 * Turns a value range into ruler marks and paints them. Each paint takes the current client width,
 * picks a step for it and computes the marks afresh, so nothing is cached between paints. The two
 * Init methods only store the range and the step or candidate steps, which must be positive.
 */
#include "dialogs/VKTScale.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"

#include "platform/drawing/DC.h"
#include "platform/drawing/GdiTypes.h"

namespace {
constexpr int kPixelsPerLabel = 30;
constexpr int kMargin = 9;
} // namespace

VKTScale::VKTScale() {
    VKT_ROUTINE_INFO();
}

VKTScale::~VKTScale() {
    VKT_ROUTINE_INFO();
}

void VKTScale::VKTInitInScale(int min, int max, int step) {
    VKT_ROUTINE_INFO();
    vktcheck(step > 0);
    minimum = min;
    maximum = max;
    FixedStep = step;
}

void VKTScale::VKTInitInScaleWithSteps(int min, int max, int count, const int steps[]) {
    VKT_ROUTINE_INFO();
    vktcheck(count > 0);
    minimum = min;
    maximum = max;
    NSteps = count;
    Steps = std::make_unique<int[]>(static_cast<std::size_t>(count));
    for (int n = 0; n < count; ++n) {
        vktcheck(steps[n] > 0);
        Steps[n] = steps[n];
    }
}

int VKTScale::VKTStep(std::int64_t W) const {
    VKT_ROUTINE_INFO();
    if (NSteps == 0) {
        return FixedStep;
    }
    const std::int64_t R = static_cast<std::int64_t>(maximum) - minimum;
    for (int n = 0; n < NSteps - 1; ++n) {
        // Candidates are tried in the order given. With a range of 480 and W = 300, a step of 20
        // needs 720 pixels and is passed over, while 50 needs 288 and is taken.
        if (R * kPixelsPerLabel / Steps[n] <= W) {
            return Steps[n];
        }
    }
    return Steps[NSteps - 1];
}

std::vector<VKTRulerMark> VKTScale::VKTComputeMarks(int ClientRight) const {
    VKT_ROUTINE_INFO();
    std::vector<VKTRulerMark> marks;
    std::int64_t R = static_cast<std::int64_t>(maximum) - minimum;
    const std::int64_t W = static_cast<std::int64_t>(ClientRight) - 19;
    const std::int64_t S = VKTStep(W);
    if (R == 0) {
        // Avoids dividing by zero when both ends are equal; the single mark then sits at the
        // margin.
        R = 1;
    }
    for (std::int64_t k = 0;; ++k) {
        const std::int64_t t = minimum + k * S;
        if (t > maximum) {
            break;
        }
        VKTRulerMark mark;
        // With W = 300 and a range of 0 to 100, the mark for 50 lands at 150 + 9 = 159.
        mark.TickX = static_cast<int>(k * S * W / R + kMargin);
        mark.Label = plat::StringPrintf("%lli", static_cast<long long>(t));
        mark.LabelX = mark.TickX;
        mark.Align = plat::TA_CENTER;
        marks.push_back(mark);
    }
    return marks;
}

void VKTScale::OnPaint(plat::PaintDC* pDC) {
    VKT_ROUTINE_INFO();
    plat::Rect client;
    GetClientRect(&client);
    VKTDrawRulerMarks(pDC, VKTComputeMarks(client.right));
}
