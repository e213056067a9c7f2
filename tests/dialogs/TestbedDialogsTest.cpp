// The testbed windows of the "Dialogs" popup: which windows Escape and Close end, the icon button's
// faces, the toggle with icons, the slider window's shown values for each kind of move, a field
// that holds no integer, the modeless dialog's pointer check, and the picture.
#include "EventEditorsTestSupport.h"

#include "dialogs/VKTSliderDialog.h"
#include "dialogs/VKT_CButtonPlus.h"
#include "dialogs/VKT_CSliderCtrl.h"
#include "dialogs/VKT_ExampleModalDialog.h"
#include "dialogs/VKT_ExampleModelessDialog.h"
#include "dialogs/VKT_ExperimentDialog.h"
#include "dialogs/VKT_Modal_Dialog.h"
#include "dialogs/VKT_Modeless_Dialog.h"
#include "foundation/VKT_ControlMessages.h"
#include "resources/VKTDialogTemplates.h"
#include "resources/VKTMixerIcons.h"
#include "resources/VKTTestbedDialogIds.h"
#include "support/CaseNames.h"
#include "support/Screenshots.h"

#include "platform/core/TestMessageBoxes.h"
#include "platform/drawing/Resources.h"
#include "platform/windows/Button.h"
#include "platform/windows/SliderCtrl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace plat;
using editortest::Click;
using editortest::DialogAnswer;
using editortest::Drain;
using editortest::Retype;
using editortest::Text;

