// Views paint through a device context over their window: a scroll view draws in its own
// coordinates and the window shows them from the scroll position.
#include "platform/DC.h"
#include "platform/ScrollView.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>

#include <gtest/gtest.h>

namespace {

using namespace plat;

// A black band from y = 200 to 209 across the first 50 pixels of a view 1000 high.
class BandView : public ScrollView {
public:
    void OnDraw(DC* pDC) override {
        ++draws;
        pDC->FillSolidRect(Rect{0, 200, 50, 210}, RGB(0, 0, 0));
    }
    int draws = 0;
};

void RunFor(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

bool IsBlack(const QImage& image, int x, int y) {
    return (image.pixel(x, y) & 0xFFFFFF) == 0;
}

TEST(ViewPaint, AScrollViewIsShownFromItsScrollPosition) {
    BandView view;
    view.Create(nullptr);
    auto* area = static_cast<QAbstractScrollArea*>(view.GetWidget());
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->resize(100, 100);
    area->show();
    view.SetScrollSizes(MM_TEXT, Size{100, 1000});
    RunFor(30);
    EXPECT_GT(view.draws, 0) << "the view was asked to draw";
    QImage image = WindowSurfaceImage(area->viewport());
    ASSERT_FALSE(image.isNull());
    EXPECT_FALSE(IsBlack(image, 10, 50)) << "the band lies below the window";

    view.ScrollToPosition(Point{0, 195});
    RunFor(30);
    image = WindowSurfaceImage(area->viewport());
    EXPECT_FALSE(IsBlack(image, 10, 4));
    EXPECT_TRUE(IsBlack(image, 10, 5));
    EXPECT_TRUE(IsBlack(image, 49, 14));
    EXPECT_FALSE(IsBlack(image, 10, 15));
    EXPECT_FALSE(IsBlack(image, 50, 10));
}

} // namespace
