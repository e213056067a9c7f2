// Common controls with the Windows behaviour the program relies on.
#include "ControlTestDialog.h"

#include "platform/drawing/DC.h"
#include "platform/drawing/GdiObjects.h"
#include "platform/drawing/Resources.h"
#include "platform/framework/Menu.h"
#include "platform/messages/Messages.h"
#include "platform/windows/Button.h"
#include "platform/windows/ComboBox.h"
#include "platform/windows/Edit.h"
#include "platform/windows/ListBox.h"
#include "platform/windows/ProgressCtrl.h"
#include "platform/windows/ScrollBar.h"
#include "platform/windows/SliderCtrl.h"
#include "platform/windows/SpinButtonCtrl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace plat;
using namespace testctl;

namespace {

// The notes without the focus notifications, which depend on where the focus was.
std::vector<Note> WithoutFocus(std::vector<Note> notes) {
    // Notification codes are numbered separately for each kind of control, so the combo box's
    // focus codes are matched only together with its id. Another control may use the same number
    // for something else.
    std::erase_if(notes, [](const Note& n) {
        return n.message == WM_COMMAND &&
               (n.code == EN_SETFOCUS || n.code == EN_KILLFOCUS ||
                (n.id == kCombo && (n.code == CBN_SETFOCUS || n.code == CBN_KILLFOCUS)));
    });
    return notes;
}

// Gives each test a fresh, visible dialog with an empty list of notes.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the creation, which looks the template up by its id.
        RegisterDialogTemplate(ControlsTemplate());
        ASSERT_TRUE(dialog.Create(kTemplate, nullptr));
        dialog.GetWidget()->show();
        // Throws away what the controls sent while they were created and shown.
        dialog.Take();
    }
    // Moves the focus only when it lies elsewhere, and drops the notes this causes together with
    // any still waiting. The key goes to the widget that holds the focus and not to the control's
    // own, since a control may be built from several widgets.
    void Key(int id, int key, const QString& text = QString()) {
        Wnd* w = dialog.GetDlgItem(id);
        if (Wnd::GetFocus() != w) {
            w->SetFocus();
            dialog.Take(); // the focus notifications
        }
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(QApplication::focusWidget(), &press);
    }
    // Gives null when the control with that id is of another class, so a wrong type shows up as a
    // null pointer.
    template <class T> T* Item(int id) { return dynamic_cast<T*>(dialog.GetDlgItem(id)); }
    RecordingDialog dialog;
};

} // namespace

TEST_F(ControlsTest, SliderKeysReportWindowsCodesAndPositions) {
    SliderCtrl* s = Item<SliderCtrl>(kHSlider);
    ASSERT_NE(s, nullptr);
    s->SetRange(0, 100);
    s->SetLineSize(2);
    s->SetPageSize(10);
    s->SetPos(50);
    // The rows build on each other: each starts where the one before ended, from 50 with lines of
    // 2 and pages of 10. The second Right is pressed at 100 already, where the position cannot
    // move but the message must still come.
    struct Case {
        int key;
        UINT code;
        int pos;
    } cases[] = {{Qt::Key_Right, TB_LINEDOWN, 52},
                 {Qt::Key_Down, TB_LINEDOWN, 54},
                 {Qt::Key_Left, TB_LINEUP, 52},
                 {Qt::Key_Up, TB_LINEUP, 50},
                 {Qt::Key_PageDown, TB_PAGEDOWN, 60},
                 {Qt::Key_PageUp, TB_PAGEUP, 50},
                 {Qt::Key_End, TB_BOTTOM, 100},
                 {Qt::Key_Right, TB_LINEDOWN, 100},
                 {Qt::Key_Home, TB_TOP, 0}};
    for (const Case& c : cases) {
        Key(kHSlider, c.key);
        const std::vector<Note> notes = dialog.Take();
        // One key gives two messages: what was done, then the end of tracking. Both carry position
        // 0, so an owner has to ask the slider where it stands.
        ASSERT_EQ(notes.size(), 2u) << c.key;
        EXPECT_EQ(notes[0], (Note{WM_HSCROLL, kHSlider, c.code, 0})) << c.key;
        EXPECT_EQ(notes[1], (Note{WM_HSCROLL, kHSlider, TB_ENDTRACK, 0})) << c.key;
        EXPECT_EQ(s->GetPos(), c.pos) << c.key;
    }
}

TEST_F(ControlsTest, SliderChangesByCodeSendNothing) {
    SliderCtrl* s = Item<SliderCtrl>(kHSlider);
    s->SetRange(-384, 0);
    s->SetPos(-128);
    // Beyond the upper end of the range, so the position becomes 0, the maximum.
    s->SetPos(5000);
    // With the thumb removed by style its rectangle must be empty, not just hidden.
    s->ModifyStyle(0, TBS_NOTHUMB);
    EXPECT_EQ(s->GetPos(), 0);
    EXPECT_TRUE(dialog.Take().empty());
    Rect thumb;
    s->GetThumbRect(&thumb);
    EXPECT_TRUE(thumb.IsRectEmpty()) << "no thumb at run time";
}

