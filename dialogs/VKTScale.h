// The numbered ruler under the tempo, relative-tempo and transpose sliders: a tick and a centred
// "%i" label at every step from the minimum. The step is fixed, or the first of the candidate
// steps whose labels get 30 pixels each (the last candidate when none of the others fits). There
// is no end label: the maximum is labelled only when it falls on a step. GUI thread only.
#pragma once

#include "dialogs/VKTRulerMark.h"
#include "platform/windows/Wnd.h"

#include <cstdint>
#include <memory>
#include <vector>

class VKTScale : public plat::Wnd {
public:
    VKTScale();
    ~VKTScale() override;

    void VKTInitInScale(int min, int max, int step);
    // Copies the count steps.
    void VKTInitInScaleWithSteps(int min, int max, int count, const int steps[]);

    // The step on a usable width W.
    int VKTStep(std::int64_t W) const;
    std::vector<VKTRulerMark> VKTComputeMarks(int ClientRight) const;

protected:
    void OnPaint(plat::PaintDC* pDC) override;

private:
    int minimum = 0;
    int maximum = 0;
    int FixedStep = 1;
    int NSteps = 0;
    std::unique_ptr<int[]> Steps;
};
