// A view's paint reaches OnDraw through a device context on its viewport, shifted by a scroll
// view's position; the mouse buttons on the viewport reach the view's button handlers.
#include "platform/drawing/DC.h"
#include "platform/framework/ScrollView.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace plat;

namespace {

// Paints one red square at (20, 30) - (40, 50) in view coordinates.
class SquareView : public ScrollView {
public:
    int draws = 0;
    void OnDraw(DC* pDC) override {
        ++draws;
        pDC->FillSolidRect(Rect{20, 30, 40, 50}, RGB(255, 0, 0));
    }
};

QImage Grab(ScrollView& view) {
    auto* area = static_cast<QAbstractScrollArea*>(view.GetWidget());
    return area->viewport()->grab().toImage();
}

TEST(ViewPaint, OnDrawPaintsAtTheScrollPosition) {
    SquareView view;
    view.Create(nullptr);
    auto* area = static_cast<QAbstractScrollArea*>(view.GetWidget());
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->resize(200, 100);
    area->show();
    view.SetScrollSizes(MM_TEXT, Size{400, 400});

    QImage image = Grab(view);
    EXPECT_GT(view.draws, 0);
    EXPECT_EQ(image.pixelColor(25, 35), QColor(255, 0, 0));
    EXPECT_NE(image.pixelColor(15, 35), QColor(255, 0, 0));

    view.ScrollToPosition(Point{0, 10});
    image = Grab(view);
    EXPECT_EQ(image.pixelColor(25, 25), QColor(255, 0, 0));
    EXPECT_NE(image.pixelColor(25, 45), QColor(255, 0, 0));
}

// Every button handler call as "name flags x y".
class ButtonView : public View {
public:
    std::vector<std::string> calls;
    void OnLButtonDown(UINT flags, Point p) override { Note("left down", flags, p); }
    void OnLButtonUp(UINT flags, Point p) override { Note("left up", flags, p); }
    void OnRButtonDown(UINT flags, Point p) override { Note("right down", flags, p); }
    void OnRButtonUp(UINT flags, Point p) override { Note("right up", flags, p); }

private:
    void Note(const char* name, UINT flags, Point p) {
        calls.push_back(std::string(name) + " " + std::to_string(flags) + " " + std::to_string(p.x) + " " +
                        std::to_string(p.y));
    }
};

TEST(ViewMouse, ButtonsReachTheirHandlersWithFlagsAndPoint) {
    ButtonView view;
    view.Create(nullptr);
    auto* area = static_cast<QAbstractScrollArea*>(view.GetWidget());
    area->resize(200, 100);
    area->show();
    struct Case {
        QEvent::Type type;
        Qt::MouseButton button;
        Qt::MouseButtons held;
        Qt::KeyboardModifiers modifiers;
        const char* expected; // nullptr: no handler
    } cases[] = {
        {QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier, "left down 5 12 34"},
        {QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, Qt::NoModifier, "left up 0 12 34"},
        {QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, Qt::ControlModifier,
         "right down 10 12 34"},
        {QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, Qt::NoModifier, "right up 0 12 34"},
        {QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, Qt::NoModifier, nullptr},
    };
    for (const Case& c : cases) {
        view.calls.clear();
        QMouseEvent event(c.type, QPointF(12, 34), area->viewport()->mapToGlobal(QPointF(12, 34)), c.button,
                          c.held, c.modifiers);
        QApplication::sendEvent(area->viewport(), &event);
        EXPECT_EQ(view.calls, c.expected ? std::vector<std::string>{c.expected} : std::vector<std::string>{})
            << static_cast<int>(c.button);
    }
}

// Paints a blue band at x 0..9 only; erases or keeps the background as told.
class KeepingView : public View {
public:
    bool keepsBackground = false;
    Rect clipSeen;
    bool OnEraseBkgnd(DC*) override { return keepsBackground; }
    void OnDraw(DC* pDC) override {
        pDC->GetClipBox(&clipSeen);
        pDC->FillSolidRect(Rect{0, 0, 10, 100}, RGB(0, 0, 255));
    }
};

// A view whose OnEraseBkgnd answers true keeps its last picture under the update region, which
// reaches OnDraw as the clip box; the base's answer erases it first.
TEST(ViewPaint, AViewThatSeesToItsBackgroundKeepsItsLastPicture) {
    for (const bool keeps : {false, true}) {
        KeepingView view;
        view.Create(nullptr);
        QWidget* viewport = view.GetClientWidget();
        view.GetWidget()->resize(200, 100);
        view.GetWidget()->show();
        QApplication::processEvents();
        // A red mark drawn outside painting stands for the view's earlier picture.
        {
            ClientDC dc(viewport);
            ASSERT_TRUE(dc.IsValid());
            dc.FillSolidRect(Rect{50, 20, 60, 30}, RGB(255, 0, 0));
        }
        view.keepsBackground = keeps;
        viewport->repaint(QRect(40, 10, 30, 30));
        const QImage image = WindowSurfaceImage(viewport);
        EXPECT_EQ(image.pixelColor(55, 25) == QColor(255, 0, 0), keeps) << keeps;
        EXPECT_EQ(view.clipSeen, (Rect{40, 10, 70, 40})) << keeps;
        EXPECT_EQ(image.pixelColor(5, 50), QColor(0, 0, 255)) << "the earlier full paint";
    }
}

// Fills the top-left quarter of a 500 x 500 logical view black.
class QuarterView : public ScrollView {
public:
    void OnDraw(DC* pDC) override { pDC->FillSolidRect(Rect{0, 0, 250, 250}, RGB(0, 0, 0)); }
};

TEST(ViewPaint, ScaleToFitStretchesTheLogicalSizeOverTheWindowWithoutBars) {
    QuarterView view;
    view.Create(nullptr);
    auto* area = static_cast<QAbstractScrollArea*>(view.GetWidget());
    area->resize(300, 160);
    area->show();
    view.SetScrollSizes(MM_TEXT, Size{4000, 4000});
    view.ScrollToPosition(Point{100, 200});
    QApplication::processEvents();
    ASSERT_TRUE(area->verticalScrollBar()->isVisible());

    ASSERT_TRUE(view.SetScaleToFitSize(Size{500, 500}));
    QApplication::processEvents();
    EXPECT_TRUE(view.IsScaleToFit());
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_EQ(view.GetScrollPosition(), (Point{0, 0}));
    const Rect client = view.GetClientRect();
    ASSERT_EQ(client.Width(), 300);
    ASSERT_EQ(client.Height(), 160);

    // The black quarter fills the client's top-left quarter, whatever the client's shape.
    const QImage image = Grab(view);
    EXPECT_EQ(image.pixelColor(5, 5), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(145, 75), QColor(0, 0, 0));
    EXPECT_NE(image.pixelColor(155, 75), QColor(0, 0, 0));
    EXPECT_NE(image.pixelColor(145, 85), QColor(0, 0, 0));
    EXPECT_NE(image.pixelColor(295, 155), QColor(0, 0, 0));

    // Clicks go through the scale: the client's centre is the logical centre.
    Point points[2] = {{150, 80}, {300, 160}};
    view.DPtoLP(points, 2);
    EXPECT_EQ(points[0], (Point{250, 250}));
    EXPECT_EQ(points[1], (Point{500, 500}));
    view.LPtoDP(points, 2);
    EXPECT_EQ(points[0], (Point{150, 80}));

    // No scrolling while it fits; a mirrored or empty size is refused and changes nothing.
    view.OnVScroll(SB_PAGEDOWN, 0);
    EXPECT_EQ(view.GetScrollPosition(), (Point{0, 0}));
    EXPECT_FALSE(view.SetScaleToFitSize(Size{-500, 500}));
    EXPECT_FALSE(view.SetScaleToFitSize(Size{500, 0}));
    EXPECT_EQ(view.GetTotalSize(), (Size{500, 500}));

    // Back to scrolling: bars and positions as before.
    view.SetScrollSizes(MM_TEXT, Size{4000, 4000});
    view.ScrollToPosition(Point{0, 300});
    QApplication::processEvents();
    EXPECT_FALSE(view.IsScaleToFit());
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());
    Point p{10, 10};
    view.DPtoLP(&p);
    EXPECT_EQ(p, (Point{10, 310}));
}

} // namespace
