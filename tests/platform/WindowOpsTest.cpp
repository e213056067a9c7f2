// Window operations: show states, topmost, activation, focus, capture, z-order with insert-after,
// rectangles in parent and screen coordinates, the window-minus-client rule, text, tool-tip texts.
#include "ControlTestDialog.h"

#include "platform/windows/Button.h"

#include <QApplication>
#include <QHelpEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>

using namespace plat;
using namespace testctl;

namespace {

// Answers requests for tool-tip text itself and records who asked; other notifications go on to
// RecordingDialog.
class TipDialog : public RecordingDialog {
public:
    // One entry for each request: the window that the tip is for and the flags that came with it.
    std::vector<std::pair<HWND, UINT>> asked;

protected:
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        auto* tip = reinterpret_cast<TOOLTIPTEXT*>(lParam);
        // The fields beyond hdr belong to a text request, so they are touched only after the code
        // matches.
        if (tip->hdr.code == TTN_NEEDTEXT) {
            // idFrom carries a window handle here and not a control id, which is what TTF_IDISHWND
            // in uFlags tells the receiver.
            asked.emplace_back(static_cast<HWND>(tip->hdr.idFrom), tip->uFlags);
            std::strcpy(tip->szText, "Play");
            return true;
        }
        return RecordingDialog::OnNotify(wParam, lParam, result);
    }
};

} // namespace

TEST(WindowOps, ShowStatesTopmostActivationAndText) {
    RegisterDialogTemplate(ControlsTemplate());
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplate, nullptr));
    // ShowWindow returns whether the window was visible before the call, not whether it is now.
    EXPECT_FALSE(dialog.ShowWindow(SW_SHOW)) << "was hidden";
    EXPECT_TRUE(dialog.IsWindowVisible());
    dialog.ShowWindow(SW_MINIMIZE);
    EXPECT_TRUE(dialog.IsIconic());
    dialog.ShowWindow(SW_RESTORE);
    EXPECT_FALSE(dialog.IsIconic());
    dialog.ShowWindow(SW_MAXIMIZE);
    EXPECT_TRUE(dialog.IsZoomed());
    dialog.ShowWindow(SW_RESTORE);
    EXPECT_FALSE(dialog.IsZoomed());
    EXPECT_FALSE(dialog.IsTopMost());
    // wndTopMost is a marker for the topmost band, not a window to insert after. The two flags
    // make the zero position and size ignored, so the dialog stays where it is.
    dialog.SetWindowPos(&Wnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_TRUE(dialog.IsTopMost());
    // Qt hides a widget when its window flags are changed, so a topmost switch made that way has
    // to show the window again.
    EXPECT_TRUE(dialog.IsWindowVisible()) << "still shown";
    dialog.SetWindowPos(&Wnd::wndNoTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_FALSE(dialog.IsTopMost());
    dialog.SetActiveWindow();
    EXPECT_EQ(Wnd::GetActiveWindow(), &dialog);
    dialog.SetWindowText("Play Song.mid");
    EXPECT_EQ(dialog.GetWindowText(), "Play Song.mid");
    EXPECT_EQ(dialog.GetWidget()->windowTitle(), "Play Song.mid");
    Wnd* check = dialog.GetDlgItem(kCheck);
    check->SetWindowText("Lock \xE9"); // bytes shown as Latin-1
    EXPECT_EQ(check->GetWindowText(), "Lock \xE9");
    // Five characters and the single byte \xE9 make 6. Text kept as UTF-8 would give 7, so this
    // also checks that lengths count Latin-1 bytes.
    EXPECT_EQ(check->GetWindowTextLength(), 6);
    dialog.ShowWindow(SW_HIDE);
    EXPECT_FALSE(dialog.IsWindowVisible());
}

TEST(WindowOps, FocusCaptureEnableAndInvalidate) {
    RegisterDialogTemplate(ControlsTemplate());
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplate, nullptr));
    dialog.ShowWindow(SW_SHOW);
    Wnd* edit = dialog.GetDlgItem(kEdit);
    Wnd* check = dialog.GetDlgItem(kCheck);
    // SetFocus returns the window that had the focus before, so the check box needs it first for
    // the next line to have a known answer.
    check->SetFocus();
    EXPECT_EQ(edit->SetFocus(), check);
    EXPECT_EQ(Wnd::GetFocus(), edit);
    // As with the focus, the return value is the previous holder, and no window had the capture
    // yet.
    EXPECT_EQ(check->SetCapture(), nullptr);
    EXPECT_EQ(Wnd::GetCapture(), check);
    Wnd::ReleaseCapture();
    EXPECT_EQ(Wnd::GetCapture(), nullptr);
    // EnableWindow returns whether the window was disabled before the call: false for the first
    // call, and true when it is enabled again below.
    EXPECT_FALSE(check->EnableWindow(false));
    EXPECT_FALSE(check->IsWindowEnabled());
    EXPECT_TRUE(check->GetStyle() & WS_DISABLED);
    EXPECT_TRUE(check->EnableWindow(true));
    dialog.Invalidate(true);
    dialog.UpdateWindow();
}

