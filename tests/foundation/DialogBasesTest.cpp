// The dialog bases: Escape in each of them, the modeless owner slot, child dialogs in a
// placeholder and at a rectangle, and the scrollable dialog's scrolling.
#include "foundation/VKTCWndPlus.h"
#include "foundation/VKTGenericChildDialog.h"
#include "foundation/VKTPlaceMarkerRect.h"
#include "foundation/VKTScrollableDialog.h"
#include "foundation/VKT_ControlMessages.h"
#include "foundation/VKT_GenericModalDialog.h"
#include "foundation/VKT_GenericModelessDialog.h"

#include "platform/windows/DialogTemplate.h"
#include "platform/windows/WindowStyles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

using namespace plat;

namespace {

// These ids are the keys under which RegisterTemplates stores the five dialog templates. A dialog
// class or a Create call names its template by the same number, so the two must change together.
constexpr UINT kParentTemplate = 9200;
constexpr UINT kChildTemplate = 9201;
constexpr UINT kModelessTemplate = 9202;
constexpr UINT kScrollTemplate = 9203;
constexpr UINT kVScrollTemplate = 9204;
constexpr int kPlaceholder = 300;
constexpr int kAfterPlaceholder = 301;
constexpr int kChildEdit = 310;

// Each dialog test in this file calls this first, so a test can run alone under a filter. Running
// it again under the same ids must stay harmless, because one process normally runs several of
// these tests.
void RegisterTemplates() {
    DialogTemplate parent;
    parent.id = kParentTemplate;
    // Without WS_VISIBLE a dialog made from this template starts hidden. The tests that look at
    // visibility therefore call ShowWindow on the host first.
    parent.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    parent.cx = 200;
    parent.cy = 120;
    // The order of the items matters as well as their places. The button after the placeholder is
    // the control that must follow the child's edit in the focus chain once a child dialog takes
    // the placeholder's place.
    parent.items = {
        {WC_BUTTON, kPlaceholder, "Strip", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 10, 10, 100, 40},
        {WC_BUTTON, kAfterPlaceholder, "After", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 80, 50, 14},
        {WC_EDIT, 302, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 120, 10, 50, 12},
        {WC_BUTTON, IDOK, "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 120, 80, 50, 14},
        {WC_BUTTON, IDCANCEL, "Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 120, 98, 50, 14},
    };
    RegisterDialogTemplate(parent);

    DialogTemplate child;
    child.id = kChildTemplate;
    child.style = WS_CHILD | WS_VISIBLE | DS_CONTROL;
    child.cx = 60; // 90 x 20 pixels
    child.cy = 12;
    child.items = {{WC_EDIT, kChildEdit, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 2, 2, 40, 8}};
    RegisterDialogTemplate(child);

    // The copy takes the parent's items along, so the modeless dialog also has edit 302, OK and
    // Cancel, which its tests use by id.
    DialogTemplate modeless = parent;
    modeless.id = kModelessTemplate;
    // The modeless tests expect the window to be visible right after creation and make no
    // ShowWindow call, so the style has to come from the template.
    modeless.style |= WS_VISIBLE;
    modeless.items.push_back({WC_BUTTON, static_cast<int>(VKT_ID_CLOSEBUTTON), "Close",
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP, 60, 98, 50, 14});
    RegisterDialogTemplate(modeless);

    DialogTemplate scroll;
    scroll.id = kScrollTemplate;
    scroll.style = WS_CHILD | WS_VISIBLE | DS_CONTROL | WS_HSCROLL;
    scroll.cx = 80;
    scroll.cy = 40;
    scroll.items = {{WC_EDIT, 320, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 40, 12}};
    RegisterDialogTemplate(scroll);

    DialogTemplate vscroll = scroll;
    vscroll.id = kVScrollTemplate;
    // The style is replaced, not extended, so that WS_HSCROLL does not carry over from the copied
    // template. Size and edit 320 stay the same, and both orientations can be checked against 80 x
    // 40 units.
    vscroll.style = WS_CHILD | WS_VISIBLE | DS_CONTROL | WS_VSCROLL;
    RegisterDialogTemplate(vscroll);
}

// Counts the Escape presses that reach a control's widget: the layer's key translation runs
// before the widget's own filters, so a swallowed key never gets here.
class EscapeCounter : public QObject {
public:
    // Qt drops the filter when the counter is destroyed, so a counter may go out of scope before
    // its control does. The control must exist when the counter is made.
    explicit EscapeCounter(QWidget* control) { control->installEventFilter(this); }
    int seen = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            ++seen;
        }
        // False lets the event go on to the widget, so counting does not change what the key does.
        return false;
    }
};

// Delivers the key press synchronously: its handlers have run when this returns. A failed
// assertion leaves just this function, not the calling test, so a missing focus widget is reported
// and the test carries on.
void SendKey(QWidget* target, int key) {
    ASSERT_NE(target, nullptr) << "no focus";
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

// Supplies only the template. Parent, id, place and margins come from the arguments of
// VKTCreateGenericChildDialog.
class TestChild : public VKTGenericChildDialog {
public:
    UINT VKTGetDialogID() override { return kChildTemplate; }
};

// Creates its window in the constructor, so a plain new gives a live dialog. The dialog is
// expected to delete itself when it closes, and tests allocate it with new and do not keep it on
// the stack.
class Modeless : public VKT_GenericModelessDialog {
public:
    // The count is static because the object cannot be asked once it has been deleted. It outlives
    // each test, so a test sets it to zero before it makes a dialog.
    static inline int destroyed = 0;
    explicit Modeless(VKT_GenericModelessDialog** slot, Wnd* parent = nullptr)
        : VKT_GenericModelessDialog(slot, kModelessTemplate, parent) {
        Create(kModelessTemplate, parent);
    }
    ~Modeless() override { ++destroyed; }
};

// A plain dialog that holds a strip and records what reaches it.
class Host : public Dialog {
public:
    Host() : Dialog(kParentTemplate, nullptr) {}
    int commands = 0;
    std::vector<std::pair<UINT, WPARAM>> posts;

protected:
    bool OnControlCommand(UINT id, UINT code) override {
        if (id != IDOK && id != IDCANCEL) {
            ++commands;
        }
        return Dialog::OnControlCommand(id, code);
    }
    // Messages from WM_APP upward are recorded and end here, as true marks them handled. Lower
    // numbers go on to the base class, which the dialog needs for its normal work. The lParam is
    // not recorded.
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        if (message >= WM_APP) {
            posts.emplace_back(message, wParam);
            return true;
        }
        return Dialog::OnMessage(message, wParam, lParam, result);
    }
};

} // namespace

