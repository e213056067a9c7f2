// Device contexts: drawing with the old system's integer results on a window, a memory bitmap or a
// printer page. Coordinates are pixels (the only mapping mode is MM_TEXT); a logical point maps to
// the device as point - window origin + viewport origin. Lines leave out their last point;
// rectangles and ellipses cover left..right-1 by top..bottom-1 (one pixel less each way with the
// null pen); polygon and path fills leave out their right and bottom edges; nothing is
// antialiased but text. Arcs run counter-clockwise unless SetArcDirection says otherwise.
//
// A window's picture is kept in the window's surface (one image per window): the paint handler's
// PaintDC redraws the update region into it and shows it; a ClientDC draws into it at any time
// outside painting (XOR marks included, with true raster XOR, so drawing a mark twice removes it)
// and shows what it changed without asking the window to paint its content again
// (platform/README.md, "Drawing on a window").
//
// GUI thread only. Objects selected into a DC must outlive their selection.
#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/String.h"
#include "platform/drawing/GdiObjects.h"
#include "platform/drawing/GdiTypes.h"

#include <memory>

class QImage;
class QPainter;
class QPaintEvent;
class QPrinter;
class QWidget;

namespace plat {

namespace internal {
struct DCImpl;
}

class DC {
public:
    virtual ~DC();
    DC(const DC&) = delete;
    DC& operator=(const DC&) = delete;

    // True on a printer page (and in print preview).
    bool IsPrinting() const;
    // Whether drawing reaches anything now (a printer DC before its document starts does not).
    bool CanDraw() const;

    // Saved states: font, pen, brush, colours, modes, alignment, origins, clip and current
    // position. SaveDC returns the new depth (from 1); RestoreDC(n) goes back to the state saved
    // as n, RestoreDC(-1) to the last one. False for a depth that is not saved.
    int SaveDC();
    bool RestoreDC(int saved);

    // Each returns the object selected before (stock objects included; never null).
    Pen* SelectObject(Pen* pen);
    Brush* SelectObject(Brush* brush);
    Font* SelectObject(Font* font);
    // A stock pen, brush or font (platform/GdiTypes.h); false for another number.
    bool SelectStockObject(int which);
    Pen* GetCurrentPen() const;
    Brush* GetCurrentBrush() const;
    Font* GetCurrentFont() const;

    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const;
    int SetBkMode(int mode);
    int GetBkMode() const;
    UINT SetTextAlign(UINT flags);
    UINT GetTextAlign() const;
    int SetROP2(int mode);
    int GetROP2() const;
    int SetPolyFillMode(int mode);
    int SetArcDirection(int direction);
    int SetMapMode(int mode);
    int GetMapMode() const { return MM_TEXT; }

    Point SetWindowOrg(int x, int y);
    Point GetWindowOrg() const;
    Point SetViewportOrg(int x, int y);
    Point OffsetViewportOrg(int dx, int dy);
    Point GetViewportOrg() const;
    void LPtoDP(Point* points, int count = 1) const;
    void DPtoLP(Point* points, int count = 1) const;
    void LPtoDP(Rect* rect) const;
    void DPtoLP(Rect* rect) const;

    // The smallest rectangle around what may be drawn, in logical coordinates; returns the kind of
    // region (NULLREGION, SIMPLEREGION, COMPLEXREGION).
    int GetClipBox(Rect* box) const;
    int IntersectClipRect(int left, int top, int right, int bottom);
    // The region is in device coordinates; null removes the clip.
    int SelectClipRgn(const Region* region);

    // HORZRES and friends. A screen, window or memory DC reports the screen (as the old system
    // does for memory DCs compatible with it) at 96 pixels per inch; a printer its page.
    int GetDeviceCaps(int index) const;

    // Text in the selected font: bytes, each one glyph (codes below 32 too), no kerning.
    bool TextOut(int x, int y, const char* text, int count);
    bool TextOut(int x, int y, const String& text);
    // Draws (or with DT_CALCRECT measures, setting rect's right and bottom) text in a rectangle;
    // returns the text's height. '&' marks are removed unless DT_NOPREFIX ("&&" shows one '&').
    int DrawText(const String& text, Rect* rect, UINT format);
    Size GetTextExtent(const char* text, int count) const;
    Size GetTextExtent(const String& text) const;
    bool GetTextMetrics(TEXTMETRIC* metrics) const;
    // The unhinted ink box of the glyph of `code` in the selected font (metrics only).
    bool GetGlyphOutline(UINT code, GLYPHMETRICS* metrics) const;

    Point MoveTo(int x, int y);
    bool LineTo(int x, int y);
    Point GetCurrentPosition() const;
    bool Polyline(const Point* points, int count);
    bool Polygon(const Point* points, int count);
    bool Rectangle(int left, int top, int right, int bottom);
    bool Rectangle(const Rect& rect) { return Rectangle(rect.left, rect.top, rect.right, rect.bottom); }
    bool Ellipse(int left, int top, int right, int bottom);
    // The part of the ellipse in the box from the radial through (xStart, yStart) to the radial
    // through (xEnd, yEnd), in the arc direction; equal radials draw the whole ellipse.
    bool Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    void FillRect(const Rect& rect, const Brush* brush);
    void FillSolidRect(const Rect& rect, COLORREF color);
    bool FillRgn(const Region* region, const Brush* brush);
    // Fills with the selected brush.
    bool PaintRgn(const Region* region);
    COLORREF SetPixel(int x, int y, COLORREF color);
    // CLR_INVALID outside the surface or on a printer.
    COLORREF GetPixel(int x, int y) const;

