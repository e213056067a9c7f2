// The toggle button's click sequences, the spin edit's arithmetic and the tip's fixed size.
#include "foundation/VKTTipWnd.h"
#include "foundation/VKTToggleButton.h"
#include "foundation/VKT_CEditWithSpinner.h"
#include "foundation/VKT_ControlMessages.h"

#include "platform/windows/DataExchange.h"
#include "platform/windows/Dialog.h"
#include "platform/windows/DialogTemplate.h"
#include "platform/windows/WindowStyles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QWidget>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace plat;

namespace {

// Runs the toggle buttons and the spin edit inside a host dialog, and the tip window on its own.
// The host's data exchange attaches its member controls to the template's items. Clicks make the
// buttons post messages, which OnMessage records, and Take pumps the Qt event queue and hands over
// what has gathered. A test therefore acts first, then compares the result of Take, which also
// empties the record for the next step.
constexpr UINT kTemplate = 9400;
constexpr int kSticky = 500;
constexpr int kPlain = 501;
constexpr int kOther = 502;
constexpr int kSpinEdit = 503;

void RegisterTemplate() {
    DialogTemplate t;
    t.id = kTemplate;
    t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    t.cx = 160;
    t.cy = 80;
    t.items = {
        {WC_BUTTON, kSticky, ">", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 7, 7, 30, 14},
        {WC_BUTTON, kPlain, "II", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 40, 7, 30, 14},
        {WC_BUTTON, kOther, "Other", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 73, 7, 30, 14},
        {WC_EDIT, kSpinEdit, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 7, 30, 50, 12},
    };
    RegisterDialogTemplate(t);
}

// A dialog that records what its buttons send. The two buttons differ only in the constructor
// flag, which decides whether a click latches the pressed state.
class Host : public Dialog {
public:
    Host() : Dialog(kTemplate, nullptr), sticky(true), plain(false) {}
    VKTToggleButton sticky;
    VKTToggleButton plain;
    VKT_CEditWithSpinner spinEdit;
    std::vector<std::pair<UINT, std::pair<WPARAM, LPARAM>>> posts;
    int commandsSeen = 0;

    // Posted messages arrive only when events are processed, so that comes first. The exchange
    // returns the list and leaves it empty, so each call shows only what came since the last one.
    std::vector<std::pair<UINT, std::pair<WPARAM, LPARAM>>> Take() {
        QCoreApplication::processEvents();
        return std::exchange(posts, {});
    }

protected:
    void DoDataExchange(DataExchange* dx) override {
        DDX_Control(dx, kSticky, sticky);
        DDX_Control(dx, kPlain, plain);
        DDX_Control(dx, kSpinEdit, spinEdit);
    }
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        // Messages from WM_APP up are recorded and reported as handled; lower ones go to the base
        // class, which the dialog needs to work normally.
        if (message >= WM_APP) {
            posts.push_back({message, {wParam, lParam}});
            return true;
        }
        return Dialog::OnMessage(message, wParam, lParam, result);
    }
    // Counts the ordinary click notifications that still reach the parent from the two buttons,
    // then lets the base class act on them.
    bool OnControlCommand(UINT id, UINT code) override {
        if (id == kSticky || id == kPlain) {
            ++commandsSeen;
        }
        return Dialog::OnControlCommand(id, code);
    }
};

using Post = std::pair<UINT, std::pair<WPARAM, LPARAM>>;

class SmallControls : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTemplate();
        ASSERT_TRUE(host.Create(kTemplate, nullptr));
        // Drops whatever creation posted, so every test starts with an empty record.
        host.Take();
    }
    // Performs a whole press and release without mouse coordinates. The widget must be a
    // QAbstractButton, as the cast gives null for anything else.
    void Click(Wnd& w) { qobject_cast<QAbstractButton*>(w.GetWidget())->click(); }
    Host host;
};

} // namespace

// The message carries the control id in wParam and the new state in lParam: 1 after the first
// click, 0 after the second.
TEST_F(SmallControls, StickyButtonPostsItsNewStateOnEachClick) {
    Click(host.sticky);
    Click(host.sticky);
    EXPECT_EQ(host.Take(),
              (std::vector<Post>{{VKT_STICKYBUTTON, {kSticky, 1}}, {VKT_STICKYBUTTON, {kSticky, 0}}}));
    EXPECT_EQ(host.commandsSeen, 0) << "the click is the button's own";
}