namespace {

// Opens the testbed dialogs, sends them keys, clicks and messages, and compares the results,
// pointers, icons and texts they leave. Open records a window by its handle, not its pointer,
// because a test may close the window before it ends; TearDown then finds no window for that
// handle and skips it. Windows built with a plain new are not recorded, so the test or fixture
// that built them has to see them gone. The parameterised fixtures run the same steps over several
// dialogs and take the expected outcome from the row.
class Testbeds : public ::testing::Test {
protected:
    void SetUp() override {
        // Both registrations come before any window is built: the dialogs need their templates,
        // and icons are loaded by id.
        VKTRegisterDialogTemplates();
        VKTRegisterMixerIcons();
    }
    void TearDown() override {
        for (HWND h : handles) {
            if (Wnd* wnd = Wnd::FromHandle(h)) {
                wnd->DestroyWindow();
            }
        }
        Drain();
    }
    // D needs a constructor that accepts two null pointers and has the window ready on return,
    // since the handle is read straight after it. The two dialogs that take the address of their
    // owner's pointer are built by hand instead.
    template <class D> D* Open() {
        auto* d = new D(nullptr, nullptr);
        handles.push_back(d->GetSafeHwnd());
        Drain();
        return d;
    }
    // The key goes to the control, not to the dialog, so it takes the same way as a real key press
    // in that field. focusId must name a control of this dialog, because the result of GetDlgItem
    // is used at once.
    static void Key(Wnd& dialog, int focusId, Qt::Key key) {
        QWidget* w = dialog.GetDlgItem(focusId)->GetWidget();
        w->setFocus();
        QTest::keyClick(w, key);
        Drain();
    }
    std::vector<HWND> handles;
};

// ---- Escape and Close.

struct ModalCase {
    const char* name;
    bool frameworkDialog; // VKT_Modal_Dialog, else VKT_ExampleModalDialog
    // When true, Escape makes DoModal return IDCANCEL; when false, the dialog stays open and Run
    // has to end it.
    bool escapeEnds;
};

class ModalKeys : public Testbeds, public ::testing::WithParamInterface<ModalCase> {
protected:
    // Runs the dialog; inside, `act` works on it, then Cancel ends it when it is still running.
    int Run(const std::function<void(Dialog&)>& act, bool* stillRunning) {
        const ModalCase& c = GetParam();
        // Shared by both branches below. It notes whether the dialog outlived `act` before ending
        // it, so the test can tell a dialog that closed itself from one closed here.
        auto body = [&](Dialog& d) {
            act(d);
            *stillRunning = editortest::StillOpen(d);
            if (*stillRunning) {
                // -7 is neither IDOK nor IDCANCEL, so this result can only mean that `act` left
                // the dialog running.
                d.EndDialog(-7);
            }
        };
        if (c.frameworkDialog) {
            VKT_Modal_Dialog dialog(nullptr);
            // The answer has to exist before DoModal, which returns only when the dialog has
            // ended. It is typed by the dialog's class, hence the two nearly equal branches.
            DialogAnswer<VKT_Modal_Dialog> answer(body);
            return dialog.DoModal();
        }
        VKT_ExampleModalDialog dialog(nullptr);
        DialogAnswer<VKT_ExampleModalDialog> answer(body);
        return dialog.DoModal();
    }
};

TEST_P(ModalKeys, EscapeEndsOnlyTheFrameworksDialog) {
    bool stillRunning = false;
    const int result = Run([](Dialog& d) { Key(d, kIdcTestbedEdit, Qt::Key_Escape); }, &stillRunning);
    EXPECT_EQ(!stillRunning, GetParam().escapeEnds);
    // The framework's dialog returns IDCANCEL by itself; the example dialog ignores the key and
    // returns the -7 from Run.
    EXPECT_EQ(result, GetParam().escapeEnds ? IDCANCEL : -7);
}

TEST_P(ModalKeys, CloseEndsEitherAsCancelDoes) {
    // Starts as true so that the check below passes only when the body ran and found the dialog
    // ended.
    bool stillRunning = true;
    const int result = Run([](Dialog& d) { Click(d, static_cast<int>(VKT_ID_CLOSEBUTTON)); }, &stillRunning);
    EXPECT_FALSE(stillRunning);
    EXPECT_EQ(result, IDCANCEL);
}

// The flag is not checked here because the result is proof enough: a dialog still open after the
// command would return -7, not IDOK.
TEST_P(ModalKeys, OkAndTheCaptionTextAreTheTemplates) {
    bool stillRunning = true;
    std::string caption;
    const int result = Run(
        [&](Dialog& d) {
            // Read before the command is sent, while the dialog still has its window.
            caption = d.GetWindowText();
            // 1323 has no OK button: the command as Enter on a default button would give it.
            d.SendMessage(WM_COMMAND, IDOK, 0);
            Drain();
        },
        &stillRunning);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(caption, GetParam().frameworkDialog ? "Modal Dialog" : "Dialog");
}

INSTANTIATE_TEST_SUITE_P(Dialogs, ModalKeys,
                         ::testing::Values(ModalCase{"ModalDialog", true, true},
                                           ModalCase{"ExampleModalDialog", false, false}),
                         vkt_test::NameByField(&ModalCase::name));

struct ModelessCase {
    const char* name;
    int which; // 0 modeless DB, 1 example, 2 experiment, 3 slider
    bool escapeCloses;
    bool okCloses;
    // The control that gets the Escape key. The slider window is given one of its own number
    // fields, the other three the shared testbed edit.
    int focusId;
};

class ModelessKeys : public Testbeds, public ::testing::WithParamInterface<ModelessCase> {
protected:
    // Cases 0 and 1 get the address of a fixture member, which the constructor fills with the new
    // dialog and the closing window empties. They are not in `handles`; cases 2 and 3 are, through
    // Open.
    Dialog* OpenIt() {
        switch (GetParam().which) {
        case 0:
            return new VKT_Modeless_Dialog(&modeless, nullptr);
        case 1:
            return new VKT_ExampleModelessDialog(&example, nullptr);
        case 2:
            return Open<VKT_ExperimentDialog>();
        default:
            return Open<VKTSliderDialog>();
        }
    }
    // A dialog that closed during the test has set its member to null, and deleting null does
    // nothing. A dialog still open is deleted through the member while that still points to it,
    // which the destructor of VKT_Modeless_Dialog checks.
    void TearDown() override {
        delete modeless;
        delete example;
        Testbeds::TearDown();
    }
    VKT_Modeless_Dialog* modeless = nullptr;
    VKT_GenericModelessDialog* example = nullptr;
};

TEST_P(ModelessKeys, EscapeClosesOnlyTheFrameworksDialog) {
    Dialog* d = OpenIt();
    // Taken before the key is sent, because `d` may point to a destroyed dialog afterwards. From
    // then on only the handle is used to ask whether the window exists.
    const HWND h = d->GetSafeHwnd();
    ASSERT_NE(h, NullHWND);
    Key(*d, GetParam().focusId, Qt::Key_Escape);
    EXPECT_EQ(Wnd::FromHandle(h) == nullptr, GetParam().escapeCloses);
    if (GetParam().which == 0) {
        EXPECT_EQ(modeless == nullptr, GetParam().escapeCloses) << "the pointer follows the window";
    }
}

TEST_P(ModelessKeys, OkClosesOnlyTheFrameworksDialog) {
    Dialog* d = OpenIt();
    const HWND h = d->GetSafeHwnd();
    // Sent as a command, so the test does not depend on the dialog having an OK button.
    d->SendMessage(WM_COMMAND, IDOK, 0);
    Drain();
    EXPECT_EQ(Wnd::FromHandle(h) == nullptr, GetParam().okCloses);
}

// Unlike Escape and OK, WM_CLOSE ends all four kinds. Both pointers can be checked in every row:
// the one that was filled has been emptied by the closing, and the others were null from the
// start.
TEST_P(ModelessKeys, TheCaptionsCloseBoxClosesEvery) {
    Dialog* d = OpenIt();
    const HWND h = d->GetSafeHwnd();
    d->SendMessage(WM_CLOSE);
    Drain();
    EXPECT_EQ(Wnd::FromHandle(h), nullptr);
    EXPECT_EQ(modeless, nullptr);
    EXPECT_EQ(example, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, ModelessKeys,
    ::testing::Values(ModelessCase{"ModelessDialog", 0, true, true, kIdcTestbedEdit},
                      ModelessCase{"ExampleModelessDialog", 1, false, false, kIdcTestbedEdit},
                      ModelessCase{"ExperimentDialog", 2, false, false, kIdcTestbedEdit},
                      ModelessCase{"SliderDialog", 3, false, false, kIdcSliderNumber1128}),
    vkt_test::NameByField(&ModelessCase::name));

// The dialogs are used through the owner's pointers only, which shows that the constructors fill
// them. After each click the pointer must be null, so nothing is left for the test to delete.
TEST_F(Testbeds, CloseDestroysTheModelessPairAndEmptiesTheirPointers) {
    VKT_Modeless_Dialog* modeless = nullptr;
    VKT_GenericModelessDialog* example = nullptr;
    new VKT_Modeless_Dialog(&modeless, nullptr);
    new VKT_ExampleModelessDialog(&example, nullptr);
    ASSERT_NE(modeless, nullptr);
    ASSERT_NE(example, nullptr);
    EXPECT_EQ(modeless->GetWindowText(), "Modeless Dialog");
    EXPECT_EQ(example->GetWindowText(), "Dialog");
    EXPECT_TRUE(modeless->GetWidget()->isVisible());
    Click(*modeless, static_cast<int>(VKT_ID_CLOSEBUTTON));
    Click(*example, static_cast<int>(VKT_ID_CLOSEBUTTON));
    EXPECT_EQ(modeless, nullptr);
    EXPECT_EQ(example, nullptr);
}

TEST_F(Testbeds, TheModelessDialogStopsWhenItsOwnersPointerNoLongerPointsToIt) {
    // The block runs in a child process, so the abort does not end the test program. The owner's
    // pointer is cleared by hand while the dialog lives, and the delete then meets the
    // destructor's check, whose text must appear in the error output.
    EXPECT_DEATH(
        {
            VKT_Modeless_Dialog* owner = nullptr;
            VKT_Modeless_Dialog* d = new VKT_Modeless_Dialog(&owner, nullptr);
            owner = nullptr;
            delete d;
        },
        "VKT_ppVKT_Modeless_Dialog == this");
}

// ---- The experiment window's buttons.

QImage Face(const QIcon& icon) {
    // One size and one pixel format for every icon, because QImage's comparison treats images of
    // different formats as unequal even when they look the same.
    return icon.pixmap(QSize(kMixerWideIconWidth, kMixerWideIconHeight))
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

QImage IconFace(UINT id) {
    // Goes through Face as the button's own icon does, so an expected and a shown picture differ
    // only when the icons do.
    return Face(LoadIcon(id).ToQIcon());
}

QAbstractButton* ButtonWidget(Wnd& dialog, int id) {
    // Gives null when the control's widget is not a button.
    return qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id)->GetWidget());
}

TEST_F(Testbeds, TheIconButtonIsBlankThenShows234And233InTurnAndTellsTheParentNothing) {
    auto* d = Open<VKT_ExperimentDialog>();
    QAbstractButton* b = ButtonWidget(*d, kIdcExperimentIconButton);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->text().isEmpty()) << "no text on the icon button";
    EXPECT_TRUE(b->icon().isNull()) << "no image before the first click";
    EXPECT_EQ(d->VKTGetButtonPlus().VKTGetState(), 0);
    // The state starts at 0. Click 1 gives state 1 and the released icon, click 2 state 0 and the
    // pressed icon, click 3 state 1 and the released icon again; the third click shows that the
    // faces alternate and do not stop at the second.
    const UINT expected[] = {kIconMixerPlayReleased, kIconMixerPlayPressed, kIconMixerPlayReleased};
    for (int click = 0; click < 3; ++click) {
        Click(*d, kIdcExperimentIconButton);
        EXPECT_EQ(d->VKTGetButtonPlus().VKTGetState(), click % 2 == 0 ? 1 : 0) << "click " << click + 1;
        EXPECT_EQ(Face(b->icon()), IconFace(expected[click])) << "click " << click + 1;
    }
    EXPECT_EQ(Wnd::FromHandle(d->GetSafeHwnd()), d) << "the window stays";
}

