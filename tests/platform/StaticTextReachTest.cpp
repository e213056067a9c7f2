// A static's text reaches past its rectangle, as a static painting in its parent's clip does: a
// label narrower than its text shows the same picture as one wide enough for it, for each
// alignment; a shorter text leaves nothing of the longer one; an upward text likewise.
#include "support/CaseNames.h"
#include "support/GuiTestKit.h"

#include "platform/messages/Messages.h"
#include "platform/windows/DialogTemplate.h"
#include "platform/windows/Static.h"
#include "platform/windows/WindowStyles.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace plat;

constexpr const char* kText = "Electric Grand Piano (program 3)";

void Settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        ProcessPostedMessages();
    }
}

QImage Picture(Wnd& host) {
    return host.GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The host's picture with one static of the text at rect.
QImage WithStatic(const char* text, DWORD style, const Rect& rect) {
    guitest::HostDialog host(200, 60);
    Static label;
    EXPECT_TRUE(label.CreateControl(WC_STATIC, text, WS_CHILD | WS_VISIBLE | style, rect, &host, 1));
    host.ShowWindow(SW_SHOW);
    Settle();
    return Picture(host);
}

int TextWidth(const char* text) {
    guitest::HostDialog host(200, 60);
    Static label;
    EXPECT_TRUE(label.CreateControl(WC_STATIC, text, WS_CHILD | WS_VISIBLE, Rect{0, 0, 10, 10}, &host, 1));
    return QFontMetrics(label.GetWidget()->font()).horizontalAdvance(QString::fromLatin1(text));
}

// The dark pixels of a picture.
int Ink(const QImage& image) {
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ink += qGray(image.pixel(x, y)) < 128;
        }
    }
    return ink;
}

struct ReachCase {
    const char* name;
    DWORD style;
    Rect narrow; // 30 pixels wide, far narrower than the text
    Rect wide;   // the same anchor, wide enough
};

class StaticTextReach : public ::testing::TestWithParam<ReachCase> {};

TEST_P(StaticTextReach, ANarrowLabelShowsTheWholeTextAsAWideOneDoes) {
    const ReachCase& c = GetParam();
    ASSERT_GT(TextWidth(kText), 3 * c.narrow.Width()) << "the text must not fit the narrow label";
    const QImage narrow = WithStatic(kText, c.style, c.narrow);
    const QImage wide = WithStatic(kText, c.style, c.wide);
    EXPECT_GT(Ink(wide), 100);
    EXPECT_EQ(narrow, wide) << "the narrow label cuts its text";
}

INSTANTIATE_TEST_SUITE_P(
    Alignments, StaticTextReach,
    ::testing::Values(ReachCase{"Left", SS_LEFT, Rect{10, 10, 40, 26}, Rect{10, 10, 290, 26}},
                      ReachCase{"Right", SS_RIGHT, Rect{260, 10, 290, 26}, Rect{10, 10, 290, 26}},
                      ReachCase{"Centre", SS_CENTER, Rect{135, 10, 165, 26}, Rect{10, 10, 290, 26}},
                      ReachCase{"LowerThanItsText", SS_LEFT, Rect{10, 10, 40, 14}, Rect{10, 10, 290, 40}}),
    vkt_test::NameByField(&ReachCase::name));

TEST(StaticText, AShorterTextLeavesNothingOfTheLongerOne) {
    const QImage expected = WithStatic("Oboe", SS_LEFT, Rect{10, 10, 40, 26});
    guitest::HostDialog host(200, 60);
    Static label;
    ASSERT_TRUE(label.CreateControl(WC_STATIC, kText, WS_CHILD | WS_VISIBLE, Rect{10, 10, 40, 26}, &host, 1));
    host.ShowWindow(SW_SHOW);
    Settle();
    const int before = Ink(Picture(host));
    label.SetWindowText("Oboe");
    Settle();
    EXPECT_LT(Ink(Picture(host)), before);
    EXPECT_EQ(Picture(host), expected);
}

TEST(StaticText, AnUpwardTextReachesPastTheTopAndTheSide) {
    // Left-aligned, it starts at the bottom edge and runs up past the top of a short label; its
    // height stands out of a narrow one.
    guitest::HostDialog host(200, 260);
    Static tall;
    Static shortOne;
    ASSERT_TRUE(tall.CreateControl(WC_STATIC, kText, WS_CHILD | WS_VISIBLE, Rect{20, 10, 60, 390}, &host, 1));
    ASSERT_TRUE(
        shortOne.CreateControl(WC_STATIC, kText, WS_CHILD | WS_VISIBLE, Rect{120, 370, 126, 390}, &host, 2));
    tall.SetTextUpwards(true);
    shortOne.SetTextUpwards(true);
    EXPECT_TRUE(tall.IsTextUpwards());
    host.ShowWindow(SW_SHOW);
    Settle();
    const QImage picture = Picture(host);
    EXPECT_EQ(picture.copy(20, 10, 40, 380), picture.copy(120, 10, 40, 380))
        << "the short, narrow label shows its text as the tall, wide one does";
    EXPECT_GT(Ink(picture.copy(20, 10, 40, 380)), 100);
}

} // namespace