// Setting the state from code is silent, so an owner that updates the button gets no message back.
// The button then counts as pressed, and the next click posts 0.
TEST_F(SmallControls, SettingTheStatePostsNothingAndTheNextClickReleases) {
    host.sticky.VKT_SetPressedState(true);
    EXPECT_TRUE(host.sticky.VKT_GetPressedState());
    // Masked because the state can hold other bits, such as the focus, besides the pushed one.
    EXPECT_EQ(host.sticky.GetState() & BST_PUSHED, BST_PUSHED) << "shown pushed";
    EXPECT_TRUE(host.Take().empty());
    Click(host.sticky);
    EXPECT_EQ(host.Take(), (std::vector<Post>{{VKT_STICKYBUTTON, {kSticky, 0}}}));
    EXPECT_EQ(host.sticky.GetState() & BST_PUSHED, 0u);
}

TEST_F(SmallControls, LosingFocusWhilePressedMakesTheNextClickOnlyRestoreTheLook) {
    host.sticky.SetFocus();
    Click(host.sticky);
    EXPECT_EQ(host.Take(), (std::vector<Post>{{VKT_STICKYBUTTON, {kSticky, 1}}}));
    host.GetDlgItem(kOther)->SetFocus();
    QCoreApplication::processEvents();
    // SetState changes only the look and not the pressed state, so the two now disagree. After the
    // loss of focus, the next click brings the look back in line and posts nothing; only the click
    // after that releases the button.
    host.sticky.SetState(false); // the look lost meanwhile
    Click(host.sticky);
    EXPECT_TRUE(host.Take().empty()) << "the first click only restores the pushed look";
    EXPECT_TRUE(host.sticky.VKT_GetPressedState());
    EXPECT_EQ(host.sticky.GetState() & BST_PUSHED, BST_PUSHED);
    Click(host.sticky);
    EXPECT_EQ(host.Take(), (std::vector<Post>{{VKT_STICKYBUTTON, {kSticky, 0}}}));
    // Losing the focus while released changes nothing.
    host.sticky.SetFocus();
    host.GetDlgItem(kOther)->SetFocus();
    Click(host.sticky);
    EXPECT_EQ(host.Take(), (std::vector<Post>{{VKT_STICKYBUTTON, {kSticky, 1}}}));
}

// Without latching, each click posts the same message with 0, and the pressed state stays false.
TEST_F(SmallControls, PlainButtonPostsClicked) {
    Click(host.plain);
    Click(host.plain);
    EXPECT_EQ(host.Take(),
              (std::vector<Post>{{VKT_BUTTONCLICKED, {kPlain, 0}}, {VKT_BUTTONCLICKED, {kPlain, 0}}}));
    EXPECT_FALSE(host.plain.VKT_GetPressedState());
}

TEST_F(SmallControls, SpinEditAddsTheDeltaToItsNumber) {
    // The test has set no text yet; the control fills this in itself when it is attached.
    EXPECT_EQ(host.spinEdit.GetWindowText(), "123");
    VKT_CSpinButtonCtrlBuddy& spin = host.spinEdit.VKTGetSpinner();
    ASSERT_TRUE(spin.IsWindow());
    EXPECT_EQ(spin.GetBuddy(), &host.spinEdit);
    // It sits at the edit's right edge.
    Rect edit, spinRect;
    host.spinEdit.GetWindowRectInParent(&edit);
    spin.GetWindowRectInParent(&spinRect);
    EXPECT_EQ(spinRect.left, edit.right);
    EXPECT_EQ(spinRect.top, edit.top);
    // Directly after the edit in z-order (Qt lists the topmost last).
    const QObjectList& kids = host.GetWidget()->children();
    // Being directly behind the edit means the spinner's index is exactly one lower in Qt's list.
    EXPECT_EQ(kids.indexOf(spin.GetWidget()) + 1, kids.indexOf(host.spinEdit.GetWidget()));
    // The number is read from the start of the text and anything after it is dropped: "12abc"
    // counts as 12 and becomes 13. Text with no leading number counts as 0, so "abc" goes up to 1
    // and the empty text goes down to -1.
    struct Case {
        const char* text;
        bool up;
        const char* expected;
    } cases[] = {
        {"7", false, "6"}, {"abc", true, "1"}, {"-3", true, "-2"}, {"12abc", true, "13"}, {"", false, "-1"}};
    for (const Case& c : cases) {
        host.spinEdit.SetWindowText(c.text);
        spin.Press(c.up);
        QCoreApplication::processEvents();
        EXPECT_EQ(host.spinEdit.GetWindowText(), c.expected) << c.text;
    }
}

