// The picture controls: the knob (angles, drags, its painting over the trackbar) and the toggle
// buttons drawn from bitmaps or showing icons (mouse sequences, looks, states, posts).
#include "StripTestSupport.h"

#include "dialogs/VKT_KnobSlider.h"
#include "dialogs/VKT_ToggleButton_WithBitmaps.h"
#include "dialogs/VKT_ToggleButton_WithIcons.h"
#include "foundation/VKTMessageNumbers.h"
#include "resources/VKTBitmaps.h"
#include "resources/VKTMixerIcons.h"

#include "platform/drawing/GdiObjects.h"
#include "platform/drawing/Resources.h"
#include "platform/windows/DialogTemplate.h"
#include "platform/windows/WindowStyles.h"
#include "support/Screenshots.h"

#include <QAbstractButton>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace plat;
using striptest::Posted;

namespace {

// Drives a knob and two kinds of toggle button with simulated mouse events on a host that records
// posts, then compares positions, states, pixels and posts with tables of expected steps. A
// control is first made as a plain trackbar or button and then taken over by its id, after which
// it gets its range or pictures; showing the host and draining the queue come last. Bitmaps and
// icons have to be registered before the controls that use them are set up. The final test puts
// the controls side by side in one saved picture.
constexpr UINT kControlId = 1251;
constexpr int kDiameter = 15;

// A knob of the strips' size (14 by 16 dialog units) on a shown host.
struct KnobHost {
    // The plain trackbar is made first and then taken over by its id, so the knob can be
    // initialised only after SubclassDlgItem has found it. The window is 21 by 26 pixels.
    explicit KnobHost(int pos, UINT title = 0, int x = 10) {
        Wnd control;
        EXPECT_TRUE(control.CreateControl(TRACKBAR_CLASS, "", WS_CHILD | WS_VISIBLE, Rect{x, 10, x + 21, 36},
                                          &host, kControlId));
        EXPECT_TRUE(knob.SubclassDlgItem(kControlId, &host));
        knob.VKT_InitIn_VKT_KnobSlider(kDiameter, 0, 255, pos, title);
        host.ShowWindow(SW_SHOW);
        striptest::Drain();
    }
    striptest::RecordingHost host{120, 40};
    VKT_KnobSlider knob;
};

// VKT_KnobSlider_K is the number of radians in one degree.
double Degrees(double radians) {
    return radians / VKT_KnobSlider_K;
}

QImage Grab(Wnd* w) {
    return w->GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// The range 0 to 255 is spread over 270 degrees, from 225 clockwise to -45. For 128 the turn is
// 128 × 270 / 255 = 135.5, cut to 135, and 225 - 135 = 90; for 64 it is 67.8, cut to 67, which
// gives 158.
TEST(KnobSlider, PositionsGiveTheirAngles) {
    struct Case {
        int pos;
        int degrees;
    } cases[] = {{0, 225}, {255, -45}, {128, 90}, {64, 158}};
    for (const Case& c : cases) {
        KnobHost h(c.pos);
        EXPECT_EQ(h.knob.VKTGetAngle(), c.degrees * VKT_KnobSlider_K) << c.pos;
    }
}

TEST(KnobSlider, DragsTurnItOutsideTheDeadWedge) {
    KnobHost h(0);
    QWidget* w = h.knob.GetWidget();
    const int c = kDiameter / 2;
    struct Step {
        const char* what;
        int x, y;
        int pos;
        double degrees;
    };
    // Pressed straight above the centre, dragged right, then straight down (the dead wedge), then
    // released far to the left, outside the control.
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(c, 0));
    // An angle gives a position the other way round, by (225 - angle) × 255 / 270: 90 degrees
    // gives 127.5, cut to 127, and 0 gives 212.5, cut to 212. So a press straight above yields
    // 127, although 128 also points there. Straight down is -90, outside the span from -45 to 225,
    // and leaves the knob as it was.
    const Step steps[] = {{"press above", c, 0, 127, 90},
                          {"drag right", kDiameter - 1, c, 212, 0},
                          {"drag down", c, kDiameter - 1, 212, 0}};
    for (const Step& s : steps) {
        if (s.x != c || s.y != 0) {
            QTest::mouseMove(w, QPoint(s.x, s.y));
        }
        EXPECT_EQ(h.knob.VKTGetPos(), s.pos) << s.what;
        EXPECT_NEAR(Degrees(h.knob.VKTGetAngle()), s.degrees, 1e-6) << s.what;
    }
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(-20, c));
    // 180 degrees lies 45 from the start: 45 × 255 / 270 = 42.5, cut to 42.
    EXPECT_EQ(h.knob.VKTGetPos(), 42) << "the release outside still turns the knob, to 180 degrees";
    EXPECT_NEAR(Degrees(h.knob.VKTGetAngle()), 180, 1e-6);
    // Without the button the mouse turns nothing.
    QTest::mouseMove(w, QPoint(c, 0));
    // The point lies straight above the centre, which would give 127 if the move counted.
    EXPECT_EQ(h.knob.VKTGetPos(), 42);
    striptest::Drain();
    EXPECT_TRUE(h.host.Take().empty()) << "a knob posts nothing";
}