TEST_F(Testbeds, TheToggleWithIconsStartsReleasedOn234AndShows233WhilePressed) {
    auto* d = Open<VKT_ExperimentDialog>();
    QAbstractButton* b = ButtonWidget(*d, kIdcExperimentIconToggle);
    EXPECT_FALSE(d->VKTGetToggleWithIcons().VKTShowsPressedIcon());
    EXPECT_EQ(Face(b->icon()), IconFace(kIconMixerPlayReleased));
    Click(*d, kIdcExperimentIconToggle);
    EXPECT_TRUE(d->VKTGetToggleWithIcons().VKT_GetPressedState());
    EXPECT_EQ(Face(b->icon()), IconFace(kIconMixerPlayPressed));
    // The second toggle has no icons. Pressing it checks its own state and then that the first
    // button's face has not changed with it.
    Click(*d, kIdcExperimentToggle);
    EXPECT_TRUE(d->VKTGetToggle().VKT_GetPressedState());
    // GetState returns several flags in one number, so the pushed bit is masked out instead of
    // comparing the whole value.
    EXPECT_TRUE((d->VKTGetToggle().GetState() & BST_PUSHED) != 0)
        << "the sticky button shows its pushed look";
    EXPECT_EQ(Face(b->icon()), IconFace(kIconMixerPlayPressed)) << "the other button is left as it was";
}

