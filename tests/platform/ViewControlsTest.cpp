// A view as the parent of controls (through a HostWnd): notifications offered back to the control
// first, the rest and the controls' posts reaching the view's WindowProc; controls moving with a
// scroll view's content; the view's double click, focus and mouse capture.
#include "platform/framework/ScrollView.h"
#include "platform/messages/Messages.h"
#include "platform/windows/DialogTemplate.h"
#include "platform/windows/HostWnd.h"
#include "platform/windows/WindowStyles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace plat;

// Checks a view that carries controls through a HostWnd, by recording whatever reaches the view.
// The buttons are created with the host as parent, so a click is first offered to the button's
// OnChildNotify and, if declined, arrives in the view's WindowProc. Messages, mouse and focus
// calls, and mouse moves go into separate lists, which tests clear before a step whose effect they
// judge alone. The fixture must create the view before it attaches the host, since the host needs
// the view's client widget.
struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class HostView : public ScrollView {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        received.push_back({message, wParam, lParam});
        // An unusual answer, so that a SendMessage to the host returning 7 proves the view itself
        // replied.
        return 7;
    }
    void OnLButtonDown(UINT, Point p) override { log.push_back("down " + std::to_string(p.y)); }
    void OnLButtonUp(UINT, Point p) override { log.push_back("up " + std::to_string(p.y)); }
    void OnLButtonDblClk(UINT, Point p) override { log.push_back("dblclk " + std::to_string(p.y)); }
    void OnMouseMove(UINT, Point p) override { moves.push_back(p); }
    void OnSetFocus(HWND) override { log.push_back("focus"); }
    std::vector<Received> received;
    std::vector<std::string> log;
    std::vector<Point> moves;
};

// A button that takes its own clicks when told to (the framework's reflection).
class SelfishButton : public Wnd {
public:
    // True means the control has dealt with the notification and it goes no further; false passes
    // it on to the view. The high word of wParam holds the notification code, the low word the
    // control's id.
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM, LRESULT* result) override {
        if (takes && message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
            ++taken;
            *result = 0;
            return true;
        }
        return false;
    }
    bool takes = false;
    int taken = 0;
};

class ViewControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        view.Create(nullptr);
        view.GetWidget()->resize(200, 100);
        // The content is 1000 high, shown 100 at a time, and one line step is 16.
        view.SetScrollSizes(MM_TEXT, Size{200, 1000}, Size{200, 100}, Size{10, 16});
        view.GetWidget()->show();
        ASSERT_TRUE(host.Attach(&view, view.GetClientWidget()));
    }
    // A push button at y on the view, id `id`.
    void MakeButton(SelfishButton* button, UINT id, int y) {
        ASSERT_TRUE(button->CreateControl(WC_BUTTON, "Play", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                                          Rect{0, y, 50, y + 16}, &host, id));
    }
    HostView view;
    // Declared after the view, so it is destroyed before the view it is attached to.
    HostWnd host;
};

TEST_F(ViewControlsTest, ANotificationIsOfferedToTheControlFirstThenReachesTheView) {
    struct Case {
        bool takes;
        int taken;
        std::size_t received;
    };
    // A button that takes its click counts 1 and the view gets nothing; one that declines counts 0
    // and the view gets one message.
    for (const Case c : {Case{true, 1, 0}, Case{false, 0, 1}}) {
        SelfishButton button;
        MakeButton(&button, 3, 0);
        button.takes = c.takes;
        // Drops whatever arrived while the button was being made, so that only the click is
        // counted.
        view.received.clear();
        QTest::mouseClick(static_cast<QAbstractButton*>(button.GetWidget()), Qt::LeftButton);
        EXPECT_EQ(button.taken, c.taken);
        // Fatal on a mismatch, because the lines below read the first entry.
        ASSERT_EQ(view.received.size(), c.received);
        if (c.received == 1) {
            EXPECT_EQ(view.received[0].message, WM_COMMAND);
            EXPECT_EQ(view.received[0].wParam, MAKEWPARAM(3, BN_CLICKED));
            EXPECT_EQ(static_cast<HWND>(view.received[0].lParam), button.GetSafeHwnd());
        }
    }
}

