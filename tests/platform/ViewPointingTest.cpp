// Pointing at a view: the cursor it asks for before each move (OnSetCursor and SetCursor), where
// the pointer is, a press in an inactive frame's view activating that frame first, and the Alt key
// itself as a system key whose release the view may keep from the menu bar.
#include "support/CaseNames.h"
#include "support/GuiTestKit.h"

#include "platform/core/TestMessageBoxes.h"
#include "platform/drawing/Cursors.h"
#include "platform/framework/Menu.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

using namespace guitest;

namespace {

// A view that logs its pointing and key calls, sets the cursor it is told to in OnSetCursor and
// answers as it is told.
class PointingView : public TestView {
public:
    bool OnSetCursor(Wnd* pWnd, UINT nHitTest, UINT message) override {
        // The suffix appears when a window is passed, so a test that expects plain "setcursor 1
        // 512" also checks that pWnd is null.
        log.push_back("setcursor " + std::to_string(nHitTest) + " " + std::to_string(message) +
                      (pWnd == nullptr ? "" : " with a window"));
        // The call is logged before this branch, so both answers leave the same entry. True keeps
        // the cursor set here; otherwise the base class decides, which the tests expect to give
        // the arrow.
        if (keepCursor) {
            SetCursor(LoadStandardCursor(cursorId));
            return true;
        }
        return View::OnSetCursor(pWnd, nHitTest, message);
    }
    void OnMouseMove(UINT, Point p) override { log.push_back(At("move", p)); }
    void OnLButtonDown(UINT, Point p) override { Press("left", p); }
    void OnRButtonDown(UINT, Point p) override {
        // The press is recorded before the menu opens, so frameActiveAtPress holds the state on
        // arrival and not one the popup's command may have changed.
        Press("right", p);
        if (popupOnRightPress) {
            Menu menu;
            ASSERT_TRUE(menu.LoadMenu(kPopupMenu));
            // The chooser has to be in scope while TrackPopupMenu runs, since no user is there to
            // pick an item. The menu's owner is the main frame and not this view, so the command
            // has to find its way to a view from there.
            ScriptedPopupMenus chooser(ID_POPUP_CMD);
            menu.GetSubMenu(0).TrackPopupMenu(TPM_RIGHTBUTTON, 5, 5, mainFrame);
        }
    }
    // The base handler is not called here, so the log is the one effect of a system key press in
    // this view.
    void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override {
        log.push_back(Key("sysdown", nChar, nRepCnt, nFlags));
    }
    void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override {
        log.push_back(Key("sysup", nChar, nRepCnt, nFlags));
        // The default handling of the release is optional because it is what hands the keyboard to
        // the menu bar; the last test runs with and without it.
        if (sysKeyUpDefault) {
            View::OnSysKeyUp(nChar, nRepCnt, nFlags);
        }
    }
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override {
        log.push_back(Key("down", nChar, nRepCnt, nFlags));
    }

    // The command sets the cursor, as a new mouse mode does.
    void SetCursorOnCommand(UINT id, UINT cursor) {
        // The cursor id is captured by value because the handler runs later, after this call has
        // returned.
        OnCommandId(id, [cursor] { SetCursor(LoadStandardCursor(cursor)); });
    }

    // Cursor requests, moves, presses and keys share this one log, so comparing it checks their
    // order as well as their content.
    CallLog log;
    bool keepCursor = false;
    UINT cursorId = IDC_SIZEWE;
    bool popupOnRightPress = false;
    bool sysKeyUpDefault = false;
    // Whether this view's frame was the active child frame when each press was handled.
    std::vector<bool> frameActiveAtPress;
    // Set by OpenView once the view exists. Until then Press records false instead of following a
    // null pointer.
    MDIFrameWnd* mainFrame = nullptr;

private:
    static std::string At(const char* what, Point p) {
        return std::string(what) + " " + std::to_string(p.x) + "," + std::to_string(p.y);
    }
    static std::string Key(const char* what, UINT nChar, UINT nRepCnt, UINT nFlags) {
        // The longest label with three full-width 32-bit values needs about 40 characters, so 64
        // is enough. Example: OnSysKeyDown(18, 1, 0x2000) gives "sysdown 18 1 0x2000".
        char text[64];
        std::snprintf(text, sizeof text, "%s %u %u 0x%04X", what, nChar, nRepCnt, nFlags);
        return text;
    }
    void Press(const char* button, Point p) {
        log.push_back(At(button, p));
        // Evaluated while the press is being handled, so a frame activated afterwards would still
        // be recorded as false. Both levels must match: the main frame's active child is this
        // view's frame, and that frame's active view is this one.
        frameActiveAtPress.push_back(mainFrame != nullptr && mainFrame->MDIGetActive() == GetParentFrame() &&
                                     GetParentFrame()->GetActiveView() == this);
    }
};

void SendMouse(QWidget* to, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton) {
    // Qt's buttons() describes the state after the event: a press includes its own button, while a
    // release of the sole button leaves none. A move passes NoButton, which gives an empty set.
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, at, to->mapToGlobal(at), button, held, Qt::NoModifier);
    // sendEvent delivers synchronously, so the handlers have run on return and the logs can be
    // checked without running the event loop.
    QApplication::sendEvent(to, &event);
}

