// The object pickers: what they paint and where, the menu of groups with its marks and command ids,
// the choices they post to their parent, the grey look, the fixed height and the group check.
#include "StripTestSupport.h"

#include "dialogs/VKT_ControllerPicker.h"
#include "dialogs/VKT_InstrumentPicker.h"
#include "foundation/VKTMessageNumbers.h"

#include "platform/drawing/DC.h"
#include "platform/drawing/GdiObjects.h"
#include "platform/drawing/SystemMetrics.h"
#include "platform/framework/Menu.h"
#include "platform/windows/WindowStyles.h"

#include <QImage>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <set>

using namespace plat;
using striptest::Posted;

namespace {

// Tests the controller and instrument pickers through their pixels, their menus and what they
// post. PickerHost makes a picker on a shown host that records; Click clicks it while a scripted
// menu stands ready with an answer, drains the queue and hands back the menu, and the host's
// record then shows what was chosen. Painting is compared pixel by pixel with a reference that
// ExpectPaintedAs draws. A menu command is 0x8000 plus the object's number.
constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

// A picker made as its owners make it, over a shown host that records what it is posted.
template <class Picker> struct PickerHost {
    explicit PickerHost(int n, Rect at = Rect{10, 10, 190, 30}) {
        EXPECT_TRUE(picker.VKT_Create(kStyle, at, &host, 0));
        // The two classes name their init differently, so the call has to be picked at compile
        // time.
        if constexpr (std::is_same_v<Picker, VKT_ControllerPicker>) {
            picker.VKT_ControllerPicker_Init(n);
        } else {
            picker.VKT_InstrumentPicker_Init(n);
        }
        host.ShowWindow(SW_SHOW);
        striptest::Drain();
    }
    // The user clicks the picker; the scripted menu answers `choice` (0: none).
    struct Shown {
        int count;
        Menu menu;
        int Count() const { return count; }
        Menu LastMenu() const { return menu; }
    };
    Shown Click(UINT choice) {
        // Must exist before the click that opens the menu; its results are copied out before it
        // goes.
        ScriptedPopupMenus menus(choice);
        QTest::mouseClick(picker.GetWidget(), Qt::LeftButton, {}, QPoint(20, 10));
        striptest::Drain();
        return {menus.Count(), menus.LastMenu()};
    }
    // RGB32 reads back with full alpha, as qRgb makes its values, so pixels can be compared whole.
    QImage Grab() { return picker.GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // Declared before the picker, so that the picker is destroyed first, while its parent still
    // exists.
    striptest::RecordingHost host{220, 60};
    Picker picker;
};

// A COLORREF keeps red in its lowest byte and a QRgb keeps blue there, so the parts are moved one
// by one.
QRgb Qrgb(COLORREF c) {
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

// What a picker of that size draws: a black frame filled white, the text at (4, 3) in the dialog font.
void ExpectPaintedAs(const QImage& image, const String& text) {
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(image.width(), image.height()));
    MemoryDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC());
    dc.SelectObject(&bitmap);
    // A new DC comes with a black pen and a white brush, which give the frame and the filling.
    dc.Rectangle(0, 0, image.width(), image.height());
    dc.SelectObject(VKT_GetDialogFont());
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(4, 3, text);
    // Two blank pictures would match as well, so the pixels inside the frame that are not white
    // are counted.
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const COLORREF c = dc.GetPixel(x, y);
            ASSERT_EQ(image.pixel(x, y), Qrgb(c)) << text << " at " << x << "," << y;
            inked +=
                x > 0 && y > 0 && x < image.width() - 1 && y < image.height() - 1 && c != RGB(255, 255, 255);
        }
    }
    EXPECT_GT(inked, 20) << "the text shows";
}

} // namespace

