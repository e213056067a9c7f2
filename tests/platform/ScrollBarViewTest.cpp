// A plain view with its own scroll bar: the bar shows the range, page and position the view set
// (also disabled, when asked to stay), and the user's actions reach the view as scroll codes while
// the position stays what the view decides.
#include "platform/framework/ScrollBarView.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace plat;

namespace {

class BarsView : public ScrollBarView {
public:
    void OnHScroll(UINT code, UINT pos) override { calls.push_back({code, pos}); }
    std::vector<std::pair<UINT, UINT>> calls;
};

QScrollBar* HBar(View& view) {
    return static_cast<QAbstractScrollArea*>(view.GetWidget())->horizontalScrollBar();
}

TEST(ScrollBarView, TheBarShowsWhatTheViewSetAndActionsArriveAsCodes) {
    BarsView view;
    view.EnableScrollBarStyle(SB_HORZ);
    view.Create(nullptr);
    view.GetWidget()->resize(300, 200);
    view.GetWidget()->show();
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    info.nMin = 1;
    info.nMax = 40;
    info.nPage = 8;
    info.nPos = 10;
    EXPECT_EQ(view.SetScrollInfo(SB_HORZ, &info), 10);
    QScrollBar* bar = HBar(view);
    EXPECT_EQ(bar->minimum(), 1);
    EXPECT_EQ(bar->maximum(), 33);
    EXPECT_EQ(bar->pageStep(), 8);
    EXPECT_EQ(bar->value(), 10);
    EXPECT_TRUE(bar->isEnabled());
    EXPECT_EQ(static_cast<QAbstractScrollArea*>(view.GetWidget())->horizontalScrollBarPolicy(),
              Qt::ScrollBarAlwaysOn);

    struct Case {
        QAbstractSlider::SliderAction action;
        UINT code;
    };
    for (const Case c : {Case{QAbstractSlider::SliderSingleStepAdd, SB_LINERIGHT},
                         Case{QAbstractSlider::SliderSingleStepSub, SB_LINELEFT},
                         Case{QAbstractSlider::SliderPageStepAdd, SB_PAGERIGHT},
                         Case{QAbstractSlider::SliderPageStepSub, SB_PAGELEFT},
                         Case{QAbstractSlider::SliderToMinimum, SB_LEFT},
                         Case{QAbstractSlider::SliderToMaximum, SB_RIGHT}}) {
        view.calls.clear();
        bar->triggerAction(c.action);
        ASSERT_EQ(view.calls.size(), 1u) << c.code;
        EXPECT_EQ(view.calls[0].first, c.code);
        // The view moved nothing: the bar is back where it was set.
        EXPECT_EQ(bar->value(), 10) << c.code;
        EXPECT_EQ(view.GetScrollPos(SB_HORZ), 10);
    }

    // A position past the last page is kept within it; a range within the page disables the bar,
    // which stays shown only when asked to.
    info.nPos = 99;
    EXPECT_EQ(view.SetScrollInfo(SB_HORZ, &info), 33);
    info.nMax = 5;
    info.nPos = 1;
    view.SetScrollInfo(SB_HORZ, &info);
    EXPECT_EQ(static_cast<QAbstractScrollArea*>(view.GetWidget())->horizontalScrollBarPolicy(),
              Qt::ScrollBarAlwaysOff);
    info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
    view.SetScrollInfo(SB_HORZ, &info);
    EXPECT_EQ(static_cast<QAbstractScrollArea*>(view.GetWidget())->horizontalScrollBarPolicy(),
              Qt::ScrollBarAlwaysOn);
    EXPECT_FALSE(bar->isEnabled());
}

TEST(ScrollBarView, WithoutTheStyleThereIsNoBar) {
    BarsView view;
    view.Create(nullptr);
    SCROLLINFO info;
    info.nMin = 1;
    info.nMax = 100;
    info.nPage = 10;
    view.SetScrollInfo(SB_HORZ, &info);
    EXPECT_EQ(static_cast<QAbstractScrollArea*>(view.GetWidget())->horizontalScrollBarPolicy(),
              Qt::ScrollBarAlwaysOff);
}

} // namespace
