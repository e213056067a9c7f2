// The About box on its template: caption, controls at their rectangles converted from dialog
// units, the home page's button handing the address to the shell and leaving the box open.
#include "support/program/FrameTestShell.h"

#include "app/VKTCAboutDlg.h"
#include "platform/core/Shell.h"
#include "platform/windows/DialogTemplate.h"
#include "platform/windows/Static.h"
#include "resources/VKTDialogIds.h"
#include "resources/VKTDialogTemplates.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using frametest::Shell;
using namespace plat;

// A control's place in dialog units: origin and size, each converted on its own.
struct Placed {
    int id;
    int x, y, cx, cy;
};

// The right and bottom edges are the converted origin plus the converted size. For OK the right
// edge is X(136) + X(50), not X(186), since rounding can make the two differ by a pixel.
Rect Pixels(const Placed& p) {
    const int left = DialogUnitsToPixelsX(p.x);
    const int top = DialogUnitsToPixelsY(p.y);
    return Rect{left, top, left + DialogUnitsToPixelsX(p.cx), top + DialogUnitsToPixelsY(p.cy)};
}

TEST(AboutBox, ControlsSitAtTheirConvertedRectangles) {
    Shell shell;
    // The templates have to be registered before Create is given the box's id.
    VKTRegisterDialogTemplates();
    VKTCAboutDlg about;
    ASSERT_TRUE(about.Create(kIddAboutBox));
    EXPECT_EQ(about.GetWindowText(), "About Veltrino");
    for (const Placed& p : {Placed{IDOK, 136, 7, 50, 14}, Placed{kIdcAboutVisitWebSite, 20, 58, 153, 23}}) {
        Wnd* control = about.GetDlgItem(p.id);
        ASSERT_NE(control, nullptr) << p.id;
        Rect r;
        // Template positions count from the dialog's own corner, so the rectangle is read relative
        // to the parent and not the screen.
        control->GetWindowRectInParent(&r);
        const Rect want = Pixels(p);
        EXPECT_EQ(r.left, want.left) << p.id;
        EXPECT_EQ(r.top, want.top) << p.id;
        EXPECT_EQ(r.right, want.right) << p.id;
        EXPECT_EQ(r.bottom, want.bottom) << p.id;
    }
    EXPECT_EQ(about.GetDlgItem(kIdcAboutVisitWebSite)->GetWindowText(),
              std::string("Click here to visit the Veltrino website\n") + VKTVeltrinoApp::VKTHomePageAddress);
    about.DestroyWindow();
}

TEST(AboutBox, TheHomePageButtonHandsTheAddressToTheShellAndTheBoxStays) {
    Shell shell;
    VKTRegisterDialogTemplates();
    std::vector<std::string> opened;
    // Each call adds one "verb address" string, so a repeated call would show up as a second
    // entry.
    SetShellHandlerForTesting([&](const String& verb, const String& address) {
        opened.push_back(verb + " " + address);
        return true;
    });
    VKTCAboutDlg about;
    ASSERT_TRUE(about.Create(kIddAboutBox));
    about.ShowWindow(SW_SHOW);
    // The cast gives null for any widget that is not a QPushButton, which the next check turns
    // into a failure.
    auto* button = qobject_cast<QPushButton*>(about.GetDlgItem(kIdcAboutVisitWebSite)->GetWidget());
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    frametest::RunFor(20);
    // The handler holds a reference to the local vector, so it is removed before that vector goes
    // out of scope.
    SetShellHandlerForTesting({});
    // Comparing the whole vector fails on no call, a second call or another verb alike.
    EXPECT_EQ(opened, (std::vector<std::string>{std::string("open ") + VKTVeltrinoApp::VKTHomePageAddress}));
    EXPECT_TRUE(about.IsWindowVisible());
    EXPECT_TRUE(shell.boxes.Boxes().empty());
    about.DestroyWindow();
}

} // namespace