TEST(ObjectPickers, ShowTheChosenObjectsTextAtFourThree) {
    PickerHost<VKT_ControllerPicker> controller(7);
    EXPECT_EQ(controller.picker.VKT_ObjectText(7), "  7 - Channel Volume MSB");
    ExpectPaintedAs(controller.Grab(), "  7 - Channel Volume MSB");
    PickerHost<VKT_InstrumentPicker> instrument(0);
    EXPECT_EQ(instrument.picker.VKT_ObjectText(0), "Grand Piano");
    ExpectPaintedAs(instrument.Grab(), "Grand Piano");
}

TEST(ObjectPickers, AreTwentyPixelsHighWhateverTheirRectangle) {
    PickerHost<VKT_InstrumentPicker> h(0, Rect{10, 5, 150, 45});
    Rect r;
    h.picker.GetWindowRectInParent(&r);
    // The top at 5 plus 20 gives 25, whatever the 45 asked for.
    EXPECT_EQ(r, (Rect{10, 5, 150, 25}));
}

TEST(ObjectPickers, ControllerMenuMarksTheGroupAndTheItemOfTheChosenOne) {
    PickerHost<VKT_ControllerPicker> h(64);
    const auto menus = h.Click(0);
    ASSERT_EQ(menus.Count(), 1);
    const Menu popup = menus.LastMenu();
    ASSERT_EQ(popup.GetMenuItemCount(), 9);
    std::set<UINT> ids;
    for (int g = 0; g < 9; ++g) {
        // For an item with a submenu GetMenuState also holds the submenu's item count, so the
        // check mark is masked out of the rest. Controller 64 is the first item of group 4.
        EXPECT_EQ(popup.GetMenuState(g, MF_BYPOSITION) & MF_CHECKED, g == 4 ? MF_CHECKED : 0u) << g;
        const Menu group = popup.GetSubMenu(g);
        for (int i = 0; i < group.GetMenuItemCount(); ++i) {
            ids.insert(group.GetMenuItemID(i));
            const bool marked = (group.GetMenuState(i, MF_BYPOSITION) & MF_CHECKED) != 0;
            EXPECT_EQ(marked, g == 4 && i == 0) << g << "/" << i;
        }
    }
    EXPECT_EQ(popup.GetMenuString(4, MF_BYPOSITION), "64 - 79");
    EXPECT_EQ(popup.GetSubMenu(4).GetMenuString(0, MF_BYPOSITION), " 64 - Damper pedal on/off");
    // A set drops duplicates, so 128 entries running from 0x8000 to 0x807F leave no gap and no id
    // used for two controllers.
    ASSERT_EQ(ids.size(), 128u);
    EXPECT_EQ(*ids.begin(), 0x8000u);
    EXPECT_EQ(*ids.rbegin(), 0x807Fu);
    EXPECT_TRUE(h.host.Take().empty()) << "no choice, no post";

    // Number 0 is a real choice and has its group marked; it does not stand for "none".
    PickerHost<VKT_ControllerPicker> first(0);
    EXPECT_EQ(first.Click(0).LastMenu().GetMenuState(0, MF_BYPOSITION) & MF_CHECKED, MF_CHECKED);
}

TEST(ObjectPickers, InstrumentMenuHoldsTheSixteenFamiliesByName) {
    PickerHost<VKT_InstrumentPicker> h(41);
    const Menu popup = h.Click(0).LastMenu();
    ASSERT_EQ(popup.GetMenuItemCount(), 16);
    EXPECT_EQ(popup.GetMenuString(0, MF_BYPOSITION), "Piano");
    EXPECT_EQ(popup.GetMenuString(15, MF_BYPOSITION), "Sound Effects");
    // The families hold eight each: 41 is 5 × 8 + 1, so family 5, item 1. The last is 15 × 8 + 7 =
    // 127, or 0x7F.
    EXPECT_EQ(popup.GetMenuState(5, MF_BYPOSITION) & MF_CHECKED, MF_CHECKED) << "Strings";
    EXPECT_EQ(popup.GetSubMenu(5).GetMenuString(1, MF_BYPOSITION), "Viola");
    EXPECT_EQ(popup.GetSubMenu(15).GetMenuItemID(7), 0x807Fu);
}