// ---- The slider window.

class SliderWindow : public Testbeds {
protected:
    // The base goes first, since it registers the template this window is made from. Open records
    // the window, so the base TearDown destroys it too.
    void SetUp() override {
        Testbeds::SetUp();
        d = Open<VKTSliderDialog>();
    }
    // Null when the control is missing or of another class; the start test asserts this for all
    // four sliders.
    VKT_CSliderCtrl* Slider(int id) const { return dynamic_cast<VKT_CSliderCtrl*>(d->GetDlgItem(id)); }
    QSlider* SliderWidget(int id) const { return qobject_cast<QSlider*>(d->GetDlgItem(id)->GetWidget()); }
    std::string Shown(int id) const { return Text(*d, id); }
    // The three shown values: VKT_SCROLL, HSCROLL, VSCROLL.
    std::vector<std::string> Three() const {
        return {Shown(kIdcSliderShownScroll), Shown(kIdcSliderShownHScroll), Shown(kIdcSliderShownVScroll)};
    }
    // The thumb's centre along the slider, as a fraction of the groove from the left or top end.
    double ThumbAlong(int id) const {
        QSlider* s = SliderWidget(id);
        // QSlider's own initStyleOption is protected, so the fields the style needs to place the
        // thumb are copied here from the slider.
        QStyleOptionSlider option;
        option.initFrom(s);
        option.orientation = s->orientation();
        option.minimum = s->minimum();
        option.maximum = s->maximum();
        option.sliderPosition = s->sliderPosition();
        option.sliderValue = s->value();
        // Qt draws a plain vertical slider with its minimum at the bottom, which the style calls
        // upside down. The flag therefore follows the inversion for a horizontal slider and is its
        // opposite for a vertical one.
        option.upsideDown =
            s->orientation() == Qt::Horizontal ? s->invertedAppearance() : !s->invertedAppearance();
        const QRect handle =
            s->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, s);
        const QRect groove =
            s->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, s);
        if (s->orientation() == Qt::Horizontal) {
            // The thumb's edge can travel the groove's length less the thumb's own. With a groove
            // of 110 pixels and a thumb of 10, an edge 10 pixels in gives 10 / 100 = 0.1. The
            // casts keep this from being an integer division.
            return double(handle.left() - groove.left()) / double(groove.width() - handle.width());
        }
        return double(handle.top() - groove.top()) / double(groove.height() - handle.height());
    }
    VKTSliderDialog* d = nullptr;
};

