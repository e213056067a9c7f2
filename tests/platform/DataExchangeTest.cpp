// Data exchange: loading fills each control kind and fires no change handler; saving reads them
// back; a failed validation keeps the dialog open with the focus on the failing control.
#include "ControlTestDialog.h"

#include "platform/core/TestMessageBoxes.h"
#include "platform/windows/Button.h"
#include "platform/windows/ComboBox.h"
#include "platform/windows/DataExchange.h"
#include "platform/windows/SliderCtrl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

using namespace plat;
using namespace testctl;

namespace {

// A slider object of the program's that counts its attach hook.
class CountingSlider : public SliderCtrl {
public:
    // Rises by one for each attachment, so a value above 1 means that a later exchange attached
    // the object again.
    int hookCalls = 0;

protected:
    void PreSubclassWindow() override {
        ++hookCalls;
        SliderCtrl::PreSubclassWindow();
    }
};

// The public values are the dialog's data, each tied to one control in DoDataExchange. A test sets
// them before the dialog is created, and UpdateData(true) overwrites them from the controls.
class ExchangeDialog : public RecordingDialog {
public:
    int number = 0;
    unsigned count = 0;
    String name;
    int checked = 0;
    // Zero-based index within the radio group: 2 checks kRadio3, and a click on kRadio1 saves 0.
    // The initial -1 names no button.
    int radio = -1;
    int comboIndex = -1;
    int slider = 0;
    int changeHandlerCalls = 0;
    CountingSlider attached;

protected:
    // The same list serves loading and saving; dx carries the direction. A range check has to
    // follow the transfer of its own value: on saving, "20" is first read into number and only
    // then compared with 1 to 16. Placed earlier, it would test the old value.
    void DoDataExchange(DataExchange* dx) override {
        DDX_Text(dx, kEdit, number);
        DDV_MinMaxInt(dx, number, 1, 16);
        DDX_Text(dx, kNumberEdit, count);
        DDX_Text(dx, kUpperEdit, name);
        DDX_Check(dx, kCheck, checked);
        DDX_Radio(dx, kRadio1, radio);
        DDX_CBIndex(dx, kCombo, comboIndex);
        DDX_Slider(dx, kHSlider, slider);
        DDX_Control(dx, kVSlider, attached);
    }
    bool OnControlCommand(UINT id, UINT code) override {
        if (code == EN_CHANGE || code == BN_CLICKED || code == CBN_SELCHANGE) {
            // OK and Cancel send BN_CLICKED too, but pressing them changes no data, so they stay
            // out of the count.
            if (id != IDOK && id != IDCANCEL) {
                ++changeHandlerCalls;
            }
        }
        return RecordingDialog::OnControlCommand(id, code);
    }
    // A horizontal slider reports its moves as scroll messages and not as control commands, so
    // they need counting here as well.
    void OnHScroll(UINT code, UINT pos, Wnd* bar) override {
        ++changeHandlerCalls;
        RecordingDialog::OnHScroll(code, pos, bar);
    }
    bool OnInitDialog() override {
        // The list and the range must be ready before the base handler runs, since the values are
        // loaded during creation: index 1 needs an item to select, and position 150 needs a range
        // that reaches it.
        auto* combo = dynamic_cast<ComboBox*>(GetDlgItem(kCombo));
        combo->AddString("a");
        combo->AddString("b");
        combo->AddString("c");
        dynamic_cast<SliderCtrl*>(GetDlgItem(kHSlider))->SetRange(0, 200);
        return RecordingDialog::OnInitDialog();
    }
};

} // namespace

