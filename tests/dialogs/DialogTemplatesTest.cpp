// The program's templates build dialogs whose controls sit where the templates put them.
#include "resources/VKTDialogTemplates.h"

#include "resources/VKTDialogIds.h"
#include "support/GuiTestKit.h"

#include "platform/windows/Dialog.h"
#include "platform/windows/DialogTemplate.h"
#include "platform/windows/SliderCtrl.h"
#include "platform/windows/SpinButtonCtrl.h"
#include "platform/windows/WindowStyles.h"

#include <gtest/gtest.h>

using namespace plat;

// Creates dialogs from the registered templates inside a host window and compares the controls
// that result with a table in dialog units. Registration comes first, because Create and
// FindDialogTemplate work from a template's id. The scrollable containers are looked up as
// templates and not created.
TEST(DialogTemplates, ChannelRowControlsInTemplateOrder) {
    VKTRegisterDialogTemplates();
    guitest::HostDialog host(320, 40);
    ASSERT_NE(host.GetSafeHwnd(), NullHWND);
    Dialog row;
    ASSERT_TRUE(row.Create(kIddInstrumentPickerPlusSpinnerPlusLockRevert, &host));
    Rect client;
    row.GetClientRect(&client);
    EXPECT_EQ(client, (Rect{0, 0, DialogUnitsToPixelsX(171), DialogUnitsToPixelsY(15)}));
    struct Item {
        int id;
        int x, y, cx, cy;
        bool visible;
    } items[] = {{kIdcChannelRowLabel, 0, 0, 17, 12, true},
                 {kIdcChannelRowPickerPlaceholder, 34, 0, 90, 12, false},
                 {kIdcChannelRowLock, 133, 2, 8, 8, true},
                 {kIdcChannelRowRevert, 153, 1, 10, 10, true},
                 {kIdcChannelRowVolumeInFile, 174, 0, 62, 12, false},
                 {kIdcChannelRowVolumeSentOut, 241, 0, 62, 12, false}};
    for (const Item& i : items) {
        Wnd* w = row.GetDlgItem(i.id);
        ASSERT_NE(w, nullptr) << i.id;
        Rect r;
        w->GetWindowRectInParent(&r);
        // Origin and size are converted separately and then added. For the lock the right edge is
        // the pixels of 133 plus the pixels of 8, which rounding can make different from the
        // pixels of 141.
        const int x = DialogUnitsToPixelsX(i.x), y = DialogUnitsToPixelsY(i.y);
        EXPECT_EQ(r, (Rect{x, y, x + DialogUnitsToPixelsX(i.cx), y + DialogUnitsToPixelsY(i.cy)})) << i.id;
        // Reads the control's own style bit, which does not depend on whether the window around it
        // is shown.
        EXPECT_EQ((w->GetStyle() & WS_VISIBLE) != 0, i.visible) << i.id;
    }
    EXPECT_NE(dynamic_cast<SliderCtrl*>(row.GetDlgItem(kIdcChannelRowVolumeInFile)), nullptr);
    EXPECT_FALSE(row.GetDlgItem(kIdcChannelRowVolumeSentOut)->IsWindowEnabled());
    for (UINT id : {kIddScrollableChannels, kIddScrollableTracks, kIddScrollableChannelMap,
                    kIddScrollableMixerControls}) {
        const DialogTemplate* t = FindDialogTemplate(id);
        ASSERT_NE(t, nullptr) << id;
        EXPECT_TRUE(t->items.empty());
        EXPECT_TRUE(t->style & WS_CHILD);
        // The mixer's container scrolls sideways and the other three scroll up and down.
        EXPECT_TRUE(t->style & (id == kIddScrollableMixerControls ? WS_HSCROLL : WS_VSCROLL)) << id;
    }
    Dialog picker;
    ASSERT_TRUE(picker.Create(kIddInstrumentPickerPlusSpinner, &host));
    EXPECT_NE(dynamic_cast<SpinButtonCtrl*>(picker.GetDlgItem(kIdcInstrumentPickerSpinner)), nullptr);
}
