// What the event editors ask of the controls: the characters a subclassed control sees before it
// takes them (WM_CHAR), radio buttons over an id range, multi-line text in the Windows shape with
// its selections, capitals typed and pasted before the change is announced, quiet unchanged
// texts, and a combo box's list from its template.
#include "platform/windows/ComboBox.h"
#include "platform/windows/Dialog.h"
#include "platform/windows/DialogTemplate.h"
#include "platform/windows/Edit.h"
#include "platform/windows/WindowStyles.h"
#include "support/CaseNames.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace plat;

namespace {

// Creates a dialog from a template held in memory, drives its controls with simulated keys and
// clicks, and compares their texts, selections and notifications. The fixture registers the
// template before it creates the dialog, which refers to it by id. EditingDialog logs the
// notifications that reach the parent, while FilteringEdit, attached to an existing control, logs
// characters before the control handles them. Tests empty the logs where earlier actions would get
// in the way. The clipboard is shared by the whole application, so a test that pastes sets its
// text first.
constexpr UINT kTemplate = 9120;
// The radio buttons are numbered without a gap, 304 to 306 for A and 307 to 308 for B, because the
// tests address them as id ranges, one of which spans both groups.
enum : int {
    kLine = 300,
    kUpperLine,
    kMulti,
    kUpperMulti,
    kRadioA1,
    kRadioA2,
    kRadioA3,
    kRadioB1,
    kRadioB2,
    kCombo,
};

DialogTemplate EditingTemplate() {
    const DWORD v = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    const DWORD multi = ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER;
    DialogTemplate t;
    t.id = kTemplate;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.caption = "Editing";
    t.cx = 240;
    t.cy = 180;
    // WS_GROUP on A1 and B1 starts a new group, and on the combo box it ends the second. Without
    // it on B1 the five buttons would form one exclusive group. The combo box has no sorting
    // style, so its strings keep this order.
    t.items = {
        {WC_EDIT, kLine, "", v | ES_AUTOHSCROLL, 7, 7, 80, 12},
        {WC_EDIT, kUpperLine, "", v | ES_AUTOHSCROLL | ES_UPPERCASE, 100, 7, 80, 12},
        {WC_EDIT, kMulti, "", v | multi | ES_WANTRETURN, 7, 24, 100, 60},
        {WC_EDIT, kUpperMulti, "", v | multi | ES_UPPERCASE, 120, 24, 100, 60},
        {WC_BUTTON, kRadioA1, "A1", v | WS_GROUP | BS_AUTORADIOBUTTON, 7, 90, 40, 10},
        {WC_BUTTON, kRadioA2, "A2", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, 7, 100, 40, 10},
        {WC_BUTTON, kRadioA3, "A3", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, 7, 110, 40, 10},
        {WC_BUTTON, kRadioB1, "B1", v | WS_GROUP | BS_AUTORADIOBUTTON, 60, 90, 40, 10},
        {WC_BUTTON, kRadioB2, "B2", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, 60, 100, 40, 10},
        {WC_COMBOBOX, kCombo, "", v | WS_GROUP | CBS_DROPDOWNLIST, 120, 90, 60, 80, {"C", "Db", "D"}},
    };
    return t;
}

// A change notification and the control's text when it arrived.
struct Change {
    int id;
    UINT code;
    // Copied on arrival, which lets a test tell whether the text was already changed when the
    // notification came.
    std::string text;
    bool operator==(const Change&) const = default;
};

class EditingDialog : public Dialog {
public:
    EditingDialog() : Dialog(kTemplate, nullptr) {}
    std::vector<Change> changes;
    std::vector<int> clicks;

protected:
    // The low word of wParam is the control's id and the high word the notification code. Codes
    // other than these three are passed on without being logged.
    bool OnCommand(WPARAM wParam, LPARAM lParam) override {
        const int id = static_cast<int>(LOWORD(wParam));
        const UINT code = HIWORD(wParam);
        if (code == EN_UPDATE || code == EN_CHANGE) {
            changes.push_back({id, code, GetDlgItem(id)->GetWindowText()});
        } else if (code == BN_CLICKED) {
            clicks.push_back(id);
        }
        return Dialog::OnCommand(wParam, lParam);
    }
};

// An edit taken over by the program, as a hex edit takes its own: it records each character with
// the control's text at that moment, and keeps "x" and blanks from the control.
class FilteringEdit : public Edit {
public:
    struct Seen {
        UINT character;
        UINT repeat;
        std::string textBefore;
    };
    std::vector<Seen> seen;

protected:
    // Logs first and forwards afterwards, so textBefore lacks the new character. A character that
    // is not passed to the base class never reaches the control's text.
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override {
        seen.push_back({nChar, nRepCnt, GetWindowText()});
        if (nChar != 'x' && nChar != ' ') {
            Edit::OnChar(nChar, nRepCnt, nFlags);
        }
    }
};

class EditingControls : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterDialogTemplate(EditingTemplate());
        ASSERT_TRUE(dialog.Create(kTemplate, nullptr));
        // A hidden widget cannot take the keyboard focus, which Type and Press rely on.
        dialog.GetWidget()->show();
    }
    QWidget* Widget(int id) { return dialog.GetDlgItem(id)->GetWidget(); }
    Edit* EditOf(int id) { return dynamic_cast<Edit*>(dialog.GetDlgItem(id)); }
    // Types on the control as the keyboard does, with the focus on it.
    void Type(int id, const char* keys) {
        dialog.GetDlgItem(id)->SetFocus();
        QTest::keyClicks(Widget(id), keys);
    }
    void Press(int id, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        dialog.GetDlgItem(id)->SetFocus();
        QTest::keyClick(Widget(id), key, modifiers);
    }
    // Swapping with an empty vector returns the log and clears it in one step, so the next call
    // reports only what came later.
    std::vector<Change> TakeChanges() {
        std::vector<Change> out;
        out.swap(dialog.changes);
        return out;
    }
    EditingDialog dialog;
};

