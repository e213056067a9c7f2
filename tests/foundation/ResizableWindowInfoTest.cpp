// The resizable layout: edge rules, rounding of ratios, limits, sizing and hit-test remapping.
#include "foundation/VKT_ResizableWindowInfo.h"

#include "platform/windows/Dialog.h"
#include "platform/windows/DialogTemplate.h"
#include "platform/windows/WindowStyles.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace plat;
using RWI = VKT_ResizableWindowInfo;

namespace {

// Drives the layout against a real dialog built from a template registered in memory. Each test
// places a control, registers rules for its edges, hands the layout a new client size and reads
// the control's rectangle back in parent coordinates. Most tests call the layout's handlers
// directly, while the two with a local Owner dialog let the window's own messages reach them. The
// order matters: the template is registered before Create, and a control is moved before
// VKT_Adjust, which records the current edges as bases.
constexpr UINT kTemplate = 9300;
constexpr UINT kFixedTemplate = 9301;
constexpr int kControl = 400;
constexpr int kCorner = 401;

// A 10..110 wide control: x 10 pixels = 20/3 units does not convert exactly, so the control is
// placed in pixels after creation.
void RegisterTemplates() {
    DialogTemplate t;
    t.id = kTemplate;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    t.cx = 200;
    t.cy = 100;
    t.items = {
        {WC_BUTTON, kControl, "Control", WS_CHILD | WS_VISIBLE, 8, 8, 40, 14},
        {WC_STATIC, kCorner, "", WS_CHILD, 180, 88, 16, 8},
    };
    RegisterDialogTemplate(t);
    // The same dialog without a sizing border, which VKT_Init refuses for a top-level window.
    DialogTemplate fixed = t;
    fixed.id = kFixedTemplate;
    fixed.style &= ~WS_THICKFRAME;
    RegisterDialogTemplate(fixed);
}

// Gives each test a fresh dialog and a layout already tied to it. MoveWindow takes a width and a
// height, so the control starts as the rectangle 10, 20, 110, 50, from which all expected values
// are worked out.
class ResizableTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTemplates();
        ASSERT_TRUE(dialog.Create(kTemplate, nullptr));
        dialog.GetDlgItem(kControl)->MoveWindow(10, 20, 100, 30);
        dialog.GetClientRect(&client);
        layout.VKT_Init(&dialog);
    }
    // The deltas count from the client size captured in SetUp, not from the previous call.
    // Consecutive calls are therefore independent and rounding cannot build up between them.
    Rect ControlAfter(int dx, int dy) {
        layout.AdjustItems(client.Width() + dx, client.Height() + dy);
        Rect r;
        dialog.GetDlgItem(kControl)->GetWindowRectInParent(&r);
        return r;
    }
    Dialog dialog;
    Rect client;
    RWI layout;
};

} // namespace

// An edge either follows the change in size or stays. Moving shifts both edges of an axis,
// stretching only the far one: with +50, a move gives 60..160 and a stretch gives 10..160. A
// change along an axis the action does not cover is ignored, as in the StretchHeight row, where dx
// is 5.
TEST_F(ResizableTest, CombinedActionsMoveAndStretchTheEdges) {
    struct Case {
        int action;
        int dx, dy;
        Rect expected;
    } cases[] = {
        {RWI::VKT_StretchWidth, 50, 0, {10, 20, 160, 50}},
        {RWI::VKT_MoveRight, 50, 0, {60, 20, 160, 50}},
        {RWI::VKT_MoveDown, 0, 7, {10, 27, 110, 57}},
        {RWI::VKT_MoveRightAndDown, 5, 7, {15, 27, 115, 57}},
        {RWI::VKT_StretchHeight, 5, 7, {10, 20, 110, 57}},
        {RWI::VKT_StretchWidthAndHeight, 5, 7, {10, 20, 115, 57}},
        {RWI::VKT_StretchWidth, -30, 0, {10, 20, 80, 50}},
    };
    for (const Case& c : cases) {
        // A new layout for each row, because rules add up and the earlier ones would still apply.
        // The control goes back to its start first, since registering records where it is at that
        // moment.
        RWI one;
        dialog.GetDlgItem(kControl)->MoveWindow(10, 20, 100, 30);
        one.VKT_Init(&dialog);
        one.VKT_Adjust(kControl, static_cast<RWI::CombinedAction>(c.action));
        ASSERT_EQ(one.VKTGetNDependencies(), 1) << c.action;
        one.AdjustItems(client.Width() + c.dx, client.Height() + c.dy);
        Rect r;
        dialog.GetDlgItem(kControl)->GetWindowRectInParent(&r);
        EXPECT_EQ(r, c.expected) << c.action;
    }
}