TEST(KnobSlider, PaintsARimAPointerAndItsLabelInsteadOfTheTrackbar) {
    // The label is named by its id, so the bitmaps have to be registered before the knob is set
    // up.
    VKTRegisterBitmaps();
    KnobHost h(128, kBitmapLabelPan);
    const QImage image = Grab(&h.knob);
    const QRgb black = qRgb(0, 0, 0);
    // The pointer runs straight up from the centre.
    for (int y = 1; y < kDiameter / 2; ++y) {
        // Position 128 is 90 degrees. Rows 1 to 6 are checked, between the rim and the centre at
        // 7.
        EXPECT_EQ(image.pixel(kDiameter / 2, y), black) << "pointer at y " << y;
    }
    // The lower-right rim is black, the upper-left one white.
    EXPECT_EQ(image.pixel(kDiameter - 1, kDiameter / 2), black);
    EXPECT_EQ(image.pixel(0, kDiameter / 2), qRgb(255, 255, 255));
    // The label one pixel below the circle, as registered.
    Bitmap label;
    ASSERT_TRUE(label.LoadBitmap(kBitmapLabelPan));
    for (int y = 0; y < kLabelBitmapHeight; ++y) {
        // The label is 22 pixels wide and the knob's window 21, so the last column is cut off and
        // not compared.
        for (int x = 0; x < 22 && x < image.width(); ++x) {
            const COLORREF c = label.GetPixel(x, y);
            // The circle takes rows 0 to 14 and row 15 lies between, so the label starts at row
            // 16.
            ASSERT_EQ(image.pixel(x, kDiameter + 1 + y), qRgb(GetRValue(c), GetGValue(c), GetBValue(c)))
                << x << "," << y;
        }
    }
}

TEST(KnobSliderDeathTest, AnEmptyRangeFailsTheCheck) {
    // The knob is first set up with a valid range; the second call, with 7 at both ends, leaves no
    // span to spread the angles over and must stop the process.
    EXPECT_DEATH(
        {
            KnobHost h(0);
            h.knob.VKT_InitIn_VKT_KnobSlider(kDiameter, 7, 7, 7, 0);
        },
        "Max_ != Min_");
}

namespace {

constexpr UINT kMuteId = 1079;

struct BitmapButtonHost {
    // Registers the bitmaps for each host, so registering must bear repetition, and does it before
    // their ids are given to the button. The button is 21 by 26 pixels.
    BitmapButtonHost(bool sticky, UINT down, UINT up, UINT title) {
        VKTRegisterBitmaps();
        Wnd control;
        EXPECT_TRUE(control.CreateControl(WC_BUTTON, "", WS_CHILD | WS_VISIBLE, Rect{20, 20, 41, 46}, &host,
                                          kMuteId));
        EXPECT_TRUE(button.SubclassDlgItem(kMuteId, &host));
        button.VKT_SetBitmaps(sticky, down, up, title);
        host.ShowWindow(SW_SHOW);
        striptest::Drain();
    }
    striptest::RecordingHost host{80, 50};
    VKT_ToggleButton_WithBitmaps button;
};

// Whether the picture shows the bitmap `id` exactly from its left edge at `top`, as far as the
// picture reaches (a 22-pixel label is clipped by a 21-pixel button).
bool Shows(const QImage& image, UINT id, int top = 0) {
    Bitmap bitmap;
    // A bitmap that cannot be loaded counts as not shown, so a wrong id fails the test instead of
    // passing for want of pixels.
    if (!bitmap.LoadBitmap(id)) {
        return false;
    }
    const Size size = bitmap.GetSize();
    // Stops at the edge of the picture; top has to lie inside it, as a comparison of no rows would
    // count as shown.
    for (int y = 0; y < size.cy && top + y < image.height(); ++y) {
        for (int x = 0; x < size.cx && x < image.width(); ++x) {
            const COLORREF c = bitmap.GetPixel(x, y);
            if (image.pixel(x, top + y) != qRgb(GetRValue(c), GetGValue(c), GetBValue(c))) {
                return false;
            }
        }
    }
    return true;
}

// In and out are points relative to the button: x 6 or 7 is inside, x 60 is beyond its 21 pixels.
// The two Set steps are the owner's calls, not the mouse.
enum class Act { Press, Release, MoveIn, MoveOut, ReleaseOut, SetPressed, SetReleased };

} // namespace

