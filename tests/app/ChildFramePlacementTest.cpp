// Where the frames open: the main frame at three quarters of a 1280 x 800 work area, centred,
// with every item of its menu bar in sight; the child frames on the desktop's cascade inside the
// MDI client area (one caption height right and down per frame, reaching to the area's bottom
// right corner, back at the top left once a step would leave less than half of the area), also
// for files opened before the main frame is first shown; a score window of two staves shows its
// first bar at the size it opens with.
#include "support/program/FrameTestShell.h"

#include "app/VKTCFrameWndForScoreView.h"
#include "platform/drawing/DC.h"
#include "platform/drawing/SystemMetrics.h"
#include "platform/messages/Messages.h"
#include "score/VKTScoreView.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QString>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>

namespace {

using frametest::RunFor;
using frametest::RunUntil;
using frametest::Shell;
using namespace plat;

constexpr UINT kFullScoreAllTracks = 32843;
constexpr UINT kScoreEachTrack = 32845;

// A 1280 x 800 desktop for the frames made while it lives.
struct Desktop1280x800 {
    Desktop1280x800() {
        const Rect area{0, 0, 1280, 800};
        SetWorkAreaForTesting(&area);
    }
    ~Desktop1280x800() { SetWorkAreaForTesting(nullptr); }
};

struct DesktopShell : Desktop1280x800, Shell {};

// `tracks` tracks of crotchets over `bars` bars of 4/4, a conductor track first.
vkt_test::Bytes Tracks(int tracks, int bars) {
    vkt_test::SmfBuilder file(1, 96);
    file.Track(vkt_test::TrackBuilder().Tempo(0, 500000).TimeSignature(0, 4, 2).EndOfTrack(0));
    for (int k = 0; k < tracks; ++k) {
        vkt_test::TrackBuilder t;
        t.TrackName(0, QStringLiteral("Part %1").arg(k + 1).toStdString());
        for (int i = 0; i < bars * 4; ++i) {
            t.NoteOn(0, k, 60 + 2 * k + (i % 3), 64);
            t.NoteOff(96, k, 60 + 2 * k + (i % 3));
        }
        file.Track(t.EndOfTrack(0));
    }
    return file.Build();
}

QMdiArea* Area(const Shell& shell) {
    return static_cast<QMdiArea*>(shell.main->GetMdiArea());
}

QRect Geometry(const FrameWnd* frame) {
    return frame->GetWidget()->geometry();
}

int CaptionHeight(QWidget* sub) {
    QStyleOptionTitleBar option;
    option.initFrom(sub);
    return sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, sub);
}

// Every top-level item of the bar has its place on the bar; none went behind the extension.
void ExpectEveryMenuBarItemShown(QMainWindow* window, const char* when) {
    QMenuBar* bar = window->menuBar();
    RunUntil([&] { return bar->isVisible() && bar->width() > 0; }, 500);
    RunFor(20);
    auto* extension = bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    EXPECT_TRUE(extension == nullptr || !extension->isVisible()) << when << ": items behind the chevron";
    for (QAction* action : bar->actions()) {
        const QRect place = bar->actionGeometry(action);
        EXPECT_TRUE(place.isValid() && bar->rect().contains(place))
            << when << ": \"" << action->text().toStdString() << "\" is not on the bar";
    }
}

TEST(ChildFramePlacement, TheMainFrameTakesThreeQuartersOfTheWorkAreaCentredWithEveryMenuShown) {
    DesktopShell shell;
    auto* window = static_cast<QMainWindow*>(shell.main->GetWidget());
    EXPECT_EQ(window->geometry(), QRect(160, 100, 960, 600));
    ExpectEveryMenuBarItemShown(window, "menu 128");
    ASSERT_NE(shell.Open(shell.Write("one.mid", Tracks(1, 2))), nullptr);
    RunFor(20);
    ExpectEveryMenuBarItemShown(window, "the document's menu");
}

