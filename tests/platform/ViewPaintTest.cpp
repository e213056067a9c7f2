// A view's paint reaches OnDraw through a device context on its viewport, shifted by a scroll
// view's position.
#include "platform/DC.h"
#include "platform/ScrollView.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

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

} // namespace
