// The framework's scroll view: a view larger than its window, with scroll sizes (total, page and
// line, in pixels of the text mapping mode), a scroll position, scroll bars and keyboard
// scrolling. Positions are 32-bit all the way: the thumb's track position reaches the handlers
// whole, so tracking works past 65535 pixels.
//
// Scroll requests come as the framework's codes (SB_LINEUP ... SB_ENDSCROLL) through OnHScroll /
// OnVScroll to OnScroll, whose nScrollCode carries the horizontal code in its low byte and the
// vertical code in its high byte (0xFF for "no scroll" on that axis). The position stays within
// 0 .. total - client size on each axis. Child windows on the view (GetClientWidget) move with
// the content whenever the position changes.
//
// Scale-to-fit (SetScaleToFitSize) is the other mode: the view's logical size fills the whole
// client area, stretched or squeezed on each axis, with no scroll bars and no scrolling; OnDraw
// draws in logical coordinates on a picture of the logical size, which the paint then shows at the
// client's size. DPtoLP / LPtoDP turn client points into the view's logical points and back in
// either mode (plus or minus the scroll position, or through the scale). SetScrollSizes returns to
// scrolling. GUI thread only.
#pragma once

#include "platform/core/Geometry.h"
#include "platform/drawing/GdiTypes.h"
#include "platform/framework/View.h"
#include "platform/messages/WindowMessages.h"

namespace plat {

class ScrollView : public View {
public:
    // Page and line sizes of this value take the defaults: a tenth of the total, a tenth of the page.
    static constexpr Size sizeDefault{0, 0};

    ScrollView();
    ~ScrollView() override;

    void SetScrollSizes(int mapMode, Size total, Size page = sizeDefault, Size line = sizeDefault);
    // The largest logical extent of scale-to-fit, on either axis (its picture is drawn whole).
    static constexpr int kMaxScaleToFitExtent = 8192;
    // Switches to scale-to-fit with `total` as the logical size (GetTotalSize); false, and nothing
    // changed, for an extent outside 1 .. kMaxScaleToFitExtent (a negative one would mirror the
    // picture out of the window).
    bool SetScaleToFitSize(Size total);
    bool IsScaleToFit() const { return scaleToFit_; }
    // Client points to logical points, and back (rounded to the nearest point when scaled).
    void DPtoLP(Point* points, int count = 1) const;
    void LPtoDP(Point* points, int count = 1) const;
    Size GetTotalSize() const { return total_; }
    void GetDeviceScrollSizes(int& mapMode, Size& total, Size& page, Size& line) const;
    // The position of the window's top-left corner in the view.
    Point GetScrollPosition() const { return pos_; }
    Point GetDeviceScrollPosition() const { return pos_; }
    void ScrollToPosition(Point point);
    // The scroll bar's state: range 0 .. total - 1, page = the window's size, the position, and
    // the thumb's track position (the position while the thumb is not being dragged).
    bool GetScrollInfo(int bar, SCROLLINFO* info, UINT mask = SIF_ALL) const;
    int GetScrollPos(int bar) const { return bar == SB_HORZ ? pos_.x : pos_.y; }

    // Framework overridables.
    // nPos is used for SB_THUMBTRACK and SB_THUMBPOSITION. Returns whether the position changed.
    virtual bool OnScroll(UINT nScrollCode, UINT nPos, bool bDoScroll = true);
    virtual bool OnScrollBy(Size sizeScroll, bool bDoScroll = true);
    virtual void OnHScroll(UINT nSBCode, UINT nPos);
    virtual void OnVScroll(UINT nSBCode, UINT nPos);
    // Keys, repeated nRepCnt times (at least once), as ScrollForKey; other keys go to the view.
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    // One scroll for the key through OnVScroll / OnHScroll: Page Up / Page Down a vertical page,
    // Home / End the top and bottom, Up / Down a vertical line, Left / Right a horizontal line.
    // False (and no scroll) for any other key.
    bool ScrollForKey(UINT nChar);
    void OnSize(UINT nType, int cx, int cy) override;
    Point GetPaintOrigin() const override { return Point{-pos_.x, -pos_.y}; }

    // Internal: the scroll bar reports a user action (framework code and the thumb's position).
    void ScrollBarAction(int bar, UINT code, int trackPos);

protected:
    internal::ViewWidget* MakeWidget() override;

private:
    void UpdateBars();
    // Sets the position and moves the child windows by the change.
    void MoveTo(Point to);
    Size ClientSize() const;
    Point Clamp(Point p) const;

    int mapMode_ = MM_TEXT;
    Size total_{0, 0};
    Size page_{0, 0};
    Size line_{0, 0};
    Point pos_{0, 0};
    bool updatingBars_ = false;
    bool scaleToFit_ = false;
};

} // namespace plat