TEST_F(EditingControls, ASubclassedEditSeesEachCharacterBeforeTheControlTakesIt) {
    for (int id : {kLine, kMulti}) {
        FilteringEdit edit;
        ASSERT_TRUE(edit.SubclassDlgItem(static_cast<UINT>(id), &dialog));
        Type(id, "ax b");
        EXPECT_EQ(edit.GetWindowText(), "ab") << "x and the blank were dropped, id " << id;
        ASSERT_EQ(edit.seen.size(), 4u);
        EXPECT_EQ(edit.seen[0].character, static_cast<UINT>('a'));
        EXPECT_EQ(edit.seen[0].textBefore, "") << "seen before the control took it";
        EXPECT_EQ(edit.seen[1].character, static_cast<UINT>('x'));
        EXPECT_EQ(edit.seen[2].character, static_cast<UINT>(' '));
        EXPECT_EQ(edit.seen[3].character, static_cast<UINT>('b'));
        EXPECT_EQ(edit.seen[3].textBefore, "a");
        EXPECT_EQ(edit.seen[3].repeat, 1u);
        edit.DestroyWindow();
    }
}

TEST_F(EditingControls, ControlKeysReachTheSubclassAndStillWork) {
    FilteringEdit edit;
    ASSERT_TRUE(edit.SubclassDlgItem(kMulti, &dialog));
    QApplication::clipboard()->setText("12");
    Type(kMulti, "ab");
    // Drops the two letters typed as preparation, so that only the control keys are compared.
    edit.seen.clear();
    Press(kMulti, Qt::Key_Backspace);
    Press(kMulti, Qt::Key_V, Qt::ControlModifier);
    Press(kMulti, Qt::Key_Left);
    Press(kMulti, Qt::Key_Delete);
    std::vector<UINT> characters;
    for (const FilteringEdit::Seen& s : edit.seen) {
        characters.push_back(s.character);
    }
    EXPECT_EQ(characters, (std::vector<UINT>{0x08, 0x16})) << "arrows and Delete give no character";
    // Step by step: "ab" becomes "a" after the backspace and "a12" after the paste; Left puts the
    // caret before the 2, and Delete removes it.
    EXPECT_EQ(edit.GetWindowText(), "a1") << "backspace, the paste and Delete did their work";
}

struct CharacterCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    UINT expected; // 0: no WM_CHAR
};

class KeyCharacters : public EditingControls, public ::testing::WithParamInterface<CharacterCase> {};

TEST_P(KeyCharacters, GiveTheCharacterWindowsSends) {
    const CharacterCase& c = GetParam();
    FilteringEdit edit;
    ASSERT_TRUE(edit.SubclassDlgItem(kMulti, &dialog));
    Press(kMulti, c.key, c.modifiers);
    if (c.expected == 0) {
        EXPECT_TRUE(edit.seen.empty());
    } else {
        ASSERT_EQ(edit.seen.size(), 1u);
        EXPECT_EQ(edit.seen[0].character, c.expected);
    }
}