TEST_F(SliderWindow, AtStartEveryNumberIsZeroAndTheThumbsStandATenthFromTheLeftOrTop) {
    for (int id : {kIdcSliderShownScroll, kIdcSliderShownHScroll, kIdcSliderShownVScroll,
                   kIdcSliderNumber1128, kIdcSliderNumber1143, kIdcSliderNumber1147, kIdcSliderNumber1112}) {
        EXPECT_EQ(Shown(id), "0") << id;
    }
    // An inverted slider counts from the other end, so position 90 there and position 10 on a
    // plain slider both put the thumb a tenth along.
    struct {
        int id;
        int pos;
    } const sliders[] = {{kIdcSliderHorizontal, 10},
                         {kIdcSliderVertical, 10},
                         {kIdcSliderHorizontalInverted, 90},
                         {kIdcSliderVerticalInverted, 90}};
    for (const auto& s : sliders) {
        ASSERT_NE(Slider(s.id), nullptr) << s.id;
        EXPECT_EQ(Slider(s.id)->GetPos(), s.pos) << s.id;
        // The thumb stands on whole pixels, so its fraction is compared with a tolerance.
        EXPECT_NEAR(ThumbAlong(s.id), 0.1, 0.02) << s.id;
    }
    EXPECT_EQ(d->GetWindowText(), "Veltrino - Slider");
}

struct StepCase {
    const char* name;
    int id;
    Qt::Key key;
    // The expected texts of the three shown values, in the order in which Three returns them.
    const char* shownScroll;
    const char* hscroll;
    const char* vscroll;
};

class SliderStep : public SliderWindow, public ::testing::WithParamInterface<StepCase> {};

TEST_P(SliderStep, OneArrowKeyShowsThePositionAndAZeroScrollWord) {
    const StepCase& c = GetParam();
    // A scroll word left over from before shows that the step writes its own 0.
    d->SendMessage(c.id == kIdcSliderVertical || c.id == kIdcSliderVerticalInverted ? WM_VSCROLL : WM_HSCROLL,
                   MAKEWPARAM(TB_THUMBTRACK, 77), 0);
    Key(*d, c.id, c.key);
    EXPECT_EQ(Three(), (std::vector<std::string>{c.shownScroll, c.hscroll, c.vscroll}));
}

