// The main frame as start-up makes it: its handle and status bar registered, the toolbar with its
// tips, prompts and floating caption, the child frames' captions and the Window popup, the
// maximise request, the system menu's two items, the help commands and dropped files.
#include "support/program/FrameTestShell.h"

#include "foundation/VKTGlobals.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTStatus.h"
#include "platform/core/Shell.h"
#include "platform/messages/Messages.h"
#include "platform/messages/WindowMessages.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyle>
#include <QTest>
#include <QToolBar>
#include <QUrl>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using frametest::RunFor;
using frametest::RunUntil;
using frametest::Shell;
using namespace plat;

// Reads the menu bar afresh on each call, because the bar can change with the active window. The
// title is matched as the menu holds it, ampersand included ("&Window"). Null means that no popup
// has that title, so callers assert before using it.
QMenu* BarMenu(Shell& shell, const QString& title) {
    for (QAction* action : static_cast<QMainWindow*>(shell.main->GetWidget())->menuBar()->actions()) {
        if (action->menu() != nullptr && action->text() == title) {
            return action->menu();
        }
    }
    return nullptr;
}

TEST(MainFrame, ItsHandleAndStatusBarAreRegisteredWhileItIsMade) {
    Shell shell;
    ASSERT_NE(shell.main, nullptr);
    EXPECT_EQ(VKT_MainFrameHWND.load(), shell.main->GetSafeHwnd());
    EXPECT_EQ(shell.app.VKTGetMainFrameHWND(), shell.main->GetSafeHwnd());
    EXPECT_EQ(shell.app.VKTGetpCMainFrame(), shell.main);
    EXPECT_EQ(VKTStatus::VKT_GetStatusBar(), shell.main->VKTGetStatusBar());
    VKT_SetStatusText("bar %d", 7);
    // Pane 0 shows the text after formatting, so "bar %d" with 7 must arrive as "bar 7".
    EXPECT_EQ(shell.main->VKTGetStatusBar()->GetPaneText(0), "bar 7");
    EXPECT_EQ(shell.main->GetWindowText(), "Veltrino");
}