// An unknown action value and an unknown control id must both leave the list as it was, so the
// count stays 0 after each step.
TEST_F(ResizableTest, ValuesThatAreNotActionsRegisterNothing) {
    for (int action : {0, 3, 5, 8, 17, 128}) {
        layout.VKT_Adjust(kControl, static_cast<RWI::CombinedAction>(action));
    }
    EXPECT_EQ(layout.VKTGetNDependencies(), 0);
    layout.VKT_Adjust(999, RWI::VKT_MoveRight); // no such control
    EXPECT_EQ(layout.VKTGetNDependencies(), 0);
}

TEST_F(ResizableTest, RatiosRoundToNearest) {
    // Four pairs of numerator and denominator: the first and third make the left and right edges
    // follow half of the width change, and the 0/1 pairs pin the top and bottom.
    layout.VKT_Adjust(kControl, 1, 2, 0, 1, 1, 2, 0, 1);
    EXPECT_EQ(ControlAfter(5, 0), (Rect{13, 20, 113, 50})) << "half of 5 is 3";
    // Halves round away from zero in both directions: -2.5 becomes -3, so 10 goes to 7. Plain
    // integer division would cut it to -2 and give 8.
    EXPECT_EQ(ControlAfter(-5, 0), (Rect{7, 20, 107, 50}));
    EXPECT_EQ(ControlAfter(4, 0), (Rect{12, 20, 112, 50}));
}

TEST_F(ResizableTest, RegistrationRecordsBasesAndGrowsByOne) {
    // A second registration for the same control adds a record and does not replace the first.
    // Each works from its bases: at +50 the first puts the control at 60..160, then the second
    // writes 10..160 without continuing from 60.
    layout.VKT_Adjust(kControl, RWI::VKT_MoveRight);
    layout.VKT_Adjust(dialog.GetDlgItem(kControl), RWI::VKT_StretchWidth);
    ASSERT_EQ(layout.VKTGetNDependencies(), 2);
    const auto& d = layout.VKTGetDependency(1);
    EXPECT_EQ(d.ControlId, kControl);
    EXPECT_EQ(d.LeftBase, 10);
    EXPECT_EQ(d.TopBase, 20);
    EXPECT_EQ(d.RightBase, 110);
    EXPECT_EQ(d.BottomBase, 50);
    EXPECT_EQ(d.RightNumerator, 1);
    EXPECT_EQ(d.LeftNumerator, 0);
    // Records apply in registration order: the stretch wins.
    EXPECT_EQ(ControlAfter(50, 0), (Rect{10, 20, 160, 50}));
}

