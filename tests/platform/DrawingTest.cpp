// Device contexts drawing into a memory bitmap, checked pixel by pixel: the old system's integer
// results (exclusive right and bottom edges, lines without their last point), text alignment,
// regions, paths with Bézier curves, saved states and block transfer.
#include "platform/drawing/DC.h"
#include "platform/drawing/GdiObjects.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace plat;

// Draws through device contexts into small in-memory bitmaps and reads the result back, so the
// expectations rest on pixels and returned values. A test typically makes a Canvas, which joins a
// bitmap to its device context, selects pens, brushes or fonts, draws, and passes the bitmap to
// InkBox or CountInk. Both helpers count as ink whatever is not exactly white, which works because
// a new bitmap starts out white. Tests that need only metrics or capabilities use a MemoryDC with
// no bitmap. Selected objects stay in force until replaced, so a fresh Canvas separates one case
// from the next.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Includes its last column and row, whereas a Rect ends one past them: filling Rect{2, 3, 12, 9}
// gives Box{2, 3, 11, 8}.
struct Box {
    int left = 0, top = 0, right = -1, bottom = -1; // inclusive; empty when right < left
    bool Empty() const { return right < left; }
    bool operator==(const Box&) const = default;
};

// GoogleTest prints a failed comparison through this operator. It is found by argument-dependent
// lookup, so it has to stay in the namespace of Box.
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "{" << b.left << "," << b.top << " .. " << b.right << "," << b.bottom << "}";
}

// The box of the pixels that are not white.
Box InkBox(const Bitmap& bitmap) {
    // The start values lie beyond the opposite ends, 1 << 20 past the bitmaps used here and -1
    // before the first pixel, so the first ink pixel replaces all four.
    Box box{1 << 20, 1 << 20, -1, -1};
    const Size size = bitmap.GetSize();
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            if (bitmap.GetPixel(x, y) != kWhite) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
        }
    }
    // Without ink, left is still 1 << 20. Returning a default Box gives each blank bitmap the same
    // value, equal to Box{}.
    return box.right < 0 ? Box{} : box;
}

// Complements InkBox, which cannot see holes: a hollow and a filled 10 by 6 rectangle have the
// same box, but 28 and 60 ink pixels.
int CountInk(const Bitmap& bitmap) {
    int n = 0;
    const Size size = bitmap.GetSize();
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            n += bitmap.GetPixel(x, y) != kWhite ? 1 : 0;
        }
    }
    return n;
}

// Members are destroyed in the reverse order of their declaration, so the device context goes
// first and the bitmap selected into it outlives it. Swapping the two members would turn that
// round.
struct Canvas {
    Bitmap bitmap;
    MemoryDC dc;
    explicit Canvas(int w = 40, int h = 30) {
        EXPECT_TRUE(bitmap.CreateCompatibleBitmap(w, h));
        EXPECT_TRUE(dc.CreateCompatibleDC());
        dc.SelectObject(&bitmap);
    }
};

// Each line gives one pixel per step along its longer axis, without the end point. From x = 2 to
// 10 that is columns 2 to 9, eight pixels; from 10 to 2 it is columns 10 to 3, so the direction
// decides which end is missing. The steep case goes 8 down and 2 across and gives 8 pixels.
TEST(DeviceContext, LinesLeaveOutTheirLastPoint) {
    struct Case {
        const char* name;
        int x0, y0, x1, y1;
        Box expected;
        int pixels;
    } cases[] = {
        {"horizontal", 2, 3, 10, 3, {2, 3, 9, 3}, 8},     {"vertical", 5, 1, 5, 7, {5, 1, 5, 6}, 6},
        {"right to left", 10, 4, 2, 4, {3, 4, 10, 4}, 8}, {"bottom to top", 5, 7, 5, 1, {5, 2, 5, 7}, 6},
        {"diagonal", 1, 1, 6, 6, {1, 1, 5, 5}, 5},        {"diagonal back", 6, 6, 1, 1, {2, 2, 6, 6}, 5},
        {"steep", 2, 1, 4, 9, {2, 1, 3, 8}, 8},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        canvas.dc.MoveTo(c.x0, c.y0);
        EXPECT_TRUE(canvas.dc.LineTo(c.x1, c.y1));
        EXPECT_EQ(InkBox(canvas.bitmap), c.expected) << c.name;
        EXPECT_EQ(CountInk(canvas.bitmap), c.pixels) << c.name;
        // The current position moves on to the end point although that pixel was not drawn. A
        // following LineTo starts there and fills it in, so joined lines leave no gap.
        EXPECT_EQ(canvas.dc.GetCurrentPosition(), (Point{c.x1, c.y1})) << c.name;
    }
}

