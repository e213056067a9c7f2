// The scrolling inner section that holds the channel map's track rows; it scrolls vertically.
// Its window exists when the constructor returns, a child of the owner. GUI thread only.
#pragma once

#include "foundation/VKTScrollableDialog.h"

class VKT_ScrollableChannelMap_Dialog : public VKTScrollableDialog {
public:
    // Pixels: the extent of all rows, the page, the line and page steps, the room added across
    // the scroll direction for the bar.
    VKT_ScrollableChannelMap_Dialog(int DocumentSize, int Page, int LineStep, int PageStep,
                                    int WidthAdjustment, plat::Wnd* pParent);
    ~VKT_ScrollableChannelMap_Dialog() override;
};