// Ctrl with a letter gives the letter's place in the alphabet: C is 3, V is 22 (0x16) and X is 24
// (0x18). Keys that produce no WM_CHAR have 0 here and must leave the log empty; Alt with a letter
// is among them, since Windows sends WM_SYSCHAR for it.
INSTANTIATE_TEST_SUITE_P(Cases, KeyCharacters,
                         ::testing::Values(CharacterCase{"digit", Qt::Key_7, Qt::NoModifier, '7'},
                                           CharacterCase{"minus", Qt::Key_Minus, Qt::NoModifier, '-'},
                                           CharacterCase{"ctrl c", Qt::Key_C, Qt::ControlModifier, 0x03},
                                           CharacterCase{"ctrl x", Qt::Key_X, Qt::ControlModifier, 0x18},
                                           CharacterCase{"ctrl v", Qt::Key_V, Qt::ControlModifier, 0x16},
                                           CharacterCase{"return", Qt::Key_Return, Qt::NoModifier, 0x0D},
                                           CharacterCase{"alt f", Qt::Key_F, Qt::AltModifier, 0},
                                           CharacterCase{"right arrow", Qt::Key_Right, Qt::NoModifier, 0},
                                           CharacterCase{"delete", Qt::Key_Delete, Qt::NoModifier, 0},
                                           CharacterCase{"f5", Qt::Key_F5, Qt::NoModifier, 0}),
                         [](const ::testing::TestParamInfo<CharacterCase>& info) {
                             // GoogleTest does not accept blanks in test names, so a name such as
                             // "ctrl c" has to be converted.
                             return vkt_test::CaseName(info.param.name);
                         });

TEST_F(EditingControls, CheckRadioButtonChecksOneOfTheRangeQuietly) {
    dialog.CheckRadioButton(kRadioA1, kRadioA3, kRadioA2);
    EXPECT_EQ(dialog.GetCheckedRadioButton(kRadioA1, kRadioA3), kRadioA2);
    dialog.CheckRadioButton(kRadioA1, kRadioA3, kRadioA3);
    EXPECT_EQ(dialog.GetCheckedRadioButton(kRadioA1, kRadioA3), kRadioA3);
    EXPECT_FALSE(qobject_cast<QAbstractButton*>(Widget(kRadioA2))->isChecked());

    // A range over both groups: one button checked in all of it.
    dialog.CheckRadioButton(kRadioA1, kRadioB2, kRadioB1);
    EXPECT_EQ(dialog.GetCheckedRadioButton(kRadioA1, kRadioB2), kRadioB1);
    EXPECT_EQ(dialog.GetCheckedRadioButton(kRadioA1, kRadioA3), 0);

    // An id outside the range clears them all, even the checked one of an exclusive group.
    dialog.CheckRadioButton(kRadioA1, kRadioB2, 0);
    EXPECT_EQ(dialog.GetCheckedRadioButton(kRadioA1, kRadioB2), 0);
    EXPECT_TRUE(dialog.clicks.empty()) << "no BN_CLICKED for changes by code";

    // The user's click is seen by the range.
    QTest::mouseClick(Widget(kRadioA1), Qt::LeftButton);
    EXPECT_EQ(dialog.GetCheckedRadioButton(kRadioA1, kRadioB2), kRadioA1);
    EXPECT_EQ(dialog.clicks, (std::vector<int>{kRadioA1}));
}

