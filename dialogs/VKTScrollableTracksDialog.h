// The scrolling inner section that holds the track volumes dialog's rows; it scrolls vertically.
// Its only size limit is a maximum height of all its rows together. Its window exists when the
// constructor returns, a child of the owner. GUI thread only.
#pragma once

#include "foundation/VKTScrollableDialog.h"
#include "foundation/VKT_ResizableWindowInfo.h"

class VKTScrollableTracksDialog : public VKTScrollableDialog {
public:
    // Pixels: the extent of all rows, the page, the line and page steps, the room added across
    // the scroll direction for the bar.
    VKTScrollableTracksDialog(int DocumentSize, int Page, int LineStep, int PageStep, int WidthAdjustment,
                              plat::Wnd* pParent);
    ~VKTScrollableTracksDialog() override;

    bool OnInitDialog() override;

    const VKT_ResizableWindowInfo& VKTGetResizableWindowInfo() const { return vVKT_ResizableWindowInfo; }

protected:
    void OnGetMinMaxInfo(plat::MINMAXINFO* lpMMI) override;
    plat::UINT OnNcHitTest(plat::Point point) override;
    void OnSize(plat::UINT nType, int cx, int cy) override;
    void OnSizing(plat::UINT fwSide, plat::Rect* pRect) override;

private:
    VKT_ResizableWindowInfo vVKT_ResizableWindowInfo;
};