void Move(View* view, QPoint at) {
    SendMouse(view->GetClientWidget(), QEvent::MouseMove, at);
}

// Two views in separate child frames. The second one opened, b, is active, and a stands for the
// view in an inactive frame; the tests rely on these roles.
class ViewPointing : public ::testing::Test {
protected:
    // The shell gets a factory for PointingView, which is what lets the dynamic_cast in OpenView
    // succeed.
    ViewPointing() : shell([] { return new PointingView; }) {}
    void SetUp() override {
        ASSERT_NE(shell.main, nullptr);
        a = OpenView("a");
        b = OpenView("b");
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(shell.main->MDIGetActive(), b->GetParentFrame());
        // The tests on focus and the menu bar need an active main window, and activation may
        // arrive through the event loop, hence the wait.
        QApplication::setActiveWindow(shell.main->GetWidget());
        ASSERT_TRUE(QTest::qWaitForWindowActive(shell.main->GetWidget()));
    }
    PointingView* OpenView(const char* title) {
        // The result is null if opening fails or yields another kind of view; SetUp asserts on it,
        // so the tests can use a and b unchecked.
        auto* view = dynamic_cast<PointingView*>(shell.Open(shell.midTemplate, title));
        if (view != nullptr) {
            view->mainFrame = shell.main;
            view->GetParentFrame()->GetWidget()->resize(300, 200);
        }
        return view;
    }
    static Qt::CursorShape ShapeOf(View* view) { return view->GetClientWidget()->cursor().shape(); }

    // Declared before the shell, so it is built first and destroyed last, and is in place for the
    // shell's whole life.
    ScriptedMessageBoxes boxes;
    Shell shell;
    PointingView* a = nullptr;
    PointingView* b = nullptr;
};

TEST_F(ViewPointing, TheCursorIsAskedForBeforeEachMoveOverTheClientArea) {
    // Opening and activating the frames may already have logged entries, and the comparison below
    // is exact.
    b->log.clear();
    Move(b, QPoint(20, 30));
    Move(b, QPoint(21, 30));
    EXPECT_EQ(b->log, (CallLog{"setcursor 1 512", "move 20,30", "setcursor 1 512", "move 21,30"}));
}

TEST_F(ViewPointing, AnsweringTrueKeepsTheCursorTheViewSetAndFalseShowsTheArrow) {
    b->keepCursor = true;
    Move(b, QPoint(20, 30));
    EXPECT_EQ(ShapeOf(b), Qt::SizeHorCursor);
    b->cursorId = IDC_IBEAM;
    Move(b, QPoint(22, 30));
    EXPECT_EQ(ShapeOf(b), Qt::IBeamCursor);
    b->keepCursor = false;
    Move(b, QPoint(24, 30));
    EXPECT_EQ(ShapeOf(b), Qt::ArrowCursor);
    EXPECT_EQ(ShapeOf(a), Qt::ArrowCursor) << "the other view's cursor is its own";
}

TEST_F(ViewPointing, NoCursorIsAskedForOutsideTheClientAreaNorWhileTheViewHoldsTheCapture) {
    b->keepCursor = true;
    // The capture is taken before the log is cleared, so the log holds just the two moves.
    b->SetCapture();
    b->log.clear();
    Move(b, QPoint(20, 30));
    View::ReleaseCapture();
    // A move the view still gets (the button held from a press inside) while the pointer is outside.
    Move(b, QPoint(-5, 30));
    EXPECT_EQ(b->log, (CallLog{"move 20,30", "move -5,30"}));
    // With keepCursor set, any request would have left the IDC_SIZEWE shape, so the arrow confirms
    // that OnSetCursor did not run for either move.
    EXPECT_EQ(ShapeOf(b), Qt::ArrowCursor);
}