TEST_F(ResizableTest, FixedHeightBlocksVerticalSizing) {
    layout.VKT_FixHeight();
    Rect window;
    dialog.GetWindowRect(&window);
    MINMAXINFO info;
    // A large maximum set beforehand shows that the handler overwrites the height but leaves the
    // width as the caller gave it.
    info.ptMaxTrackSize = {5000, 5000};
    layout.VKT_OnGetMinMaxInfo(&info);
    EXPECT_EQ(info.ptMinTrackSize.y, window.Height());
    EXPECT_EQ(info.ptMaxTrackSize.y, window.Height());
    EXPECT_EQ(info.ptMinTrackSize.x, 0) << "no width limit";
    EXPECT_EQ(info.ptMaxTrackSize.x, 5000);
    // With the height fixed, the top and bottom borders stop being handles, and a corner turns
    // into the side it touches, so dragging it still changes the width.
    struct Case {
        UINT in, out;
    } cases[] = {{HTTOP, HTNOWHERE},     {HTBOTTOM, HTNOWHERE}, {HTTOPLEFT, HTLEFT},
                 {HTBOTTOMLEFT, HTLEFT}, {HTTOPRIGHT, HTRIGHT}, {HTBOTTOMRIGHT, HTRIGHT},
                 {HTLEFT, HTLEFT},       {HTRIGHT, HTRIGHT},    {HTCLIENT, HTCLIENT}};
    for (const Case& c : cases) {
        EXPECT_EQ(layout.VKT_OnNcHitTest(c.in), c.out) << c.in;
    }
    // The platform gives the limits to the window when it is shown: its height cannot change.
    struct Owner : Dialog {
        RWI* rwi = nullptr;
        void OnGetMinMaxInfo(MINMAXINFO* mmi) override { rwi->VKT_OnGetMinMaxInfo(mmi); }
    } owner;
    RegisterTemplates();
    ASSERT_TRUE(owner.Create(kTemplate, nullptr));
    RWI fixed;
    // The handler uses this pointer unchecked, so it has to be set before ShowWindow asks for the
    // limits.
    owner.rwi = &fixed;
    fixed.VKT_Init(&owner);
    fixed.VKT_FixHeight();
    owner.ShowWindow(SW_SHOW);
    const int height = owner.GetWidget()->height();
    // Growing tests the maximum and shrinking, below, tests the minimum. Fixing the height needs
    // both limits to be equal.
    owner.GetWidget()->resize(owner.GetWidget()->width() + 40, height + 40);
    EXPECT_EQ(owner.GetWidget()->height(), height);
    owner.GetWidget()->resize(owner.GetWidget()->width(), height - 40);
    EXPECT_EQ(owner.GetWidget()->height(), height);
}

TEST_F(ResizableTest, MinimumSizeFromAControlAndSizingClamps) {
    // The minimum is the control's bottom right corner in the dialog, so the control still fits at
    // the smallest size.
    layout.VKT_SetMinimumSize(kCorner);
    Rect corner;
    dialog.GetDlgItem(kCorner)->GetWindowRectInParent(&corner);
    EXPECT_EQ(layout.VKTGetMinimumSize(), (Size{corner.right, corner.bottom}))
        << "window size = client size here";
    // Only the dragged edge is corrected, and the opposite one stays put: dragging the left edge
    // of 100..150 gives left = 150 - corner.right. The other axis is left alone, so the WMSZ_TOP
    // row keeps its width of 10 although the minimum is wider. A rectangle that is already large
    // enough passes unchanged.
    struct Case {
        UINT side;
        Rect in, out;
    } cases[] = {
        {WMSZ_LEFT, {100, 100, 150, 150}, {100 + 50 - corner.right, 100, 150, 150}},
        {WMSZ_RIGHT, {100, 100, 150, 150}, {100, 100, 100 + corner.right, 150}},
        {WMSZ_BOTTOMRIGHT, {0, 0, 10, 10}, {0, 0, corner.right, corner.bottom}},
        {WMSZ_TOP, {0, 0, 10, 10}, {0, 10 - corner.bottom, 10, 10}},
        {WMSZ_RIGHT, {0, 0, 1000, 1000}, {0, 0, 1000, 1000}},
    };
    for (const Case& c : cases) {
        Rect r = c.in;
        layout.VKT_OnSizing(c.side, &r);
        EXPECT_EQ(r, c.out) << c.side;
    }
}