// Right and Down raise a plain slider from 10 to 11 and lower an inverted one from 90 to 89, so
// each row tells the two kinds apart.
INSTANTIATE_TEST_SUITE_P(
    Steps, SliderStep,
    ::testing::Values(
        StepCase{"RightOnInvertedHorizontal", kIdcSliderHorizontalInverted, Qt::Key_Right, "89", "0", "0"},
        StepCase{"RightOnHorizontal", kIdcSliderHorizontal, Qt::Key_Right, "11", "0", "0"},
        StepCase{"DownOnVertical", kIdcSliderVertical, Qt::Key_Down, "11", "0", "0"},
        StepCase{"DownOnInvertedVertical", kIdcSliderVerticalInverted, Qt::Key_Down, "89", "0", "0"}),
    vkt_test::NameByField(&StepCase::name));

TEST_F(SliderWindow, ADraggedInvertedThumbShowsItsStoredWordDuringAndZeroAfter) {
    QSlider* s = SliderWidget(kIdcSliderHorizontalInverted);
    s->setSliderDown(true);
    // The inverted slider's widget holds the negated position. The dialog shows 50 as the
    // position, but the raw scroll word is -50 in 16 unsigned bits: 65536 - 50 = 65486.
    s->setSliderPosition(-50);
    Drain();
    EXPECT_EQ(Three(), (std::vector<std::string>{"50", "65486", "0"})) << "during the drag";
    // Letting go sends a last scroll message whose word is 0, while the position stays at 50.
    s->setSliderDown(false);
    Drain();
    EXPECT_EQ(Three(), (std::vector<std::string>{"50", "0", "0"})) << "after the drop";
}

TEST_F(SliderWindow, ADraggedVerticalThumbShowsItsWordInVScroll) {
    QSlider* s = SliderWidget(kIdcSliderVertical);
    s->setSliderDown(true);
    // A plain slider stores its position as it is, so position and word are both 30. The word
    // appears under VSCROLL and HSCROLL keeps its 0.
    s->setSliderPosition(30);
    Drain();
    EXPECT_EQ(Three(), (std::vector<std::string>{"30", "0", "30"}));
    s->setSliderDown(false);
    Drain();
    EXPECT_EQ(Three(), (std::vector<std::string>{"30", "0", "0"}));
}

TEST_F(SliderWindow, ThePlainBarsShowAZeroWordAndLeaveTheScrollValueAndThemselves) {
    Key(*d, kIdcSliderHorizontal, Qt::Key_Right); // VKT_SCROLL 11
    for (int id : {kIdcSliderPlainHorizontalBar, kIdcSliderPlainVerticalBar}) {
        const bool vertical = id == kIdcSliderPlainVerticalBar;
        // Leaves 123 as the last word, so the 0 expected after the click must come from the bar's
        // own message. This is repeated before the second click, because the first has already set
        // the word to 0.
        d->SendMessage(vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, 123), 0);
        auto* bar = qobject_cast<QScrollBar*>(d->GetDlgItem(id)->GetWidget());
        ASSERT_NE(bar, nullptr) << id;
        const int before = bar->value();
        // A click on the far arrow, then one in the channel.
        const QPoint arrow = vertical ? QPoint(bar->width() / 2, bar->height() - 3)
                                      : QPoint(bar->width() - 3, bar->height() / 2);
        QTest::mouseClick(bar, Qt::LeftButton, {}, arrow);
        Drain();
        EXPECT_EQ(Three(), (std::vector<std::string>{"11", "0", "0"})) << id << " arrow";
        d->SendMessage(vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, 123), 0);
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() / 2));
        Drain();
        EXPECT_EQ(Three(), (std::vector<std::string>{"11", "0", "0"})) << id;
        // The bar reports the click but its value stays, as nothing moves the thumb in answer.
        EXPECT_EQ(bar->value(), before) << id;
    }
}

