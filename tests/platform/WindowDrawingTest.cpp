// Drawing on a window: the paint handler's DC and marks drawn outside painting with a client DC.
// XOR marks toggle (drawing one twice leaves the picture as it was), and showing a mark does not
// make the window draw its content again.
#include "platform/drawing/DC.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using namespace plat;

// A window that paints a black frame and a grey diagonal band, as a view's OnDraw would.
class PaintedWindow : public QWidget {
public:
    PaintedWindow() { resize(120, 80); }
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override {
        PaintDC dc(this, event);
        if (!dc.NeedsContent()) {
            return;
        }
        ++paints;
        dc.SelectStockObject(HOLLOW_BRUSH);
        dc.Rectangle(0, 0, width(), height());
        Pen grey(PS_SOLID, 5, RGB(128, 128, 128));
        dc.SelectObject(&grey);
        dc.MoveTo(10, 10);
        dc.LineTo(100, 70);
        dc.SelectStockObject(BLACK_PEN);
    }
};

void Settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
    }
}

// The play cursor: a 2-pixel line in R2_NOTXORPEN, RGB(64, 64, 64).
void XorCursor(QWidget* window, int x) {
    ClientDC dc(window);
    ASSERT_TRUE(dc.IsValid());
    Pen pen(PS_SOLID, 2, RGB(64, 64, 64));
    dc.SelectObject(&pen);
    dc.SetROP2(R2_NOTXORPEN);
    dc.MoveTo(x, 5);
    dc.LineTo(x, 75);
}

TEST(WindowDrawing, XorMarkDrawnTwiceLeavesThePictureUnchanged) {
    PaintedWindow window;
    window.show();
    Settle();
    const QImage before = WindowSurfaceImage(&window);
    ASSERT_FALSE(before.isNull());
    const int paints = window.paints;
    ASSERT_GE(paints, 1);
    EXPECT_EQ(before.pixel(0, 0), qRgb(0, 0, 0)) << "the frame was painted";

    XorCursor(&window, 40);
    Settle();
    const QImage marked = WindowSurfaceImage(&window);
    EXPECT_NE(marked, before);
    // R2_NOTXORPEN: each channel becomes NOT (pen XOR screen).
    const int screen = qRed(before.pixel(40, 60));
    const int expected = ~(64 ^ screen) & 0xFF;
    EXPECT_EQ(marked.pixel(40, 60), qRgb(expected, expected, expected));

    XorCursor(&window, 40);
    Settle();
    EXPECT_EQ(WindowSurfaceImage(&window), before);
    EXPECT_EQ(window.paints, paints) << "showing marks does not ask the window for its content";
}

TEST(WindowDrawing, MovingAMarkLeavesOnlyTheNewOne) {
    PaintedWindow window;
    window.show();
    Settle();
    const QImage clean = WindowSurfaceImage(&window);
    XorCursor(&window, 30);
    XorCursor(&window, 30); // erase the old position...
    XorCursor(&window, 60); // ...and show the new one
    Settle();
    const QImage moved = WindowSurfaceImage(&window);
    EXPECT_EQ(moved.pixel(30, 50), clean.pixel(30, 50));
    EXPECT_NE(moved.pixel(60, 50), clean.pixel(60, 50));
}

TEST(WindowDrawing, ARepaintRemovesMarksItCovers) {
    PaintedWindow window;
    window.show();
    Settle();
    const QImage clean = WindowSurfaceImage(&window);
    XorCursor(&window, 50);
    Settle();
    const int paints = window.paints;
    window.update();
    Settle();
    EXPECT_EQ(window.paints, paints + 1);
    EXPECT_EQ(WindowSurfaceImage(&window), clean);
}

TEST(WindowDrawing, ScrollingMovesThePictureAndPaintsOnlyWhatItUncovers) {
    PaintedWindow window;
    window.show();
    Settle();
    XorCursor(&window, 50);
    Settle();
    const QImage before = WindowSurfaceImage(&window);
    const int paints = window.paints;
    ScrollWindow(&window, -10, 0);
    Settle();
    const QImage after = WindowSurfaceImage(&window);
    // The mark moved with the picture...
    EXPECT_EQ(after.pixel(40, 60), before.pixel(50, 60));
    EXPECT_EQ(after.pixel(50, 60), before.pixel(60, 60));
    // ...and the uncovered column on the right was painted: the frame's right edge is there.
    EXPECT_EQ(after.pixel(119, 40), qRgb(0, 0, 0));
    EXPECT_EQ(window.paints, paints + 1);
    EXPECT_EQ(after.pixel(109, 40), qRgb(0, 0, 0))
        << "the old right edge moved with the picture: only the uncovered column was drawn again";
}

// Every kept pixel moves by the scroll, whichever way it goes; sideways moves are made row by row
// in place.
TEST(WindowDrawing, EveryKeptPixelMovesWithTheScrollEitherWay) {
    const struct {
        const char* name;
        int dx, dy;
    } cases[] = {{"left", -10, 0}, {"right", 7, 0}, {"one pixel left", -1, 0}, {"down", 0, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PaintedWindow window;
        window.show();
        Settle();
        XorCursor(&window, 50);
        Settle();
        const QImage before = WindowSurfaceImage(&window);
        ScrollWindow(&window, c.dx, c.dy);
        Settle();
        const QImage after = WindowSurfaceImage(&window);
        ASSERT_EQ(after.size(), before.size());
        int differing = 0;
        // The uncovered strip and the frame's edges beside it are painted again; the rest moved.
        for (int y = 2; y + 2 < after.height(); ++y) {
            for (int x = 2; x + 2 < after.width(); ++x) {
                const int fromX = x - c.dx, fromY = y - c.dy;
                if (fromX < 2 || fromY < 2 || fromX + 2 >= before.width() || fromY + 2 >= before.height()) {
                    continue;
                }
                differing += after.pixel(x, y) != before.pixel(fromX, fromY) ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

TEST(WindowDrawing, ClientDCIsRefusedWhileTheWindowPaints) {
    class Reentrant : public QWidget {
    public:
        bool clientValid = true;

    protected:
        void paintEvent(QPaintEvent* event) override {
            PaintDC dc(this, event);
            ClientDC inner(this);
            clientValid = inner.IsValid();
        }
    } window;
    window.resize(20, 20);
    window.show();
    Settle();
    EXPECT_FALSE(window.clientValid);
    ClientDC none(nullptr);
    EXPECT_FALSE(none.IsValid());
}

} // namespace