TEST_F(ControlsTest, VerticalSliderHasItsMinimumAtTheTop) {
    SliderCtrl* s = Item<SliderCtrl>(kVSlider);
    // A reversed range kept negated by its caller: -384 (the caller's 384) at the top.
    s->SetRange(-384, 0);
    // Measures the thumb at both ends of the range; the smaller top is the higher place on the
    // screen.
    s->SetPos(-384);
    Rect atMin;
    s->GetThumbRect(&atMin);
    s->SetPos(0);
    Rect atMax;
    s->GetThumbRect(&atMax);
    EXPECT_LT(atMin.top, atMax.top);
    // Up moves towards the minimum, at the top.
    s->SetLineSize(1);
    // From 0, the maximum at the bottom, one line up gives -1.
    Key(kVSlider, Qt::Key_Up);
    EXPECT_EQ(s->GetPos(), -1);
    const std::vector<Note> notes = dialog.Take();
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes[0], (Note{WM_VSCROLL, kVSlider, TB_LINEUP, 0}));
}

TEST_F(ControlsTest, SpinReportsAPressEvenAtItsLimit) {
    SpinButtonCtrl* spin = Item<SpinButtonCtrl>(kSpin);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->GetBuddy(), dialog.GetDlgItem(kSpinBuddy)) << "UDS_AUTOBUDDY takes the previous control";
    spin->SetRange32(0, 10);
    spin->SetPos(10);
    EXPECT_EQ(dialog.GetDlgItem(kSpinBuddy)->GetWindowText(), "10");
    dialog.Take();

    // True presses the up arrow. The position is 10, the top of the range, so the request is sent
    // but nothing can change.
    spin->Press(true);
    // Looked at before Take, which would empty this list.
    ASSERT_EQ(dialog.spinNotes.size(), 1u);
    // The request carries the position before the step and the step itself, so the parent can
    // judge the change before it happens.
    EXPECT_EQ(dialog.spinNotes[0].iPos, 10);
    EXPECT_EQ(dialog.spinNotes[0].iDelta, 1);
    EXPECT_EQ(spin->GetPos(), 10);
    std::vector<Note> notes = dialog.Take();
    ASSERT_EQ(notes.size(), 1u) << "no scroll message when the position stays";
    EXPECT_EQ(notes[0], (Note{WM_NOTIFY, kSpin, UDN_DELTAPOS, 0}));

    // Down from 10 has room to move, so this time the position, the buddy's text and a scroll
    // message all follow the request.
    spin->Press(false);
    EXPECT_EQ(spin->GetPos(), 9);
    notes = dialog.Take();
    ASSERT_EQ(notes.size(), 4u); // delta, the buddy's EN_UPDATE and EN_CHANGE, then the scroll
    EXPECT_EQ(notes.back(), (Note{WM_VSCROLL, kSpin, SB_THUMBPOSITION, 9}));

    // From here the dialog refuses each request, and neither the position nor the buddy's text may
    // move.
    dialog.denySpin = true;
    spin->Press(false);
    EXPECT_EQ(spin->GetPos(), 9) << "a denied delta leaves the value";
    EXPECT_EQ(dialog.GetDlgItem(kSpinBuddy)->GetWindowText(), "9");
}

TEST_F(ControlsTest, SpinInvertedRangeAccelerationAndBuddyText) {
    SpinButtonCtrl* spin = Item<SpinButtonCtrl>(kSpin);
    // The lower end is 127 and the upper end 0, so the up arrow counts down and the down arrow
    // counts up.
    spin->SetRange32(127, 0);
    spin->SetPos(50);
    dialog.Take();
    spin->Press(true);
    ASSERT_EQ(dialog.spinNotes.size(), 1u);
    EXPECT_EQ(dialog.spinNotes[0].iDelta, -1) << "the up arrow runs towards the upper end, 0";
    EXPECT_EQ(spin->GetPos(), 49);
    // The second argument is how long the arrow has been held, in seconds. The range is reversed,
    // so down adds: 49 + 5 = 54, and the next press adds 20 to reach 74.
    spin->Press(false, 2);
    EXPECT_EQ(spin->GetPos(), 54) << "held 2 s: steps of 5";
    spin->Press(false, 6);
    EXPECT_EQ(spin->GetPos(), 74) << "held 5 s and more: steps of 20";

    spin->SetRange32(-100000, 100000);
    spin->SetPos(12345);
    EXPECT_EQ(dialog.GetDlgItem(kSpinBuddy)->GetWindowText(), "12,345") << "thousands separators by default";
    // The new style shows in the next text written, here by the SetPos that follows.
    spin->ModifyStyle(0, UDS_NOTHOUSANDS);
    spin->SetPos(-65536);
    // -65536 does not fit in 16 bits, so a position cut down on its way to the text or back would
    // show here.
    EXPECT_EQ(dialog.GetDlgItem(kSpinBuddy)->GetWindowText(), "-65536") << "32-bit range";
    EXPECT_EQ(spin->GetPos(), -65536);
    // The arrow keys in the buddy press the arrows, once each, however often the buddy was set.
    spin->SetBuddy(dialog.GetDlgItem(kSpinBuddy));
    dialog.Take();
    // One key press must move by exactly 1, from -65536 to -65535. If setting the same buddy again
    // had hooked its keys a second time, the move would be 2.
    Key(kSpinBuddy, Qt::Key_Up);
    EXPECT_EQ(spin->GetPos(), -65535);
}