// Look and state are kept apart: a press changes the look, while the state changes, and is posted,
// on release over the button. With the mouse held, moving off returns the look to the state and
// moving back shows pressed again. A sticky button posts its new state; a plain one posts a click
// and is released again.
TEST(ToggleButtonWithBitmaps, MouseSequences) {
    struct Step {
        Act act;
        bool drawnPressed; // the look after the step
        bool pressed;      // the state after the step
        std::vector<Posted> posts;
    };
    struct Case {
        const char* name;
        bool sticky;
        std::vector<Step> steps;
    };
    const Posted stickyOn{VKT_STICKYBUTTON, kMuteId, 1};
    const Posted stickyOff{VKT_STICKYBUTTON, kMuteId, 0};
    const Posted clicked{VKT_BUTTONCLICKED, kMuteId, 0};
    const Case cases[] = {
        {"sticky click, click",
         true,
         {{Act::Press, true, false, {}},
          {Act::Release, true, true, {stickyOn}},
          {Act::Press, true, true, {}},
          {Act::Release, false, false, {stickyOff}}}},
        {"press, off, released outside: nothing",
         true,
         {{Act::Press, true, false, {}},
          {Act::MoveOut, false, false, {}},
          {Act::ReleaseOut, false, false, {}}}},
        {"off and back in counts as a click",
         true,
         {{Act::Press, true, false, {}},
          {Act::MoveOut, false, false, {}},
          {Act::MoveIn, true, false, {}},
          {Act::Release, true, true, {stickyOn}}}},
        {"a pressed one dragged off shows pressed again",
         true,
         {{Act::SetPressed, true, true, {}},
          {Act::Press, true, true, {}},
          {Act::MoveOut, true, true, {}},
          {Act::ReleaseOut, true, true, {}}}},
        {"plain: pressed while held",
         false,
         {{Act::Press, true, false, {}}, {Act::Release, false, false, {clicked}}}},
        {"set by the program: no posts",
         true,
         {{Act::SetPressed, true, true, {}}, {Act::SetReleased, false, false, {}}}},
    };
    for (const Case& c : cases) {
        BitmapButtonHost h(c.sticky, kBitmapMutePressed, kBitmapMuteReleased, kBitmapLabelMute);
        QWidget* w = h.button.GetWidget();
        int n = 0;
        for (const Step& s : c.steps) {
            switch (s.act) {
            case Act::Press:
                QTest::mousePress(w, Qt::LeftButton, {}, QPoint(6, 6));
                break;
            case Act::Release:
                QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(6, 6));
                break;
            case Act::MoveIn:
                QTest::mouseMove(w, QPoint(7, 7));
                break;
            case Act::MoveOut:
                QTest::mouseMove(w, QPoint(60, 7));
                break;
            case Act::ReleaseOut:
                QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(60, 7));
                break;
            case Act::SetPressed:
                h.button.VKT_SetPressedState(true);
                break;
            case Act::SetReleased:
                h.button.VKT_SetPressedState(false);
                break;
            }
            // Posts wait in the queue, so the host's record is complete only after this.
            striptest::Drain();
            const std::string at = std::string(c.name) + ", step " + std::to_string(++n);
            EXPECT_EQ(h.button.VKT_IsDrawnPressed(), s.drawnPressed) << at;
            EXPECT_EQ(h.button.VKT_GetPressedState(), s.pressed) << at;
            // Taken after each step, so a post that comes too early, too late or twice fails at
            // the step where it happened.
            EXPECT_EQ(h.host.Take(), s.posts) << at;
            const QImage image = Grab(&h.button);
            EXPECT_TRUE(Shows(image, s.drawnPressed ? kBitmapMutePressed : kBitmapMuteReleased)) << at;
            EXPECT_TRUE(Shows(image, kBitmapLabelMute, kToggleBitmapSide + 1)) << at << ": the title below";
        }
    }
}

TEST(ToggleButtonWithBitmaps, WithoutAnUpBitmapBothStatesShowTheDownOne) {
    BitmapButtonHost h(true, kBitmapSoloPressed, 0, 0);
    // A released button with 0 for its up bitmap has to fall back on the down one.
    EXPECT_TRUE(Shows(Grab(&h.button), kBitmapSoloPressed));
    h.button.VKT_SetPressedState(true);
    striptest::Drain();
    EXPECT_TRUE(Shows(Grab(&h.button), kBitmapSoloPressed));
}

