// Statics that show a bitmap or take marks drawn outside painting, and drop-down lists whose
// window height sets their opened list: a bitmap static takes its bitmap's size, a client DC draws
// on a static and the marks stay, a text change repaints the static before the call returns (so a
// mark drawn right after it stays), and the opened list shows as many items as the height holds.
#include "platform/drawing/DC.h"
#include "platform/drawing/GdiObjects.h"
#include "platform/drawing/Resources.h"
#include "platform/windows/ComboBox.h"
#include "platform/windows/Dialog.h"
#include "platform/windows/DialogTemplate.h"
#include "platform/windows/Static.h"
#include "platform/windows/WindowStyles.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace plat;

namespace {

constexpr UINT kTemplate = 9300;
constexpr UINT kBitmap = 9301;
constexpr UINT kMissingBitmap = 9302;
enum : int { kBitmapStatic = 300, kMissingBitmapStatic, kArea, kList };

void Settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
    }
}

class StaticsAndDropDowns : public ::testing::Test {
protected:
    void SetUp() override {
        Bitmap bitmap;
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(631, 98));
        ASSERT_TRUE(RegisterBitmapResourceFromBitmap(kBitmap, bitmap));
        const DWORD v = WS_CHILD | WS_VISIBLE;
        DialogTemplate t;
        t.id = kTemplate;
        t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
        t.caption = "Statics";
        t.cx = 440;
        t.cy = 260;
        t.items = {
            {WC_STATIC, kBitmapStatic, "9301", v | SS_BITMAP, 7, 7, 421, 60},
            {WC_STATIC, kMissingBitmapStatic, "9302", v | SS_BITMAP, 7, 80, 40, 20},
            {WC_STATIC, kArea, "Area", v, 7, 110, 100, 100},
            {WC_COMBOBOX, kList, "", v | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 120, 110, 100, 30},
        };
        RegisterDialogTemplate(t);
        ASSERT_TRUE(dialog.Create(kTemplate, nullptr));
        dialog.ShowWindow(SW_SHOW);
        Settle();
    }
    void TearDown() override { dialog.DestroyWindow(); }
    Wnd* Item(int id) { return dialog.GetDlgItem(id); }
    QImage AreaSurface() { return WindowSurfaceImage(Item(kArea)->GetWidget()); }
    // A 5-pixel black line across the area, drawn outside painting as the conductor draws its hand.
    void DrawLine(int y) {
        ClientDC dc(Item(kArea)->GetWidget());
        ASSERT_TRUE(dc.IsValid());
        Pen pen(PS_SOLID, 5, RGB(0, 0, 0));
        Pen* old = dc.SelectObject(&pen);
        dc.MoveTo(10, y);
        dc.LineTo(130, y);
        dc.SelectObject(old);
    }
    Dialog dialog;
};

// A static that paints itself: a black square in its top-left corner.
class SelfPaintedStatic : public Static {
public:
    SelfPaintedStatic() { SetPaintsItself(true); }
    int paints = 0;

protected:
    void OnPaint(PaintDC* dc) override {
        ++paints;
        dc->FillSolidRect(Rect{0, 0, 20, 20}, RGB(0, 0, 0));
    }
};

} // namespace

TEST_F(StaticsAndDropDowns, AStaticThatPaintsItselfKeepsItsPictureWhenItsTextChanges) {
    SelfPaintedStatic label;
    ASSERT_TRUE(
        label.CreateControl(WC_STATIC, "one", WS_CHILD | WS_VISIBLE, Rect{300, 200, 360, 240}, &dialog, 399));
    Settle();
    ASSERT_GE(label.paints, 1);
    label.SetWindowText("two");
    Settle();
    EXPECT_EQ(WindowSurfaceImage(label.GetWidget()).pixel(5, 5), qRgb(0, 0, 0));
    EXPECT_EQ(label.GetWidget()->grab().toImage().pixel(5, 5) | 0xFF000000u, qRgb(0, 0, 0));
}

