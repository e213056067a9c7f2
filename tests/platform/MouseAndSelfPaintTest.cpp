// The left button and the mouse on a window (handlers that pass the mouse on to the control or keep
// it), the window under a point, controls that paint themselves, icons at their own size, a
// window's font, bitmaps the program drew, and the test work area.
#include "ControlTestDialog.h"

#include "platform/drawing/DC.h"
#include "platform/drawing/GdiObjects.h"
#include "platform/drawing/Resources.h"
#include "platform/drawing/SystemMetrics.h"
#include "platform/windows/Button.h"
#include "platform/windows/SliderCtrl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace plat;
using namespace testctl;

namespace {

// A button that records its mouse messages; passing them on (the base) or not.
class MouseButton : public Button {
public:
    explicit MouseButton(bool passOn) : passOn_(passOn) {}
    std::vector<std::string> log;

protected:
    // Writes entries such as "down 1 5,4": the name, the flags, then x and y. Coordinates keep
    // their sign, so a point left of the control reads as -7.
    void Record(const char* what, UINT flags, Point p) {
        log.push_back(std::string(what) + " " + std::to_string(flags) + " " + std::to_string(p.x) + "," +
                      std::to_string(p.y));
    }
    // The entry is logged before the base class runs, so the log is the same in both modes.
    // Calling the base is what lets the control react; without it the press ends here.
    void OnLButtonDown(UINT flags, Point p) override {
        Record("down", flags, p);
        if (passOn_) {
            Button::OnLButtonDown(flags, p);
        }
    }
    void OnMouseMove(UINT flags, Point p) override {
        Record("move", flags, p);
        if (passOn_) {
            Button::OnMouseMove(flags, p);
        }
    }
    void OnLButtonUp(UINT flags, Point p) override {
        Record("up", flags, p);
        if (passOn_) {
            Button::OnLButtonUp(flags, p);
        }
    }

private:
    bool passOn_;
};

class ControlsDialog : public ::testing::Test {
protected:
    // The template must be registered before Create looks it up. Pending events are then processed
    // and the final Take discards the notes from creation and showing, so a test sees just those
    // it causes. A failed Create ends the setup and gtest skips the test body.
    void SetUp() override {
        RegisterDialogTemplate(ControlsTemplate());
        ASSERT_TRUE(dialog.Create(kTemplate, nullptr));
        dialog.ShowWindow(SW_SHOW);
        QCoreApplication::processEvents();
        dialog.Take();
    }
    RecordingDialog dialog;
};

} // namespace

TEST_F(ControlsDialog, MouseHandlersPassTheMouseOnOrKeepIt) {
    struct Case {
        bool passOn;
        bool clicked;
    } cases[] = {{true, true}, {false, false}};
    // The rounds use ids 301 and 302, so a late note from one cannot count for the other.
    int id = 300;
    for (const Case& c : cases) {
        Wnd control;
        ASSERT_TRUE(control.CreateControl(WC_BUTTON, "B", WS_CHILD | WS_VISIBLE, Rect{10, 10, 60, 30},
                                          &dialog, ++id));
        MouseButton button(c.passOn);
        // The control already exists as a plain Wnd; from here its mouse messages go through the
        // handlers of MouseButton.
        ASSERT_TRUE(button.SubclassDlgItem(id, &dialog));
        QWidget* w = button.GetWidget();
        QTest::mousePress(w, Qt::LeftButton, {}, QPoint(5, 4));
        // Leaves the control while the button is held, then comes back before the release, since a
        // release outside would not click.
        QTest::mouseMove(w, QPoint(-7, 30));
        QTest::mouseMove(w, QPoint(6, 5));
        QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(6, 5));
        // The flags tell which buttons are held after the event: 1 while the left one is down, 0
        // once it is released.
        const std::vector<std::string> expected{"down 1 5,4", "move 1 -7,30", "move 1 6,5", "up 0 6,5"};
        EXPECT_EQ(button.log, expected) << "the buttons held and signed client points";
        std::vector<Note> clicks;
        for (const Note& n : dialog.Take()) {
            if (n.message == WM_COMMAND && n.id == id && n.code == BN_CLICKED) {
                clicks.push_back(n);
            }
        }
        EXPECT_EQ(clicks.size(), c.clicked ? 1u : 0u)
            << (c.passOn ? "the control clicks" : "the control never saw the mouse");
        button.DestroyWindow();
    }
}

TEST_F(ControlsDialog, TheWindowUnderAPoint) {
    Wnd* check = dialog.GetDlgItem(kCheck);
    Rect r;
    check->GetWindowRect(&r);
    // WindowFromPoint takes screen coordinates, which GetWindowRect supplies. Two pixels inwards
    // keeps the point off the very edge.
    EXPECT_EQ(Wnd::WindowFromPoint(Point{r.left + 2, r.top + 2}), check);
    Rect d;
    dialog.GetWindowRect(&d);
    EXPECT_EQ(Wnd::WindowFromPoint(Point{d.right - 2, d.bottom - 2}), &dialog)
        << "the dialog's own background";
    EXPECT_EQ(Wnd::WindowFromPoint(Point{d.right + 500, d.bottom + 500}), nullptr);
}

namespace {

// A trackbar that paints itself: a red square, nothing of the trackbar's own.
class RedSlider : public SliderCtrl {
public:
    // Set in the constructor, so the choice is already made when the object is attached to the
    // slider.
    RedSlider() { SetPaintsItself(true); }
    std::vector<std::string> log;

protected:
    // Erasing is left to the base class, whose background the test expects around the square.
    bool OnEraseBkgnd(DC* dc) override {
        log.push_back(dc != nullptr ? "erase" : "erase without a DC");
        return SliderCtrl::OnEraseBkgnd(dc);
    }
    // The base OnPaint is not called, so the groove and the thumb are never drawn.
    void OnPaint(PaintDC* dc) override {
        log.push_back("paint");
        dc->FillSolidRect(Rect{2, 2, 8, 8}, RGB(255, 0, 0));
    }
};

} // namespace