TEST(DeviceContext, RectanglesAndEllipsesCoverLeftToRightMinusOne) {
    Pen red(PS_SOLID, 1, RGB(255, 0, 0));
    Brush blue(RGB(0, 0, 255));
    {
        Canvas canvas;
        canvas.dc.SelectObject(&red);
        canvas.dc.SelectObject(&blue);
        // The exclusive edges give 12 - 2 = 10 columns and 9 - 3 = 6 rows. The frame lies on the
        // outermost of these pixels and does not enlarge the box.
        EXPECT_TRUE(canvas.dc.Rectangle(2, 3, 12, 9));
        EXPECT_EQ(InkBox(canvas.bitmap), (Box{2, 3, 11, 8}));
        EXPECT_EQ(canvas.bitmap.GetPixel(2, 3), RGB(255, 0, 0)); // frame
        EXPECT_EQ(canvas.bitmap.GetPixel(11, 8), RGB(255, 0, 0));
        EXPECT_EQ(canvas.bitmap.GetPixel(5, 5), RGB(0, 0, 255)); // inside
        EXPECT_EQ(CountInk(canvas.bitmap), 10 * 6);
    }
    {
        // With the null pen the fill is one pixel smaller each way.
        Canvas canvas;
        canvas.dc.SelectStockObject(NULL_PEN);
        canvas.dc.SelectObject(&blue);
        canvas.dc.Rectangle(2, 3, 12, 9);
        EXPECT_EQ(InkBox(canvas.bitmap), (Box{2, 3, 10, 7}));
    }
    {
        // The hollow brush: only the frame.
        Canvas canvas;
        canvas.dc.SelectStockObject(HOLLOW_BRUSH);
        canvas.dc.Rectangle(2, 3, 12, 9);
        // Two full rows of 10 pixels, and two sides of 4 because the corners already belong to the
        // rows: 28 in all.
        EXPECT_EQ(CountInk(canvas.bitmap), 2 * 10 + 2 * 4);
        EXPECT_EQ(canvas.bitmap.GetPixel(5, 5), kWhite);
    }
    {
        Canvas canvas;
        canvas.dc.SelectObject(&blue);
        EXPECT_TRUE(canvas.dc.Ellipse(4, 2, 24, 14));
        EXPECT_EQ(InkBox(canvas.bitmap), (Box{4, 2, 23, 13}));
        EXPECT_EQ(canvas.bitmap.GetPixel(14, 8), RGB(0, 0, 255));
        EXPECT_EQ(canvas.bitmap.GetPixel(4, 2), kWhite); // corner outside the ellipse
    }
}

// A one-pixel framed rectangle gives the pixels of its fill and of its frame drawn as four lines,
// also clipped and with a moved origin, whatever its size and colours.
TEST(DeviceContext, FramedRectanglesGiveTheirFillAndFourLines) {
    struct Case {
        const char* name;
        int left, top, right, bottom;
        COLORREF pen, brush;
        bool hollow, clipped;
    } cases[] = {
        {"two by two", 3, 4, 5, 6, RGB(255, 0, 0), RGB(0, 0, 255), false, false},
        {"two wide", 3, 4, 5, 20, RGB(255, 0, 0), RGB(0, 0, 255), false, false},
        {"two high", 3, 4, 30, 6, RGB(255, 0, 0), RGB(0, 0, 255), false, false},
        {"one colour", 3, 4, 30, 20, kBlack, kBlack, false, false},
        {"two colours", 3, 4, 30, 20, RGB(255, 0, 0), RGB(0, 0, 255), false, false},
        {"corners swapped", 30, 20, 3, 4, RGB(255, 0, 0), RGB(0, 0, 255), false, false},
        {"hollow", 3, 4, 30, 20, RGB(255, 0, 0), kBlack, true, false},
        {"clipped", 3, 4, 30, 20, RGB(255, 0, 0), RGB(0, 0, 255), false, true},
    };
    for (const Case& c : cases) {
        Pen pen(PS_SOLID, 1, c.pen);
        Brush brush(c.brush);
        Canvas framed(40, 30);
        Canvas lines(40, 30);
        for (Canvas* canvas : {&framed, &lines}) {
            canvas->dc.SetViewportOrg(2, 1);
            canvas->dc.SelectObject(&pen);
            if (c.hollow) {
                canvas->dc.SelectStockObject(HOLLOW_BRUSH);
            } else {
                canvas->dc.SelectObject(&brush);
            }
            if (c.clipped) {
                // The clip is given in logical coordinates, so with the origin set above it covers
                // pixel columns 10 to 21 and rows 1 to 12.
                canvas->dc.IntersectClipRect(8, 0, 20, 12);
            }
        }
        framed.dc.Rectangle(c.left, c.top, c.right, c.bottom);
        // Puts swapped corners in order and turns the exclusive edge into the last pixel drawn:
        // corners 30 and 3 give l = 3 and r = 29.
        const int l = std::min(c.left, c.right), r = std::max(c.left, c.right) - 1;
        const int t = std::min(c.top, c.bottom), b = std::max(c.top, c.bottom) - 1;
        if (!c.hollow) {
            // FillRect excludes its right and bottom edges, hence the + 1. The fill also covers
            // the frame's pixels, so it has to come before the lines.
            lines.dc.FillRect(Rect{l, t, r + 1, b + 1}, &brush);
        }
        // Each line omits its last point and the next one starts on it; the fourth ends on the
        // pixel where the first began. In the two by two case each line gives exactly one pixel:
        // (3, 4), (4, 4), (4, 5) and (3, 5).
        lines.dc.MoveTo(l, t);
        lines.dc.LineTo(r, t);
        lines.dc.LineTo(r, b);
        lines.dc.LineTo(l, b);
        lines.dc.LineTo(l, t);
        int differing = 0;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                differing += framed.bitmap.GetPixel(x, y) != lines.bitmap.GetPixel(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0) << c.name;
        // Two blank canvases would also agree, so some ink is required.
        EXPECT_GT(CountInk(framed.bitmap), 0) << c.name;
    }
}

