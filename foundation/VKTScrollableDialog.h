// The base of inner dialogs whose contents scroll in one direction (orientation 0 horizontally,
// 1 vertically), by lines, pages and the thumb, never before 0 nor past DocumentSize - page.
// When the page grows larger than the contents the position stays at 0. Escape is swallowed, as in
// every dialog base. GUI thread only.
#pragma once

#include "platform/windows/Dialog.h"

class VKTScrollableDialog : public plat::Dialog {
public:
    VKTScrollableDialog(int DocumentSize, int Page, int LineStep, int PageStep, int InitialWidthAdjustment,
                        plat::UINT nIDTemplate, int Orientation, plat::Wnd* pParent);

    bool OnInitDialog() override;
    bool PreTranslateMessage(plat::MSG* pMsg) override;
    void OnHScroll(plat::UINT nSBCode, plat::UINT nPos, plat::Wnd* pScrollBar) override;
    void OnVScroll(plat::UINT nSBCode, plat::UINT nPos, plat::Wnd* pScrollBar) override;
    void OnSize(plat::UINT nType, int cx, int cy) override;

    // Changes the extent across the scroll direction by Delta pixels (height for orientation 0,
    // width for 1), keeping position and z-order. Returns Delta.
    int VKTAdjustWidth(int Delta);
    // The bar of the scroll direction: range 0 .. DocumentSize - 1, the page and the position; the
    // bar hides while the page covers the contents (the client area then takes its room).
    void VKT_SetScrollInfo();
    void VKT_HScrollWindow(int nDelta);
    void VKT_VScrollWindow(int nDelta);

    int VKTGetHorizontalPosition() const { return HorizontalPosition; }
    int VKTGetVerticalPosition() const { return VerticalPosition; }
    int VKTGetPage() const { return Page; }

protected:
    int DocumentSize;
    int Page;
    int LineStep;
    int PageStep;
    int InitialWidthAdjustment;
    int HorizontalPosition = 0;
    int VerticalPosition = 0;
    int Orientation;
    bool Initialised = false;

private:
    // The change of position that a scroll code asks for, within 0 .. DocumentSize - page;
    // false when the code asks for nothing.
    bool VKTScrollDelta(plat::UINT nSBCode, plat::UINT nPos, int Position, int* pDelta) const;
};
