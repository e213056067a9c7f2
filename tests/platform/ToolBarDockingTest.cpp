// The toolbar's gripper, its docking on each side the bar and the frame allow, and floating with
// its window text as caption; the Window popup's list of child frames.
#include "support/GuiTestKit.h"

#include "platform/core/TestMessageBoxes.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSettings>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

#include <fstream>

using namespace guitest;

namespace {

// Drives a toolbar and a main frame through their wrapper classes and checks the outcome both
// there and on the Qt widgets beneath. The docking fixture puts one bar on the shell's frame and
// moves it by DockControlBar or by mouse events sent to it; the menu fixture opens documents and
// reads the Window popup. TearDown deletes the bar while the frame still exists, because members
// such as the shell are destroyed only afterwards. From SetUp on, user settings go to a temporary
// directory.
class ToolBarDockingTest : public ::testing::Test {
protected:
    void SetUp() override {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path() + "/config");
        // A failed ASSERT in SetUp makes the test framework skip the test body, so the tests can
        // use the frame and the bar without checking them.
        ASSERT_NE(shell.main, nullptr);
        bar = new ToolBar;
        ASSERT_TRUE(bar->Create(shell.main, TBSTYLE_FLAT | CBRS_TOP | CBRS_GRIPPER));
        ASSERT_TRUE(bar->LoadToolBar(kMainMenu));
        bar->SetWindowText("Veltrino");
    }
    // If SetUp stopped early the pointer is still null, and deleting null does nothing.
    void TearDown() override { delete bar; }
    // Declared before the shell, so it is built first and destroyed last and covers the shell's
    // whole life.
    ScriptedMessageBoxes boxes;
    QTemporaryDir dir;
    Shell shell;
    ToolBar* bar = nullptr;
};

TEST_F(ToolBarDockingTest, DocksOnTheSidesBothAllow) {
    EXPECT_TRUE(bar->HasGripper());
    EXPECT_EQ(bar->GetDockSide(), CBRS_ALIGN_TOP);
    // Before the frame allows docking the bar stays where it is.
    EXPECT_FALSE(shell.main->DockControlBar(bar, CBRS_ALIGN_LEFT));
    EXPECT_FALSE(bar->GetQToolBar()->isFloatable());

    bar->EnableDocking(CBRS_ALIGN_ANY);
    // The right side is left out on purpose: the bar allows it and the frame does not, which gives
    // the refused case below.
    shell.main->EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    EXPECT_TRUE(bar->GetQToolBar()->isFloatable());
    struct Case {
        DWORD side;
        bool docks;
        DWORD after;
        Qt::Orientation orientation;
    };
    // The rows run in order on one bar, so each starts where the last one ended. The refused right
    // side therefore leaves the bar at the bottom, and side 0 then puts it at the top.
    for (const Case c : {Case{CBRS_ALIGN_LEFT, true, CBRS_ALIGN_LEFT, Qt::Vertical},
                         Case{CBRS_ALIGN_BOTTOM, true, CBRS_ALIGN_BOTTOM, Qt::Horizontal},
                         Case{CBRS_ALIGN_RIGHT, false, CBRS_ALIGN_BOTTOM, Qt::Horizontal},
                         Case{0, true, CBRS_ALIGN_TOP, Qt::Horizontal}}) {
        EXPECT_EQ(shell.main->DockControlBar(bar, c.side), c.docks) << c.side;
        EXPECT_EQ(bar->GetDockSide(), c.after) << c.side;
        EXPECT_EQ(bar->GetQToolBar()->orientation(), c.orientation) << c.side;
    }
    // With the right side now allowed by the frame too, the call refused above succeeds.
    shell.main->EnableDocking(CBRS_ALIGN_ANY);
    EXPECT_TRUE(shell.main->DockControlBar(bar, CBRS_ALIGN_RIGHT));
    EXPECT_EQ(bar->GetDockSide(), CBRS_ALIGN_RIGHT);
}