TEST(DeviceContext, ArcsRunCounterClockwiseByDefault) {
    // From the radial through the right (3 o'clock) to the one through the top (12 o'clock):
    // counter-clockwise this is the upper-right quarter.
    Canvas canvas(40, 40);
    canvas.dc.Arc(0, 0, 31, 31, 30, 15, 15, 0);
    // The ellipse's middle is near 15, so the upper-right quarter stays at or right of column 14
    // and at or above row 16, with a pixel allowed for rounding.
    Box box = InkBox(canvas.bitmap);
    EXPECT_GE(box.left, 14);
    EXPECT_LE(box.bottom, 16);
    // Clockwise the same radials give the other three quarters.
    Canvas other(40, 40);
    // The direction is a setting of this device context. Clockwise from 3 o'clock the arc passes 6
    // and 9 o'clock, which brings it to the bottom and left edges.
    other.dc.SetArcDirection(AD_CLOCKWISE);
    other.dc.Arc(0, 0, 31, 31, 30, 15, 15, 0);
    box = InkBox(other.bitmap);
    EXPECT_LE(box.left, 1);
    EXPECT_GE(box.bottom, 29);
}

// The square from 2 to 10 by 2 to 8 fills columns 2 to 9 and rows 2 to 7, 48 pixels. Unlike
// Rectangle with the null pen, it loses no further column and row. A visible pen would add an
// outline on the excluded edges.
TEST(DeviceContext, PolygonsFillWithoutTheirRightAndBottomEdges) {
    Canvas canvas;
    canvas.dc.SelectStockObject(NULL_PEN);
    canvas.dc.SelectStockObject(BLACK_BRUSH);
    const Point square[] = {{2, 2}, {10, 2}, {10, 8}, {2, 8}};
    EXPECT_TRUE(canvas.dc.Polygon(square, 4));
    EXPECT_EQ(InkBox(canvas.bitmap), (Box{2, 2, 9, 7}));
    EXPECT_EQ(CountInk(canvas.bitmap), 8 * 6);
}

TEST(DeviceContext, RegionsCombineAndFill) {
    // A beam as the score draws it: a parallelogram (alternate fill) cut by a rectangle.
    Canvas canvas;
    const Point quad[] = {{0, 10}, {30, 4}, {30, 8}, {0, 14}};
    Region polygon, band, beam;
    ASSERT_TRUE(polygon.CreatePolygonRgn(quad, 4, ALTERNATE));
    ASSERT_TRUE(band.CreateRectRgn(5, 0, 25, 30));
    EXPECT_EQ(beam.CombineRgn(&polygon, &band, RGN_AND), COMPLEXREGION);
    Brush black(kBlack);
    EXPECT_TRUE(canvas.dc.FillRgn(&beam, &black));
    const Box box = InkBox(canvas.bitmap);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.right, 24);
    // At x = 15 the slanted edges lie at y = 7 and y = 11, so row 9 is inside and row 2 above. The
    // point (2, 12) is inside the quad, whose edges there are at 9.6 and 13.6, but left of the
    // band.
    EXPECT_EQ(canvas.bitmap.GetPixel(15, 9), kBlack);
    EXPECT_EQ(canvas.bitmap.GetPixel(15, 2), kWhite);
    EXPECT_EQ(canvas.bitmap.GetPixel(2, 12), kWhite);

    // A difference of two rectangles leaves a frame; PaintRgn uses the selected brush.
    Canvas second;
    Region outer, inner, frame;
    outer.CreateRectRgn(2, 2, 12, 12);
    inner.CreateRectRgn(4, 4, 10, 10);
    // The outer square has 10 by 10 pixels and the inner 6 by 6, so a ring two pixels wide with 64
    // pixels remains.
    EXPECT_EQ(frame.CombineRgn(&outer, &inner, RGN_DIFF), COMPLEXREGION);
    EXPECT_TRUE(frame.PtInRegion(2, 2));
    EXPECT_FALSE(frame.PtInRegion(5, 5));
    second.dc.SelectStockObject(GRAY_BRUSH);
    EXPECT_TRUE(second.dc.PaintRgn(&frame));
    EXPECT_EQ(CountInk(second.bitmap), 100 - 36);
    EXPECT_EQ(second.bitmap.GetPixel(3, 3), RGB(128, 128, 128));
}