TEST_F(ViewPointing, ACommandHandlerSetsTheCursorOfTheViewItReachesWithoutAMove) {
    // The pointer was last over the other frame's view; the command goes to the active one.
    Move(a, QPoint(10, 10));
    // The views are deliberately split: a had the mouse last, b is active. A cursor that followed
    // the pointer instead of the command would show up on a.
    b->SetCursorOnCommand(ID_NOBODY, IDC_SIZEWE);
    shell.main->OnCommand(ID_NOBODY);
    EXPECT_EQ(ShapeOf(b), Qt::SizeHorCursor);
    EXPECT_EQ(ShapeOf(a), Qt::ArrowCursor);
    // Outside any handler the cursor goes to the view that last had the mouse.
    SetCursor(LoadStandardCursor(IDC_IBEAM));
    EXPECT_EQ(ShapeOf(a), Qt::IBeamCursor);
    EXPECT_EQ(ShapeOf(b), Qt::SizeHorCursor);
    // An empty cursor is the arrow.
    SetCursor(Cursor());
    EXPECT_EQ(ShapeOf(a), Qt::ArrowCursor);
}

TEST_F(ViewPointing, ThePointersPositionOnTheScreenAndInTheClientArea) {
    // A round trip: the client point (40, 25) is mapped to the screen, the pointer is put there,
    // and the position read back must map to (40, 25) again.
    Point client{40, 25};
    b->ClientToScreen(&client);
    QCursor::setPos(client.x, client.y);
    // Starts at a value the test does not expect, so a call that reports success without writing
    // the point fails.
    Point at{-1, -1};
    ASSERT_TRUE(GetCursorPos(&at));
    EXPECT_EQ(at, (Point{client.x, client.y}));
    b->ScreenToClient(&at);
    EXPECT_EQ(at, (Point{40, 25}));
    EXPECT_FALSE(GetCursorPos(nullptr));
}

struct PressCase {
    const char* name;
    Qt::MouseButton button;
    QEvent::Type type;
    const char* logged; // the handler's entry, empty when the button has none
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const PressCase& c, std::ostream* out) {
    *out << c.name;
}

class InactiveFramePress : public ViewPointing, public ::testing::WithParamInterface<PressCase> {};

TEST_P(InactiveFramePress, ActivatesTheFrameBeforeThePressIsHandled) {
    const PressCase& c = GetParam();
    a->log.clear();
    SendMouse(a->GetClientWidget(), c.type, QPoint(30, 40), c.button);
    // Completes the click so that the button is not left down. The checks below look at the first
    // log entry, so anything logged after the press does not matter.
    SendMouse(a->GetClientWidget(), QEvent::MouseButtonRelease, QPoint(30, 40), c.button);
    EXPECT_EQ(shell.main->MDIGetActive(), a->GetParentFrame());
    EXPECT_EQ(shell.main->GetActiveFrame()->GetActiveView(), a);
    if (*c.logged != '\0') {
        ASSERT_FALSE(a->log.empty());
        EXPECT_EQ(a->log.front(), c.logged);
        // Exactly one element means that the press was handled once, and true means that the frame
        // was already active by then.
        EXPECT_EQ(a->frameActiveAtPress, (std::vector<bool>{true}));
    }
}

// Qt reports the second press of a quick pair as MouseButtonDblClick. For the right button that
// must reach OnRButtonDown like any press; for the left button PointingView has no handler, so
// activation alone is checked, as with the middle button.
INSTANTIATE_TEST_SUITE_P(
    Buttons, InactiveFramePress,
    ::testing::Values(PressCase{"Left", Qt::LeftButton, QEvent::MouseButtonPress, "left 30,40"},
                      PressCase{"Right", Qt::RightButton, QEvent::MouseButtonPress, "right 30,40"},
                      PressCase{"Middle", Qt::MiddleButton, QEvent::MouseButtonPress, ""},
                      PressCase{"LeftDoubleClick", Qt::LeftButton, QEvent::MouseButtonDblClick, ""},
                      PressCase{"RightSecondPress", Qt::RightButton, QEvent::MouseButtonDblClick,
                                "right 30,40"}),
    vkt_test::NameByField(&PressCase::name));

// The main frame owns the popup, so its command goes to whichever view is active. It reaches a
// because the press activated a's frame before the menu opened; otherwise b would count it.
TEST_F(ViewPointing, APopupFromARightPressInAnInactiveFrameCommandsTheViewPressed) {
    a->popupOnRightPress = true;
    SendMouse(a->GetClientWidget(), QEvent::MouseButtonPress, QPoint(30, 40), Qt::RightButton);
    ProcessPostedMessages();
    EXPECT_EQ(a->popupCommands, 1);
    EXPECT_EQ(b->popupCommands, 0);
}