TEST(DialogBases, EscapeClosesNoModalDialogAndReachesNoControl) {
    RegisterTemplates();
    VKT_GenericModalDialog dialog(kParentTemplate, nullptr);
    bool openAfterEscape = false;
    // The start value -1 can't be mistaken for a count. If the timer's lambda never ran, the check
    // for 0 at the end would fail instead of passing by accident.
    int escapesAtEdit = -1;
    // DoModal does not return until the dialog ends, so the key presses are queued beforehand and
    // run inside its event loop.
    QTimer::singleShot(0, [&] {
        EscapeCounter counter(dialog.GetDlgItem(302)->GetWidget());
        dialog.GetDlgItem(302)->SetFocus();
        SendKey(QApplication::focusWidget(), Qt::Key_Escape);
        // This has to be read inside the loop. After DoModal returns the dialog is no longer
        // running modally, whatever Escape did.
        openAfterEscape = dialog.IsModalRunning();
        escapesAtEdit = counter.seen;
        // Enter in the edit is expected to press the default button, IDOK, which ends the loop.
        // Without this key nothing in the test would make DoModal return.
        SendKey(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK) << "Enter is still the default button";
    EXPECT_TRUE(openAfterEscape);
    EXPECT_EQ(escapesAtEdit, 0);
}

TEST(DialogBases, ModelessEnterAndEscapeDoNothingCloseAndSystemCloseDestroy) {
    RegisterTemplates();
    // The four ways in which a modeless dialog may end: its Close button, the window's close,
    // Cancel, and a delete by the owner. Each gets a new dialog, which first has to survive Escape
    // and Enter.
    enum How { kCloseButton, kSystemClose, kCancel, kOwnerDeletes };
    for (How how : {kCloseButton, kSystemClose, kCancel, kOwnerDeletes}) {
        VKT_GenericModelessDialog* slot = nullptr;
        Modeless::destroyed = 0;
        // The returned pointer is dropped on purpose: from here on the dialog is reached through
        // the slot, which the dialog fills in and clears itself.
        new Modeless(&slot);
        ASSERT_NE(slot, nullptr);
        ASSERT_TRUE(slot->IsWindowVisible());
        slot->GetDlgItem(302)->SetFocus();
        {
            EscapeCounter counter(slot->GetDlgItem(302)->GetWidget());
            SendKey(QApplication::focusWidget(), Qt::Key_Escape);
            EXPECT_EQ(counter.seen, 0) << how;
        }
        SendKey(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(slot->SendMessage(WM_COMMAND, VKT_ID_ESCAPE, 0), 1)
            << how << ": the Escape command is taken";
        // Gives a close or a deletion that was merely queued the chance to happen, so that the two
        // checks below would notice it.
        QCoreApplication::processEvents();
        // This stops the test on failure, because the slot is dereferenced just below and in every
        // branch of the switch.
        ASSERT_NE(slot, nullptr) << how;
        EXPECT_TRUE(slot->IsWindowVisible()) << how;
        switch (how) {
        case kCloseButton:
            qobject_cast<QAbstractButton*>(slot->GetDlgItem(VKT_ID_CLOSEBUTTON)->GetWidget())->click();
            break;
        case kSystemClose:
            // QWidget::close sends the widget a close event, as the window system does when the
            // user closes the window.
            slot->GetWidget()->close();
            break;
        case kCancel:
            qobject_cast<QAbstractButton*>(slot->GetDlgItem(IDCANCEL)->GetWidget())->click();
            break;
        case kOwnerDeletes:
            delete slot;
            break;
        }
        // No events are processed between the switch and these checks. The slot must be null and
        // the destructor must have run by the time the click, close or delete returns.
        EXPECT_EQ(slot, nullptr) << how;
        EXPECT_EQ(Modeless::destroyed, 1) << how;
    }
}

// The owner lives on the stack and the modeless dialog on the heap. Destroying the owner's window
// alone must delete the dialog and clear the slot, before DestroyWindow returns.
TEST(DialogBases, ModelessGoesWithItsOwnersWindow) {
    RegisterTemplates();
    Modeless::destroyed = 0;
    VKT_GenericModelessDialog* slot = nullptr;
    Dialog owner;
    ASSERT_TRUE(owner.Create(kParentTemplate, nullptr));
    new Modeless(&slot, &owner);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->GetParent(), &owner);
    owner.DestroyWindow();
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(Modeless::destroyed, 1);
}

// A null slot pointer is allowed: the dialog then has nothing to fill in or clear, and its Close
// button still deletes it.
TEST(DialogBases, ModelessWithoutOwnerSlot) {
    RegisterTemplates();
    Modeless::destroyed = 0;
    auto* dialog = new Modeless(nullptr);
    qobject_cast<QAbstractButton*>(dialog->GetDlgItem(VKT_ID_CLOSEBUTTON)->GetWidget())->click();
    EXPECT_EQ(Modeless::destroyed, 1);
}

// The destructor checks that the slot still points at its own dialog. Here the slot is cleared by
// hand first, so the check fails. EXPECT_DEATH runs the block in a child process and searches its
// error output for the condition's text.
TEST(DialogBases, ModelessOwnerSlotMismatchFailsTheCheck) {
    RegisterTemplates();
    EXPECT_DEATH(
        {
            VKT_GenericModelessDialog* slot = nullptr;
            auto* dialog = new Modeless(&slot);
            slot = nullptr;
            delete dialog;
        },
        "VKT_ppVKT_GenericModelessDialog == this");
}

TEST(DialogBases, ChildInPlaceholderWithMarginsAndAfterItInTabOrder) {
    RegisterTemplates();
    struct Case {
        const Rect* margins;
        // The child's offset from the placeholder's corner, and what the placeholder gains on top
        // of the child's 90 x 20 pixels. With the margins the placeholder becomes 98 x 41: 4 left,
        // 4 right, 15 above and 6 below. Without margins it becomes exactly 90 x 20.
        int dx, dy, dw, dh;
    } cases[] = {{&VKT_ChildDialogMargins, 4, 15, 8, 21}, {nullptr, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        Host host;
        ASSERT_TRUE(host.Create(kParentTemplate, nullptr));
        // Taken before the child is created, since creating it resizes the placeholder. The second
        // marker below measures the result, and the two must share their top left corner.
        const VKTPlaceMarkerRect before(&host, kPlaceholder);
        TestChild child;
        // The child takes 77 as its control id, while kPlaceholder merely says where it goes. The
        // placeholder keeps its own id and can still be looked up afterwards.
        child.VKTCreateGenericChildDialog(&host, kPlaceholder, 77, c.margins);
        EXPECT_EQ(child.GetDlgCtrlID(), 77);
        EXPECT_EQ(host.GetDlgItem(77), &child);
        Rect r;
        child.GetWindowRectInParent(&r);
        EXPECT_EQ(r, (Rect{before.left + c.dx, before.top + c.dy, before.left + c.dx + 90,
                           before.top + c.dy + 20}));
        const VKTPlaceMarkerRect after(&host, kPlaceholder);
        EXPECT_EQ(after.TopLeft(), before.TopLeft());
        EXPECT_EQ(after.Width(), 90 + c.dw);
        EXPECT_EQ(after.Height(), 20 + c.dh);
        // The strip's edit comes right after the placeholder: before the button that follows it.
        QWidget* edit = child.GetDlgItem(kChildEdit)->GetWidget();
        QWidget* next = edit->nextInFocusChain();
        EXPECT_EQ(next, host.GetDlgItem(kAfterPlaceholder)->GetWidget());
        // Clicks over the group box reach the strip.
        const QPoint inStrip(r.left + 5, r.top + 5);
        // The point lies 5 pixels inside the child, where its edit may already begin. A hit on the
        // child itself or on a control within it counts, but a hit on the group box does not.
        EXPECT_TRUE(child.GetWidget()->isAncestorOf(host.GetWidget()->childAt(inStrip)) ||
                    host.GetWidget()->childAt(inStrip) == child.GetWidget());
        child.DestroyWindow();
    }
}

TEST(DialogBases, ChildAtARectangleKeepsItsIdAndMovesNothingElse) {
    RegisterTemplates();
    Host host;
    ASSERT_TRUE(host.Create(kParentTemplate, nullptr));
    // The template starts hidden, and the visibility checks after Escape at the end would mean
    // nothing on a host that was never shown.
    host.ShowWindow(SW_SHOW);
    const VKTPlaceMarkerRect placeholder(&host, kPlaceholder);
    TestChild child;
    // Only the top left corner places the child. The rectangle's own size is ignored, so the child
    // keeps the 90 x 20 of its template.
    const Rect at{30, 60, 200, 200};
    child.VKTCreateGenericChildDialog(&host, &at, 5, &VKT_ChildDialogMargins);
    Rect r;
    child.GetWindowRectInParent(&r);
    // The margins apply here too: 30 + 4 = 34 across and 60 + 15 = 75 down.
    EXPECT_EQ(r, (Rect{34, 75, 34 + 90, 75 + 20}));
    EXPECT_EQ(child.GetDlgCtrlID(), 0) << "the template's own id";
    // The id given at creation is kept beside the window's control id, which stays 0 in this
    // variant. Code that looks for the child by control id won't find it under 5.
    EXPECT_EQ(child.VKTGetId(), 5u);
    EXPECT_EQ(VKTPlaceMarkerRect(&host, kPlaceholder), static_cast<const Rect&>(placeholder));
    // It reports to its parent with its id.
    child.VKT_PostToParent(WM_APP + 0x55, 9);
    QCoreApplication::processEvents();
    ASSERT_EQ(host.posts.size(), 1u);
    EXPECT_EQ(host.posts[0], (std::pair<UINT, WPARAM>(WM_APP + 0x55, 5)));
    // Escape in the strip closes nothing and reaches no control of it.
    child.GetDlgItem(kChildEdit)->SetFocus();
    EscapeCounter counter(child.GetDlgItem(kChildEdit)->GetWidget());
    SendKey(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(host.IsWindowVisible());
    EXPECT_TRUE(child.IsWindowVisible());
    EXPECT_EQ(counter.seen, 0);
}

// A child dialog needs a parent. A null one ends the process at the check, before the function
// could use it to find the placeholder.
TEST(DialogBases, ChildWithoutParentFailsTheCheck) {
    RegisterTemplates();
    EXPECT_DEATH(
        {
            TestChild child;
            child.VKTCreateGenericChildDialog(nullptr, kPlaceholder, 1, nullptr);
        },
        "pParent != NULL");
}

TEST(CWndPlus, AdjustWidthKeepsHeightAndPosition) {
    RegisterTemplates();
    Host host;
    ASSERT_TRUE(host.Create(kParentTemplate, nullptr));
    Wnd* button = host.GetDlgItem(kAfterPlaceholder);
    Rect before;
    button->GetWindowRectInParent(&before);
    // The second argument is a change in width, not a new width. The call with -20 below starts
    // from the button already widened by 12, so the width ends at 12 - 20 = -8 from where it
    // began.
    VKTCWndPlus::VKTAdjustWidth(button, 12);
    Rect after;
    button->GetWindowRectInParent(&after);
    EXPECT_EQ(after, (Rect{before.left, before.top, before.right + 12, before.bottom}));
    VKTCWndPlus::VKTAdjustWidth(button, -20);
    button->GetWindowRectInParent(&after);
    EXPECT_EQ(after.Width(), before.Width() - 8);
}

namespace {

class Scroller : public VKTScrollableDialog {
public:
    // Of the base's arguments, the first 0 is the size adjustment and the second, after the
    // template id, is the horizontal orientation.
    Scroller(int documentSize, int page, int line, int pageStep)
        : VKTScrollableDialog(documentSize, page, line, pageStep, 0, kScrollTemplate, 0, nullptr) {}
    // Writes the field alone: neither the contents nor the bar move. A test can start from any
    // position and measure just the movement that the scroll code makes afterwards.
    void SetPosition(int p) { HorizontalPosition = p; }
    void SetPage(int p) { Page = p; }
};

} // namespace

// The highest position is the document size less the page, here 200 - 100 = 100. A step that would
// pass either end stops there: a page right from 95 would reach 135 and gives 100, a page left
// from 30 would reach -10 and gives 0.
TEST(ScrollableDialog, LinePageAndThumbStepsStayWithinTheRoom) {
    RegisterTemplates();
    Host host;
    ASSERT_TRUE(host.Create(kParentTemplate, nullptr));
    struct Case {
        const char* name;
        int documentSize, page, line, pageStep, start;
        UINT code;
        // Used by the two thumb codes only, as the position to go to. The other rows pass 0.
        UINT pos;
        int expected;
    } cases[] = {
        {"line left at 3, step 10", 200, 100, 10, 40, 3, SB_LINEUP, 0, 0},
        {"line left at 0", 200, 100, 10, 40, 0, SB_LINEUP, 0, 0},
        {"line right near the end", 200, 100, 10, 40, 95, SB_LINEDOWN, 0, 100},
        {"line right at the end", 200, 100, 10, 40, 100, SB_LINEDOWN, 0, 100},
        {"page right, room 100, at 95, step 40", 200, 100, 10, 40, 95, SB_PAGEDOWN, 0, 100},
        {"page left from 30", 200, 100, 10, 40, 30, SB_PAGEUP, 0, 0},
        {"page left from 70", 200, 100, 10, 40, 70, SB_PAGEUP, 0, 30},
        {"thumb to 57", 200, 100, 10, 40, 10, SB_THUMBPOSITION, 57, 57},
        {"thumb track to 57", 200, 100, 10, 40, 10, SB_THUMBTRACK, 57, 57},
        {"end scroll does nothing", 200, 100, 10, 40, 10, SB_ENDSCROLL, 0, 10},
        {"top code does nothing", 200, 100, 10, 40, 10, SB_TOP, 0, 10},
    };
    for (const Case& c : cases) {
        Scroller s(c.documentSize, c.page, c.line, c.pageStep);
        ASSERT_TRUE(s.Create(kScrollTemplate, &host));
        s.SetPosition(c.start);
        QWidget* edit = s.GetDlgItem(320)->GetWidget();
        // Read after SetPosition, which does not move the edit, so the check covers the handler's
        // movement alone. Going from 3 to 0 shifts the edit 3 pixels to the right; going from 95
        // to 100 shifts it 5 to the left.
        const int editX = edit->x();
        s.OnHScroll(c.code, c.pos, nullptr);
        EXPECT_EQ(s.VKTGetHorizontalPosition(), c.expected) << c.name;
        EXPECT_EQ(edit->x(), editX - (c.expected - c.start))
            << c.name << ": the contents move by the difference";
        s.DestroyWindow();
    }
}

TEST(ScrollableDialog, PageLargerThanTheContentsKeepsPositionZero) {
    RegisterTemplates();
    Host host;
    ASSERT_TRUE(host.Create(kParentTemplate, nullptr));
    // The page of 60 given here stays in force after Create and until the window is resized. That
    // leaves room for 100 - 60 = 40, which one page step uses up exactly.
    Scroller s(100, 60, 10, 40);
    ASSERT_TRUE(s.Create(kScrollTemplate, &host));
    s.OnHScroll(SB_PAGEDOWN, 0, nullptr);
    EXPECT_EQ(s.VKTGetHorizontalPosition(), 40);
    // Widened past the contents: back to 0, never below.
    s.SetWindowPos(nullptr, 0, 0, 250, 60, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(s.VKTGetPage(), 250);
    EXPECT_EQ(s.VKTGetHorizontalPosition(), 0);
    s.SetWindowPos(nullptr, 0, 0, 300, 60, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(s.VKTGetHorizontalPosition(), 0);
    EXPECT_EQ(s.GetScrollPos(SB_HORZ), 0);
    // The bar hides while the page covers the contents: the client area is the whole window.
    Rect window, client;
    s.GetWindowRectInParent(&window);
    s.GetClientRect(&client);
    // A visible horizontal bar would take part of the height, so equal heights show that it is
    // hidden.
    EXPECT_EQ(client.Width(), window.Width());
    EXPECT_EQ(client.Height(), window.Height());
    // A page between: the position comes back to DocumentSize - page.
    Scroller t(100, 40, 10, 40);
    ASSERT_TRUE(t.Create(kScrollTemplate, &host));
    // Scrolls to the far end, 100 - 40 = 60. Widening to 70 leaves room for 30, so the position is
    // pulled back from 60 to 30, not reset to 0.
    t.OnHScroll(SB_THUMBPOSITION, 60, nullptr);
    t.SetWindowPos(nullptr, 0, 0, 70, 60, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(t.VKTGetHorizontalPosition(), 30);
}

TEST(ScrollableDialog, EscapeInItReachesNeitherItsControlsNorItsHost) {
    RegisterTemplates();
    Host host;
    ASSERT_TRUE(host.Create(kParentTemplate, nullptr));
    host.ShowWindow(SW_SHOW);
    Scroller s(200, 100, 10, 40);
    ASSERT_TRUE(s.Create(kScrollTemplate, &host));
    s.GetDlgItem(320)->SetFocus();
    EscapeCounter counter(s.GetDlgItem(320)->GetWidget());
    SendKey(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(host.IsWindowVisible()) << "a plain host would take Escape as Cancel";
    EXPECT_EQ(counter.seen, 0);
    // Without the scrollable dialog in the way, the same host does.
    host.GetDlgItem(302)->SetFocus();
    SendKey(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(host.IsWindowVisible());
}

TEST(ScrollableDialog, InitialisationAndWidthAdjustment) {
    RegisterTemplates();
    Host host;
    ASSERT_TRUE(host.Create(kParentTemplate, nullptr));
    // The fifth argument, 17, is added to the template's size across the scroll direction, which
    // is the height for a horizontal dialog.
    VKTScrollableDialog s(400, 120, 10, 40, 17, kScrollTemplate, 0, nullptr);
    ASSERT_TRUE(s.Create(kScrollTemplate, &host));
    // On Windows this style lets the Tab key move into a child window's controls and out again.
    EXPECT_TRUE(s.GetExStyle() & WS_EX_CONTROLPARENT);
    Rect r;
    s.GetWindowRectInParent(&r);
    EXPECT_EQ(r.Height(), DialogUnitsToPixelsY(40) + 17) << "orientation 0 adjusts the height";
    EXPECT_EQ(r.Width(), DialogUnitsToPixelsX(80));
    SCROLLINFO info;
    s.GetScrollInfo(SB_HORZ, &info);
    // The scroll range counts from 0, so a document of 400 ends at 399.
    EXPECT_EQ(info.nMax, 399);
    // The argument changes the current size and does not replace the earlier adjustment: 17 - 7
    // leaves 10 pixels above the template's height. The change is also the return value.
    EXPECT_EQ(s.VKTAdjustWidth(-7), -7);
    s.GetWindowRectInParent(&r);
    EXPECT_EQ(r.Height(), DialogUnitsToPixelsY(40) + 10);
}

TEST(ScrollableDialog, VerticalScrollsTheVerticalPositionAndAdjustsTheWidth) {
    RegisterTemplates();
    Host host;
    ASSERT_TRUE(host.Create(kParentTemplate, nullptr));
    // Orientation 1 needs the template with the vertical bar. The 9 now widens the dialog and
    // leaves its height alone.
    VKTScrollableDialog s(200, 50, 10, 40, 9, kVScrollTemplate, 1, nullptr);
    ASSERT_TRUE(s.Create(kVScrollTemplate, &host));
    Rect r;
    s.GetWindowRectInParent(&r);
    EXPECT_EQ(r.Width(), DialogUnitsToPixelsX(80) + 9) << "orientation 1 adjusts the width";
    EXPECT_EQ(r.Height(), DialogUnitsToPixelsY(40));
    SCROLLINFO info;
    ASSERT_TRUE(s.GetScrollInfo(SB_VERT, &info));
    EXPECT_EQ(info.nMax, 199);
    QWidget* edit = s.GetDlgItem(320)->GetWidget();
    const QPoint at = edit->pos();
    s.OnVScroll(SB_LINEDOWN, 0, nullptr);
    EXPECT_EQ(s.VKTGetVerticalPosition(), 10);
    EXPECT_EQ(s.VKTGetHorizontalPosition(), 0);
    EXPECT_EQ(s.GetScrollPos(SB_VERT), 10);
    EXPECT_EQ(edit->pos(), at - QPoint(0, 10));
    // The highest position this dialog allows: 200 - 50 = 150.
    s.OnVScroll(SB_THUMBTRACK, 150, nullptr);
    EXPECT_EQ(s.VKTGetVerticalPosition(), 150);
    // Taller than the contents: the page is the client height and the position goes back to 0.
    s.SetWindowPos(nullptr, 0, 0, r.Width(), 400, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(s.VKTGetPage(), 400);
    EXPECT_EQ(s.VKTGetVerticalPosition(), 0);
    EXPECT_EQ(edit->y(), at.y());
}

TEST(ScrollableDialog, ItsOwnScrollBarDrivesIt) {
    RegisterTemplates();
    Host host;
    ASSERT_TRUE(host.Create(kParentTemplate, nullptr));
    host.ShowWindow(SW_SHOW);
    VKTScrollableDialog s(400, 120, 10, 40, 0, kScrollTemplate, 0, nullptr);
    ASSERT_TRUE(s.Create(kScrollTemplate, &host));
    // Found by type, since the bar belongs to the dialog's widget and has no id here. Unlike the
    // tests that call OnHScroll directly, this one also covers the path from the bar to the
    // dialog.
    QScrollBar* bar = s.GetWidget()->findChild<QScrollBar*>();
    ASSERT_NE(bar, nullptr);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(s.VKTGetHorizontalPosition(), 10);
    // The bar's steps are the dialog's own: 10 for a line and 40 for a page, so the position goes
    // from 10 to 50 and then back to 40. The bar must show the same value after the dialog has
    // handled the step.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(s.VKTGetHorizontalPosition(), 50);
    EXPECT_EQ(s.GetScrollPos(SB_HORZ), 50);
    EXPECT_EQ(bar->value(), 50) << "the bar shows the dialog's position";
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(s.VKTGetHorizontalPosition(), 40);
}