TEST_F(ToolBarDockingTest, DraggedOffByItsGripperItFloatsWithItsWindowTextAsCaption) {
    bar->EnableDocking(CBRS_ALIGN_ANY);
    shell.main->EnableDocking(CBRS_ALIGN_ANY);
    QToolBar* q = bar->GetQToolBar();
    shell.main->GetWidget()->resize(600, 400);
    // Lets the layout settle first, since the grip point is worked out from the bar's height.
    QApplication::processEvents();
    // The gripper is the handle at the bar's start.
    const int handle = q->style()->pixelMetric(QStyle::PM_ToolBarHandleExtent, nullptr, q);
    const QPoint grip(handle / 2, q->height() / 2);
    // Delivers the event straight to the bar and returns when it has been handled. buttons is the
    // state after the event, so it is NoButton for the release.
    auto send = [q](QEvent::Type type, QPoint local, QPoint global, Qt::MouseButtons buttons) {
        QMouseEvent e(type, local, global, Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(q, &e);
    };
    const QPoint start = q->mapToGlobal(grip);
    send(QEvent::MouseButtonPress, grip, start, Qt::LeftButton);
    const QPoint far = start + QPoint(300, 900); // well away from the frame
    // A short move starts the drag before the long one. Local positions are mapped afresh for each
    // event, because the bar may have moved in between.
    send(QEvent::MouseMove, q->mapFromGlobal(start + QPoint(0, 60)), start + QPoint(0, 60), Qt::LeftButton);
    send(QEvent::MouseMove, q->mapFromGlobal(far), far, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, q->mapFromGlobal(far), far, Qt::NoButton);
    RunFor(20);
    ASSERT_TRUE(bar->IsFloating());
    // A floating bar belongs to no side, so its dock side reads 0.
    EXPECT_EQ(bar->GetDockSide(), 0u);
    EXPECT_TRUE(q->isWindow());
    EXPECT_FALSE(q->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(q->windowFlags().testFlag(Qt::WindowTitleHint));
    EXPECT_EQ(q->windowTitle(), QStringLiteral("Veltrino"));
    EXPECT_TRUE(q->isVisible());

    // Docked again, it is part of the frame.
    EXPECT_TRUE(shell.main->DockControlBar(bar, CBRS_ALIGN_TOP));
    EXPECT_FALSE(bar->IsFloating());
    EXPECT_EQ(bar->GetDockSide(), CBRS_ALIGN_TOP);
}

class WindowMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path() + "/config");
    }
    std::string MakeFile(const char* name) {
        const std::string path = dir.filePath(name).toStdString();
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // when its path is returned.
        std::ofstream(path) << "MThd";
        return path;
    }
    // The Window popup opened as the user would; its actions' texts.
    QMenu* OpenWindowMenu() {
        QMenuBar* menuBar = static_cast<QMainWindow*>(shell.main->GetWidget())->menuBar();
        for (QAction* a : menuBar->actions()) {
            if (a->menu() != nullptr && a->text() == QStringLiteral("&Window")) {
                // popup shows the menu and returns at once, where exec would wait for a choice.
                // The caller has to hide the menu again.
                a->menu()->popup(QPoint(0, 0));
                return a->menu();
            }
        }
        return nullptr;
    }
    ScriptedMessageBoxes boxes;
    QTemporaryDir dir;
    Shell shell;
};

TEST_F(WindowMenuTest, ListsTheChildFramesBetweenItsItemsAndTheSystemGroupTheActiveOneChecked) {
    // Added before the menu is opened; these two entries are expected at its end, after the child
    // frames.
    shell.main->GetSystemMenu()->AppendMenu(MF_SEPARATOR);
    shell.main->GetSystemMenu()->AppendMenu(MF_STRING, 1023, "Resume playing");
    for (const char* name : {"a.mid", "b.mid", "c.mid"}) {
        ASSERT_NE(shell.app.OpenDocumentFile(MakeFile(name)), nullptr);
    }
    const std::vector<MDIChildWnd*> children = shell.main->GetChildren();
    ASSERT_EQ(children.size(), 3u);
    // The document opened last is the active one, so the check mark belongs to the third child.
    ASSERT_EQ(shell.main->MDIGetActive(), children[2]);

    QMenu* menu = OpenWindowMenu();
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    std::vector<bool> checked;
    for (QAction* a : menu->actions()) {
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        checked.push_back(a->isChecked());
    }
    // Entries 0 to 4 are the fixed items, 6 to 8 the children and 10 the system item, with
    // separators at 5 and 9. The indices used below rest on this layout.
    const QStringList expected{"&New Window",    "&Cascade", "Tile &Horizontally", "Tile &Vertically",
                               "&Arrange Icons", "-",        "&1 a.mid",           "&2 b.mid",
                               "&3 c.mid",       "-",        "Resume playing"};
    EXPECT_EQ(texts, expected);
    ASSERT_EQ(checked.size(), static_cast<std::size_t>(expected.size()));
    EXPECT_EQ(checked, (std::vector<bool>{false, false, false, false, false, false, false, false, true, false,
                                          false}));

    // Choosing one activates it.
    menu->actions()[6]->trigger();
    menu->hide();
    EXPECT_EQ(shell.main->MDIGetActive(), children[0]);
    // Opened anew so that the marks are read as the user would next see them: entry 6 checked and
    // entry 8 no longer.
    menu = OpenWindowMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->actions()[6]->isChecked());
    EXPECT_FALSE(menu->actions()[8]->isChecked());
    menu->hide();
}

} // namespace