TEST_F(ControlsDialog, AControlThatPaintsItself) {
    RedSlider slider;
    ASSERT_TRUE(slider.SubclassDlgItem(kHSlider, &dialog));
    // grab renders the widget at once, without waiting for a paint event from the screen.
    // Format_RGB32 makes the pixels comparable with qRgb values.
    const QImage image = slider.GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(slider.log, (std::vector<std::string>{"erase", "paint"}));
    EXPECT_EQ(image.pixel(4, 4), qRgb(255, 0, 0));
    // The rest is the window's background only: one colour, no groove and no thumb.
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    // Columns start at 10, beyond the square's right edge at 8, so each row can be checked over
    // its full height.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 10; x < image.width(); ++x) {
            ASSERT_EQ(image.pixel(x, y), background) << x << "," << y;
        }
    }
}

TEST_F(ControlsDialog, IconsOfAnySizeShownUnscaled) {
    struct Case {
        UINT id;
        int cx, cy;
    } cases[] = {{9301, 24, 20}, {9302, 16, 16}, {9303, 13, 9}};
    for (const Case& c : cases) {
        // One opaque colour is enough, because the test compares sizes and not pixels.
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(c.cx * c.cy), 0xFF10A010);
        ASSERT_TRUE(RegisterIconResourceFromPixels(c.id, c.cx, c.cy, pixels.data()));
        const Icon icon = LoadIcon(c.id);
        EXPECT_EQ(icon.GetSize(ICON_SMALL), (Size{c.cx, c.cy}));
        // The big icon is twice the small one: 24 by 20 becomes 48 by 40.
        EXPECT_EQ(icon.GetSize(ICON_BIG), (Size{2 * c.cx, 2 * c.cy}));
        Wnd control;
        ASSERT_TRUE(control.CreateControl(WC_BUTTON, "I", WS_CHILD | WS_VISIBLE | BS_ICON,
                                          Rect{10, 10, 60, 40}, &dialog, c.id));
        Button button;
        ASSERT_TRUE(button.SubclassDlgItem(c.id, &dialog));
        ASSERT_TRUE(button.SetIcon(icon));
        // The button must take the icon's own size: 13 by 9 stays 13 by 9 and is not stretched to
        // a standard size.
        EXPECT_EQ(qobject_cast<QAbstractButton*>(button.GetWidget())->iconSize(), QSize(c.cx, c.cy)) << c.id;
        button.DestroyWindow();
    }
}

TEST_F(ControlsDialog, SetFontWithoutAFontIsTheSystemFont) {
    Wnd* label = dialog.GetDlgItem(kStatic);
    // A null font selects the system font, which is expected to be bold Liberation Sans.
    label->SetFont(nullptr);
    QFont font = label->GetWidget()->font();
    EXPECT_EQ(font.family(), "Liberation Sans");
    EXPECT_TRUE(font.bold());
    Font mono;
    // A negative height gives the character height in pixels, so -20 becomes a pixel size of 20.
    // Weight 400 is normal, and "Courier New" resolves to Liberation Mono.
    ASSERT_TRUE(mono.CreateFont(-20, 0, 0, 0, 400, false, false, false, 0, 0, 0, 0, 0, "Courier New"));
    label->SetFont(&mono);
    font = label->GetWidget()->font();
    EXPECT_EQ(font.family(), "Liberation Mono");
    EXPECT_EQ(font.pixelSize(), 20);
    EXPECT_FALSE(font.bold());
}

TEST(DrawnBitmaps, RegisteredAsDrawn) {
    Bitmap drawn;
    ASSERT_TRUE(drawn.CreateCompatibleBitmap(5, 3));
    {
        MemoryDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        dc.SelectObject(&drawn);
        dc.FillSolidRect(Rect{0, 0, 5, 3}, RGB(0, 0, 255));
        // The last column of the last row, with three different channel values, would reveal
        // swapped dimensions or swapped colour channels.
        dc.SetPixel(4, 2, RGB(10, 20, 30));
        // Takes the bitmap out of the DC before it is registered. The cast picks the Bitmap
        // overload of SelectObject for the null pointer.
        dc.SelectObject(static_cast<Bitmap*>(nullptr));
    }
    ASSERT_TRUE(RegisterBitmapResourceFromBitmap(9401, drawn));
    EXPECT_EQ(GetBitmapResourceSize(9401), (Size{5, 3}));
    Bitmap loaded;
    ASSERT_TRUE(loaded.LoadBitmap(9401));
    EXPECT_EQ(loaded.GetPixel(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(loaded.GetPixel(4, 2), RGB(10, 20, 30));
    EXPECT_FALSE(RegisterBitmapResourceFromBitmap(9402, Bitmap())) << "no bitmap made";
    // The refused registration must not leave an empty entry behind.
    EXPECT_FALSE(HasBitmapResource(9402));
}

TEST(TestWorkArea, SetAndBackToTheScreens) {
    // Read before the override, to have the real value for comparison at the end.
    const Rect screen = GetWorkArea();
    const Rect area{0, 0, 600, 480};
    SetWorkAreaForTesting(&area);
    EXPECT_EQ(GetWorkArea(), area);
    // Null lifts the override; left in place, it would also apply to tests that run later.
    SetWorkAreaForTesting(nullptr);
    EXPECT_EQ(GetWorkArea(), screen);
}
