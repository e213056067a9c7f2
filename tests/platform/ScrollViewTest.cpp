// The scroll-view base: sizes with their defaults, positions kept in range, the scroll codes,
// keyboard scrolling with repeat counts, the scroll bars' own actions, and thumb tracking past
// 65535 pixels.
#include "platform/framework/ScrollView.h"
#include "support/CaseNames.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace plat;

namespace {

// A view 2000 wide and 100000 high in a window whose client area is 200 x 100 (no bars shown:
// their policy is off, so the client size stays exact).
class ScrollFixture : public ::testing::Test {
protected:
    // The bars are switched off before the resize, so they take nothing from the 200 x 100 client
    // area. The expected numbers below rest on that size: the furthest position is 2000 - 200 =
    // 1800 across and 100000 - 100 = 99900 down. If the height check fails, googletest does not
    // run the test body.
    void SetUp() override {
        view.Create(nullptr);
        auto* area = static_cast<QAbstractScrollArea*>(view.GetWidget());
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->resize(200, 100);
        area->show();
        ASSERT_EQ(view.GetClientRect().Height(), 100);
        view.SetScrollSizes(MM_TEXT, Size{2000, 100000}, Size{150, 96}, Size{10, 16});
    }
    // The bar is hidden by its policy but still keeps its range and value, so the tests can read
    // and drive it.
    QScrollBar* VBar() { return static_cast<QAbstractScrollArea*>(view.GetWidget())->verticalScrollBar(); }
    ScrollView view;
};

TEST(ScrollView, DefaultPageAndLineAreTenthsAndTheTotalLimitsThePosition) {
    ScrollView view; // no window: a client size of 0
    view.SetScrollSizes(MM_TEXT, Size{1000, 5000});
    int mode = 0;
    Size total, page, line;
    view.GetDeviceScrollSizes(mode, total, page, line);
    EXPECT_EQ(mode, MM_TEXT);
    // A page is a tenth of the total, 1000 / 10 = 100 and 5000 / 10 = 500, and a line is a tenth
    // of a page, 10 and 50.
    EXPECT_EQ(page, (Size{100, 500}));
    EXPECT_EQ(line, (Size{10, 50}));
    view.ScrollToPosition(Point{-5, 99999});
    // Each axis is limited by itself: -5 rises to 0, and 99999 falls to 5000, the total less a
    // client height of 0.
    EXPECT_EQ(view.GetScrollPosition(), (Point{0, 5000}));
}

struct ScrollCase {
    const char* name;
    int startY;
    UINT code;
    // Matters for the thumb codes only; the other cases pass 0.
    UINT pos;
    int expectedY;
};

class ScrollCodes : public ScrollFixture, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollCodes, MoveTheVerticalPositionWithinRange) {
    const ScrollCase& c = GetParam();
    view.ScrollToPosition(Point{0, c.startY});
    // Calls the handler directly, without the bar, so the check of the bar below shows that the
    // view updates it.
    view.OnVScroll(c.code, c.pos);
    EXPECT_EQ(view.GetScrollPosition().y, c.expectedY) << c.name;
    EXPECT_EQ(VBar()->value(), c.expectedY) << "the bar follows";
}

// The steps come from SetUp: a line is 16 and a page 96, so page down from 100 gives 196, and page
// up from 50 gives -46, which is held at 0. A thumb position of 70000 cut to 16 bits would arrive
// as 4464.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollCodes,
    ::testing::Values(ScrollCase{"line down", 0, SB_LINEDOWN, 0, 16},
                      ScrollCase{"line up at the top", 0, SB_LINEUP, 0, 0},
                      ScrollCase{"page down", 100, SB_PAGEDOWN, 0, 196},
                      ScrollCase{"page up clamps", 50, SB_PAGEUP, 0, 0},
                      ScrollCase{"bottom", 0, SB_BOTTOM, 0, 100000 - 100},
                      ScrollCase{"page down at the bottom", 99900, SB_PAGEDOWN, 0, 99900},
                      ScrollCase{"top", 5000, SB_TOP, 0, 0},
                      // Past 65535: the 32-bit position arrives whole.
                      ScrollCase{"thumb track", 0, SB_THUMBTRACK, 70000, 70000},
                      ScrollCase{"thumb position", 0, SB_THUMBPOSITION, 99000, 99000},
                      ScrollCase{"thumb beyond the end", 0, SB_THUMBTRACK, 2000000, 99900},
                      ScrollCase{"end scroll", 300, SB_ENDSCROLL, 0, 300}),
    vkt_test::NameByField(&ScrollCase::name));

struct KeyCase {
    int qtKey;
    int count;
    Point expected; // from (100, 1000)
};

