// A slider that a right click puts back at its default position: the thumb moves there and
// VKT_SCROLL reports it, also when the thumb was there already. VKT_SetToDefault does the same
// silently, for the owner. GUI thread only.
#pragma once

#include "dialogs/VKT_CSliderCtrl.h"

class VKT_CSliderCtrl_WithRightClickForDefault : public VKT_CSliderCtrl {
public:
    explicit VKT_CSliderCtrl_WithRightClickForDefault(int DefaultPos);

    void VKT_SetToDefault();
    int VKTGetDefaultPos() const { return DefaultPos; }

protected:
    void OnRButtonDown(plat::UINT nFlags, plat::Point point) override;

private:
    int DefaultPos;
};