TEST(ObjectPickers, AChoiceIsShownAndPostedEvenWhenItIsTheSame) {
    PickerHost<VKT_ControllerPicker> controller(64);
    controller.Click(0x8040);
    EXPECT_EQ(controller.host.Take(),
              (std::vector<Posted>{{VKTCONTROLLERPICKER_USERHASCHOSENCONTROLLERN, 0, 64}}));
    controller.Click(0x8007);
    EXPECT_EQ(controller.picker.GetVKT_ObjectN(), 7);
    EXPECT_EQ(controller.host.Take(),
              (std::vector<Posted>{{VKTCONTROLLERPICKER_USERHASCHOSENCONTROLLERN, 0, 7}}));
    ExpectPaintedAs(controller.Grab(), "  7 - Channel Volume MSB");

    PickerHost<VKT_InstrumentPicker> instrument(0);
    instrument.picker.SetVKTInstrumentN(40);
    striptest::Drain();
    EXPECT_TRUE(instrument.host.Take().empty()) << "setting by code tells nobody";
    ExpectPaintedAs(instrument.Grab(), "Violin");
    // Grey is a look, not a disabled window, so the click still opens the menu; 0x29 is 41.
    instrument.picker.Set_VKTGrey(true);
    instrument.Click(0x8029);
    EXPECT_EQ(instrument.host.Take(),
              (std::vector<Posted>{{VKTINSTRUMENTPICKER_USERCHOOSESINSTRUMENTN, 0, 41}}))
        << "a grey picker still reports";
    EXPECT_EQ(instrument.picker.GetVKTInstrumentN(), 41);
}

TEST(ObjectPickers, GreyFillsTheButtonFaceAndNormalWhite) {
    PickerHost<VKT_InstrumentPicker> h(0);
    // Three pixels in from the right edge: inside the frame and past the end of the text.
    const QPoint inside(h.Grab().width() - 3, 3);
    EXPECT_EQ(h.Grab().pixel(inside), qRgb(255, 255, 255));
    EXPECT_EQ(h.Grab().pixel(0, 0), qRgb(0, 0, 0)) << "the frame";
    h.picker.Set_VKTGrey(true);
    striptest::Drain();
    EXPECT_EQ(h.Grab().pixel(inside), Qrgb(GetSysColor(COLOR_BTNFACE)));
    EXPECT_EQ(h.Grab().pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(h.picker.GetVKTInstrumentN(), 0) << "grey changes no choice";
    EXPECT_TRUE(h.picker.IsWindowEnabled());
    h.picker.Set_VKTGrey(false);
    striptest::Drain();
    EXPECT_EQ(h.Grab().pixel(inside), qRgb(255, 255, 255));
}

namespace {
// Supplies the override needed to make the base class on its own, with groups chosen by the test.
class CountsPicker : public VKT_ObjectPicker {
protected:
    void Derived_VKT_ObjectNChosen(int) override {}
};

// Groups of 120 and 7 for a list of 128.
void InitWithShortGroups() {
    // All in one function, so that EXPECT_DEATH runs the whole of it in the child process. 120 + 7
    // is 127, one short of 128.
    striptest::RecordingHost host(100, 40);
    CountsPicker picker;
    picker.VKT_Create(kStyle, Rect{0, 0, 80, 20}, &host, 0);
    const VKT_ObjectPickerGroup Short[] = {{120, "most"}, {7, "rest"}};
    picker.VKT_ObjectPicker_Init(0, 128, nullptr, 2, Short, false);
}
} // namespace

TEST(ObjectPickersDeathTest, GroupCountsThatMissTheObjectCountFailTheCheck) {
    EXPECT_DEATH(InitWithShortGroups(), "NObjectsInGroups == VKT_NObjects");
}
