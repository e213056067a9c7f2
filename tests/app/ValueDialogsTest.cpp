// The three value dialogs on their templates: what they show when they open, what OK writes into
// the caller's record, and the refusals that keep them open with the record untouched.
#include "app/InformationViewsTestSupport.h"
#include "support/program/FrameTestShell.h"

#include "dialogs/VKTAdjustTicksDialog.h"
#include "dialogs/VKT_NoteVelocities_Dialog.h"
#include "dialogs/VKT_NumericInput_Dialog.h"
#include "platform/windows/Button.h"
#include "platform/windows/SpinButtonCtrl.h"
#include "resources/VKTDialogIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using frametest::Shell;
using infoviews::ClickButton;
using infoviews::DialogAnswer;
using namespace plat;

// The control must exist in the dialog's template, as the result of GetDlgItem is used unchecked.
std::string Text(const Wnd& dialog, int id) {
    return dialog.GetDlgItem(id)->GetWindowText();
}

// The id must belong to a Button, or the cast gives null. A state other than BST_CHECKED counts as
// not checked.
bool Checked(const Wnd& dialog, int id) {
    return dynamic_cast<Button*>(dialog.GetDlgItem(id))->GetCheck() == BST_CHECKED;
}

// Types the texts into the edits and presses OK; when the dialog stays open, notes it and
// presses Cancel.
template <class D> struct TypeAndOk {
    // Control ids with the text for each, written in this order.
    std::vector<std::pair<int, std::string>> texts;
    bool stayedOpen = false;
    void operator()(D& d) {
        for (const auto& [id, text] : texts) {
            d.GetDlgItem(id)->SetWindowText(text.c_str());
        }
        ClickButton(d, IDOK);
        // Must be read right after the click on OK: an accepted dialog has ended its modal run by
        // then, while a refused one is still running and visible.
        stayedOpen = d.IsModalRunning() && d.GetWidget()->isVisible();
        if (stayedOpen) {
            // Without this a refused dialog would never end and DoModal in the test would not
            // return. It is also why a refusal shows up as IDCANCEL in the tests.
            ClickButton(d, IDCANCEL);
        }
    }
};

TEST(NumericInputDialog, AcceptsOnlyIntegersWithinItsLimits) {
    Shell shell;
    struct Case {
        std::string text;
        std::string box; // empty: accepted
        int value;       // the caller's int afterwards
    };
    const std::string outside = "Please enter an integer between 1 and 32767.";
    // Both limits are accepted and their neighbours 0 and 32768 refused. Text that is not wholly a
    // number, such as "12x" or an empty edit, gets a different message from a number out of range.
    // A refusal leaves the starting 480 in place.
    const Case cases[] = {
        {"960", "", 960},
        {"1", "", 1},
        {"32767", "", 32767},
        {"0", outside, 480},
        {"32768", outside, 480},
        {"-1", outside, 480},
        {"", "Please enter an integer.", 480},
        {"12x", "Please enter an integer.", 480},
    };
    for (const Case& c : cases) {
        // The shell outlives the cases, so boxes from the one before would be counted again.
        shell.boxes.Clear();
        int division = 480;
        // The record points at division and OK writes through it, so the variable must live until
        // DoModal has returned.
        VKT_NumericInput_Info info("division__int16", &division, 1, 32767);
        VKT_NumericInput_Dialog dialog(nullptr);
        dialog.VKTInit_VKT_NumericInput_Dialog(&info);
        std::string label;
        std::string shown;
        TypeAndOk<VKT_NumericInput_Dialog> type{{{kIdcNumericInputValue, c.text}}};
        // Has to be set up before DoModal, which blocks until the dialog ends. The label and the
        // first value are read before type overwrites the edit.
        DialogAnswer<VKT_NumericInput_Dialog> answer([&](VKT_NumericInput_Dialog& d) {
            EXPECT_EQ(d.GetWindowText(), "Veltrino - Numeric Input");
            label = Text(d, kIdcNumericInputLabel);
            shown = Text(d, kIdcNumericInputValue);
            type(d);
        });
        const int result = dialog.DoModal();
        // If the callback never ran, label and shown are empty and the checks below would mislead.
        ASSERT_TRUE(answer.answered) << c.text;
        EXPECT_EQ(label, "division__int16");
        EXPECT_EQ(shown, "480");
        EXPECT_EQ(result, c.box.empty() ? IDOK : IDCANCEL) << c.text;
        EXPECT_EQ(type.stayedOpen, !c.box.empty()) << c.text;
        EXPECT_EQ(division, c.value) << c.text;
        if (c.box.empty()) {
            EXPECT_TRUE(shell.boxes.Boxes().empty()) << c.text;
        } else {
            // Stops the test when there is no box, because the next line reads the first one.
            ASSERT_EQ(shell.boxes.Boxes().size(), 1u) << c.text;
            EXPECT_EQ(shell.boxes.Boxes()[0].text, c.box) << c.text;
        }
    }
}

