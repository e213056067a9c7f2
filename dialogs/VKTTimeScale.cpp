/*
 * Lays out and draws a time ruler. Each paint computes the marks afresh from the stored range and
 * the current client width, picking a label step first and then placing ticks and labels, and
 * passes them to the shared drawing routine. VKTInitInTimeScale must have set the range before a
 * paint can show it.
 */
#include "dialogs/VKTTimeScale.h"

#include "foundation/VKTRoutineInfo.h"

#include "platform/drawing/DC.h"
#include "platform/drawing/GdiTypes.h"

namespace {
constexpr int kSteps[] = {1, 2, 5, 10, 15, 20, 30, 60, 120, 300, 600, 900, 1200, 1800};
constexpr int kLastStep = 3600;
constexpr int kPixelsPerLabel = 30;
// The labels start this far left of their tick; a label is left out when it would end within
// kLabelRoom of the right edge, where the maximum's label goes.
constexpr int kLabelOffset = 9;
constexpr int kLabelRoom = 51;
} // namespace

VKTTimeScale::VKTTimeScale() {
    VKT_ROUTINE_INFO();
}

void VKTTimeScale::VKTInitInTimeScale(int min, int max, int UnitsPerGroupIn, char SeparatorIn) {
    VKT_ROUTINE_INFO();
    minimum = min;
    maximum = max;
    // VKTLabelOf divides by this value, so zero or less is replaced by 1.
    UnitsPerGroup = UnitsPerGroupIn > 0 ? UnitsPerGroupIn : 1;
    Separator = SeparatorIn;
}

int VKTTimeScale::VKTLabelStep(std::int64_t R, std::int64_t W) {
    VKT_ROUTINE_INFO_STATIC();
    for (int step : kSteps) {
        // For R = 300 and W = 400, step 20 would need 450 pixels and is refused; step 30 needs 300
        // and is taken.
        if (R * kPixelsPerLabel / step <= W) {
            return step;
        }
    }
    return kLastStep;
}

plat::String VKTTimeScale::VKTLabelOf(std::int64_t t) const {
    VKT_ROUTINE_INFO();
    return plat::StringPrintf("%02lli%c%02lli", static_cast<long long>(t / UnitsPerGroup), Separator,
                              static_cast<long long>(t % UnitsPerGroup));
}

std::vector<VKTRulerMark> VKTTimeScale::VKTComputeMarks(int ClientRight) const {
    VKT_ROUTINE_INFO();
    std::vector<VKTRulerMark> marks;
    std::int64_t R = static_cast<std::int64_t>(maximum) - minimum;
    // The 19 is the 9 pixels before the first tick plus the 10 after the last, so a tick exactly
    // at the maximum falls on the end mark's tick.
    const std::int64_t W = static_cast<std::int64_t>(ClientRight) - 19;
    const std::int64_t S = VKTLabelStep(R, W);
    // An empty range would divide by zero below; with 1 the single tick lands at the left end.
    if (R == 0) {
        R = 1;
    }
    for (std::int64_t k = 0;; ++k) {
        const std::int64_t t = minimum + k * S;
        if (t > maximum) {
            break;
        }
        // With ClientRight 419, W is 400; for R = 300 and S = 30, k = 2 gives 80 + 9 = 89.
        const int x = static_cast<int>(k * S * W / R + kLabelOffset);
        VKTRulerMark mark;
        mark.TickX = x;
        // At the same width the tick at 329 gets a label, but the one at 369 does not, as 369 + 51
        // is not below 419. The tick itself is still kept.
        if (static_cast<std::int64_t>(x) + kLabelRoom < ClientRight) {
            mark.Label = VKTLabelOf(t);
            mark.LabelX = x - kLabelOffset;
            mark.Align = plat::TA_LEFT;
        }
        marks.push_back(mark);
    }
    VKTRulerMark end;
    end.TickX = ClientRight - 10;
    end.Label = VKTLabelOf(maximum);
    end.LabelX = ClientRight;
    end.Align = plat::TA_RIGHT;
    marks.push_back(end);
    return marks;
}

void VKTTimeScale::OnPaint(plat::PaintDC* pDC) {
    VKT_ROUTINE_INFO();
    plat::Rect client;
    GetClientRect(&client);
    VKTDrawRulerMarks(pDC, VKTComputeMarks(client.right));
}