class ScrollKeys : public ScrollFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ScrollKeys, ScrollByTheirRepeatCount) {
    const KeyCase& c = GetParam();
    view.ScrollToPosition(Point{100, 1000});
    // The repeat count travels inside a single event, so one key press must scroll count times.
    // sendEvent delivers it before returning, so the position can be checked at once.
    QKeyEvent key(QEvent::KeyPress, c.qtKey, Qt::NoModifier, QString(), false, static_cast<quint16>(c.count));
    QApplication::sendEvent(view.GetWidget(), &key);
    EXPECT_EQ(view.GetScrollPosition(), c.expected);
}

// The start (100, 1000) leaves room on both axes, so the steps are not cut short: three pages down
// give 1000 + 288 = 1288, and four steps right give 100 + 40 = 140. Home and End change only the
// vertical position, and a letter key changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollKeys,
    ::testing::Values(KeyCase{Qt::Key_PageDown, 3, {100, 1000 + 3 * 96}},
                      KeyCase{Qt::Key_PageUp, 1, {100, 1000 - 96}}, KeyCase{Qt::Key_Down, 2, {100, 1032}},
                      KeyCase{Qt::Key_Up, 1, {100, 984}}, KeyCase{Qt::Key_Left, 1, {90, 1000}},
                      KeyCase{Qt::Key_Right, 4, {140, 1000}}, KeyCase{Qt::Key_Home, 1, {100, 0}},
                      KeyCase{Qt::Key_End, 1, {100, 99900}}, KeyCase{Qt::Key_A, 1, {100, 1000}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) {
        // Googletest needs a unique name for each case; no key occurs twice in the table, so key
        // and count are enough.
        const auto& c = info.param;
        return vkt_test::CaseNameOf(QKeySequence(c.qtKey).toString(QKeySequence::PortableText).toStdString(),
                                    "times", c.count);
    });

TEST_F(ScrollFixture, TheScrollBarsOwnActionsGoThroughTheScrollCodes) {
    // The bar's page step is the view's page, and its result is the view's position.
    VBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // The step is the page of 96 given to SetScrollSizes, not the client height of 100 that nPage
    // reports further down.
    EXPECT_EQ(view.GetScrollPosition().y, 96);
    EXPECT_EQ(VBar()->value(), 96);
    VBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(view.GetScrollPosition().y, 99900);

    // Dragging the thumb: the track position is reported whole and the view follows it.
    VBar()->setSliderDown(true);
    VBar()->setSliderPosition(70001);
    SCROLLINFO info;
    ASSERT_TRUE(view.GetScrollInfo(SB_VERT, &info, SIF_ALL));
    EXPECT_EQ(info.nTrackPos, 70001);
    EXPECT_EQ(info.nPage, 100u);
    // nMax is the last pixel, 100000 - 1. The furthest position follows from it as nMax - nPage +
    // 1 = 99999 - 100 + 1 = 99900.
    EXPECT_EQ(info.nMax, 99999);
    EXPECT_EQ(view.GetScrollPosition().y, 70001);
    VBar()->setSliderDown(false);
    // Letting go of the thumb must not move the view again.
    EXPECT_EQ(view.GetScrollPosition().y, 70001);
}

// A derived view sees every code and its position.
TEST_F(ScrollFixture, ADerivedViewSeesTheCodesInTheFrameworksPacking) {
    // Records each code and then passes it on, so the base class still does its normal work. This
    // view has no window: the handlers are called without Create.
    struct Recording : ScrollView {
        bool OnScroll(UINT code, UINT pos, bool doScroll) override {
            codes.push_back(code);
            return ScrollView::OnScroll(code, pos, doScroll);
        }
        std::vector<UINT> codes;
    } rec;
    rec.OnVScroll(SB_PAGEDOWN, 0);
    rec.OnHScroll(SB_LINERIGHT, 0);
    // The vertical code sits in the high byte and the horizontal one in the low byte, with 0xFF
    // for the axis that does not move. With the Win32 values 3 and 1 this gives 0x03FF and 0xFF01.
    EXPECT_EQ(rec.codes, (std::vector<UINT>{(SB_PAGEDOWN << 8) | 0xFF, 0xFF00 | SB_LINERIGHT}));
}

TEST_F(ScrollFixture, AShrinkingTotalPullsThePositionBack) {
    view.ScrollToPosition(Point{500, 90000});
    view.SetScrollSizes(MM_TEXT, Size{300, 1000});
    // The new limits are 300 - 200 = 100 and 1000 - 100 = 900, and both coordinates lay beyond
    // them.
    EXPECT_EQ(view.GetScrollPosition(), (Point{100, 900}));
}

} // namespace
