// The scrolling inner section that holds the mixer's track strips, side by side; it scrolls sideways.
// Its window exists when the constructor returns, a child of the owner. GUI thread only.
#pragma once

#include "foundation/VKTScrollableDialog.h"

class VKT_ScrollableMixerControls_Dialog : public VKTScrollableDialog {
public:
    // Pixels: the extent of all rows, the page, the line and page steps, the room added across
    // the scroll direction for the bar.
    VKT_ScrollableMixerControls_Dialog(int DocumentSize, int Page, int LineStep, int PageStep,
                                       int WidthAdjustment, plat::Wnd* pParent);
    ~VKT_ScrollableMixerControls_Dialog() override;
};