// Going from 999 to 1000 is where a spin control could put in a thousands separator. The text must
// be "1000" and not "1,000", and OK must read it back as the number 1000.
TEST(NumericInputDialog, SpinningUpFrom999WritesAPlainThousand) {
    Shell shell;
    int value = 999;
    VKT_NumericInput_Info info("division__int16", &value, 1, 32767);
    VKT_NumericInput_Dialog dialog(nullptr);
    dialog.VKTInit_VKT_NumericInput_Dialog(&info);
    std::string afterSpin;
    int lower = 0, upper = 0;
    DialogAnswer<VKT_NumericInput_Dialog> answer([&](VKT_NumericInput_Dialog& d) {
        // The range is read while the dialog is open and checked later; it has to match the limits
        // given in the record.
        dynamic_cast<SpinButtonCtrl*>(d.GetDlgItem(kIdcNumericInputSpin))->GetRange32(lower, upper);
        // The key goes to the edit, not to the spin button, and one press must step the value by
        // one.
        QTest::keyClick(d.GetDlgItem(kIdcNumericInputValue)->GetWidget(), Qt::Key_Up);
        afterSpin = Text(d, kIdcNumericInputValue);
        ClickButton(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_TRUE(answer.answered);
    EXPECT_EQ(lower, 1);
    EXPECT_EQ(upper, 32767);
    EXPECT_EQ(afterSpin, "1000");
    EXPECT_EQ(value, 1000);
    EXPECT_TRUE(shell.boxes.Boxes().empty());
}

TEST(NoteVelocitiesDialog, OpensWithItsOwnValuesAndRefusesAVelocityAbove127) {
    Shell shell;
    // This order is shared by the texts of the cases, the values shown and the record's four
    // fields, so the vectors can be compared position by position.
    const std::vector<int> edits = {kIdcNoteVelocitiesOnStart, kIdcNoteVelocitiesOnEnd,
                                    kIdcNoteVelocitiesOffStart, kIdcNoteVelocitiesOffEnd};
    struct Case {
        std::vector<std::string> texts;
        std::string box;
    };
    const std::string outside = "Please enter an integer between 0 and 127.";
    // The accepted row covers both limits, 0 and 127. Four of the refused rows put 128 into one
    // edit each, so a missing check on a single field is noticed.
    const Case cases[] = {
        {{"5", "127", "0", "64"}, ""},
        {{"128", "100", "0", "0"}, outside},
        {{"100", "128", "0", "0"}, outside},
        {{"100", "100", "128", "0"}, outside},
        {{"100", "100", "0", "128"}, outside},
        {{"100", "-1", "0", "0"}, outside},
        {{"100", "100", "x", "0"}, "Please enter an integer."},
    };
    for (const Case& c : cases) {
        shell.boxes.Clear();
        // Four different values, none of them a value the dialog opens with, show both that the
        // record is not displayed and that a refusal does not write to it.
        VKT_NoteVelocities_Dialog_Info info{1, 2, 3, 4};
        VKT_NoteVelocities_Dialog dialog(nullptr);
        dialog.VKTInit_VKT_NoteVelocities_Dialog(&info);
        std::vector<std::string> shown;
        TypeAndOk<VKT_NoteVelocities_Dialog> type;
        // Pairs the edits with the case's texts by position, so each case needs four texts.
        for (std::size_t i = 0; i < edits.size(); ++i) {
            type.texts.emplace_back(edits[i], c.texts[i]);
        }
        DialogAnswer<VKT_NoteVelocities_Dialog> answer([&](VKT_NoteVelocities_Dialog& d) {
            EXPECT_EQ(d.GetWindowText(), "Veltrino - Note velocites");
            for (int id : edits) {
                shown.push_back(Text(d, id));
            }
            type(d);
        });
        const int result = dialog.DoModal();
        ASSERT_TRUE(answer.answered);
        // The extra parentheses keep the macro from splitting its arguments at the commas inside
        // the braces.
        EXPECT_EQ(shown, (std::vector<std::string>{"100", "100", "0", "0"})) << "whatever the record holds";
        if (c.box.empty()) {
            EXPECT_EQ(result, IDOK);
            EXPECT_EQ(std::vector<int>({info.NoteVelocities_On_Start, info.NoteVelocities_On_End,
                                        info.NoteVelocities_Off_Start, info.NoteVelocities_Off_End}),
                      (std::vector<int>{5, 127, 0, 64}));
            EXPECT_TRUE(shell.boxes.Boxes().empty());
        } else {
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_TRUE(type.stayedOpen);
            EXPECT_EQ(std::vector<int>({info.NoteVelocities_On_Start, info.NoteVelocities_On_End,
                                        info.NoteVelocities_Off_Start, info.NoteVelocities_Off_End}),
                      (std::vector<int>{1, 2, 3, 4}))
                << "untouched";
            // One box per refusal: the dialog reports one problem even though four edits are read.
            ASSERT_EQ(shell.boxes.Boxes().size(), 1u);
            EXPECT_EQ(shell.boxes.Boxes()[0].text, c.box);
        }
    }
}

TEST(AdjustTicksDialog, SetsOnlyInsertAndBeforeFromItsRecordAndReadsThemBack) {
    Shell shell;
    struct Case {
        VKTAdjustTicksDialogControlValues record;
        // What the record's two flags must lead to on opening. A true flag selects Insert or
        // Before; a false one selects neither button of its pair, so Remove and After stay clear
        // in all the cases.
        bool insert, remove, before, after; // the buttons selected when it opens
    };
    const Case cases[] = {
        {{0, 0, true, true}, true, false, true, false},
        {{10, 20, false, false}, false, false, false, false},
        {{5, 7, true, false}, true, false, false, false},
    };
    for (const Case& c : cases) {
        VKTAdjustTicksDialogControlValues values = c.record;
        VKTAdjustTicksDialog dialog(nullptr);
        dialog.VKTInit_VKTAdjustTicksDialog(&values);
        std::vector<bool> buttons;
        std::string position, count;
        DialogAnswer<VKTAdjustTicksDialog> answer([&](VKTAdjustTicksDialog& d) {
            EXPECT_EQ(d.GetWindowText(), "Veltrino - Adjust dts");
            // The ids follow the order of the fields insert, remove, before and after, on which
            // the comparison below relies.
            for (int id : {kIdcAdjustTicksInsert, kIdcAdjustTicksRemove, kIdcAdjustTicksBefore,
                           kIdcAdjustTicksAfter}) {
                buttons.push_back(Checked(d, id));
            }
            position = Text(d, kIdcAdjustTicksdtFromStart);
            count = Text(d, kIdcAdjustTicksNdts);
            // OK is pressed with nothing changed, so the values must come back as they went in.
            ClickButton(d, IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        ASSERT_TRUE(answer.answered);
        EXPECT_EQ(buttons, (std::vector<bool>{c.insert, c.remove, c.before, c.after}));
        EXPECT_EQ(position, std::to_string(c.record.dtFromStart));
        EXPECT_EQ(count, std::to_string(c.record.Ndts));
        EXPECT_EQ(values.dtFromStart, c.record.dtFromStart);
        EXPECT_EQ(values.Ndts, c.record.Ndts);
        // With {10, 20, false, false} no button is selected, and OK still gives false for both
        // flags.
        EXPECT_EQ(values.IsInsert, c.record.IsInsert);
        EXPECT_EQ(values.IsBefore, c.record.IsBefore);
    }
    // The boxes are not cleared between the cases, so this covers all of them.
    EXPECT_TRUE(shell.boxes.Boxes().empty());
}

TEST(AdjustTicksDialog, ANumberThatDoesNotReadKeepsItOpenAndCancelWritesNothing) {
    Shell shell;
    // Each pass spoils one of the two number edits and leaves the other at its opening value, so
    // both are shown to be checked.
    for (int edit : {kIdcAdjustTicksNdts, kIdcAdjustTicksdtFromStart}) {
        shell.boxes.Clear();
        VKTAdjustTicksDialogControlValues values{0, 0, true, true};
        VKTAdjustTicksDialog dialog(nullptr);
        dialog.VKTInit_VKTAdjustTicksDialog(&values);
        TypeAndOk<VKTAdjustTicksDialog> type{{{edit, "4x"}}};
        DialogAnswer<VKTAdjustTicksDialog> answer([&](VKTAdjustTicksDialog& d) {
            // Choosing Remove first makes the dialog differ from the record. Had the refused OK or
            // the Cancel written anything of it, IsInsert would no longer be true.
            QTest::mouseClick(d.GetDlgItem(kIdcAdjustTicksRemove)->GetWidget(), Qt::LeftButton);
            type(d);
        });
        // The result comes from the Cancel that TypeAndOk presses after the refusal.
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(type.stayedOpen);
        ASSERT_EQ(shell.boxes.Boxes().size(), 1u);
        EXPECT_EQ(shell.boxes.Boxes()[0].text, "Please enter an integer.");
        EXPECT_TRUE(values.IsInsert) << "untouched";
        EXPECT_EQ(values.Ndts, 0);
    }
}

} // namespace
