// Who owns a top-level dialog: its owner's top-level window, the application's main window when
// it is made with no owner, nobody while there is no main window. A new one opens centred on
// its owner, inside the work area; a place the program gives it afterwards stands. Message boxes
// owned by a frame or a control belong to that window's top-level window.
#include "support/GuiTestKit.h"

#include "platform/drawing/SystemMetrics.h"
#include "platform/messages/OwnerWindow.h"
#include "platform/windows/DialogTemplate.h"
#include "platform/windows/GuiMessageBoxes.h"
#include "platform/windows/WindowStyles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

using namespace guitest;

namespace {

constexpr UINT kOwned = 61000;

void RegisterOwnedTemplate() {
    DialogTemplate t;
    t.id = kOwned;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.caption = "Owned";
    t.cx = 200; // 300 x 130 pixels
    t.cy = 80;
    t.items = {{WC_BUTTON, IDOK, "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 7, 7, 50, 14}};
    RegisterDialogTemplate(t);
}

struct WorkArea {
    explicit WorkArea(const Rect& area) { SetWorkAreaForTesting(&area); }
    ~WorkArea() { SetWorkAreaForTesting(nullptr); }
};

QPoint Centre(const QRect& r) {
    return QPoint(r.left() + r.width() / 2, r.top() + r.height() / 2);
}

TEST(DialogOwner, WithoutAMainWindowADialogWithNoOwnerBelongsToNobody) {
    RegisterOwnedTemplate();
    Dialog dialog;
    ASSERT_TRUE(dialog.Create(kOwned, nullptr));
    EXPECT_EQ(dialog.GetWidget()->parentWidget(), nullptr);
    EXPECT_TRUE(dialog.GetWidget()->isWindow());
}

TEST(DialogOwner, ADialogWithNoOwnerBelongsToTheMainWindowAndOpensCentredOnIt) {
    RegisterOwnedTemplate();
    const WorkArea desktop(Rect{0, 0, 1280, 800});
    Shell shell;
    shell.main->GetWidget()->setGeometry(100, 80, 900, 600);
    QWidget* mainWindow = shell.main->GetWidget();
    Dialog dialog;
    ASSERT_TRUE(dialog.Create(kOwned, nullptr));
    QWidget* w = dialog.GetWidget();
    EXPECT_EQ(w->parentWidget(), mainWindow);
    EXPECT_TRUE(w->isWindow());
    EXPECT_EQ(w->size(), QSize(300, 130));
    // Widened before it is first shown, it opens centred at its new size.
    dialog.SetWindowPos(nullptr, 0, 0, 400, 130, SWP_NOMOVE | SWP_NOZORDER);
    dialog.ShowWindow(SW_SHOW);
    const QPoint offset = Centre(w->frameGeometry()) - Centre(mainWindow->frameGeometry());
    EXPECT_EQ(w->width(), 400);
    EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
    ASSERT_NE(w->windowHandle(), nullptr);
    EXPECT_EQ(w->windowHandle()->transientParent(), mainWindow->windowHandle());

    // A place the program gives it stands, also one given before it is first shown.
    dialog.SetWindowPos(nullptr, 0, 670, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Rect rect;
    dialog.GetWindowRect(&rect);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.bottom, 800);
    Dialog placed;
    ASSERT_TRUE(placed.Create(kOwned, nullptr));
    placed.SetWindowPos(nullptr, 20, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    placed.ShowWindow(SW_SHOW);
    placed.GetWindowRect(&rect);
    EXPECT_EQ(rect.TopLeft(), (Point{20, 30}));

    // A modal dialog made with no owner belongs to the main window too.
    struct Modal : Dialog {
        Modal() : Dialog(kOwned, nullptr) {}
        bool OnInitDialog() override {
            parent = GetWidget()->parentWidget();
            EndDialog(IDOK);
            return Dialog::OnInitDialog();
        }
        QWidget* parent = nullptr;
    } modal;
    EXPECT_EQ(modal.DoModal(), IDOK);
    EXPECT_EQ(modal.parent, mainWindow);
}

TEST(DialogOwner, ANewDialogStaysInsideTheWorkAreaWhenItsOwnerIsAtTheEdge) {
    RegisterOwnedTemplate();
    const WorkArea desktop(Rect{0, 0, 1280, 800});
    Shell shell;
    shell.main->GetWidget()->setGeometry(1100, 700, 400, 300); // mostly off the desktop
    Dialog dialog;
    ASSERT_TRUE(dialog.Create(kOwned, nullptr));
    dialog.ShowWindow(SW_SHOW);
    // Its frame, which the window manager (here the offscreen platform) puts around it.
    const QRect place = dialog.GetWidget()->frameGeometry();
    EXPECT_TRUE(QRect(0, 0, 1280, 800).contains(place))
        << place.x() << "," << place.y() << " " << place.width() << "x" << place.height();
    EXPECT_EQ(place.right() + 1, 1280);
    EXPECT_EQ(place.bottom() + 1, 800);
}

TEST(DialogOwner, ADialogOwnedByAControlBelongsToTheControlsTopLevelWindow) {
    RegisterOwnedTemplate();
    Shell shell;
    HostDialog host(200, 100);
    Wnd button;
    ASSERT_TRUE(button.CreateControl(WC_BUTTON, "b", WS_CHILD | WS_VISIBLE, Rect{0, 0, 40, 20}, &host, 7));
    Dialog dialog;
    ASSERT_TRUE(dialog.Create(kOwned, &button));
    EXPECT_EQ(dialog.GetWidget()->parentWidget(), host.GetWidget());
    EXPECT_TRUE(dialog.GetWidget()->isWindow());
}

TEST(DialogOwner, AnOwnedDialogOutlivingTheMainWindowIsDestroyedSafely) {
    RegisterOwnedTemplate();
    auto shell = std::make_unique<Shell>();
    auto dialog = std::make_unique<Dialog>();
    ASSERT_TRUE(dialog->Create(kOwned, nullptr));
    const HWND hwnd = dialog->GetSafeHwnd();
    shell.reset(); // the main window's widget goes, and the dialog's with it
    EXPECT_FALSE(dialog->IsWindow());
    dialog.reset();
    EXPECT_EQ(Wnd::FromHandle(hwnd), nullptr);
    EXPECT_EQ(DefaultOwnerWidget(), nullptr);
}

// The box's owner, read while it is shown.
QWidget* OwnerOfBoxShownFor(HWND owner) {
    GuiMessageBoxes gui;
    QWidget* parent = nullptr;
    QTimer::singleShot(0, [&parent] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        parent = box->parentWidget();
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(MessageBox(owner, "Owned?", "Veltrino", MB_OK), IDOK);
    return parent;
}

TEST(DialogOwner, AMessageBoxBelongsToTheTopLevelWindowOfItsOwner) {
    Shell shell;
    EXPECT_EQ(OwnerOfBoxShownFor(shell.main->GetSafeHwnd()), shell.main->GetWidget());
    HostDialog host(200, 100);
    Wnd button;
    ASSERT_TRUE(button.CreateControl(WC_BUTTON, "b", WS_CHILD | WS_VISIBLE, Rect{0, 0, 40, 20}, &host, 7));
    EXPECT_EQ(OwnerOfBoxShownFor(button.GetSafeHwnd()), host.GetWidget());
    EXPECT_EQ(OwnerOfBoxShownFor(NullHWND), nullptr);
}

} // namespace