namespace {

constexpr UINT kPressedIcon = 9101;
constexpr UINT kReleasedIcon = 9102;
constexpr int kIconW = 22;
constexpr int kIconH = 18;

// Icons of one colour each: 0xFF2040C0 is opaque with red 0x20, green 0x40 and blue 0xC0, so one
// pixel is enough to tell which icon a button shows. Two tests register the same ids, so a second
// registration must succeed.
void RegisterTestIcons() {
    std::vector<std::uint32_t> pressed(kIconW * kIconH, 0xFF2040C0);
    std::vector<std::uint32_t> released(kIconW * kIconH, 0xFFE0E020);
    ASSERT_TRUE(RegisterIconResourceFromPixels(kPressedIcon, kIconW, kIconH, pressed.data()));
    ASSERT_TRUE(RegisterIconResourceFromPixels(kReleasedIcon, kIconW, kIconH, released.data()));
}

} // namespace

TEST(ToggleButtonWithIcons, ClicksAndStatesShowTheirIcons) {
    RegisterTestIcons();
    struct Step {
        bool click; // else the owner sets the pressed state given
        bool set;
        bool showsPressed;
        std::vector<Posted> posts;
    };
    struct Case {
        const char* name;
        bool sticky;
        std::vector<Step> steps;
    };
    const UINT id = 1050;
    // A plain button is back at its released icon after a click, but the owner can still hold it
    // at the pressed one, and that posts nothing.
    const Case cases[] = {
        {"sticky",
         true,
         {{true, false, true, {{VKT_STICKYBUTTON, id, 1}}},
          {true, false, false, {{VKT_STICKYBUTTON, id, 0}}}}},
        {"plain",
         false,
         {{true, false, false, {{VKT_BUTTONCLICKED, id, 0}}},
          {false, true, true, {}},
          {false, false, false, {}}}},
    };
    for (const Case& c : cases) {
        striptest::RecordingHost host(80, 40);
        Wnd control;
        ASSERT_TRUE(control.CreateControl(WC_BUTTON, "x", WS_CHILD | WS_VISIBLE | BS_ICON,
                                          Rect{10, 10, 40, 36}, &host, id));
        VKT_ToggleButton_WithIcons button(c.sticky, kPressedIcon, kReleasedIcon);
        ASSERT_TRUE(button.SubclassDlgItem(id, &host));
        host.ShowWindow(SW_SHOW);
        striptest::Drain();
        auto* qbutton = qobject_cast<QAbstractButton*>(button.GetWidget());
        ASSERT_NE(qbutton, nullptr);
        EXPECT_FALSE(button.VKTShowsPressedIcon()) << c.name << ": released before the first click";
        EXPECT_TRUE(button.HasImage());
        EXPECT_EQ(qbutton->iconSize(), QSize(kIconW, kIconH)) << "shown at its own size";
        int n = 0;
        for (const Step& s : c.steps) {
            if (s.click) {
                QTest::mouseClick(button.GetWidget(), Qt::LeftButton);
            } else {
                button.VKT_SetPressedState(s.set);
            }
            striptest::Drain();
            const std::string at = std::string(c.name) + ", step " + std::to_string(++n);
            EXPECT_EQ(button.VKTShowsPressedIcon(), s.showsPressed) << at;
            EXPECT_EQ(host.Take(), s.posts) << at;
            // The picture on the button is the icon's colour.
            const QImage image = Grab(&button);
            // The icon of 22 by 18 lies over the middle of the 30 by 26 button, so the centre
            // pixel is the icon's.
            const QRgb expected = s.showsPressed ? qRgb(0x20, 0x40, 0xC0) : qRgb(0xE0, 0xE0, 0x20);
            EXPECT_EQ(image.pixel(image.width() / 2, image.height() / 2), expected) << at;
        }
    }
}

