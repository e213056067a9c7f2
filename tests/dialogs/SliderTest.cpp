// The program's slider: reversed ranges kept in the caller's terms, and one VKT_SCROLL to the
// parent for every move the parent reflects to it.
#include "StripTestSupport.h"

#include "dialogs/VKT_CSliderCtrl.h"
#include "dialogs/VKT_CSliderCtrl_WithRightClickForDefault.h"
#include "foundation/VKTMessageNumbers.h"

#include "platform/windows/DialogTemplate.h"
#include "platform/windows/WindowStyles.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace plat;
using striptest::Posted;

namespace {

// Attaches the program's sliders to a real trackbar in a recording host and checks positions and
// posted messages. A move reaches the parent as a scroll notification, the parent's base class
// reflects it to the slider, and the slider posts VKT_SCROLL back to the parent. Those posts wait
// in a queue, so a test drains it before it reads the host's record, even when it expects nothing
// there.
constexpr UINT kSliderId = 500;

// A host whose vertical slider is attached to the program's slider object.
template <class Slider> struct SliderHost {
    // The local Wnd serves only to create the trackbar; the slider then attaches to it by its id.
    // The checks are EXPECTs because GoogleTest's fatal assertions cannot be used in a
    // constructor.
    explicit SliderHost(Slider* s) : slider(s) {
        Wnd control;
        EXPECT_TRUE(control.CreateControl(TRACKBAR_CLASS, "", WS_CHILD | WS_VISIBLE | TBS_VERT,
                                          Rect{10, 10, 40, 210}, &host, kSliderId));
        EXPECT_TRUE(slider->SubclassDlgItem(kSliderId, &host));
    }
    striptest::RecordingHost host;
    // Not owned. The tests declare the slider before this object, so the slider outlives the host.
    Slider* slider;
};

} // namespace

TEST(Slider, RangesKeepTheCallersTerms) {
    struct Case {
        int min, max;
        bool inverted;
        int storedMin, storedMax;
    } cases[] = {
        {384, 0, true, -384, 0}, {-12, 12, false, -12, 12}, {5, 5, false, 5, 5}, {0, 450, false, 0, 450}};
    for (const Case& c : cases) {
        VKT_CSliderCtrl slider;
        SliderHost<VKT_CSliderCtrl> h(&slider);
        slider.SetRange(c.min, c.max, false);
        EXPECT_EQ(slider.VKTIsInverted(), c.inverted) << c.min << ".." << c.max;
        // The qualified call goes past the slider's own version to the control's stored value. A
        // range of 384 to 0 is kept negated, as -384 to 0, so that the minimum stays below the
        // maximum.
        EXPECT_EQ(slider.SliderCtrl::GetRangeMin(), c.storedMin);
        EXPECT_EQ(slider.SliderCtrl::GetRangeMax(), c.storedMax);
        slider.SetPos(c.min);
        EXPECT_EQ(slider.GetPos(), c.min);
        EXPECT_EQ(slider.SliderCtrl::GetPos(), c.storedMin)
            << "the caller's minimum at the control's minimum end";
    }
}

TEST(Slider, ReversedVolumeRangeThirdFromTheZeroEnd) {
    VKT_CSliderCtrl slider;
    SliderHost<VKT_CSliderCtrl> h(&slider);
    slider.SetRange(384, 0, true);
    slider.SetPos(128);
    EXPECT_EQ(slider.GetPos(), 128);
    // The control runs from -384 (top) to 0 (bottom): 128 sits a third of the way up from the 0 end.
    EXPECT_EQ(slider.SliderCtrl::GetPos(), -128);
    slider.SetPos(1000);
    // 1000 is stored as -1000, clamped to -384 and read back as 384.
    EXPECT_EQ(slider.GetPos(), 384) << "clamped, in the caller's terms";
    striptest::Drain();
    EXPECT_TRUE(h.host.Take().empty()) << "SetPos posts nothing";
}

TEST(Slider, EveryUserMovePostsThePositionAndTheControlId) {
    VKT_CSliderCtrl slider;
    SliderHost<VKT_CSliderCtrl> h(&slider);
    slider.SetRange(384, 0, false);
    slider.SetPos(128);
    slider.SetLineSize(1);
    // The control moves from -128 to -127, which is 127 in the caller's terms.
    QTest::keyClick(slider.GetWidget(), Qt::Key_Down); // one line towards the control's maximum: 127
    striptest::Drain();
    const auto got = h.host.Take();
    ASSERT_GE(got.size(), 2u) << "the move and its end";
    for (const Posted& p : got) {
        EXPECT_EQ(p, (Posted{VKT_SCROLL, 127, kSliderId}));
    }
    // -300 is the control's own position. The drag and its end are two notifications and give two
    // posts, both with 300.
    striptest::DragSlider(&slider, -300);
    striptest::Drain();
    EXPECT_EQ(h.host.Take(),
              (std::vector<Posted>{{VKT_SCROLL, 300, kSliderId}, {VKT_SCROLL, 300, kSliderId}}));
}

TEST(Slider, RightClickPostsTheDefaultEvenWhenThere) {
    VKT_CSliderCtrl_WithRightClickForDefault slider(-3);
    SliderHost<VKT_CSliderCtrl_WithRightClickForDefault> h(&slider);
    slider.SetRange(-12, 12, false);
    // Starting at 7 the click moves the slider; starting at -3 it does not, and the single post
    // still comes.
    for (int start : {7, -3}) {
        slider.SetPos(start);
        QTest::mouseClick(slider.GetWidget(), Qt::RightButton);
        striptest::Drain();
        EXPECT_EQ(slider.GetPos(), -3);
        const auto got = h.host.Take();
        ASSERT_EQ(got.size(), 1u) << start;
        // The position is negative, so it is unpacked from wParam by the helper instead of being
        // compared as an unsigned value.
        EXPECT_EQ(VKT_ScrollPosition(got[0].wParam), -3);
        EXPECT_EQ(got[0].lParam, kSliderId);
    }
    slider.SetPos(9);
    // Setting the default from code moves the slider silently, unlike the right click.
    slider.VKT_SetToDefault();
    striptest::Drain();
    EXPECT_EQ(slider.GetPos(), -3);
    EXPECT_TRUE(h.host.Take().empty());
}

namespace {
// A parent that takes its scroll notifications itself, without the base's reflection.
class SelfScrollingHost : public striptest::RecordingHost {
protected:
    // The base is not called, so nothing is reflected to the slider and it has no cause to post.
    void OnVScroll(UINT code, UINT, Wnd*) override { codes.push_back(code); }

public:
    std::vector<UINT> codes;
};
} // namespace

TEST(Slider, ParentHandlingItsOwnScrollingGetsNothingPosted) {
    SelfScrollingHost host;
    Wnd control;
    ASSERT_TRUE(control.CreateControl(TRACKBAR_CLASS, "", WS_CHILD | WS_VISIBLE | TBS_VERT,
                                      Rect{10, 10, 40, 210}, &host, kSliderId));
    VKT_CSliderCtrl slider;
    ASSERT_TRUE(slider.SubclassDlgItem(kSliderId, &host));
    QTest::keyClick(slider.GetWidget(), Qt::Key_Down);
    striptest::Drain();
    // Proves that the key press did reach the parent; otherwise the empty record below would show
    // nothing.
    EXPECT_FALSE(host.codes.empty());
    EXPECT_TRUE(host.Take().empty());
}