TEST(DeviceContext, BezierPathStrokesAndFills) {
    // A brace-like figure: PolyDraw with a move, two curves and a closing line.
    Canvas canvas(60, 60);
    Pen grey(PS_SOLID, 1, RGB(128, 128, 128));
    canvas.dc.SelectObject(&grey);
    canvas.dc.SelectStockObject(BLACK_BRUSH);
    // The first point starts the figure and each curve takes three more: two control points and
    // its end. Halfway along, the upper curve is at y = (50 + 3 * 10 + 3 * 10 + 50) / 8 = 20 and
    // the lower at (50 + 3 * 40 + 3 * 40 + 50) / 8 = 42.5. So (30, 30) lies between them and (30,
    // 45) below both.
    const Point points[] = {{10, 50}, {10, 10}, {50, 10}, {50, 50}, {40, 40}, {20, 40}, {10, 50}};
    const BYTE types[] = {PT_MOVETO,
                          PT_BEZIERTO,
                          PT_BEZIERTO,
                          PT_BEZIERTO,
                          PT_BEZIERTO,
                          PT_BEZIERTO,
                          PT_BEZIERTO | PT_CLOSEFIGURE};
    EXPECT_TRUE(canvas.dc.BeginPath());
    EXPECT_TRUE(canvas.dc.PolyDraw(points, types, 7));
    EXPECT_EQ(CountInk(canvas.bitmap), 0) << "a path draws nothing until it is used";
    EXPECT_TRUE(canvas.dc.EndPath());
    // Using a path also discards it, so the outline and the fill have to be done in one call.
    EXPECT_TRUE(canvas.dc.StrokeAndFillPath());
    const Box box = InkBox(canvas.bitmap);
    EXPECT_NEAR(box.left, 10, 1);
    EXPECT_NEAR(box.right, 50, 1);
    EXPECT_NEAR(box.top, 20, 2);                       // the curve's top lies at 3/4 of its control height
    EXPECT_EQ(canvas.bitmap.GetPixel(30, 30), kBlack); // inside
    EXPECT_EQ(canvas.bitmap.GetPixel(30, 45), kWhite); // below the lower curve
    EXPECT_EQ(canvas.bitmap.GetPixel(10, 49), RGB(128, 128, 128)); // the outline
    // A bad point list (a curve of two points) is refused.
    const BYTE bad[] = {PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO};
    EXPECT_FALSE(canvas.dc.PolyDraw(points, bad, 3));
}