TEST_F(ViewControlsTest, AControlsPostsToItsParentReachTheViewInOrderAndAreDroppedWithTheView) {
    SelfishButton button;
    MakeButton(&button, 5, 0);
    ASSERT_EQ(button.GetParent(), &host);
    // Sent, not posted, so the view's answer comes back at once. This call fills entry 0, which is
    // why the two posts are checked at 1 and 2.
    EXPECT_EQ(button.GetParent()->SendMessage(WM_APP + 0x10, 5, 1), 7);
    button.GetParent()->PostMessage(WM_APP + 0x10, 5, 0);
    button.GetParent()->PostMessage(WM_APP + 0x11, 5, 1);
    // The posts wait in the queue until this call delivers them.
    ProcessPostedMessages();
    ASSERT_EQ(view.received.size(), 3u);
    EXPECT_EQ(view.received[1].message, WM_APP + 0x10);
    EXPECT_EQ(view.received[1].lParam, 0);
    EXPECT_EQ(view.received[2].message, WM_APP + 0x11);
    EXPECT_EQ(view.received[2].wParam, 5u);

    // The host's own size and focus messages stay with it.
    view.received.clear();
    view.GetWidget()->resize(220, 120);
    EXPECT_TRUE(view.received.empty());

    // Once the view's window is gone, posts to the host are dropped.
    button.GetParent()->PostMessage(WM_APP + 0x12, 0, 0);
    view.Window::Destroy();
    ProcessPostedMessages();
    EXPECT_TRUE(view.received.empty());
}

TEST_F(ViewControlsTest, ControlsMoveWithTheContentAndDieWithTheHostNotTheView) {
    SelfishButton a;
    SelfishButton b;
    MakeButton(&a, 0, 0);
    MakeButton(&b, 2, 32);
    struct Step {
        int scrollTo;
        int aTop;
        int bTop;
    };
    // A control's top is its place in the content less the scroll position: at 48, the button made
    // at 32 stands at 32 - 48 = -16. The last step returns to 0, where the line scroll below
    // starts.
    for (const Step s : {Step{32, -32, 0}, Step{48, -48, -16}, Step{0, 0, 32}}) {
        view.ScrollToPosition(Point{0, s.scrollTo});
        Rect ra;
        Rect rb;
        a.GetWindowRectInParent(&ra);
        b.GetWindowRectInParent(&rb);
        EXPECT_EQ(ra.top, s.aTop) << s.scrollTo;
        EXPECT_EQ(rb.top, s.bTop) << s.scrollTo;
    }
    // The line keys scroll through the same path.
    view.OnVScroll(SB_LINEDOWN, 0);
    Rect rb;
    b.GetWindowRectInParent(&rb);
    // One line down from 0 scrolls by 16, so the button at 32 now stands at 16.
    EXPECT_EQ(rb.top, 16);

    // Takes both controls with it but leaves the client widget, which belongs to the view.
    host.DestroyWindow();
    EXPECT_FALSE(a.IsWindow());
    EXPECT_FALSE(b.IsWindow());
    ASSERT_NE(view.GetClientWidget(), nullptr);
    EXPECT_TRUE(view.GetClientWidget()->isVisible());
}

TEST_F(ViewControlsTest, ADoubleClickComesAfterAPressAndARelease) {
    // Through the window system, which makes the double click out of two clicks.
    QWidget* top = view.GetWidget()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
    // The clicks go to the top-level window, so the point is mapped from the client widget to it.
    const QPoint at = view.GetClientWidget()->mapTo(top, QPoint(10, 20));
    view.log.clear();
    QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    // The second press arrives as the double click and not as another "down", while both releases
    // are reported.
    EXPECT_EQ(view.log, (std::vector<std::string>{"down 20", "up 20", "dblclk 20", "up 20"}));
}

TEST_F(ViewControlsTest, FocusAndCapture) {
    view.log.clear();
    // The window has to be active for the focus to reach the view; the events are then processed
    // before the log is read.
    view.GetWidget()->activateWindow();
    view.SetFocus();
    QApplication::processEvents();
    EXPECT_EQ(view.log, std::vector<std::string>{"focus"});

    QWidget other;
    other.resize(100, 100);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    view.SetCapture();
    EXPECT_TRUE(view.HasCapture());
    // A move over another window reaches the capturing view, in its client coordinates.
    QTest::mouseMove(other.windowHandle(), QPoint(30, 40));
    ASSERT_FALSE(view.moves.empty());
    // Worked out through screen coordinates, because the places of the two windows are not fixed.
    const QPoint expected = view.GetClientWidget()->mapFromGlobal(other.mapToGlobal(QPoint(30, 40)));
    EXPECT_EQ(view.moves.back().x, expected.x());
    EXPECT_EQ(view.moves.back().y, expected.y());
    View::ReleaseCapture();
    EXPECT_FALSE(view.HasCapture());
    view.moves.clear();
    // One pixel away from the earlier point, so that this is a real move and the empty list shows
    // the capture has ended.
    QTest::mouseMove(other.windowHandle(), QPoint(31, 41));
    EXPECT_TRUE(view.moves.empty());
}

} // namespace
