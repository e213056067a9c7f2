// A mixer strip's level meter: a vertical progress control that fills itself plainly from the
// bottom, as high as its position within its range, in a thin dark frame. It is set for every note
// a track sends (over a thousand times a second in a dense piece), so it paints with two plain
// fills instead of the style's gradients. GUI thread only.
#pragma once

#include "platform/drawing/DC.h"
#include "platform/windows/ProgressCtrl.h"

class VKT_LevelMeter : public plat::ProgressCtrl {
public:
    VKT_LevelMeter();
    ~VKT_LevelMeter() override;

protected:
    void OnPaint(plat::PaintDC* pDC) override;
};
