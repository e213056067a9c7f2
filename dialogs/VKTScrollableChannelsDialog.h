// The scrolling inner section that holds the instruments dialog's channel rows; it scrolls vertically.
// Its window exists when the constructor returns, a child of the owner. GUI thread only.
#pragma once

#include "foundation/VKTScrollableDialog.h"

class VKTScrollableChannelsDialog : public VKTScrollableDialog {
public:
    // Pixels: the extent of all rows, the page, the line and page steps, the room added across
    // the scroll direction for the bar.
    VKTScrollableChannelsDialog(int DocumentSize, int Page, int LineStep, int PageStep, int WidthAdjustment,
                                plat::Wnd* pParent);
    ~VKTScrollableChannelsDialog() override;
};