TEST_F(SmallControls, SpinEditKeepsItsOwnNotificationsButPassesChanges) {
    // A separate dialog that attaches only the edit and records every notification code that
    // reaches the parent.
    struct Watcher : Dialog {
        VKT_CEditWithSpinner edit;
        std::vector<UINT> codes;
        Watcher() : Dialog(kTemplate, nullptr) {}
        void DoDataExchange(DataExchange* dx) override { DDX_Control(dx, kSpinEdit, edit); }
        bool OnControlCommand(UINT id, UINT code) override {
            if (id == kSpinEdit) {
                codes.push_back(code);
            }
            return Dialog::OnControlCommand(id, code);
        }
    } w;
    ASSERT_TRUE(w.Create(kTemplate, nullptr));
    w.edit.SetFocus();
    w.GetDlgItem(kOther)->SetFocus();
    // Forgets the codes from creation and the first change of focus, so the exact comparison below
    // sees only those of SetWindowText.
    w.codes.clear();
    w.edit.SetWindowText("5");
    EXPECT_EQ(w.codes, (std::vector<UINT>{EN_UPDATE, EN_CHANGE}));
    w.edit.SetFocus();
    w.GetDlgItem(kOther)->SetFocus();
    EXPECT_EQ(w.codes.size(), 2u) << "no EN_SETFOCUS or EN_KILLFOCUS";
}

// The tip's bottom right corner is meant to meet the cursor, so its top left is the cursor
// position minus the extent of the text.
TEST(TipWnd, ShowsUpAndLeftOfTheCursorByTheTextsExtent) {
    QCursor::setPos(400, 300);
    if (QCursor::pos() != QPoint(400, 300)) {
        GTEST_SKIP() << "this platform does not move the cursor";
    }
    VKTTipWnd tip;
    tip.VKTShowTip("Bar: 99999");
    const Size extent = tip.GetTextExtent("Bar: 99999");
    ASSERT_GT(extent.cx, 0);
    Rect r;
    tip.GetWindowRect(&r);
    EXPECT_EQ(r.TopLeft(), (Point{400 - extent.cx, 300 - extent.cy}));
    // A new text keeps the place too.
    tip.VKTSetTipText("Bar: %i", 3);
    tip.GetWindowRect(&r);
    EXPECT_EQ(r.TopLeft(), (Point{400 - extent.cx, 300 - extent.cy}));
    tip.VKTHideTip();
}

TEST(TipWnd, KeepsItsSizeWhileShown) {
    VKTTipWnd tip;
    tip.VKTShowTip("Bar: 99999");
    ASSERT_TRUE(tip.VKTIsShown());
    // Kept as a copy, since hiding the tip destroys its window and the size is needed again
    // afterwards.
    const QSize shown = tip.GetWidget()->size();
    EXPECT_GT(shown.width(), 0);
    EXPECT_EQ(tip.GetToolText(NullHWND, 0), "Bar: 99999");
    // Both a shorter and a longer text are tried, because the size must neither shrink nor grow
    // during one showing.
    tip.VKTSetTipText("Bar: %i", 7);
    EXPECT_EQ(tip.GetToolText(NullHWND, 0), "Bar: 7");
    EXPECT_EQ(tip.GetWidget()->size(), shown);
    tip.VKTSetTipText("Bar: %i and a much longer text than before", 123456);
    EXPECT_EQ(tip.GetWidget()->size(), shown);
    EXPECT_TRUE(tip.GetWidget()->isVisible());
    EXPECT_TRUE(tip.IsTopMost());
    // Showing again while shown does nothing.
    tip.VKTShowTip("x");
    EXPECT_EQ(tip.GetToolText(NullHWND, 0), "Bar: 123456 and a much longer text than before");
    tip.VKTHideTip();
    EXPECT_FALSE(tip.VKTIsShown());
    EXPECT_FALSE(tip.IsWindow());
    // A new showing takes the size of its own text.
    tip.VKTShowTip("x");
    EXPECT_LT(tip.GetWidget()->width(), shown.width());
    tip.VKTHideTip();
}