TEST(DataExchange, LoadsAndSavesEveryKindWithoutFiringChangeHandlers) {
    RegisterDialogTemplate(ControlsTemplate());
    ExchangeDialog dialog;
    dialog.number = 12;
    // Larger than INT_MAX for a 32-bit int, so the value survives only if the transfer is unsigned
    // all the way.
    dialog.count = 4000000000u;
    dialog.name = "ABC";
    dialog.checked = 1;
    dialog.radio = 2;
    dialog.comboIndex = 1;
    dialog.slider = 150;
    ASSERT_TRUE(dialog.Create(kTemplate, nullptr));
    // Lets queued notifications arrive before the count is read; otherwise a late one would go
    // unnoticed.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.changeHandlerCalls, 0);
    EXPECT_EQ(dialog.GetDlgItem(kEdit)->GetWindowText(), "12");
    EXPECT_EQ(dialog.GetDlgItem(kNumberEdit)->GetWindowText(), "4000000000");
    EXPECT_EQ(dynamic_cast<Button*>(dialog.GetDlgItem(kCheck))->GetCheck(), BST_CHECKED);
    EXPECT_EQ(dynamic_cast<Button*>(dialog.GetDlgItem(kRadio3))->GetCheck(), BST_CHECKED);
    EXPECT_EQ(dynamic_cast<ComboBox*>(dialog.GetDlgItem(kCombo))->GetCurSel(), 1);
    EXPECT_EQ(dynamic_cast<SliderCtrl*>(dialog.GetDlgItem(kHSlider))->GetPos(), 150);
    EXPECT_EQ(dialog.GetDlgItem(kVSlider), &dialog.attached) << "the program's object took over the control";
    EXPECT_EQ(dialog.attached.hookCalls, 1);

    // Blanks around the number are accepted, and 16 is the upper limit itself, so the range is
    // inclusive.
    dialog.GetDlgItem(kEdit)->SetWindowText(" 16 ");
    dialog.GetDlgItem(kNumberEdit)->SetWindowText("7");
    dialog.GetDlgItem(kUpperEdit)->SetWindowText("XY");
    // Clicking the Qt widgets takes the path of a user's click: the radio choice moves from 2 to 0
    // and the check box from checked to unchecked.
    qobject_cast<QAbstractButton*>(dialog.GetDlgItem(kRadio1)->GetWidget())->click();
    qobject_cast<QAbstractButton*>(dialog.GetDlgItem(kCheck)->GetWidget())->click();
    dynamic_cast<ComboBox*>(dialog.GetDlgItem(kCombo))->SetCurSel(2);
    dynamic_cast<SliderCtrl*>(dialog.GetDlgItem(kHSlider))->SetPos(33);
    // Up to here only the controls have changed; this call copies them into the members and
    // returns true when all checks pass.
    ASSERT_TRUE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.number, 16);
    EXPECT_EQ(dialog.count, 7u);
    EXPECT_EQ(dialog.name, "XY");
    EXPECT_EQ(dialog.checked, 0);
    EXPECT_EQ(dialog.radio, 0);
    EXPECT_EQ(dialog.comboIndex, 2);
    EXPECT_EQ(dialog.slider, 33);

    // Loading again fires nothing either.
    dialog.changeHandlerCalls = 0;
    // The clicks above can raise the counter, which is why it starts again from zero before this
    // load.
    dialog.number = 3;
    dialog.UpdateData(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.changeHandlerCalls, 0);
    EXPECT_EQ(dialog.GetDlgItem(kEdit)->GetWindowText(), "3");
    EXPECT_EQ(dialog.attached.hookCalls, 1) << "attached once, however often the data are exchanged";
    EXPECT_EQ(dialog.GetDlgItem(kVSlider), &dialog.attached);
}

TEST(DataExchange, FailedValidationKeepsTheDialogOpenWithFocusOnTheControl) {
    RegisterDialogTemplate(ControlsTemplate());
    // The texts fail in two ways: some do not parse, others parse but lie outside 1 to 16.
    // 99999999999 exceeds the 32-bit unsigned maximum of 4294967295 and gets the same message as
    // an empty field.
    struct Case {
        int id;
        const char* text;
        const char* box;
    } cases[] = {
        {kEdit, "abc", "Please enter an integer."},
        {kEdit, "12x", "Please enter an integer."},
        {kEdit, "", "Please enter an integer."},
        {kEdit, "20", "Please enter an integer between 1 and 16."},
        {kEdit, "0", "Please enter an integer between 1 and 16."},
        {kNumberEdit, "", "Please enter a positive integer."},
        {kNumberEdit, "99999999999", "Please enter a positive integer."},
    };
    for (const Case& c : cases) {
        // Created anew for each case, so the count below belongs to this case alone.
        ScriptedMessageBoxes boxes;
        ExchangeDialog dialog;
        // Valid starting values, so that only the text typed below can fail.
        dialog.number = 5;
        dialog.count = 1;
        bool stillOpen = false;
        int focusId = 0;
        // DoModal blocks in its own event loop. The steps are queued beforehand and run inside
        // that loop, while the dialog is open.
        QTimer::singleShot(0, [&] {
            dialog.GetDlgItem(c.id)->SetWindowText(c.text);
            dialog.GetDlgItem(kCheck)->SetFocus(); // the focus elsewhere, as after a click on OK
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            // Read before EndDialog, which would close the dialog whatever the validation did.
            stillOpen = dialog.IsModalRunning() && dialog.GetWidget()->isVisible();
            Wnd* focus = Wnd::GetFocus();
            focusId = focus ? focus->GetDlgCtrlID() : -1;
            auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(c.id)->GetWidget());
            // The whole text is selected, so that typing replaces it. For the empty texts both
            // sides are empty.
            EXPECT_EQ(edit->selectedText(), edit->text()) << c.text;
            // The dialog is still open after the failed OK, so without this call DoModal would not
            // return. The IDCANCEL it returns also shows that OK did not end it.
            dialog.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << c.text;
        EXPECT_TRUE(stillOpen) << c.text;
        EXPECT_EQ(focusId, c.id) << c.text;
        ASSERT_EQ(boxes.Count(), 1u) << c.text;
        EXPECT_EQ(boxes.Boxes()[0].text, c.box) << c.text;
        EXPECT_EQ(boxes.Boxes()[0].flags, MB_OK | MB_ICONEXCLAMATION);
    }
}
