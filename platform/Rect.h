// Points, sizes and rectangles in pixels, with the Windows conventions: a rectangle runs from
// (left, top) inclusive to (right, bottom) exclusive; y grows downwards.
#pragma once

namespace plat {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    int cx = 0;
    int cy = 0;
    bool operator==(const Size&) const = default;
};

class Rect {
public:
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    Rect() = default;
    Rect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    bool operator==(const Rect&) const = default;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    Point TopLeft() const { return {left, top}; }
    Point BottomRight() const { return {right, bottom}; }
    Size GetSize() const { return {Width(), Height()}; }
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    bool PtInRect(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    void SetRect(int l, int t, int r, int b) { left = l, top = t, right = r, bottom = b; }
    void OffsetRect(int dx, int dy) { left += dx, right += dx, top += dy, bottom += dy; }
};

} // namespace plat