struct AltCase {
    const char* name;
    QEvent::Type type;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat;
    const char* logged;
};
void PrintTo(const AltCase& c, std::ostream* out) {
    *out << c.name;
}

class AltKeyItself : public ViewPointing, public ::testing::WithParamInterface<AltCase> {};

// The whole log is compared, so Alt must arrive once as a system key and not also through
// OnKeyDown. The modifiers Qt reports must make no difference: a repeat gives 0x2000 + 0x4000 =
// 0x6000 with or without AltModifier.
TEST_P(AltKeyItself, ReachesTheViewAsASystemKey) {
    const AltCase& c = GetParam();
    b->log.clear();
    QKeyEvent event(c.type, Qt::Key_Alt, c.modifiers, QString(), c.autoRepeat);
    QApplication::sendEvent(b->GetWidget(), &event);
    EXPECT_EQ(b->log, (CallLog{c.logged}));
}

// 0x2000: Alt held; 0x4000: the key was already down (a repeat, and every release).
INSTANTIATE_TEST_SUITE_P(
    PressesAndReleases, AltKeyItself,
    ::testing::Values(
        AltCase{"PressReportedWithoutAlt", QEvent::KeyPress, Qt::NoModifier, false, "sysdown 18 1 0x2000"},
        AltCase{"PressReportedWithAlt", QEvent::KeyPress, Qt::AltModifier, false, "sysdown 18 1 0x2000"},
        AltCase{"PressWithShiftHeld", QEvent::KeyPress, Qt::ShiftModifier, false, "sysdown 18 1 0x2000"},
        AltCase{"RepeatReportedWithoutAlt", QEvent::KeyPress, Qt::NoModifier, true, "sysdown 18 1 0x6000"},
        AltCase{"RepeatReportedWithAlt", QEvent::KeyPress, Qt::AltModifier, true, "sysdown 18 1 0x6000"},
        AltCase{"ReleaseReportedWithAlt", QEvent::KeyRelease, Qt::AltModifier, false, "sysup 18 1 0x4000"},
        AltCase{"ReleaseReportedWithoutAlt", QEvent::KeyRelease, Qt::NoModifier, false, "sysup 18 1 0x4000"}),
    vkt_test::NameByField(&AltCase::name));

// A tap of Alt alone in a view: the view's release without the default leaves the menu bar alone;
// with the default the bar takes the keyboard, as before.
TEST_F(ViewPointing, AnAltReleaseOpensTheMenuBarOnlyThroughTheViewsDefault) {
    QMenuBar* bar = static_cast<QMainWindow*>(shell.main->GetWidget())->menuBar();
    b->SetFocus();
    ASSERT_TRUE(RunUntil([this] { return QApplication::focusWidget() == b->GetWidget(); }, 1000));
    // The third round repeats the first after the bar has had the keyboard, so state left over
    // from the default handling would show.
    for (const bool withDefault : {false, true, false}) {
        SCOPED_TRACE(withDefault ? "with the default" : "without the default");
        b->sysKeyUpDefault = withDefault;
        b->log.clear();
        QTest::keyPress(b->GetWidget(), Qt::Key_Alt);
        QTest::keyRelease(b->GetWidget(), Qt::Key_Alt);
        // Gives the event loop time to run, so a late activation of the menu bar is not missed by
        // the checks.
        RunFor(30);
        EXPECT_EQ(b->log, (CallLog{"sysdown 18 1 0x2000", "sysup 18 1 0x4000"}));
        // Holds in all rounds: even with the default the bar takes the keyboard without dropping a
        // menu down.
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        if (withDefault) {
            EXPECT_NE(bar->activeAction(), nullptr) << "the bar has the keyboard";
            // Escape takes the bar out of keyboard mode. The view must have the focus again before
            // the next round sends its keys.
            QTest::keyClick(bar, Qt::Key_Escape);
            RunFor(30);
            b->SetFocus();
            ASSERT_TRUE(RunUntil([this] { return QApplication::focusWidget() == b->GetWidget(); }, 1000));
        } else {
            EXPECT_EQ(bar->activeAction(), nullptr);
            EXPECT_EQ(QApplication::focusWidget(), b->GetWidget()) << "the keyboard stays with the view";
        }
    }
}

} // namespace