TEST_F(StaticsAndDropDowns, ABitmapStaticTakesItsBitmapsSize) {
    Rect r;
    Item(kBitmapStatic)->GetWindowRect(&r);
    EXPECT_EQ(r.Width(), 631) << "421 dialog units would make 632";
    EXPECT_EQ(r.Height(), 98);
    EXPECT_TRUE(dynamic_cast<Static*>(Item(kBitmapStatic))->HasImage());
    Item(kMissingBitmapStatic)->GetWindowRect(&r);
    EXPECT_EQ(r.Width(), 60) << "no bitmap: the template's size";
    EXPECT_EQ(r.Height(), 33);
}

TEST_F(StaticsAndDropDowns, AClientDCDrawsOnAStaticAndTheMarkStays) {
    DrawLine(40);
    Settle();
    QImage surface = AreaSurface();
    ASSERT_FALSE(surface.isNull());
    EXPECT_EQ(surface.pixel(70, 40), qRgb(0, 0, 0));
    EXPECT_EQ(WindowContentPaintCount(Item(kArea)->GetWidget()), 0) << "showing the mark drew no content";
    // A repaint asked for by anything else draws the content again, as on the old system.
    Item(kArea)->GetWidget()->repaint();
    Settle();
    EXPECT_NE(AreaSurface().pixel(70, 40), qRgb(0, 0, 0));
    DrawLine(60);
    Settle();
    EXPECT_EQ(AreaSurface().pixel(70, 60), qRgb(0, 0, 0));
}

TEST_F(StaticsAndDropDowns, ATextChangeRepaintsTheStaticBeforeTheCallReturns) {
    DrawLine(40);
    Settle();
    const QRgb background = AreaSurface().pixel(70, 90);
    Item(kArea)->SetWindowText("");
    EXPECT_EQ(AreaSurface().pixel(70, 40), background) << "cleared at once";
    // The same text again still clears, as the conductor's hand needs at every position.
    DrawLine(60);
    Item(kArea)->SetWindowText("");
    EXPECT_EQ(AreaSurface().pixel(70, 60), background);
    DrawLine(80);
    Settle();
    const QImage after = AreaSurface();
    EXPECT_EQ(after.pixel(70, 80), qRgb(0, 0, 0)) << "a mark drawn after the change is not painted over";
    EXPECT_EQ(after.pixel(70, 40), background);
}

TEST_F(StaticsAndDropDowns, TheFirstMarkOnAStaticIsNotPaintedOverByItsContent) {
    Item(kArea)->SetWindowText("");
    DrawLine(40);
    Settle();
    EXPECT_EQ(AreaSurface().pixel(70, 40), qRgb(0, 0, 0));
}

TEST_F(StaticsAndDropDowns, ADropDownListsHeightSetsHowManyItemsItsOpenedListShows) {
    auto* combo = dynamic_cast<ComboBox*>(Item(kList));
    ASSERT_NE(combo, nullptr);
    constexpr int kItems = 14;
    for (int i = 0; i < kItems; ++i) {
        combo->AddString(("Device " + std::to_string(i)).c_str());
    }
    auto* q = qobject_cast<QComboBox*>(combo->GetWidget());
    Rect client;
    combo->GetClientRect(&client);
    Rect before;
    combo->GetWindowRectInParent(&before);

    // Too low for them all: the list scrolls.
    combo->SetWindowPos(nullptr, 0, 0, before.Width(), client.Height() * 3, SWP_NOMOVE | SWP_NOZORDER);
    q->showPopup();
    Settle();
    EXPECT_LT(q->maxVisibleItems(), kItems);
    EXPECT_GT(q->view()->verticalScrollBar()->maximum(), 0) << "the list scrolls";
    q->hidePopup();

    combo->SetWindowPos(nullptr, 0, 0, before.Width(), client.Height() * (kItems + 1),
                        SWP_NOMOVE | SWP_NOZORDER);
    Rect after;
    combo->GetWindowRectInParent(&after);
    EXPECT_EQ(after.Height(), before.Height()) << "the box keeps its own height";
    q->showPopup();
    Settle();
    EXPECT_GE(q->maxVisibleItems(), kItems);
    EXPECT_EQ(q->view()->verticalScrollBar()->maximum(), 0) << "every item shown";
    q->hidePopup();
}