TEST_F(EditingControls, MultiLineTextHasWindowsLineBreaksAndSelectionsCountInThem) {
    Edit* edit = EditOf(kMulti);
    edit->SetWindowText(" F0 7E 7F 09\r\n 01 F7");
    EXPECT_EQ(edit->GetWindowText(), " F0 7E 7F 09\r\n 01 F7");
    // 12 characters in the first line, 2 for the break and 6 in the second line make 20.
    EXPECT_EQ(edit->GetWindowTextLength(), 20);
    EXPECT_EQ(edit->GetLineCount(), 2);
    // Qt counts a line break as one position and Windows as two, so the 14 set below is Qt's 13.
    // Reading selectedText from the widget checks the conversion apart from GetSel.
    auto* widget = static_cast<QPlainTextEdit*>(Widget(kMulti));

    // Position 14 is the start of the second line (after "\r\n"); 12 is the end of the first.
    edit->SetSel(14, 17);
    int start = -1, end = -1;
    edit->GetSel(start, end);
    EXPECT_EQ(start, 14);
    EXPECT_EQ(end, 17);
    EXPECT_EQ(widget->textCursor().selectedText(), " 01");
    // Between the "\r" and the "\n" is the end of the line.
    edit->SetSel(13, 13);
    edit->GetSel(start, end);
    EXPECT_EQ(start, 12);
    EXPECT_EQ(end, 12);
    // A selection over the break, and one to the end.
    edit->SetSel(10, 16);
    edit->GetSel(start, end);
    EXPECT_EQ(start, 10);
    EXPECT_EQ(end, 16);
    edit->SetSel(0, -1);
    edit->GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 20);

    // A line break typed is "\r\n" in the text, and the caret counts it as two.
    edit->SetWindowText("ab");
    edit->SetSel(1, 1);
    Press(kMulti, Qt::Key_Return);
    EXPECT_EQ(edit->GetWindowText(), "a\r\nb");
    // One character and a break of two put the caret at 3.
    edit->GetSel(start, end);
    EXPECT_EQ(start, 3);
}

TEST_F(EditingControls, MultiLineTextKeepsANoBreakSpaceAndShiftReturnBreaksTheLine) {
    Edit* edit = EditOf(kMulti);
    // The z ends the hex escape; a letter from a to f would be read as part of it. Qt's plain text
    // replaces no-break spaces with ordinary ones, so this character needs care when the text is
    // read back.
    edit->SetWindowText("a\xA0z");
    EXPECT_EQ(edit->GetWindowText(), "a\xA0z");
    edit->SetSel(1, 1);
    // For Shift+Return Qt inserts a line separator within the paragraph, not a new paragraph. It
    // must still read as "\r\n" and count as a line.
    Press(kMulti, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(edit->GetWindowText(), "a\r\n\xA0z");
    EXPECT_EQ(edit->GetLineCount(), 2);
}

TEST_F(EditingControls, CapitalsAreTypedAndPastedBeforeTheUpdateNotification) {
    for (int id : {kUpperMulti, kUpperLine}) {
        TakeChanges();
        Type(id, "f");
        // One change gives EN_UPDATE and then EN_CHANGE, and the capital is already there in the
        // first of them.
        EXPECT_EQ(TakeChanges(), (std::vector<Change>{{id, EN_UPDATE, "F"}, {id, EN_CHANGE, "F"}})) << id;
        QApplication::clipboard()->setText("0 7e");
        Press(id, Qt::Key_V, Qt::ControlModifier);
        // The whole paste gives a single pair of notifications, with "0 7e" turned into capitals
        // behind the F.
        EXPECT_EQ(TakeChanges(), (std::vector<Change>{{id, EN_UPDATE, "F0 7E"}, {id, EN_CHANGE, "F0 7E"}}))
            << id;
    }
    // Without the style, letters stay as typed.
    Type(kMulti, "f");
    EXPECT_EQ(EditOf(kMulti)->GetWindowText(), "f");
}

TEST_F(EditingControls, SettingTheTextAControlHasNotifiesNothing) {
    for (int id : {kLine, kMulti}) {
        Edit* edit = EditOf(id);
        edit->SetWindowText("1\r\n2");
        // The first SetWindowText did change the text, so its notifications are removed before the
        // repeated one is checked.
        TakeChanges();
        edit->SetWindowText("1\r\n2");
        EXPECT_TRUE(TakeChanges().empty()) << id;
        edit->SetWindowText("1\r\n3");
        // The two are EN_UPDATE and EN_CHANGE.
        EXPECT_EQ(TakeChanges().size(), 2u) << "a changed text notifies, id " << id;
    }
}

TEST_F(EditingControls, AComboBoxStartsWithItsTemplatesListAndNoSelection) {
    auto* combo = dynamic_cast<ComboBox*>(dialog.GetDlgItem(kCombo));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->GetCount(), 3);
    EXPECT_EQ(combo->GetLBText(0), "C");
    EXPECT_EQ(combo->GetLBText(1), "Db");
    EXPECT_EQ(combo->GetLBText(2), "D");
    EXPECT_EQ(combo->GetCurSel(), CB_ERR);
    EXPECT_EQ(combo->GetItemData(2), 0u);
}

} // namespace