TEST_F(ControlsTest, GroupBoxLetsClicksThroughToWhatLiesOverIt) {
    Wnd* group = dialog.GetDlgItem(kGroup);
    Wnd* inside = dialog.GetDlgItem(kInGroup);
    Rect r;
    inside->GetWindowRectInParent(&r);
    // The middle of the button that lies inside the group box, in the dialog's coordinates, as
    // childAt expects.
    const QPoint middle((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    EXPECT_EQ(dialog.GetWidget()->childAt(middle), inside->GetWidget());
    Rect g;
    group->GetWindowRectInParent(&g);
    // A point just inside the lower left corner of the box, away from the button. Not even there
    // may the box itself be the widget that is found.
    EXPECT_NE(dialog.GetWidget()->childAt(QPoint(g.left + 2, g.bottom - 3)), group->GetWidget());
}

TEST_F(ControlsTest, ButtonsNotifyClicksButNotCodeChanges) {
    Button* check = Item<Button>(kCheck);
    check->SetCheck(BST_CHECKED);
    EXPECT_EQ(check->GetCheck(), BST_CHECKED);
    EXPECT_TRUE(dialog.Take().empty());
    // Clicks through the Qt widget as a user would. The box was checked by code, so the click
    // clears it and sends a single notification.
    qobject_cast<QAbstractButton*>(check->GetWidget())->click();
    EXPECT_EQ(check->GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(dialog.Take(), (std::vector<Note>{{WM_COMMAND, kCheck, BN_CLICKED, 0}}));

    // Radio groups: a click in one group leaves the other group alone.
    qobject_cast<QAbstractButton*>(dialog.GetDlgItem(kOtherRadio1)->GetWidget())->click();
    // Two clicks in the first group after one in the second: the later one clears its neighbour
    // but must not reach across to "A".
    qobject_cast<QAbstractButton*>(dialog.GetDlgItem(kRadio2)->GetWidget())->click();
    qobject_cast<QAbstractButton*>(dialog.GetDlgItem(kRadio3)->GetWidget())->click();
    EXPECT_EQ(Item<Button>(kRadio2)->GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(Item<Button>(kRadio3)->GetCheck(), BST_CHECKED);
    EXPECT_EQ(Item<Button>(kOtherRadio1)->GetCheck(), BST_CHECKED);
    EXPECT_EQ(dialog.GetDlgItem(kRadio2)->GetWidget()->layoutDirection(), Qt::RightToLeft)
        << "text on the left";

    // The pushed look set by code.
    Button* push = Item<Button>(kInGroup);
    push->SetState(true);
    // Masked because the state word can hold other bits besides the pushed one.
    EXPECT_EQ(push->GetState() & BST_PUSHED, BST_PUSHED);
    push->SetState(false);
    EXPECT_EQ(push->GetState() & BST_PUSHED, 0u);
}

TEST_F(ControlsTest, EditsFilterAndNotify) {
    // The letter reaches the edit as a typed key, so the filter is tested on input and not on text
    // set by code.
    Key(kNumberEdit, Qt::Key_A, "a");
    Key(kNumberEdit, Qt::Key_7, "7");
    EXPECT_EQ(dialog.GetDlgItem(kNumberEdit)->GetWindowText(), "7") << "number only";
    Key(kUpperEdit, Qt::Key_B, "b");
    EXPECT_EQ(dialog.GetDlgItem(kUpperEdit)->GetWindowText(), "B") << "upper case";
    dialog.Take();
    // Unlike a check mark or a slider position, text set by code does notify: EN_UPDATE first,
    // then EN_CHANGE.
    dialog.GetDlgItem(kEdit)->SetWindowText("x");
    EXPECT_EQ(dialog.Take(),
              (std::vector<Note>{{WM_COMMAND, kEdit, EN_UPDATE, 0}, {WM_COMMAND, kEdit, EN_CHANGE, 0}}));
    Edit* e = Item<Edit>(kEdit);
    e->SetReadOnly(true);
    EXPECT_TRUE(e->IsReadOnly());
    // The right alignment asked for by ES_RIGHT is read back from the Qt widget, which shows that
    // the style reached it.
    EXPECT_TRUE(dialog.GetDlgItem(kNumberEdit)->GetWidget()->property("alignment").value<Qt::Alignment>() &
                Qt::AlignRight);
    // An empty edit still has one line.
    EXPECT_EQ(Item<Edit>(kMultiEdit)->GetLineCount(), 1);
}

TEST_F(ControlsTest, ComboAndListKeepItemDataAndStayQuietForCode) {
    ComboBox* combo = Item<ComboBox>(kCombo);
    EXPECT_EQ(combo->GetCurSel(), CB_ERR);
    EXPECT_EQ(combo->AddString("zero"), 0);
    EXPECT_EQ(combo->AddString("one"), 1);
    combo->SetItemData(1, 0xDEADBEEF);
    EXPECT_EQ(combo->GetItemData(1), 0xDEADBEEFu);
    EXPECT_EQ(combo->SetCurSel(1), 1);
    // There are two items, so 5 is out of range. The call fails and also clears the selection made
    // just before.
    EXPECT_EQ(combo->SetCurSel(5), CB_ERR);
    EXPECT_EQ(combo->GetCurSel(), CB_ERR);
    // Starting from -1 searches the whole list, and case does not matter.
    EXPECT_EQ(combo->FindStringExact(-1, "ONE"), 1);
    EXPECT_TRUE(dialog.Take().empty());
    auto* q = qobject_cast<QComboBox*>(combo->GetWidget());
    q->showPopup();
    q->setCurrentIndex(0);
    // Qt emits this signal for a choice by the user and not for setCurrentIndex, so the test emits
    // it by hand to complete the choice.
    emit q->activated(0);
    q->hidePopup();
    // Opening the list moves the focus, so those notes are filtered out before comparing.
    EXPECT_EQ(WithoutFocus(dialog.Take()), (std::vector<Note>{{WM_COMMAND, kCombo, CBN_DROPDOWN, 0},
                                                              {WM_COMMAND, kCombo, CBN_SELCHANGE, 0}}));

    ListBox* list = Item<ListBox>(kList);
    list->AddString("a");
    list->AddString("b");
    list->SetItemData(0, 7);
    list->SetCurSel(1);
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(list->GetItemData(0), 7u);
    EXPECT_EQ(list->GetText(1), "b");
    EXPECT_TRUE(dialog.Take().empty());
    qobject_cast<QListWidget*>(list->GetWidget())->setCurrentRow(0); // as a click does
    EXPECT_EQ(dialog.Take(), (std::vector<Note>{{WM_COMMAND, kList, LBN_SELCHANGE, 0}}));
}

TEST_F(ControlsTest, ProgressStepsAndWraps) {
    ProgressCtrl* p = Item<ProgressCtrl>(kProgress);
    p->SetRange32(0, 100);
    p->SetStep(30);
    p->SetPos(80);
    // Returns the position before the step. 80 + 30 = 110 is 10 past the upper end, so the bar
    // starts again and stands at 10.
    EXPECT_EQ(p->StepIt(), 80);
    EXPECT_EQ(p->GetPos(), 10);
    // Setting a position does not wrap as a step does: 500 stops at the upper end, 100.
    p->SetPos(500);
    EXPECT_EQ(p->GetPos(), 100);
}

namespace {
// Counts the paints of a widget.
class PaintCount : public QObject {
public:
    // Returning false lets each event go on to the widget, so counting does not change what is
    // painted.
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
    int paints = 0;
};
} // namespace

TEST_F(ControlsTest, ProgressPositionsRepaintTogetherWithTheNextPaint) {
    ProgressCtrl* p = Item<ProgressCtrl>(kProgress);
    p->SetRange32(0, 127);
    dialog.ShowWindow(SW_SHOW);
    // Works off the paints caused by showing the dialog, before the counter is installed.
    QApplication::processEvents();
    PaintCount count;
    p->GetWidget()->installEventFilter(&count);
    // None of these equals the position before it, so each one asks for a repaint. They are merged
    // because nothing runs the event loop in between.
    for (int pos : {10, 100, 0, 64}) {
        p->SetPos(pos);
    }
    EXPECT_EQ(count.paints, 0) << "nothing painted at once";
    EXPECT_EQ(p->GetPos(), 64);
    QApplication::processEvents();
    EXPECT_EQ(count.paints, 1) << "one paint for the four positions";
    p->SetPos(64);
    QApplication::processEvents();
    EXPECT_EQ(count.paints, 1) << "the same position paints nothing";
    p->GetWidget()->removeEventFilter(&count);
}

TEST_F(ControlsTest, ScrollBarReportsAndLeavesItsPositionToTheOwner) {
    ScrollBar* bar = Item<ScrollBar>(kScroll);
    bar->SetScrollRange(0, 50);
    bar->SetScrollPos(20);
    auto* q = qobject_cast<QScrollBar*>(bar->GetWidget());
    q->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // The bar only reports the click. An owner that wants it to move has to set the position
    // itself.
    EXPECT_EQ(bar->GetScrollPos(), 20);
    EXPECT_EQ(dialog.Take(), (std::vector<Note>{{WM_HSCROLL, kScroll, SB_LINEDOWN, 0}}));
}

TEST_F(ControlsTest, SliderThumbDragReportsTrackThenPosition) {
    SliderCtrl* s = Item<SliderCtrl>(kHSlider);
    s->SetRange(0, 100);
    s->SetPos(10);
    dialog.Take();
    auto* q = qobject_cast<QSlider*>(s->GetWidget());
    // Pressing, moving and releasing through Qt's own calls stands for a drag with the mouse. Each
    // move is reported as it happens; the release adds the final position and then the end of
    // tracking, which carries 0.
    q->setSliderDown(true);
    q->setSliderPosition(30);
    q->setSliderPosition(35);
    q->setSliderDown(false);
    EXPECT_EQ(dialog.Take(), (std::vector<Note>{{WM_HSCROLL, kHSlider, TB_THUMBTRACK, 30},
                                                {WM_HSCROLL, kHSlider, TB_THUMBTRACK, 35},
                                                {WM_HSCROLL, kHSlider, TB_THUMBPOSITION, 35},
                                                {WM_HSCROLL, kHSlider, TB_ENDTRACK, 0}}));
    EXPECT_EQ(s->GetPos(), 35);
}

TEST_F(ControlsTest, ReversedSliderDragReportsTheNegatedPositionAsWindowsDoes) {
    // The caller's range 384 .. 0 (maximum at the left) held negated: -384 .. 0.
    SliderCtrl* s = Item<SliderCtrl>(kHSlider);
    // The ends are given in reverse and come back in order, -384 as the minimum and 0 as the
    // maximum.
    s->SetRange(0, -384);
    EXPECT_EQ(s->GetRangeMin(), -384);
    EXPECT_EQ(s->GetRangeMax(), 0);
    s->SetPos(-128);
    EXPECT_TRUE(dialog.Take().empty()) << "setting the range and position posts nothing";
    auto* q = qobject_cast<QSlider*>(s->GetWidget());
    q->setSliderDown(true);
    q->setSliderPosition(-50);
    q->setSliderDown(false);
    const std::vector<Note> notes = dialog.Take();
    ASSERT_EQ(notes.size(), 3u);
    // The message carries the position in 16 bits: -50 arrives as 65486, and the caller's own
    // position is the negated signed value.
    EXPECT_EQ(notes[0], (Note{WM_HSCROLL, kHSlider, TB_THUMBTRACK, 65486}));
    EXPECT_EQ(notes[1], (Note{WM_HSCROLL, kHSlider, TB_THUMBPOSITION, 65486}));
    // Reading the 16 bits as signed gives -50 again, and negating that gives the caller's 50. A
    // handler that skipped the signed cast would work with 65486.
    EXPECT_EQ(-static_cast<std::int16_t>(notes[1].pos), 50);
    EXPECT_EQ(s->GetPos(), -50);
    Key(kHSlider, Qt::Key_Right);
    EXPECT_EQ(s->GetPos(), -49) << "right goes towards the stored maximum, the caller's minimum";
}

TEST_F(ControlsTest, SpinArrowsPressedWithTheMouse) {
    SpinButtonCtrl* spin = Item<SpinButtonCtrl>(kSpin);
    spin->SetRange32(0, 100);
    spin->SetPos(50);
    dialog.Take();
    QWidget* w = spin->GetWidget();
    // One press up and two down: 50 + 1 - 1 - 1 = 49.
    for (bool up : {true, false, false}) {
        // One pixel below the top edge lies on the up arrow, two above the bottom edge on the down
        // arrow.
        const QPointF at(w->width() / 2.0, up ? 1.0 : w->height() - 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        // Each press is released at once, so the arrow is not held down and cannot repeat.
        QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(w, &release);
    }
    EXPECT_EQ(spin->GetPos(), 49);
    EXPECT_EQ(dialog.GetDlgItem(kSpinBuddy)->GetWindowText(), "49");
}

TEST_F(ControlsTest, DialogFontFitsTheBaseUnits) {
    const QFontMetrics metrics(dialog.GetWidget()->font());
    // The average width of a letter, rounded: the 52 letters divided by 26 give twice the average,
    // and adding 1 before halving rounds it. A total of 312 gives 12, then 13 / 2 = 6.
    const int average =
        (metrics.horizontalAdvance("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") / 26 + 1) / 2;
    EXPECT_LE(average, kDialogBaseUnitX);
    // One pixel narrower is allowed, wider is not: template sizes are laid out from the base
    // units, and wider letters could outgrow their controls.
    EXPECT_GE(average, kDialogBaseUnitX - 1);
    EXPECT_LE(metrics.height(), kDialogBaseUnitY);
    EXPECT_EQ(dialog.GetDlgItem(kEdit)->GetWidget()->font(), dialog.GetWidget()->font())
        << "controls share it";
}

namespace {

// An owner-drawn button that fills itself red, green while pushed.
class Swatch : public Button {
public:
    // Copies of the requests, kept for checking after the paint. The drawing context in them is
    // used only inside DrawItem.
    std::vector<DRAWITEMSTRUCT> calls;
    void DrawItem(DRAWITEMSTRUCT* item) override {
        calls.push_back(*item);
        item->pDC->FillSolidRect(item->rcItem,
                                 (item->itemState & ODS_SELECTED) ? RGB(0, 255, 0) : RGB(255, 0, 0));
    }
};

} // namespace

TEST_F(ControlsTest, OwnerDrawnButtonDrawsItselfThroughItsParent) {
    Swatch swatch;
    // From here the swatch stands for the template's button, so its DrawItem is the one that gets
    // called.
    ASSERT_TRUE(swatch.SubclassDlgItem(kInGroup, &dialog));
    // The button kind is a number within the masked bits and not a flag, so the old kind is
    // cleared as the new one is set.
    swatch.ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
    QWidget* w = swatch.GetWidget();
    // Paints before it returns, unlike update, so the request is there for the next line.
    w->repaint();
    ASSERT_FALSE(swatch.calls.empty());
    const DRAWITEMSTRUCT& item = swatch.calls.back();
    EXPECT_EQ(item.CtlType, ODT_BUTTON);
    EXPECT_EQ(item.CtlID, static_cast<UINT>(kInGroup));
    EXPECT_EQ(item.itemAction, ODA_DRAWENTIRE);
    EXPECT_EQ(item.itemState & ODS_SELECTED, 0u);
    EXPECT_EQ(item.hwndItem, swatch.GetSafeHwnd());
    EXPECT_EQ(item.rcItem, (Rect{0, 0, w->width(), w->height()}));
    const QImage image = WindowSurfaceImage(w);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixelColor(w->width() / 2, w->height() / 2), QColor(255, 0, 0));
    swatch.SetState(true);
    w->repaint();
    // Takes the last request anew: the second paint added to the vector, which may have moved its
    // elements and left the earlier reference dangling.
    EXPECT_EQ(swatch.calls.back().itemState & ODS_SELECTED, ODS_SELECTED);
    EXPECT_EQ(WindowSurfaceImage(w).pixelColor(w->width() / 2, w->height() / 2), QColor(0, 255, 0));
    swatch.SetState(false);
}

TEST_F(ControlsTest, APushButtonGivenTheIconStyleIsBlankUntilItsImageIsSetThenShowsIt) {
    Button button;
    ASSERT_TRUE(button.SubclassDlgItem(kInGroup, &dialog));
    QWidget* w = button.GetWidget();
    const auto picture = [w] { return w->grab().toImage(); };
    const QImage withText = picture();
    // Takes a picture of the button without text as the reference for "blank", then puts the text
    // back for the real test.
    button.SetWindowText("");
    const QImage blank = picture();
    button.SetWindowText("Inside");
    ASSERT_FALSE(withText.isNull());
    // If text and no text looked the same, the comparison below would prove nothing.
    ASSERT_FALSE(withText == blank) << "the text shows on a plain push button";

    button.ModifyStyle(0, BS_ICON);
    EXPECT_TRUE(picture() == blank) << "no text and no image";
    EXPECT_FALSE(button.HasImage());

    constexpr UINT kIconId = 9311;
    // A solid square, opaque, in the order alpha, red, green, blue: 0xFF10A010 is the colour 10,
    // A0, 10 looked for at the button's centre.
    const std::vector<std::uint32_t> pixels(16 * 16, 0xFF10A010);
    ASSERT_TRUE(RegisterIconResourceFromPixels(kIconId, 16, 16, pixels.data()));
    ASSERT_TRUE(button.SetIcon(LoadIcon(kIconId)));
    EXPECT_TRUE(button.HasImage());
    EXPECT_EQ(picture().pixelColor(w->width() / 2, w->height() / 2), QColor(0x10, 0xA0, 0x10))
        << "the image shows";
}

TEST_F(ControlsTest, UncheckingTheCheckedAutoRadioLeavesItsGroupShowingNone) {
    qobject_cast<QAbstractButton*>(dialog.GetDlgItem(kRadio2)->GetWidget())->click();
    qobject_cast<QAbstractButton*>(dialog.GetDlgItem(kOtherRadio1)->GetWidget())->click();
    dialog.Take();
    // An exclusive group in Qt does not let its checked button be cleared by itself. Here it must
    // work and must not make a neighbour checked instead.
    Item<Button>(kRadio2)->SetCheck(BST_UNCHECKED);
    for (const int id : {kRadio1, kRadio2, kRadio3}) {
        EXPECT_EQ(Item<Button>(id)->GetCheck(), BST_UNCHECKED) << id;
    }
    EXPECT_EQ(Item<Button>(kOtherRadio1)->GetCheck(), BST_CHECKED) << "the other group keeps its choice";
    EXPECT_TRUE(dialog.Take().empty()) << "code changes notify nobody";
    // The group is still exclusive: a click checks one and clears the rest.
    Item<Button>(kRadio1)->SetCheck(BST_CHECKED);
    qobject_cast<QAbstractButton*>(dialog.GetDlgItem(kRadio3)->GetWidget())->click();
    EXPECT_EQ(Item<Button>(kRadio1)->GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(Item<Button>(kRadio3)->GetCheck(), BST_CHECKED);
}

TEST_F(ControlsTest, APopupOwnedByAWindowPostsItsChoiceAsACommandAfterClosing) {
    Menu popup = Menu::CreatePopupMenu();
    Menu group = Menu::CreatePopupMenu();
    group.AppendMenu(MF_STRING, 0x8001, "one");
    group.AppendMenu(MF_STRING | MF_GRAYED, 0x8002, "grey");
    popup.AppendMenu(MF_POPUP, group, "group");
    // Marks the submenu's entry by position, since the ids belong to the entries inside it.
    popup.CheckMenuItem(0, MF_BYPOSITION | MF_CHECKED);
    const HWND owner = dialog.GetSafeHwnd();
    {
        // Stands in for the user and picks this id when a popup is tracked, so no menu has to be
        // shown.
        ScriptedPopupMenus chooser(0x8001);
        EXPECT_EQ(popup.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, 10, 10, owner), 0x8001u);
        // The choice is returned at once but its command is posted, so it reaches the dialog only
        // when Take lets the queue run.
        EXPECT_TRUE(dialog.notes.empty()) << "nothing before the popup's caller returns";
        EXPECT_EQ(chooser.Count(), 1);
        EXPECT_EQ(chooser.LastMenu(), popup) << "the menu is kept for the test";
        EXPECT_EQ(chooser.LastMenu().GetMenuState(0, MF_BYPOSITION) & MF_CHECKED, MF_CHECKED)
            << "no update handler changed the marks";
    }
    EXPECT_EQ(dialog.Take(), (std::vector<Note>{{WM_COMMAND, 0x8001, 0, 0}}));
    {
        ScriptedPopupMenus chooser(0x8002);
        EXPECT_EQ(popup.TrackPopupMenu(TPM_LEFTALIGN, 10, 10, owner), 0u) << "a grey item is not chosen";
        // Created while the first chooser still exists, and the one that answers from here on.
        ScriptedPopupMenus returned(0x8001);
        // With TPM_RETURNCMD the id is only returned, and no command may follow, as the empty list
        // below shows.
        EXPECT_EQ(popup.TrackPopupMenu(TPM_RETURNCMD, 10, 10, owner), 0x8001u);
    }
    EXPECT_TRUE(dialog.Take().empty());
    {
        ScriptedPopupMenus chooser(0x8001);
        popup.TrackPopupMenu(TPM_LEFTALIGN, 10, 10, owner);
        // The owner goes away between the choice and the delivery of its command. The queue is
        // then run by hand to show that nothing arrives.
        dialog.DestroyWindow();
        ProcessPostedMessages();
    }
    EXPECT_TRUE(dialog.notes.empty()) << "a post to an owner gone meanwhile is dropped";
}

TEST_F(ControlsTest, ARealPopupOwnedByAWindowSendsTheItemTheUserTriggers) {
    Menu popup = Menu::CreatePopupMenu();
    popup.AppendMenu(MF_STRING, 0x8005, "five");
    // Set before the menu opens, because tracking does not return until the menu has closed. The
    // timer fires in the loop that runs meanwhile and triggers the first entry, as a click would.
    QTimer::singleShot(50, [] {
        if (auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            shown->actions().front()->trigger();
        }
    });
    EXPECT_EQ(popup.TrackPopupMenu(TPM_LEFTALIGN, 20, 20, dialog.GetSafeHwnd()), 0x8005u);
    // A real popup can move the focus, so notes about that are left out.
    EXPECT_EQ(WithoutFocus(dialog.Take()), (std::vector<Note>{{WM_COMMAND, 0x8005, 0, 0}}));
}

TEST_F(ControlsTest, AWindowTellsTheFontItWasGiven) {
    Wnd* label = dialog.GetDlgItem(kStatic);
    Font font;
    ASSERT_TRUE(font.CreatePointFont(80, "MS Sans Serif"));
    Wnd fresh;
    // A window of its own, made without a font, since the dialog's controls may have been given
    // one.
    ASSERT_TRUE(fresh.CreatePlainWindow("", WS_CHILD, Rect{0, 0, 10, 10}, &dialog, 0));
    EXPECT_EQ(fresh.GetFont(), GetStockFont(SYSTEM_FONT)) << "none set: the system font";
    label->SetFont(&font);
    // The same object comes back and not a copy, so a font has to outlive the windows that use it.
    // Setting null afterwards also lets go of this local font before it is destroyed.
    EXPECT_EQ(label->GetFont(), &font);
    label->SetFont(nullptr);
    EXPECT_EQ(label->GetFont(), GetStockFont(SYSTEM_FONT));
}

namespace {

// A dialog whose scroll handler reads the slider's position, as a dialog that exchanges its data
// in the handler does.
class PositionReadingDialog : public RecordingDialog {
public:
    std::vector<int> read;

protected:
    void OnHScroll(UINT code, UINT pos, Wnd* bar) override {
        // Reads while the message is being handled, since a position that is only right afterwards
        // would be too late for such a dialog.
        if (auto* s = dynamic_cast<SliderCtrl*>(bar)) {
            read.push_back(s->GetPos());
        }
        RecordingDialog::OnHScroll(code, pos, bar);
    }
};

// Does not use the fixture because it needs its own dialog class, so it registers the template and
// destroys the dialog itself.
TEST(ControlsDrag, AHandlerOfTheThumbTrackReadsTheThumbsNewPosition) {
    RegisterDialogTemplate(ControlsTemplate());
    PositionReadingDialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplate, nullptr));
    auto* s = dynamic_cast<SliderCtrl*>(dialog.GetDlgItem(kHSlider));
    ASSERT_NE(s, nullptr);
    s->SetRange(0, 100);
    s->SetPos(10);
    auto* q = qobject_cast<QSlider*>(s->GetWidget());
    q->setSliderDown(true);
    q->setSliderPosition(30);
    q->setSliderPosition(35);
    q->setSliderDown(false);
    // Four messages, four readings: the moves to 30 and 35, the final position and the end of
    // tracking. The first two would lag behind if the message were sent before the slider stored
    // its new position.
    EXPECT_EQ(dialog.read, (std::vector<int>{30, 35, 35, 35}));
    dialog.DestroyWindow();
}

} // namespace

TEST_F(ControlsTest, AScrollBarWithoutARangeStillReportsClicksOnItsArrowsAndChannel) {
    auto* q = qobject_cast<QScrollBar*>(dialog.GetDlgItem(kScroll)->GetWidget());
    ASSERT_NE(q, nullptr);
    // Qt's own scroll bar ignores clicks when its two ends are equal, so the reports below have to
    // come from the control.
    ASSERT_EQ(q->minimum(), q->maximum()) << "made without a range";
    // Four clicks from the edges inwards: the right arrow, the left arrow, then the channel at
    // three quarters and at one quarter of the width. The notes must come in the same order.
    QTest::mouseClick(q, Qt::LeftButton, {}, QPoint(q->width() - 3, q->height() / 2));
    QTest::mouseClick(q, Qt::LeftButton, {}, QPoint(2, q->height() / 2));
    QTest::mouseClick(q, Qt::LeftButton, {}, QPoint(q->width() * 3 / 4, q->height() / 2));
    QTest::mouseClick(q, Qt::LeftButton, {}, QPoint(q->width() / 4, q->height() / 2));
    EXPECT_EQ(dialog.Take(), (std::vector<Note>{{WM_HSCROLL, kScroll, SB_LINEDOWN, 0},
                                                {WM_HSCROLL, kScroll, SB_LINEUP, 0},
                                                {WM_HSCROLL, kScroll, SB_PAGEDOWN, 0},
                                                {WM_HSCROLL, kScroll, SB_PAGEUP, 0}}));
    EXPECT_EQ(q->value(), 0);
}

TEST_F(ControlsTest, APushButtonGivenTheIconStyleDropsItsTextAndShowsNoImage) {
    auto* b = Item<Button>(kInGroup);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetWindowText(), "Inside");
    // The mask clears the old kind of button, and the icon style is added in the same call. The
    // text is dropped at that moment, though no image has been set.
    b->ModifyStyle(BS_TYPEMASK, BS_PUSHBUTTON | BS_ICON);
    EXPECT_EQ(b->GetWindowText(), "");
    EXPECT_FALSE(b->HasImage());
    EXPECT_TRUE((b->GetStyle() & BS_ICON) != 0);
}