TEST(PictureButtons, Screenshot) {
    VKTRegisterBitmaps();
    RegisterTestIcons();
    VKTRegisterMixerIcons();
    striptest::RecordingHost host(380, 180);
    const UINT pictures[][3] = {{kBitmapMutePressed, kBitmapMuteReleased, kBitmapLabelMute},
                                {kBitmapSoloPressed, kBitmapSoloReleased, kBitmapLabelSolo},
                                {kBitmapRecPressed, kBitmapRecReleased, kBitmapLabelRec}};
    // Held by pointer until the picture is taken: a growing vector moves the pointers, but the
    // attached button objects stay where they are. The host was declared earlier and so outlives
    // them.
    std::vector<std::unique_ptr<VKT_ToggleButton_WithBitmaps>> buttons;
    int x = 6;
    // Counts up through the whole test, since SubclassDlgItem finds a control by its id.
    UINT id = 1100;
    for (const auto& p : pictures) {
        for (bool pressed : {false, true}) {
            Wnd control;
            ASSERT_TRUE(control.CreateControl(WC_BUTTON, "", WS_CHILD | WS_VISIBLE, Rect{x, 6, x + 22, 30},
                                              &host, id));
            buttons.push_back(std::make_unique<VKT_ToggleButton_WithBitmaps>());
            ASSERT_TRUE(buttons.back()->SubclassDlgItem(id, &host));
            buttons.back()->VKT_SetBitmaps(true, p[0], p[1], p[2]);
            buttons.back()->VKT_SetPressedState(pressed);
            x += 26;
            ++id;
        }
    }
    std::vector<std::unique_ptr<VKT_ToggleButton_WithIcons>> iconButtons;
    for (bool pressed : {false, true}) {
        Wnd control;
        ASSERT_TRUE(control.CreateControl(WC_BUTTON, "", WS_CHILD | WS_VISIBLE | BS_ICON,
                                          Rect{x, 6, x + 30, 32}, &host, id));
        iconButtons.push_back(
            std::make_unique<VKT_ToggleButton_WithIcons>(true, kPressedIcon, kReleasedIcon));
        ASSERT_TRUE(iconButtons.back()->SubclassDlgItem(id, &host));
        iconButtons.back()->VKT_SetPressedState(pressed);
        x += 34;
        ++id;
    }
    std::vector<std::unique_ptr<VKT_KnobSlider>> knobs;
    const UINT labels[] = {kBitmapLabelChor, kBitmapLabelRevb, kBitmapLabelPan};
    // Both ends and the middle: pointers at 225, 90 and -45 degrees.
    const int positions[] = {0, 128, 255};
    x = 6;
    for (int k = 0; k < 3; ++k) {
        Wnd control;
        ASSERT_TRUE(control.CreateControl(TRACKBAR_CLASS, "", WS_CHILD | WS_VISIBLE, Rect{x, 50, x + 21, 76},
                                          &host, id));
        knobs.push_back(std::make_unique<VKT_KnobSlider>());
        ASSERT_TRUE(knobs.back()->SubclassDlgItem(id, &host));
        knobs.back()->VKT_InitIn_VKT_KnobSlider(kDiameter, 0, 255, positions[k], labels[k]);
        x += 30;
        ++id;
    }
    // The mixer's transport pictures, each released and then pressed, at their buttons' sizes.
    const struct {
        UINT pressed, released;
        int cx, cy;
    } transport[] = {{kIconMixerStopPressed, kIconMixerStopReleased, 83, 35},
                     {kIconMixerPlayPressed, kIconMixerPlayReleased, 83, 35},
                     {kIconMixerRewindPressed, kIconMixerRewindReleased, 34, 35},
                     {kIconMixerFastForward, 0, 34, 35},
                     {kIconMixerPausePressed, kIconMixerPauseReleased, 34, 35},
                     {kIconMixerRecord, 0, 34, 35},
                     {kIconMixerStepPressed, kIconMixerStepReleased, 34, 35}};
    int tx = 6;
    int ty = 84;
    for (const auto& t : transport) {
        for (bool pressed : {false, true}) {
            // Starts a new row when a button would cross the right limit: four of 83 pixels end at
            // 350, and a fifth button from 354 would reach 388.
            if (tx + t.cx > 376) {
                tx = 6;
                ty += 40;
            }
            Wnd control;
            ASSERT_TRUE(control.CreateControl(WC_BUTTON, "", WS_CHILD | WS_VISIBLE | BS_ICON,
                                              Rect{tx, ty, tx + t.cx, ty + t.cy}, &host, id));
            iconButtons.push_back(std::make_unique<VKT_ToggleButton_WithIcons>(true, t.pressed, t.released));
            ASSERT_TRUE(iconButtons.back()->SubclassDlgItem(id, &host));
            // Two rows of the table give 0 for the released icon; such a button must still have a
            // picture while released.
            ASSERT_TRUE(iconButtons.back()->HasImage()) << t.pressed;
            iconButtons.back()->VKT_SetPressedState(pressed);
            tx += t.cx + 4;
            ++id;
        }
    }
    host.ShowWindow(SW_SHOW);
    striptest::Drain();
    const QImage image = host.GetWidget()->grab().toImage();
    ASSERT_TRUE(image.scaled(image.size() * 4).save(vkt_test::ScreenshotPath("picture-buttons.png")));
}
