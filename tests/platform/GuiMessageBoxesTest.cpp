// The GUI's boxes: the flags' button set, icon and default button, and the id of the button the
// user presses.
#include "platform/windows/GuiMessageBoxes.h"
#include "support/CaseNames.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace plat;

namespace {

// Runs `act` on the box once it is shown, then lets MessageBox return.
int ShowAndAct(UINT flags, std::function<void(QMessageBox*)> act) {
    // ShowAndAct works in two halves, because MessageBox blocks: the timer is queued first and
    // fires inside the box's own modal loop, where `act` gets the box. `act` has to close the box,
    // or MessageBox does not return.
    GuiMessageBoxes gui;
    QTimer::singleShot(0, [act] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        act(box);
    });
    return MessageBox(NullHWND, "Ignore similar errors in this file?", "Veltrino Warning", flags);
}

struct PressCase {
    UINT flags;
    QMessageBox::StandardButton press;
    int expected;
};

class GuiBoxPress : public ::testing::TestWithParam<PressCase> {};

TEST_P(GuiBoxPress, ReturnsTheIdOfThePressedButton) {
    const PressCase c = GetParam();
    // button() gives null for a button that the box lacks, so each case's `press` has to belong to
    // the set named in its flags.
    EXPECT_EQ(ShowAndAct(c.flags, [c](QMessageBox* box) { box->button(c.press)->click(); }), c.expected);
}

// The names of the boxes' button sets, by MB_TYPEMASK, and of the answers, by ID.
const char* const kButtonSetNames[] = {"ok",     "ok cancel",   "abort retry ignore", "yes no cancel",
                                       "yes no", "retry cancel"};
// The index is the ID itself, so "none" only fills place 0 and moves IDOK to place 1.
const char* const kAnswerNames[] = {"none", "ok", "cancel", "abort", "retry", "ignore", "yes", "no"};

INSTANTIATE_TEST_SUITE_P(Sets, GuiBoxPress,
                         ::testing::Values(PressCase{MB_OK, QMessageBox::Ok, IDOK},
                                           PressCase{MB_YESNOCANCEL | MB_DEFBUTTON2, QMessageBox::Yes, IDYES},
                                           PressCase{MB_YESNOCANCEL | MB_DEFBUTTON2, QMessageBox::No, IDNO},
                                           PressCase{MB_YESNOCANCEL, QMessageBox::Cancel, IDCANCEL},
                                           PressCase{MB_ABORTRETRYIGNORE, QMessageBox::Ignore, IDIGNORE},
                                           PressCase{MB_RETRYCANCEL, QMessageBox::Retry, IDRETRY}),
                         [](const ::testing::TestParamInfo<PressCase>& info) {
                             const auto& c = info.param;
                             // The mask drops the default-button bits, which would index past the
                             // six names: MB_YESNOCANCEL | MB_DEFBUTTON2 still gives "yes no
                             // cancel". GoogleTest needs the names unique, so a new case must
                             // differ in set or answer.
                             return vkt_test::CaseNameOf(kButtonSetNames[c.flags & MB_TYPEMASK], "pressing",
                                                         kAnswerNames[c.expected]);
                         });

TEST(GuiBox, ShowsTheSetTheIconAndTheDefaultButton) {
    int nButtons = 0;
    // The start values differ from the expected ones, so the checks fail if the lambda never ran.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString defaultText, text, caption;
    const int answer = ShowAndAct(MB_YESNO | MB_DEFBUTTON2 | MB_ICONEXCLAMATION, [&](QMessageBox* box) {
        // The values are copied out while the box is up, since the checks run after MessageBox has
        // returned.
        nButtons = static_cast<int>(box->buttons().size());
        icon = box->icon();
        defaultText = box->defaultButton()->text();
        text = box->text();
        caption = box->windowTitle();
        box->defaultButton()->click();
    });
    EXPECT_EQ(nButtons, 2);
    EXPECT_EQ(icon, QMessageBox::Warning);
    // The test clicks whichever button is the default, so the answer tells which one it was: IDNO
    // for the second button, where a default left on the first would give IDYES.
    EXPECT_EQ(answer, IDNO);
    EXPECT_EQ(text, "Ignore similar errors in this file?");
    EXPECT_EQ(caption, "Veltrino Warning");
}

TEST(GuiBox, ClosingWithoutAButtonIsCancelWhereTheSetHasIt) {
    // reject() closes the box as Escape does, with no button clicked.
    EXPECT_EQ(ShowAndAct(MB_YESNOCANCEL, [](QMessageBox* box) { box->reject(); }), IDCANCEL);
    // A set with only OK has no cancel answer to give, so closing the box counts as OK.
    EXPECT_EQ(ShowAndAct(MB_OK, [](QMessageBox* box) { box->reject(); }), IDOK);
}

} // namespace
