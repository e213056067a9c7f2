// The transport icons: registered at their size, shown on buttons and as a dialog's icon.
#include "StripTestSupport.h"

#include "resources/VKTIcons.h"

#include "platform/drawing/Resources.h"
#include "platform/windows/Button.h"
#include "platform/windows/DialogTemplate.h"
#include "platform/windows/WindowStyles.h"
#include "support/Screenshots.h"

#include <QDir>
#include <QWidget>

#include <gtest/gtest.h>

using namespace plat;

TEST(TransportIcons, OnButtonsAndAsTheDialogsIcon) {
    // LoadIcon looks an icon up by its id, so the icons have to be registered first.
    VKTRegisterIcons();
    striptest::RecordingHost host(140, 30);
    const UINT ids[] = {kIconPlay,        kIconStop,          kIconRepeat,
                        kIconBackToStart, kIconSkipBackwards, kIconSkipForwards};
    // Held by pointer, so a Button keeps its address while the vector grows, and all of them last
    // until the picture is taken.
    std::vector<std::unique_ptr<Button>> buttons;
    int x = 6;
    for (UINT id : ids) {
        const Icon icon = LoadIcon(id);
        ASSERT_FALSE(icon.IsNull()) << id;
        EXPECT_EQ(icon.GetSize(ICON_SMALL), (Size{kTransportIconWidth, kTransportIconHeight})) << id;
        // A plain Wnd creates the control, and a Button then attaches to it by its id, as a dialog
        // does with the controls of its template.
        Wnd control;
        ASSERT_TRUE(control.CreateControl(WC_BUTTON, ">", WS_CHILD | WS_VISIBLE | BS_ICON,
                                          Rect{x, 6, x + 30, 30}, &host, id));
        buttons.push_back(std::make_unique<Button>());
        ASSERT_TRUE(buttons.back()->SubclassDlgItem(id, &host));
        EXPECT_TRUE(buttons.back()->SetIcon(icon));
        EXPECT_TRUE(buttons.back()->HasImage());
        EXPECT_EQ(buttons.back()->GetWindowText(), "") << "the picture instead of the text";
        // 30 pixels of button and a gap of 4.
        x += 34;
    }
    // An icon that was not found is null, and SetIcon must report that by returning false.
    EXPECT_FALSE(buttons.front()->SetIcon(LoadIcon(1))) << "no icon under that id";
    EXPECT_TRUE(host.SetIcon(LoadIcon(kIconPlay), true));
    EXPECT_TRUE(host.HasIcon());
    host.ShowWindow(SW_SHOW);
    striptest::Drain();
    ASSERT_TRUE(host.GetWidget()->grab().save(vkt_test::ScreenshotPath("transport-icons.png")));
}