TEST(ChildFramePlacement, ChildFramesStandOnTheCascadeAndWrapToTheTopLeft) {
    DesktopShell shell;
    shell.main->GetWidget()->setGeometry(0, 0, 1280, 800);
    RunFor(20);
    const QSize client = Area(shell)->viewport()->size();
    ASSERT_GT(client.height(), 600);
    // Steps that leave at least half of the area's width and height.
    int step = 0;
    int steps = 0;
    std::vector<QRect> seen;
    for (int n = 0; n < 60; ++n) {
        ASSERT_NE(shell.Open(shell.Write(QStringLiteral("f%1.mid").arg(n).toStdString(), Tracks(1, 1))),
                  nullptr);
        MDIChildWnd* child = shell.main->MDIGetActive();
        ASSERT_NE(child, nullptr);
        if (n == 0) {
            step = CaptionHeight(child->GetWidget());
            ASSERT_GT(step, 10);
            steps = std::min(client.width(), client.height()) / (2 * step) + 1;
        }
        const int offset = (n % steps) * step;
        SCOPED_TRACE(QStringLiteral("child %1").arg(n + 1).toStdString());
        const QRect expected(offset, offset, client.width() - offset, client.height() - offset);
        EXPECT_EQ(Geometry(child), expected);
        EXPECT_TRUE(QRect(QPoint(0, 0), client).contains(Geometry(child))) << "outside the MDI area";
        EXPECT_GE((client.height() - offset) * 2, client.height());
        seen.push_back(Geometry(child));
        if (n == steps) {
            break;
        }
    }
    // The four first ones in turn, then the one after the last step wraps.
    ASSERT_EQ(static_cast<int>(seen.size()), steps + 1);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(seen[k].topLeft(), QPoint(k * step, k * step));
    }
    EXPECT_EQ(seen.back(), QRect(QPoint(0, 0), client)) << "the wrap";
    EXPECT_GT((client.height() - steps * step) * 2, 0);
    EXPECT_LT((client.height() - steps * step) * 2, client.height()) << "wrapped early";
}

TEST(ChildFramePlacement, EachTrackSeparatelyKeepsEveryWindowInsideTheArea) {
    DesktopShell shell;
    ASSERT_NE(shell.Open(shell.Write("four.mid", Tracks(4, 2))), nullptr);
    shell.Command(kScoreEachTrack);
    RunFor(50);
    const QRect client(QPoint(0, 0), Area(shell)->viewport()->size());
    ASSERT_EQ(shell.main->GetChildren().size(), 5u) << "the arrange view and four scores";
    for (const MDIChildWnd* child : shell.main->GetChildren()) {
        EXPECT_TRUE(client.contains(Geometry(child)))
            << child->GetWindowText() << " at " << Geometry(child).x() << "," << Geometry(child).y() << " "
            << Geometry(child).width() << "x" << Geometry(child).height();
    }
}

TEST(ChildFramePlacement, FilesOpenedBeforeTheMainFrameIsShownStandOnTheCascade) {
    DesktopShell shell;
    // As start-up opens the command line's files: the frame made, not yet shown.
    shell.main->GetWidget()->hide();
    ASSERT_NE(shell.Open(shell.Write("a.mid", Tracks(1, 1))), nullptr);
    ASSERT_NE(shell.Open(shell.Write("b.mid", Tracks(1, 1))), nullptr);
    shell.main->ShowWindow(SW_SHOW);
    RunFor(50);
    const QSize client = Area(shell)->viewport()->size();
    const std::vector<MDIChildWnd*>& children = shell.main->GetChildren();
    ASSERT_EQ(children.size(), 2u);
    const int step = CaptionHeight(children[0]->GetWidget());
    EXPECT_EQ(Geometry(children[0]), QRect(QPoint(0, 0), client));
    EXPECT_EQ(Geometry(children[1]), QRect(step, step, client.width() - step, client.height() - step));
}

TEST(ChildFramePlacement, AFullScoreOfTwoStavesShowsItsFirstBarAtTheSizeItOpensWith) {
    DesktopShell shell;
    shell.app.VKTMakeDocTemplateForVKTScoreView();
    ASSERT_NE(shell.Open(shell.Write("two.mid", Tracks(2, 2))), nullptr);
    shell.Command(kFullScoreAllTracks);
    auto* frame = dynamic_cast<VKTCFrameWndForScoreView*>(shell.main->MDIGetActive());
    ASSERT_NE(frame, nullptr);
    VKTScoreView* view = frame->VKTGetpVKTScoreView();
    ASSERT_NE(view, nullptr);
    RunUntil([&] { return WindowContentPaintCount(view->GetClientWidget()) > 0; });
    ProcessPostedMessages();
    RunFor(50);
    EXPECT_FALSE(view->VKTGetStartingBarTooBig()) << "bar 1 does not fit the window it opened in";
}

} // namespace
