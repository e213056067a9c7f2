// A button drawn from two bitmaps, one pressed ("Down") and one released ("Up"), with an optional
// title bitmap one pixel below them, that follows the mouse itself. A sticky button flips its
// state on each click and posts VKT_STICKYBUTTON (control id, 1 pressed or 0 released) to its
// parent; a plain one posts VKT_BUTTONCLICKED (control id, 0). A click is a press and a release on
// the button: dragging off before the release cancels it, and dragging back shows the pressed look
// again. VKT_SetPressedState sets the state from the program and posts nothing. GUI thread only.
#pragma once

#include "platform/drawing/DC.h"
#include "platform/drawing/GdiObjects.h"
#include "platform/windows/Button.h"

class VKT_ToggleButton_WithBitmaps : public plat::Button {
public:
    VKT_ToggleButton_WithBitmaps();
    ~VKT_ToggleButton_WithBitmaps() override;

    // Once the button is bound to its control. Up 0: the Down bitmap in both states; Title 0: none.
    void VKT_SetBitmaps(bool IsSticky, plat::UINT Down, plat::UINT Up, plat::UINT Title = 0);
    void VKT_SetPressedState(bool Pressed);

    bool VKT_GetPressedState() const { return IsPressed; }
    bool VKT_IsDrawnPressed() const { return DrawnPressed; }

    void DrawItem(plat::DRAWITEMSTRUCT* pDrawItemStruct) override;

protected:
    void PreSubclassWindow() override;
    void OnLButtonDown(plat::UINT nFlags, plat::Point point) override;
    void OnMouseMove(plat::UINT nFlags, plat::Point point) override;
    void OnLButtonUp(plat::UINT nFlags, plat::Point point) override;
    void OnDrawItem(int nIDCtl, plat::DRAWITEMSTRUCT* pDrawItemStruct) override;

private:
    // Whether a point of the client area lies on this button (not on a window over it).
    bool VKTIsInside(const plat::Point& point) const;

    plat::BITMAP DownInfo{};
    plat::BITMAP UpInfo{};
    plat::BITMAP TitleInfo{};
    plat::Bitmap* pOldBitmap = nullptr;
    plat::Bitmap* pOldTitleBitmap = nullptr;
    plat::Bitmap DownBitmap;
    plat::Bitmap UpBitmap;
    plat::Bitmap TitleBitmap;
    plat::MemoryDC ButtonDC;
    plat::MemoryDC TitleDC;
    bool Tracking = false;
    bool DrawnPressed = false;
    bool IsPressed = false;
    bool IsSticky = false;
    plat::UINT DownId = 0;
    plat::UINT UpId = 0;
    plat::UINT TitleId = 0;
};