TEST(DeviceContext, TextAtEachAlignment) {
    Font font;
    ASSERT_TRUE(
        font.CreateFont(24, 0, 0, 0, FW_NORMAL, false, false, false, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial"));
    struct Case {
        const char* name;
        UINT align;
    } cases[] = {
        {"left top", TA_LEFT | TA_TOP},         {"center top", TA_CENTER | TA_TOP},
        {"right top", TA_RIGHT | TA_TOP},       {"left baseline", TA_LEFT | TA_BASELINE},
        {"left bottom", TA_LEFT | TA_BOTTOM},   {"center baseline", TA_CENTER | TA_BASELINE},
        {"right bottom", TA_RIGHT | TA_BOTTOM},
    };
    const int x = 60, y = 40;
    for (const Case& c : cases) {
        Canvas canvas(120, 80);
        canvas.dc.SelectObject(&font);
        canvas.dc.SetBkMode(TRANSPARENT);
        canvas.dc.SetTextAlign(c.align);
        TEXTMETRIC tm;
        ASSERT_TRUE(canvas.dc.GetTextMetrics(&tm));
        const Size extent = canvas.dc.GetTextExtent("HH");
        ASSERT_TRUE(canvas.dc.TextOut(x, y, "HH"));
        const Box ink = InkBox(canvas.bitmap);
        ASSERT_FALSE(ink.Empty()) << c.name;
        // "H" sits on the baseline and reaches up to its cap height.
        int baseline = y + tm.tmAscent;
        // The masked bits are compared as a whole because in the Windows values TA_BASELINE
        // contains the bits of TA_BOTTOM, and TA_CENTER those of TA_RIGHT; testing single bits
        // would take the wrong branch. TA_TOP and TA_LEFT are zero and keep the start values.
        if ((c.align & TA_VERTMASK) == TA_BASELINE) {
            baseline = y;
        } else if ((c.align & TA_VERTMASK) == TA_BOTTOM) {
            baseline = y - tm.tmDescent;
        }
        // The baseline is the row just below the letters' feet, so the last ink row is one above
        // it.
        EXPECT_NEAR(ink.bottom, baseline - 1, 1) << c.name;
        int left = x;
        if ((c.align & TA_HORZMASK) == TA_CENTER) {
            left = x - extent.cx / 2;
        } else if ((c.align & TA_HORZMASK) == TA_RIGHT) {
            left = x - extent.cx;
        }
        // The ink starts a side bearing (about a tenth of the em) right of the text's start.
        EXPECT_GE(ink.left, left) << c.name;
        EXPECT_LE(ink.left, left + 4) << c.name;
        EXPECT_LE(ink.right, left + extent.cx) << c.name;
    }
}

// A glyph is left out only when its ink misses the clip box: whatever the clip, the pixels inside it
// are those of the whole text drawn unclipped, and the pixels outside stay white. The 100-pixel
// font goes through the rendered-glyph cache, the 24-pixel one through Qt's text drawing.
TEST(DeviceContext, ClippedTextKeepsEveryGlyphThatReachesTheClip) {
    struct Clip {
        const char* name;
        Rect box;
    };
    for (int height : {24, 100}) {
        Font font;
        ASSERT_TRUE(font.CreateFont(height, 0, 0, 0, FW_NORMAL, false, false, false, DEFAULT_CHARSET, 0, 0, 0,
                                    0, "Arial"));
        Canvas whole(260, 140);
        whole.dc.SelectObject(&font);
        whole.dc.SetBkMode(TRANSPARENT);
        ASSERT_TRUE(whole.dc.TextOut(10, 10, "Wo"));
        const Box ink = InkBox(whole.bitmap);
        ASSERT_FALSE(ink.Empty());
        // The clips are built from the measured ink, so they touch its outermost columns and rows
        // whatever shapes the font has. The two clips beyond the ink expect a blank canvas.
        const Clip clips[] = {
            {"the ink's first column", Rect{ink.left, 0, ink.left + 1, 140}},
            {"the ink's last column", Rect{ink.right, 0, ink.right + 1, 140}},
            {"the ink's top row", Rect{0, ink.top, 260, ink.top + 1}},
            {"the ink's bottom row", Rect{0, ink.bottom, 260, ink.bottom + 1}},
            {"right of the ink", Rect{ink.right + 1, 0, 260, 140}},
            {"below the ink", Rect{0, ink.bottom + 1, 260, 140}},
            {"the middle", Rect{(ink.left + ink.right) / 2, 0, (ink.left + ink.right) / 2 + 3, 140}},
        };
        for (const Clip& c : clips) {
            Canvas clipped(260, 140);
            clipped.dc.SelectObject(&font);
            clipped.dc.SetBkMode(TRANSPARENT);
            clipped.dc.IntersectClipRect(c.box.left, c.box.top, c.box.right, c.box.bottom);
            ASSERT_TRUE(clipped.dc.TextOut(10, 10, "Wo"));
            int differences = 0;
            for (int y = 0; y < 140; ++y) {
                for (int x = 0; x < 260; ++x) {
                    const bool inside =
                        x >= c.box.left && x < c.box.right && y >= c.box.top && y < c.box.bottom;
                    const COLORREF expected = inside ? whole.bitmap.GetPixel(x, y) : kWhite;
                    differences += clipped.bitmap.GetPixel(x, y) != expected ? 1 : 0;
                }
            }
            EXPECT_EQ(differences, 0) << height << " pixels, clip " << c.name;
        }
    }
}

// Black background and white text reverse the usual roles: InkBox sees the cell and not the
// letters. The background mode is not set, so the test also relies on opaque being the default.
TEST(DeviceContext, OpaqueTextFillsItsCellWithTheBackgroundColour) {
    Canvas canvas(80, 40);
    Font font;
    ASSERT_TRUE(font.CreateFont(20, 0, 0, 0, 0, false, false, false, 1, 0, 0, 0, 0, "Courier New"));
    canvas.dc.SelectObject(&font);
    canvas.dc.SetBkColor(RGB(0, 0, 0));
    canvas.dc.SetTextColor(RGB(255, 255, 255));
    canvas.dc.TextOut(5, 5, "AB");
    const Size extent = canvas.dc.GetTextExtent("AB");
    EXPECT_EQ(InkBox(canvas.bitmap), (Box{5, 5, 5 + extent.cx - 1, 5 + 20 - 1}));
}

TEST(DeviceContext, DrawTextMeasuresAndAligns) {
    Canvas canvas(200, 100);
    Font font;
    ASSERT_TRUE(font.CreateFont(16, 0, 0, 0, 0, false, false, false, 1, 0, 0, 0, 0, "Arial"));
    canvas.dc.SelectObject(&font);
    Rect calc{10, 10, 10, 10};
    // With DT_CALCRECT the call returns the text's height, two lines of 16 pixels, and fits the
    // rectangle to the text: bottom becomes 10 + 32 = 42 and the width that of the longer line.
    EXPECT_EQ(canvas.dc.DrawText("one\ntwo words", &calc, DT_CALCRECT | DT_LEFT), 32);
    EXPECT_EQ(calc.bottom, 42);
    EXPECT_EQ(calc.right - calc.left, canvas.dc.GetTextExtent("two words").cx);
    EXPECT_EQ(CountInk(canvas.bitmap), 0) << "measuring draws nothing";

    // Word breaking in a narrow box makes more lines.
    Rect narrow{0, 0, canvas.dc.GetTextExtent("two").cx + 2, 0};
    // The box has room for "two" and 2 pixels more, so each of the three words gets a line of its
    // own: 3 * 16 = 48.
    EXPECT_EQ(canvas.dc.DrawText("two words here", &narrow, DT_CALCRECT | DT_WORDBREAK), 48);

    // Centred in a single line: the ink is centred horizontally and vertically.
    Rect box{0, 0, 200, 100};
    canvas.dc.SetBkMode(TRANSPARENT);
    // The ampersand marks the M to be underlined and is not drawn itself.
    canvas.dc.DrawText("&Mid", &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    const Box ink = InkBox(canvas.bitmap);
    EXPECT_NEAR((ink.left + ink.right) / 2, 100, 3);
    EXPECT_NEAR((ink.top + ink.bottom) / 2, 50, 4);
}

TEST(DeviceContext, EndEllipsisShortensALineThatDoesNotFit) {
    Canvas canvas(200, 100);
    Font font;
    ASSERT_TRUE(font.CreateFont(16, 0, 0, 0, 0, false, false, false, 1, 0, 0, 0, 0, "Arial"));
    canvas.dc.SelectObject(&font);
    const int full = canvas.dc.GetTextExtent("Double bass").cx;
    struct Case {
        int width;
        bool shortened;
    };
    // Three widths, taken from the measured text: room to spare, ten pixels short, and just enough
    // for the dots with no letter before them.
    for (const Case c :
         {Case{full + 4, false}, Case{full - 10, true}, Case{canvas.dc.GetTextExtent("...").cx, true}}) {
        Rect box{0, 0, c.width, 20};
        canvas.dc.DrawText("Double bass", &box, DT_CALCRECT | DT_SINGLELINE | DT_END_ELLIPSIS);
        EXPECT_LE(box.right - box.left, std::max(c.width, full)) << c.width;
        if (c.shortened) {
            EXPECT_LE(box.right - box.left, c.width) << c.width;
        } else {
            EXPECT_EQ(box.right - box.left, full);
        }
    }
    // Drawn, the shortened line ends in the three dots, inside the box.
    Rect box{10, 10, 10 + full / 2, 40};
    canvas.dc.SetBkMode(TRANSPARENT);
    canvas.dc.DrawText("Double bass", &box, DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS);
    const Box ink = InkBox(canvas.bitmap);
    EXPECT_LT(ink.right, 10 + full / 2);
    EXPECT_GT(ink.right, 10 + full / 4);
}

TEST(DeviceContext, SaveAndRestoreBringBackFontPenAndAlignment) {
    Canvas canvas;
    Font big, small;
    ASSERT_TRUE(big.CreateFont(30, 0, 0, 0, 0, false, false, false, 1, 0, 0, 0, 0, "Arial"));
    ASSERT_TRUE(small.CreateFont(10, 0, 0, 0, 0, false, false, false, 1, 0, 0, 0, 0, "Arial"));
    Pen red(PS_SOLID, 1, RGB(255, 0, 0));
    Pen green(PS_SOLID, 1, RGB(0, 255, 0));
    canvas.dc.SelectObject(&big);
    canvas.dc.SelectObject(&red);
    canvas.dc.SetTextAlign(TA_BASELINE | TA_RIGHT);
    canvas.dc.SetTextColor(RGB(1, 2, 3));

    const int first = canvas.dc.SaveDC();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(canvas.dc.SelectObject(&small), &big);
    EXPECT_EQ(canvas.dc.SelectObject(&green), &red);
    canvas.dc.SetTextAlign(TA_TOP | TA_LEFT);
    canvas.dc.SetTextColor(RGB(9, 9, 9));
    // The second state holds the small font and the green pen. Restoring the first must go past
    // it, not stop there.
    EXPECT_EQ(canvas.dc.SaveDC(), 2);
    canvas.dc.SelectStockObject(NULL_PEN);

    EXPECT_TRUE(canvas.dc.RestoreDC(first));
    EXPECT_EQ(canvas.dc.GetCurrentFont(), &big);
    EXPECT_EQ(canvas.dc.GetCurrentPen(), &red);
    EXPECT_EQ(canvas.dc.GetTextAlign(), TA_BASELINE | TA_RIGHT);
    EXPECT_EQ(canvas.dc.GetTextColor(), RGB(1, 2, 3));
    TEXTMETRIC tm;
    canvas.dc.GetTextMetrics(&tm);
    EXPECT_EQ(tm.tmHeight, 30);
    // The restored pen draws red.
    canvas.dc.MoveTo(0, 0);
    canvas.dc.LineTo(5, 0);
    EXPECT_EQ(canvas.bitmap.GetPixel(0, 0), RGB(255, 0, 0));
    // Both saved states are gone now.
    EXPECT_FALSE(canvas.dc.RestoreDC(-1));
    EXPECT_FALSE(canvas.dc.RestoreDC(1));
}

TEST(DeviceContext, FontsByCellHeightHaveThatAscentPlusDescent) {
    for (const char* face : {"Times New Roman", "Arial", "Courier New"}) {
        for (int height : {96, 13, 18, 240}) {
            Font font;
            ASSERT_TRUE(font.CreateFont(height, 0, 0, 0, 0, false, false, false, 1, 0, 0x80, 0, 0, face));
            MemoryDC dc;
            dc.SelectObject(&font);
            TEXTMETRIC tm;
            ASSERT_TRUE(dc.GetTextMetrics(&tm));
            // A positive height asks for the whole cell, ascent plus descent, with a pixel allowed
            // for rounding. tmHeight must still be their exact sum.
            EXPECT_NEAR(tm.tmAscent + tm.tmDescent, height, 1) << face << " " << height;
            EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
            EXPECT_GT(tm.tmInternalLeading, 0) << "a cell is taller than the em";
        }
    }
    // A negative height is the em: the cell is taller.
    Font em;
    // The cell then comes to 96 * 2288 / 2048 = 107.25 pixels, checked below as 107 give or take
    // one.
    ASSERT_TRUE(em.CreateFont(-96, 0, 0, 0, 0, false, false, false, 1, 0, 0, 0, 0, "Arial"));
    MemoryDC dc;
    dc.SelectObject(&em);
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    EXPECT_NEAR(tm.tmHeight, 107, 1); // Arial's cell is 2288/2048 of its em
}

TEST(DeviceContext, RotatedTextRunsUpwards) {
    Font rotated;
    // The angles are in tenths of a degree, counter-clockwise: 900 is a quarter turn, so the text
    // grows towards smaller y.
    ASSERT_TRUE(rotated.CreateFont(20, 0, 900, 900, 0, false, false, false, 1, 0, 0, 0, 0, "Arial"));
    Canvas canvas(60, 120);
    canvas.dc.SelectObject(&rotated);
    canvas.dc.SetBkMode(TRANSPARENT);
    canvas.dc.TextOut(10, 110, "Rotated");
    const Box ink = InkBox(canvas.bitmap);
    ASSERT_FALSE(ink.Empty());
    EXPECT_GT(ink.bottom - ink.top, 3 * (ink.right - ink.left)) << "taller than wide";
    EXPECT_LE(ink.bottom, 110);
    EXPECT_GE(ink.left, 10) << "the top of the letters faces left, away from the start";
}

TEST(DeviceContext, FontWidthStretchesTheAverageCharacter) {
    Font narrow;
    // The second argument asks for an average character width of 7 pixels; the other fonts here
    // pass 0 and keep the face's own proportions.
    ASSERT_TRUE(narrow.CreateFont(18, 7, 0, 0, 400, false, false, false, 1, 0, 0, 0, 0, "Arial"));
    MemoryDC dc;
    dc.SelectObject(&narrow);
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    EXPECT_EQ(tm.tmAveCharWidth, 7);
    EXPECT_EQ(tm.tmHeight, 18);
}

TEST(DeviceContext, BlockTransferCopiesAndInverts) {
    Canvas source(10, 10);
    source.dc.FillSolidRect(Rect{0, 0, 5, 10}, kBlack);
    Canvas target(20, 20);
    EXPECT_TRUE(target.dc.BitBlt(3, 4, 10, 10, &source.dc, 0, 0, SRCCOPY));
    // Only the source's black columns 0 to 4 show as ink, moved by 3 to columns 3 to 7. Rows 0 to
    // 9 move to 4 to 13.
    EXPECT_EQ(InkBox(target.bitmap), (Box{3, 4, 7, 13}));
    // XOR onto white turns the source's white half black; a second XOR removes it again.
    Canvas xored(20, 20);
    EXPECT_TRUE(xored.dc.BitBlt(3, 4, 10, 10, &source.dc, 0, 0, SRCINVERT));
    // White XOR white is black and black XOR white stays white, so the source's right half
    // appears: columns 5 to 9, moved to 8 to 12.
    EXPECT_EQ(InkBox(xored.bitmap), (Box{8, 4, 12, 13}));
    EXPECT_TRUE(xored.dc.BitBlt(3, 4, 10, 10, &source.dc, 0, 0, SRCINVERT));
    EXPECT_EQ(CountInk(xored.bitmap), 0);
    EXPECT_TRUE(target.dc.BitBlt(0, 0, 20, 20, nullptr, 0, 0, WHITENESS));
    EXPECT_EQ(CountInk(target.bitmap), 0);
}

TEST(DeviceContext, OriginsMoveTheDrawingAndTheClipBox) {
    Canvas canvas(40, 30);
    // Logical (10, 5) becomes pixel (0, 0), so the 40 by 30 bitmap spans 10 to 50 and 5 to 35 in
    // logical coordinates.
    canvas.dc.SetWindowOrg(10, 5);
    Rect clip;
    EXPECT_EQ(canvas.dc.GetClipBox(&clip), SIMPLEREGION);
    EXPECT_EQ(clip, (Rect{10, 5, 50, 35}));
    canvas.dc.SetPixel(12, 7, kBlack);
    EXPECT_EQ(canvas.bitmap.GetPixel(2, 2), kBlack);
    canvas.dc.IntersectClipRect(20, 10, 30, 20);
    canvas.dc.GetClipBox(&clip);
    EXPECT_EQ(clip, (Rect{20, 10, 30, 20}));
    canvas.dc.FillSolidRect(Rect{10, 5, 50, 35}, kBlack);
    // The clip limits the fill to pixel columns 10 to 19 and rows 5 to 14. The box still starts at
    // (2, 2) because of the single pixel set before the clip.
    EXPECT_EQ(InkBox(canvas.bitmap), (Box{2, 2, 19, 14}));
}

TEST(DeviceContext, ScreenCapabilities) {
    MemoryDC dc;
    EXPECT_GT(dc.GetDeviceCaps(HORZRES), 0);
    EXPECT_GT(dc.GetDeviceCaps(VERTRES), 0);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 96);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 96);
    EXPECT_FALSE(dc.IsPrinting());
    // A memory DC without a bitmap draws nothing and reports no pixels.
    EXPECT_EQ(dc.GetPixel(0, 0), CLR_INVALID);
}

TEST(DeviceContext, ABitmapIsDrawnIntoByOneDCAtATime) {
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(4, 4));
    MemoryDC first, second;
    EXPECT_EQ(first.SelectObject(&bitmap), nullptr);
    // Both calls return nullptr, the first because nothing was selected before, this one although
    // the bitmap is taken. Only the pixel written next shows that the selection was refused.
    EXPECT_EQ(second.SelectObject(&bitmap), nullptr);
    second.SetPixel(0, 0, kBlack);
    EXPECT_EQ(bitmap.GetPixel(0, 0), kWhite);
    // The cast chooses the bitmap overload, since a bare nullptr would fit several kinds of
    // object. Selecting none releases the bitmap, so the second context can then take it.
    EXPECT_EQ(first.SelectObject(static_cast<Bitmap*>(nullptr)), &bitmap);
    second.SelectObject(&bitmap);
    second.SetPixel(0, 0, kBlack);
    EXPECT_EQ(bitmap.GetPixel(0, 0), kBlack);
}

} // namespace