// No VKT_Init is called, so a height limit works without a dialog. It takes effect through the
// tracking limits, not by changing the rectangle during a drag.
TEST_F(ResizableTest, OnlyAHeightLimitLeavesSizingAloneButTracksIt) {
    RWI heightOnly;
    heightOnly.VKT_SetMaximumHeight(300);
    Rect r{0, 0, 5000, 5000};
    heightOnly.VKT_OnSizing(WMSZ_BOTTOMRIGHT, &r);
    EXPECT_EQ(r, (Rect{0, 0, 5000, 5000}));
    MINMAXINFO info;
    heightOnly.VKT_OnGetMinMaxInfo(&info);
    EXPECT_EQ(info.ptMaxTrackSize.y, 300);
}

TEST(ResizableWindowInfo, TopLevelWithoutSizingBorderFailsTheCheck) {
    // Registered outside the death statement, so the child process that runs the statement has the
    // template too. The expected text is a regular expression, hence the escaped parentheses.
    RegisterTemplates();
    EXPECT_DEATH(
        {
            Dialog d;
            d.Create(kFixedTemplate, nullptr);
            RWI layout;
            layout.VKT_Init(&d);
        },
        "\\(Style & WS_THICKFRAME\\) != 0");
}

// Without VKT_Init there is no dialog in which to look up control ids, so the calls return without
// registering a rule or setting a minimum.
TEST(ResizableWindowInfo, WithoutParentNothingHappens) {
    RWI layout;
    layout.VKT_FixHeight();
    layout.VKT_SetMinimumSize(kControl);
    layout.VKT_Adjust(kControl, RWI::VKT_MoveRight);
    layout.VKT_OnSize(10, 10);
    EXPECT_EQ(layout.VKTGetNDependencies(), 0);
    EXPECT_EQ(layout.VKTGetMinimumSize(), (Size{0, 0}));
}

TEST(ResizableWindowInfo, ForwardedSizeMessagesMoveTheControls) {
    RegisterTemplates();
    // The owner forwards WM_SIZE, as every resizable dialog does.
    struct Owner : Dialog {
        RWI layout;
        // The base class handles the message first, then the layout moves the controls. A size
        // message that comes before VKT_Init does no harm, because a layout without a parent does
        // nothing.
        void OnSize(UINT type, int cx, int cy) override {
            Dialog::OnSize(type, cx, cy);
            layout.VKT_OnSize(cx, cy);
        }
    } owner;
    ASSERT_TRUE(owner.Create(kTemplate, nullptr));
    owner.GetDlgItem(kControl)->MoveWindow(10, 20, 100, 30);
    owner.GetDlgItem(kCorner)->MoveWindow(200, 100, 20, 10);
    owner.layout.VKT_Init(&owner);
    owner.layout.VKT_Adjust(kControl, RWI::VKT_StretchWidth);
    owner.layout.VKT_Adjust(kCorner, RWI::VKT_MoveRightAndDown);
    owner.ShowWindow(SW_SHOW);
    QWidget* w = owner.GetWidget();
    // The size change arrives as WM_SIZE, with no direct call to the layout. The stretched
    // control's right edge goes from 110 to 160, and the corner control moves from 200, 100 to
    // 250, 107.
    w->resize(w->width() + 50, w->height() + 7);
    Rect control, corner;
    owner.GetDlgItem(kControl)->GetWindowRectInParent(&control);
    owner.GetDlgItem(kCorner)->GetWindowRectInParent(&corner);
    EXPECT_EQ(control, (Rect{10, 20, 160, 50}));
    EXPECT_EQ(corner, (Rect{250, 107, 270, 117}));
    // Back to the initial size: every control is where it was registered.
    w->resize(w->width() - 50, w->height() - 7);
    owner.GetDlgItem(kControl)->GetWindowRectInParent(&control);
    EXPECT_EQ(control, (Rect{10, 20, 110, 50}));
}