    // Paths: between BeginPath and EndPath, MoveTo, LineTo, Polyline, Polygon, PolyBezier,
    // PolyBezierTo and PolyDraw add figures instead of drawing. The fill uses the poly-fill mode.
    bool BeginPath();
    bool EndPath();
    bool AbortPath();
    bool CloseFigure();
    bool StrokePath();
    bool FillPath();
    bool StrokeAndFillPath();
    // PT_MOVETO, PT_LINETO, PT_BEZIERTO (in threes), each optionally with PT_CLOSEFIGURE.
    bool PolyDraw(const Point* points, const BYTE* types, int count);
    // 1 + 3n points: start, then control, control, end per curve.
    bool PolyBezier(const Point* points, int count);
    // 3n points from the current position.
    bool PolyBezierTo(const Point* points, int count);

    // Copies a block from `source` (a DC with pixels: memory or window) with a raster operation
    // (SRCCOPY, SRCINVERT, SRCAND, SRCPAINT; DSTINVERT, PATCOPY, BLACKNESS, WHITENESS need no source).
    bool BitBlt(int x, int y, int width, int height, const DC* source, int xSource, int ySource, DWORD rop);
    // Draws a bitmap at (x, y) in its own size (or scaled to width by height when both are > 0).
    bool DrawBitmap(int x, int y, const Bitmap& bitmap, int width = 0, int height = 0);

    internal::DCImpl* Impl() const { return impl_.get(); }

protected:
    explicit DC(std::unique_ptr<internal::DCImpl> impl);
    std::unique_ptr<internal::DCImpl> impl_;
};

// A DC with no picture until a bitmap is selected into it; measures like the screen.
class MemoryDC : public DC {
public:
    MemoryDC();
    ~MemoryDC() override;
    // Kept for the old call shape; a memory DC is always compatible with the screen here.
    bool CreateCompatibleDC(const DC* other = nullptr);
    using DC::SelectObject;
    // Draws into the bitmap from now on; returns the bitmap selected before (null for none).
    Bitmap* SelectObject(Bitmap* bitmap);
};

// The DC of a window's paint handler. Construct it at the start of the widget's paintEvent and let
// it go at the end: it draws the update region into the window's surface and then shows it. When
// the paint only shows what a ClientDC drew (NeedsContent false), the handler draws nothing.
// The update region starts from the window's background, as after an erase, unless `erase` is
// false: then it holds the window's last picture until the handler draws over it.
class PaintDC : public DC {
public:
    PaintDC(QWidget* window, const QPaintEvent* event, bool erase = true);
    ~PaintDC() override;
    bool NeedsContent() const;
    // Fills the update region with the window's background (the erase a paint begins with).
    void EraseBackground();
    // The update region's bounding box.
    Rect PaintRect() const;
};

// A DC on a window outside painting. IsValid is false when the window has no surface to draw on
// now (it is being painted, or it is null).
class ClientDC : public DC {
public:
    explicit ClientDC(QWidget* window);
    ~ClientDC() override;
    bool IsValid() const;
};

// A DC on a printer (or a preview page). Made by the print loop (platform/Printing.h); before
// StartDoc it measures but does not draw.
class PrinterDC : public DC {
public:
    explicit PrinterDC(QPrinter* printer);
    ~PrinterDC() override;
    // Begins the document (the first page); false when the printer cannot start.
    bool StartDoc();
    // Every page after the first begins with StartPage.
    bool StartPage();
    bool EndPage();
    bool EndDoc();
    // Whether the printer still takes output.
    bool IsActive() const;
};

// Scrolls what the window shows by (dx, dy) pixels (marks included); the uncovered part is painted
// by the window's next paint, the rest is not drawn again. Outside painting only.
void ScrollWindow(QWidget* window, int dx, int dy);

// Windows whose content Qt's own painting draws (the statics): once a ClientDC has drawn on one,
// its paints go through its surface like a view's, so the marks stay. PaintThroughSurface is its
// paint handler: it shows the surface, first rendering the widget's own painting into the region
// where the content is wanted; false when the window has no surface (Qt then paints it as usual).
bool PaintThroughSurface(QWidget* window, const QPaintEvent* event);
// The widget property, true on a window that paints itself through PaintDC (Wnd::SetPaintsItself):
// such a window is never rendered into its surface from outside.
inline constexpr char kPaintsItselfProperty[] = "vktPaintsItself";
// Draws such a window's content into its surface now, over the whole window, and shows it, so
// marks drawn after it stay until the next repaint; nothing when it has no surface or paints now.
void RedrawSurfaceNow(QWidget* window);

// Test interface: the window surface's picture (a null image before the window painted), what
// the window shows.
QImage WindowSurfaceImage(QWidget* window);
// How often the window's paint handler was asked for content (PaintDC with NeedsContent true).
int WindowContentPaintCount(QWidget* window);

} // namespace plat