TEST_F(SliderWindow, LettersInAnExchangedEditStopTheMoveReportedAndKeepTheFocusThere) {
    ScriptedMessageBoxes boxes;
    Key(*d, kIdcSliderHorizontal, Qt::Key_Right); // 11, 0, 0
    // This field is read whenever a slider moves, so text that is no integer stops the handler
    // before it updates the shown values.
    Retype(*d, kIdcSliderNumber1128, "abc");
    QSlider* s = SliderWidget(kIdcSliderHorizontalInverted);
    s->setFocus();
    QTest::keyClick(s, Qt::Key_Right);
    Drain();
    EXPECT_EQ(Slider(kIdcSliderHorizontalInverted)->GetPos(), 89) << "the slider itself moves";
    // One box for each scroll message the step sends: the step and its end.
    ASSERT_EQ(boxes.Count(), 2u);
    for (const MessageBoxRequest& box : boxes.Boxes()) {
        EXPECT_EQ(box.text, "Please enter an integer.");
    }
    // The slider had the focus when the key was pressed; the failed exchange moves it to the field
    // that needs correcting.
    EXPECT_EQ(QApplication::focusWidget(), d->GetDlgItem(kIdcSliderNumber1128)->GetWidget());
    EXPECT_EQ(Three(), (std::vector<std::string>{"11", "0", "0"})) << "nothing shown changes, no VKT_SCROLL";
    EXPECT_EQ(Shown(kIdcSliderNumber1128), "abc");
}

TEST_F(SliderWindow, TwoWindowsAreIndependent) {
    auto* other = Open<VKTSliderDialog>();
    // Steps one window and reads the other, so a value shared between them would show as 11 in
    // both.
    Key(*d, kIdcSliderHorizontal, Qt::Key_Right);
    EXPECT_EQ(Shown(kIdcSliderShownScroll), "11");
    EXPECT_EQ(Text(*other, kIdcSliderShownScroll), "0");
    Click(*d, static_cast<int>(VKT_ID_CLOSEBUTTON));
    EXPECT_EQ(Text(*other, kIdcSliderShownScroll), "0");
    EXPECT_TRUE(other->GetWidget()->isVisible());
}

// ---- The picture: the four modeless testbeds, the icon button after one click, the slider
// window after a step.

TEST_F(Testbeds, Picture) {
    VKT_Modeless_Dialog* modeless = nullptr;
    VKT_GenericModelessDialog* example = nullptr;
    new VKT_Modeless_Dialog(&modeless, nullptr);
    new VKT_ExampleModelessDialog(&example, nullptr);
    auto* experiment = Open<VKT_ExperimentDialog>();
    auto* slider = Open<VKTSliderDialog>();
    // The clicks and the key step give the picture states that a freshly opened window does not
    // have: an icon on the blank button, a pressed toggle and a moved slider.
    Click(*experiment, kIdcExperimentIconButton);
    Click(*experiment, kIdcExperimentIconToggle);
    Key(*slider, kIdcSliderHorizontalInverted, Qt::Key_Right);
    Drain();
    const QImage parts[] = {modeless->GetWidget()->grab().toImage(), example->GetWidget()->grab().toImage(),
                            experiment->GetWidget()->grab().toImage(), slider->GetWidget()->grab().toImage()};
    int width = 0;
    int height = 0;
    for (const QImage& p : parts) {
        // Every part brings its own gap of 10 pixels, and the sheet adds 10 more for the left
        // margin. Parts 100 and 200 wide give 110 + 210 + 10 = 330; the second starts at 120, ends
        // at 320 and leaves 10 free.
        width += p.width() + 10;
        height = std::max(height, p.height());
    }
    QImage sheet(width + 10, height + 20, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int x = 10;
    for (const QImage& p : parts) {
        painter.drawImage(x, 10, p);
        x += p.width() + 10;
    }
    // Finishes the drawing before the sheet is saved. Only the saving is checked; the picture is
    // not compared with another.
    painter.end();
    EXPECT_TRUE(sheet.save(vkt_test::ScreenshotPath("testbeds.png")));
    // These two were not opened through Open, so the base TearDown does not know them.
    delete modeless;
    delete example;
}

} // namespace