TEST(WindowOps, ZOrderInsertAfterAndRectangles) {
    RegisterDialogTemplate(ControlsTemplate());
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplate, nullptr));
    dialog.ShowWindow(SW_SHOW);
    Wnd* edit = dialog.GetDlgItem(kEdit);
    Wnd* list = dialog.GetDlgItem(kList);
    // Qt stacks later children above earlier ones, so a higher index means nearer the top. The
    // reference follows the live list, so later lookups see the new order.
    const QObjectList& kids = dialog.GetWidget()->children();
    EXPECT_GT(kids.indexOf(edit->GetWidget()), kids.indexOf(list->GetWidget()))
        << "template order: edit on top";
    // After the edit: just below it in z-order and just after it in tab order.
    list->SetWindowPos(edit, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // Directly below in z-order means one index lower, with no sibling in between.
    EXPECT_EQ(kids.indexOf(list->GetWidget()) + 1, kids.indexOf(edit->GetWidget()));
    EXPECT_EQ(edit->GetWidget()->nextInFocusChain(), list->GetWidget());
    list->SetWindowPos(&Wnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(dialog.GetWidget()->children().indexOf(list->GetWidget()), 0);
    // Move and size in the parent's client coordinates; screen coordinates map back.
    list->MoveWindow(20, 30, 60, 40);
    Rect inParent, onScreen;
    list->GetWindowRectInParent(&inParent);
    list->GetWindowRect(&onScreen);
    // Right and bottom are position plus size: 20 + 60 = 80 and 30 + 40 = 70.
    EXPECT_EQ(inParent, (Rect{20, 30, 80, 70}));
    dialog.ScreenToClient(&onScreen);
    EXPECT_EQ(onScreen, inParent);
    // SWP_NOZORDER makes the null insert-after window irrelevant, and SWP_NOSIZE keeps the 60 x 40
    // size, so the corner (5, 6) gives 65 and 46 below.
    list->SetWindowPos(nullptr, 5, 6, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    list->GetWindowRectInParent(&inParent);
    EXPECT_EQ(inParent, (Rect{5, 6, 65, 46}));
}

TEST(WindowOps, ATopLevelWindowGoesWhereItsRectangleSays) {
    RegisterDialogTemplate(ControlsTemplate());
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplate, nullptr));
    dialog.ShowWindow(SW_SHOW);
    // Placed by its rectangle, which is its client area: the window manager's frame lies around it.
    dialog.SetWindowPos(nullptr, 0, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Rect r;
    dialog.GetWindowRect(&r);
    EXPECT_EQ(r.TopLeft(), (Point{0, 300}));
    // Moving it to its own rectangle moves nothing.
    for (int i = 0; i < 3; ++i) {
        // Repeated because an error of one frame width or title height would add up with each move
        // and become plain.
        dialog.MoveWindow(r);
    }
    Rect again;
    dialog.GetWindowRect(&again);
    EXPECT_EQ(again, r);
}

TEST(WindowOps, WindowSizeMinusClientSizeIsTheShownScrollBars) {
    RegisterDialogTemplate(ControlsTemplate());
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplate, nullptr));
    Rect window, client;
    dialog.GetWindowRect(&window);
    dialog.GetClientRect(&client);
    // Measured before any scroll bar is set, so the later difference in width can come only from
    // the bar.
    EXPECT_EQ(window.Width(), client.Width()) << "no frame counted for a top-level window";
    EXPECT_EQ(window.Height(), client.Height());
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = 999;
    info.nPage = 100;
    // A range of 0 to 999 has 1000 positions and the page shows 100, so a vertical bar is needed.
    // It takes width from the client area and leaves the height alone.
    dialog.SetScrollInfo(SB_VERT, &info);
    dialog.GetClientRect(&client);
    const int bar = window.Width() - client.Width();
    EXPECT_GT(bar, 0);
    EXPECT_EQ(window.Height(), client.Height());
    info.nPage = 1000; // the page covers the range: the bar goes
    // With a page of 1000 nothing is left to scroll: the client gets its full width back and the
    // position is 0.
    dialog.SetScrollInfo(SB_VERT, &info);
    dialog.GetClientRect(&client);
    EXPECT_EQ(window.Width(), client.Width());
    EXPECT_EQ(dialog.GetScrollPos(SB_VERT), 0);
}