TEST(MainFrame, ToolbarButtonsGroupsTipsPromptsAndFloatingCaption) {
    Shell shell;
    ToolBar* bar = shell.main->VKTGetToolBar();
    int buttons = 0;
    // Starts at one because separators stand between groups: nine items with id 0 divide the
    // buttons into ten groups.
    int groups = 1;
    for (int i = 0; i < bar->GetCount(); ++i) {
        (bar->GetItemID(i) == 0 ? groups : buttons) += 1;
    }
    EXPECT_EQ(buttons, 29);
    EXPECT_EQ(groups, 10);
    EXPECT_EQ(bar->GetToolTip(32843), "Full score (all tracks)");
    EXPECT_EQ(bar->GetDockSide(), CBRS_ALIGN_TOP);
    EXPECT_TRUE(bar->HasGripper());

    // The prompt while the pointer is over the button, "Ready" once it leaves.
    QToolBar* q = bar->GetQToolBar();
    QAction* fullScore = nullptr;
    for (QAction* action : q->actions()) {
        // The toolbar's actions carry their command id as data, which finds the button whatever
        // its position or text.
        if (action->data().toUInt() == 32843) {
            fullScore = action;
        }
    }
    ASSERT_NE(fullScore, nullptr);
    // Emits the hover signal directly, so the result does not depend on where the real pointer is.
    fullScore->hover();
    EXPECT_EQ(shell.main->VKTGetStatusBar()->GetPaneText(0), "Open full score for all tracks");
    // The leave event goes to the widget that the toolbar made for this action, since that is what
    // the pointer would leave.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(q->widgetForAction(fullScore), &leave);
    EXPECT_EQ(shell.main->VKTGetStatusBar()->GetPaneText(0), "Ready");

    // Dragged off by its gripper, it floats with the caption "Veltrino".
    shell.main->GetWidget()->resize(900, 500);
    // Lets the resize and the new layout take effect before the grip's position is measured.
    RunFor(20);
    const int handle = q->style()->pixelMetric(QStyle::PM_ToolBarHandleExtent, nullptr, q);
    // Half the handle's width in and half the bar's height down, so that the press lands on the
    // gripper and not on a button.
    const QPoint grip(handle / 2, q->height() / 2);
    auto send = [q](QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
        // The local position is worked out from the global one at each call, because the toolbar
        // itself may have moved since the last event of the drag.
        QMouseEvent e(type, q->mapFromGlobal(global), global, Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(q, &e);
    };
    const QPoint start = q->mapToGlobal(grip);
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    send(QEvent::MouseMove, start + QPoint(0, 60), Qt::LeftButton);
    // The move of 60 pixels is well past Qt's default drag threshold. This one goes 900 down,
    // below a frame 500 high, so the bar is let go outside the dock areas.
    send(QEvent::MouseMove, start + QPoint(300, 900), Qt::LeftButton);
    // No button is held here because Qt reports the state after the event, and the left button has
    // just gone up.
    send(QEvent::MouseButtonRelease, start + QPoint(300, 900), Qt::NoButton);
    RunFor(20);
    ASSERT_TRUE(bar->IsFloating());
    EXPECT_TRUE(q->windowFlags().testFlag(Qt::WindowTitleHint));
    EXPECT_EQ(q->windowTitle(), QStringLiteral("Veltrino"));
}

TEST(MainFrame, ChildCaptionsAndTheWindowPopupListingThem) {
    Shell shell;
    VKTVeltrinoDoc* a = shell.Open(shell.Write("a.mid", frametest::LongPiece()));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(shell.ActiveChild()->GetWindowText(), "a.mid -- Track Names");
    // With this style bit set the framework would compose the caption from the document's title;
    // the child's caption must stay as the program words it.
    EXPECT_EQ(shell.ActiveChild()->GetStyle() & FWS_ADDTOTITLE, 0u);
    shell.Command(ID_WINDOW_NEW);
    ASSERT_EQ(shell.main->GetChildren().size(), 2u);
    // A second window on the same document has the same caption as the first, with no number added
    // to tell them apart.
    EXPECT_EQ(shell.ActiveChild()->GetWindowText(), "a.mid -- Track Names");
    ASSERT_NE(shell.Open(shell.Write("b.mid", frametest::LongPiece())), nullptr);
    EXPECT_EQ(shell.ActiveChild()->GetWindowText(), "b.mid -- Track Names");
    EXPECT_EQ(shell.main->GetWindowText(), "Veltrino - b.mid");

    QMenu* window = BarMenu(shell, "&Window");
    ASSERT_NE(window, nullptr);
    // The popup is not opened here, so the signal that Qt sends before showing a menu is emitted
    // by hand to bring the list up to date.
    emit window->aboutToShow();
    std::vector<std::string> listed;
    for (QAction* action : window->actions()) {
        // The property marks the items that stand for child frames and keeps the popup's other
        // commands out of the comparison.
        if (action->property("vktChildFrame").isValid()) {
            listed.push_back(action->text().toStdString() + (action->isChecked() ? " [x]" : ""));
        }
    }
    // The items are numbered in the order the windows were made, so the second window of a.mid
    // comes before b.mid. The check is on b.mid, the last one opened.
    EXPECT_EQ(listed, (std::vector<std::string>{"&1 a.mid -- Track Names", "&2 a.mid -- Track Names",
                                                "&3 b.mid -- Track Names [x]"}));
}

TEST(MainFrame, MaximiseRequestWithoutAChildKeepsTheFrameAsItIs) {
    Shell shell;
    shell.main->GetWidget()->setGeometry(40, 50, 700, 400);
    RunFor(20);
    // Taken after the events have run, so that a late effect of setGeometry is not mistaken for an
    // effect of the request.
    const QRect before = shell.main->GetWidget()->geometry();
    PostMessage(shell.main->GetSafeHwnd(), VKTMAXIMIZE, 0, 0);
    ProcessPostedMessages();
    // Gives a wrong maximise time to show itself before the geometry is compared.
    RunFor(20);
    EXPECT_FALSE(shell.main->IsZoomed());
    EXPECT_EQ(shell.main->GetWidget()->geometry(), before);
}

TEST(MainFrame, MaximiseRequestMaximisesTheActiveChildAndTheFrame) {
    Shell shell;
    ASSERT_NE(shell.Open(shell.Write("a.mid", frametest::LongPiece())), nullptr);
    // The child must start unmaximised, or the last expectation would hold without the request
    // doing anything.
    ASSERT_FALSE(shell.ActiveChild()->IsZoomed());
    PostMessage(shell.main->GetSafeHwnd(), VKTMAXIMIZE, 0, 0);
    ProcessPostedMessages();
    // The window system may report the frame's new state later, so this waits instead of checking
    // once.
    EXPECT_TRUE(RunUntil([&] { return shell.main->IsZoomed(); }));
    EXPECT_TRUE(shell.ActiveChild()->IsZoomed());
}

TEST(MainFrame, StopPlayingAndMinimiseThenResumePlaying) {
    Shell shell;
    // An output device is selected before playing starts; a play with none selected brings up a
    // message box that would need an answer.
    VKT_MidiInOut::SelectSingleMidiOutDevice(1);
    VKTVeltrinoDoc* doc = shell.Open(shell.Write("a.mid", frametest::LongPiece()));
    ASSERT_NE(doc, nullptr);
    shell.Command(32904); // MIDI > Play now
    // One running timer shows that playing has really begun, so the stop below has something to
    // stop.
    ASSERT_TRUE(RunUntil([&] { return shell.timers.Running() == 1; }));
    ASSERT_EQ(VKTVeltrinoDoc::VKTGetDocNowPlaying(), doc);

    // One command has two effects, awaited separately: playing ends, and the frame becomes an
    // icon.
    PostMessage(shell.main->GetSafeHwnd(), WM_SYSCOMMAND, VKT_IDM_STOPPLAYINGANDMINIMISE, 0);
    EXPECT_TRUE(RunUntil([] { return !VKTVeltrinoDoc::VKTWeArePlayingNow(); }));
    EXPECT_TRUE(RunUntil([&] { return shell.main->IsIconic(); }));

    PostMessage(shell.main->GetSafeHwnd(), WM_SYSCOMMAND, VKT_IDM_RESUMEPLAYING, 0);
    // Resuming must bring back the same document that was stopped, not just start some playing.
    EXPECT_TRUE(RunUntil([&] { return VKTVeltrinoDoc::VKTGetDocNowPlaying() == doc; }));
}

TEST(MainFrame, OtherSystemCommandsAreTheFrameworks) {
    Shell shell;
    EXPECT_FALSE(shell.main->OnSysCommand(1024, 0));
    // 0x10000 sets a bit above the low 16, so a handler that cut the id down to a word would
    // wrongly take this for the resume command. False means that the frame left the command alone.
    EXPECT_FALSE(shell.main->OnSysCommand(VKT_IDM_RESUMEPLAYING | 0x10000, 0));
}

TEST(MainFrame, APopupMenuAtThePointerSendsItsChoiceThroughTheMainFrameToTheActiveView) {
    Shell shell;
    ASSERT_NE(shell.Open(shell.Write("a.mid", frametest::LongPiece())), nullptr);
    auto* view = dynamic_cast<frametest::TrackNamesView*>(shell.ActiveChild()->GetActiveView());
    ASSERT_NE(view, nullptr);
    // Made before the menu is tracked, so that the choice of 32782 is ready when the menu asks for
    // it.
    ScriptedPopupMenus popups(32782);
    shell.app.VKTLoadAndTrackPopupMenu(181);
    ASSERT_EQ(popups.Count(), 1);
    const Menu shown = popups.LastMenu();
    EXPECT_EQ(shown.GetMenuItemCount(), 3);
    EXPECT_EQ(shown.GetMenuItemID(0), 32776u);
    EXPECT_TRUE(popups.LastEnabled());
    // Runs the message queue so that the chosen command has reached the view before its count is
    // read.
    ProcessPostedMessages();
    EXPECT_EQ(view->deletes, 1);
}

TEST(MainFrame, ASecondStartsBlockOpensItsFiles) {
    Shell shell;
    const std::string path = shell.Write("handed.mid", frametest::LongPiece());
    // Builds the block by hand: the identifier's bytes, three 32-bit words (0, 1 and the path's
    // length), then the path and a closing zero. The identifier is copied by its stated size, not
    // up to a first zero byte.
    std::string block(VKTVeltrinoApp::VKTExclusionIdentifier, VKTVeltrinoApp::VKTExclusionIdentifierBytes);
    for (const std::uint32_t word : {0u, 1u, static_cast<std::uint32_t>(path.size())}) {
        for (int i = 0; i < 4; ++i) {
            // Writes the lowest byte first whatever the machine's own order: a length of 0x0123
            // becomes 23 01 00 00.
            block += static_cast<char>(word >> (8 * i));
        }
    }
    block += path;
    block += '\0';
    COPYDATASTRUCT data;
    // The size covers the closing zero, which the length word inside the block leaves out.
    data.cbData = static_cast<DWORD>(block.size());
    data.lpData = block.data();
    // Sent, not posted: the frame handles the message before the call returns, so the local block
    // lives long enough.
    SendMessage(shell.main->GetSafeHwnd(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    ASSERT_EQ(shell.main->GetChildren().size(), 1u);
    EXPECT_EQ(shell.main->GetActiveDocument()->GetPathName(), path);
}

TEST(MainFrame, AnswersASecondStartsProbeWithTheProbesOwnNumber) {
    Shell shell;
    const UINT probe = VKTVeltrinoApp::VKTGetProbeMessage();
    // The answer is the probe's own number, which tells this program's window from one that merely
    // returns zero for a message it does not know.
    EXPECT_EQ(SendMessage(shell.main->GetSafeHwnd(), probe, 0, 0), static_cast<LRESULT>(probe));
}

// Every request the desktop would get, answered as scripted.
struct RecordingDesktop {
    explicit RecordingDesktop(bool answer) {
        // The handler keeps a pointer to this object, so the object must stay where it is until
        // the destructor takes the handler out again.
        SetShellHandlerForTesting([this, answer](const String& verb, const String& address) {
            requests.push_back(verb + " " + address);
            // A false answer plays a desktop that could not open the address.
            return answer;
        });
    }
    ~RecordingDesktop() { SetShellHandlerForTesting({}); }
    std::vector<std::string> requests;
};

TEST(MainFrame, F1ShiftF1AndHelpTopicsOpenTheHomePage) {
    Shell shell;
    RecordingDesktop desktop(true);
    QWidget* frame = shell.main->GetWidget();
    QApplication::setActiveWindow(frame);
    // Key shortcuts depend on the active window, so the keys wait until the frame is really
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    QTest::keyClick(frame, Qt::Key_F1);
    ProcessPostedMessages();
    QTest::keyClick(frame, Qt::Key_F1, Qt::ShiftModifier);
    ProcessPostedMessages();
    shell.Command(ID_HELP_FINDER);
    const std::string open = std::string("open ") + VKTVeltrinoApp::VKTHomePageAddress;
    EXPECT_EQ(desktop.requests, (std::vector<std::string>{open, open, open}));
    // A box appears just when the desktop refuses, so three accepted requests leave none.
    EXPECT_EQ(shell.boxes.Count(), 0u);
}

TEST(MainFrame, AHomePageTheDesktopRefusesIsGivenInABox) {
    Shell shell;
    RecordingDesktop desktop(false);
    shell.Command(ID_HELP_FINDER);
    ASSERT_EQ(desktop.requests.size(), 1u);
    const std::vector<MessageBoxRequest> boxes = shell.boxes.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              std::string("For help, visit the Veltrino website at\n") + VKTVeltrinoApp::VKTHomePageAddress);
    EXPECT_EQ(boxes[0].caption, "Veltrino");
    EXPECT_EQ(boxes[0].flags, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
}

TEST(MainFrame, DroppedFilesOpenInOrderAndOtherAddressesAreIgnored) {
    Shell shell;
    // The name holds a two-byte UTF-8 character, which must survive the way into a file address
    // and back to a path.
    const std::string first = shell.Write("z\xc3\xa9phyr.mid", frametest::LongPiece());
    const std::string second = shell.Write("b.mid", frametest::LongPiece());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromUtf8(first.c_str())), QUrl("https://example.org/c.mid"),
                  QUrl::fromLocalFile(QString::fromStdString(second))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(shell.main->GetWidget(), &enter);
    // Qt delivers a drop only where the drag was accepted; the events are sent directly here, so
    // that acceptance is checked by hand.
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(shell.main->GetWidget(), &drop);
    ProcessPostedMessages();
    std::vector<std::string> opened;
    for (MDIChildWnd* child : shell.main->GetChildren()) {
        opened.push_back(child->GetActiveDocument()->GetPathName());
    }
    // The z file was dropped first and must open first, so sorting by name would fail here. The
    // web address between the two leaves neither a window nor a message box.
    EXPECT_EQ(opened, (std::vector<std::string>{first, second}));
    EXPECT_EQ(shell.boxes.Count(), 0u);
}

} // namespace