// A top-level window is placed by its window rectangle, which is its client area: the point given
// is where GetWindowRect then reports its corner, shown or hidden, whatever frame the window
// manager draws around it.
TEST(WindowOps, ATopLevelWindowIsPlacedByItsWindowRectangle) {
    RegisterDialogTemplate(ControlsTemplate());
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplate, nullptr));
    Rect before;
    dialog.GetWindowRect(&before);
    for (bool shown : {false, true}) {
        dialog.ShowWindow(shown ? SW_SHOW : SW_HIDE);
        // The two rounds use different heights, 400 hidden and 450 shown, so the second has to
        // move the window and cannot pass on the position left by the first.
        dialog.SetWindowPos(nullptr, 600, 400 + (shown ? 50 : 0), 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        Rect placed;
        dialog.GetWindowRect(&placed);
        EXPECT_EQ(placed.left, 600) << (shown ? "shown" : "hidden");
        EXPECT_EQ(placed.top, 400 + (shown ? 50 : 0)) << (shown ? "shown" : "hidden");
        EXPECT_EQ(placed.Width(), before.Width());
        EXPECT_EQ(placed.Height(), before.Height());
    }
    dialog.MoveWindow(10, 20, 300, 200);
    Rect moved;
    dialog.GetWindowRect(&moved);
    // MoveWindow takes a width and a height while the rectangle holds edges: 10 + 300 = 310 and 20
    // + 200 = 220.
    EXPECT_EQ(moved, (Rect{10, 20, 310, 220}));
}

TEST(WindowOps, PostsReachLiveWindowsOnlyInOrder) {
    RegisterDialogTemplate(ControlsTemplate());
    // Held by pointer so that the test can destroy the dialog while a post is still waiting.
    auto dialog = std::make_unique<RecordingDialog>();
    ASSERT_TRUE(dialog->Create(kTemplate, nullptr));
    EXPECT_TRUE(dialog->PostMessage(WM_APP + 1, 1, 0));
    EXPECT_TRUE(dialog->PostMessage(WM_APP + 2, 2, 0));
    const std::vector<Note> notes = dialog->Take();
    EXPECT_EQ(notes, (std::vector<Note>{{WM_APP + 1, 1, 0, 0}, {WM_APP + 2, 2, 0, 0}}));
    // The handle has to be read now, since the dialog is gone when it is looked up again.
    const HWND h = dialog->GetSafeHwnd();
    dialog->PostMessage(WM_APP + 3, 3, 0);
    dialog.reset(); // destroyed with the post still queued: it is dropped
    // Runs the queue after the destruction; the post with WM_APP + 3 must not reach the deleted
    // dialog.
    QCoreApplication::processEvents();
    EXPECT_EQ(Wnd::FromHandle(h), nullptr);
    RecordingDialog other;
    ASSERT_TRUE(other.Create(kTemplate, nullptr));
    // With a reused handle, a message or lookup meant for the destroyed window could reach an
    // unrelated new one.
    EXPECT_NE(other.GetSafeHwnd(), h) << "handles are not reused";
}

TEST(WindowOps, ToolTipsAskTheDialogForTheControlsText) {
    RegisterDialogTemplate(ControlsTemplate());
    TipDialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplate, nullptr));
    dialog.ShowWindow(SW_SHOW);
    Wnd* check = dialog.GetDlgItem(kCheck);
    // The event is sent straight to the control, which avoids waiting for a real hover. The dialog
    // is asked although the event went to its child.
    QHelpEvent before(QEvent::ToolTip, QPoint(2, 2), check->GetWidget()->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(check->GetWidget(), &before);
    EXPECT_TRUE(dialog.asked.empty()) << "tool tips not enabled";
    dialog.EnableToolTips(true);
    QHelpEvent hover(QEvent::ToolTip, QPoint(2, 2), check->GetWidget()->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(check->GetWidget(), &hover);
    // One entry means that the second event alone led to a request; it also guards the indexing
    // below.
    ASSERT_EQ(dialog.asked.size(), 1u);
    EXPECT_EQ(dialog.asked[0].first, check->GetSafeHwnd());
    EXPECT_EQ(dialog.asked[0].second, TTF_IDISHWND);
}
