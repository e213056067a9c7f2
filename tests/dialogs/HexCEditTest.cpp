// The hex byte edit: its layout rule and parse as functions of the text, and the control as the
// user meets it in a multi-line, upper-case edit (typed keys, the clipboard's paste, backspace).
#include "dialogs/VKT_HexCEdit.h"
#include "dialogs/VKT_HexCEditLayout.h"
#include "support/CaseNames.h"

#include "platform/windows/Dialog.h"
#include "platform/windows/DialogTemplate.h"
#include "platform/windows/WindowStyles.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Tests the hex byte edit from the inside out: first the function that lays out a text and moves
// the selection with it, then the parse and its reverse, then the control itself fed with keys and
// the clipboard. The layout is a blank and two digits for each byte, four bytes to a line, with a
// carriage return and line feed between lines. Laying out is lenient and repairs whatever it is
// given, while the parse takes only a finished layout, so an edit in progress can look right and
// still have no value. Cases are tables whose names become the test names.
std::vector<int> BytesOf(const VKTDataBlock& Block) {
    std::vector<int> Bytes;
    for (plat::DWORD i = 0; i < Block.GetNBytes(); ++i) {
        Bytes.push_back(Block[i]);
    }
    return Bytes;
}

// ---- The layout rule

struct LayoutCase {
    // The text and selection as they stand just after an edit, and what the layout must make of
    // them. Positions count characters, the carriage return and the line feed each as one.
    const char* name;
    std::string text;
    int start, end;
    std::string expected;
    int expectedStart, expectedEnd;
};

// Found by GoogleTest when it reports a parameter; without it a failing case would be printed as
// raw bytes instead of by its name.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class HexLayout : public ::testing::TestWithParam<LayoutCase> {};

// Runs the function twice, the second time on its own result, which must come back the same;
// otherwise the text could shift again at each further change.
TEST_P(HexLayout, PutsTheTextIntoTheLayoutKeepingTheSelection) {
    const LayoutCase& c = GetParam();
    const VKT_HexCEditText Adjusted = VKT_AdjustHexCEditText(c.text, c.start, c.end);
    EXPECT_EQ(Adjusted.Text, c.expected);
    EXPECT_EQ(Adjusted.SelStart, c.expectedStart);
    EXPECT_EQ(Adjusted.SelEnd, c.expectedEnd);
    // The layout is kept by a text already in it.
    const VKT_HexCEditText Again = VKT_AdjustHexCEditText(Adjusted.Text, Adjusted.SelStart, Adjusted.SelEnd);
    EXPECT_EQ(Again.Text, Adjusted.Text);
    EXPECT_EQ(Again.SelStart, Adjusted.SelStart);
}

// A caret stays behind the digit it followed: in F07F it goes from 4 to 6, past two new blanks,
// but in " F07E" it stays at 3 because the missing blank is put in after it. The ninth digit shows
// the line arithmetic: twelve characters of the first line, two of the break, then a blank and the
// digit put the caret at 16.
INSTANTIATE_TEST_SUITE_P(
    Cases, HexLayout,
    ::testing::Values(
        LayoutCase{"empty", "", 0, 0, "", 0, 0},
        LayoutCase{"digits typed get their blanks", "F07F", 4, 4, " F0 7F", 6, 6},
        LayoutCase{"a ninth digit starts a line", " 01 02 03 049", 13, 13, " 01 02 03 04\r\n 9", 16, 16},
        LayoutCase{"a deleted blank comes back before the caret", " F07E", 3, 3, " F0 7E", 3, 3},
        LayoutCase{"a deleted line break comes back before the caret", " 01 02 03 04 05", 12, 12,
                   " 01 02 03 04\r\n 05", 12, 12},
        LayoutCase{"a blank at the very end may go", " F0 7E", 6, 6, " F0 7E", 6, 6},
        LayoutCase{"a line break at the very end stays", " 01 02 03 04\r\n", 14, 14, " 01 02 03 04\r\n", 14,
                   14},
        LayoutCase{"deleting a digit pulls the later ones forward", " 1 B2", 1, 1, " 1B 2", 1, 1},
        LayoutCase{"a digit typed into a full line pushes the rest on", " A01 02 03 04\r\n 05", 2, 2,
                   " A0 10 20 30\r\n 40 5", 2, 2},
        LayoutCase{"characters that are no digits are deleted", " F0 G7", 4, 6, " F0 7", 4, 5},
        LayoutCase{"a pasted list of bytes", "F0 7E 7F 09 01 F7", 17, 17, " F0 7E 7F 09\r\n 01 F7", 20, 20},
        LayoutCase{"a lone line feed", " F0 7E\n7F", 0, 9, " F0 7E 7F", 0, 9},
        LayoutCase{"a selection over removed and inserted characters", "AB-CD", 1, 4, " AB CD", 2, 5}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return vkt_test::CaseName(info.param.name); });

// ---- The parse

struct ParseCase {
    // The bytes count only for an accepted text; for a refused one the list is left empty and the
    // block is not looked at.
    const char* name;
    std::string text;
    bool accepted;
    std::vector<int> bytes;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class HexParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(HexParse, ReadsTheBytesOfATextInTheLayout) {
    const ParseCase& c = GetParam();
    VKTDataBlock Block;
    ASSERT_EQ(VKT_ParseHexCEditText(c.text, &Block), c.accepted);
    if (c.accepted) {
        EXPECT_EQ(BytesOf(Block), c.bytes);
    }
}

// Refused are half a byte at the end, a fifth group on a line, and digits without their leading
// blank, even where laying out would put the text right. A break after a full last line is
// accepted and adds no byte, but a break with nothing before it is not a value.
INSTANTIATE_TEST_SUITE_P(
    Cases, HexParse,
    ::testing::Values(ParseCase{"empty", "", false, {}}, ParseCase{"two bytes", " F0 7F", true, {0xF0, 0x7F}},
                      ParseCase{"nine digits", " 01 02 03 04\r\n 0", false, {}},
                      ParseCase{"ten digits", " 01 02 03 04\r\n 05", true, {1, 2, 3, 4, 5}},
                      ParseCase{"a whole line with its break", " 01 02 03 04\r\n", true, {1, 2, 3, 4}},
                      ParseCase{"two whole lines, the last with its break",
                                " 01 02 03 04\r\n 05 06 07 08\r\n",
                                true,
                                {1, 2, 3, 4, 5, 6, 7, 8}},
                      ParseCase{"a line break alone", "\r\n", false, {}},
                      ParseCase{"a blank missing", "F0 7F", false, {}},
                      ParseCase{"a digit out of place", " F0-7F", false, {}},
                      ParseCase{"five groups on a line", " 01 02 03 04 05", false, {}},
                      ParseCase{"the break reversed", " 01 02 03 04\n\r 05", false, {}},
                      ParseCase{"small letters", " f7", true, {0xF7}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return vkt_test::CaseName(info.param.name); });

// A full last line is the edge here: four bytes end without a break, although the parse would
// accept one. A count of 0 gives an empty text even with an array passed in.
TEST(HexText, BytesAreWrittenFourALineWithNoBreakAfterTheLast) {
    const unsigned char Five[] = {0x43, 0x10, 0x4C, 0x00, 0xF7};
    EXPECT_EQ(VKT_HexCEditTextOfBytes(Five, 5), " 43 10 4C 00\r\n F7");
    const unsigned char Four[] = {0xF0, 0x01, 0x02, 0xF7};
    EXPECT_EQ(VKT_HexCEditTextOfBytes(Four, 4), " F0 01 02 F7");
    EXPECT_EQ(VKT_HexCEditTextOfBytes(Five, 0), "");
    // What is written reads back.
    VKTDataBlock Block;
    ASSERT_TRUE(VKT_ParseHexCEditText(VKT_HexCEditTextOfBytes(Five, 5), &Block));
    EXPECT_EQ(BytesOf(Block), (std::vector<int>{0x43, 0x10, 0x4C, 0x00, 0xF7}));
}

// ---- The control

constexpr plat::UINT kTemplate = 9140;
// The same id stands in the template, in the subclassing and in the owner's filter; if they
// differed, the owner would record nothing or the control would not be found.
constexpr int kHexEdit = 1146;

// The edit's styles matter to the tests: multi-line lets the breaks make real lines, and
// upper-case turns typed and pasted small letters into capitals.
plat::DialogTemplate HexTemplate() {
    plat::DialogTemplate t;
    t.id = kTemplate;
    t.style = plat::WS_POPUP | plat::WS_CAPTION | plat::WS_SYSMENU;
    t.caption = "Hex";
    t.cx = 200;
    t.cy = 140;
    t.items = {{plat::WC_EDIT, kHexEdit, "",
                plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_TABSTOP | plat::WS_BORDER | plat::WS_VSCROLL |
                    plat::ES_MULTILINE | plat::ES_AUTOVSCROLL | plat::ES_UPPERCASE,
                7, 20, 101, 105}};
    return t;
}

// The owner: it records the notifications that reach it, after the control's own reflection.
class HexOwner : public plat::Dialog {
public:
    HexOwner() : plat::Dialog(kTemplate, nullptr) {}
    std::vector<plat::UINT> codes;

protected:
    // Notes the code before passing it on, so the recording does not depend on what the base class
    // does with it. Codes of other controls are left out.
    bool OnControlCommand(plat::UINT id, plat::UINT code) override {
        if (id == kHexEdit) {
            codes.push_back(code);
        }
        return plat::Dialog::OnControlCommand(id, code);
    }
};

class HexCEdit : public ::testing::Test {
protected:
    // The order is needed: the template must be registered before the dialog is created from it,
    // and the dialog must have its edit before the test's control object can be attached to it.
    // Showing the window and setting the focus prepare for the simulated keys.
    void SetUp() override {
        plat::RegisterDialogTemplate(HexTemplate());
        ASSERT_TRUE(Owner.Create(kTemplate, nullptr));
        ASSERT_TRUE(Edit.SubclassDlgItem(kHexEdit, &Owner));
        Owner.GetWidget()->show();
        Edit.SetFocus();
    }
    // Sends the keys one by one, so the layout is applied after each of them and not once to the
    // whole string.
    void Type(const char* Keys) { QTest::keyClicks(Edit.GetWidget(), Keys); }
    void Press(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        QTest::keyClick(Edit.GetWidget(), Key, Modifiers);
    }
    // Fails the test when the text does not parse, but still returns what the block holds, so the
    // caller's comparison reports as well.
    std::vector<int> Value() {
        VKTDataBlock Block;
        EXPECT_TRUE(Edit.VKT_GetValue(&Block));
        return BytesOf(Block);
    }
    bool Parses() {
        VKTDataBlock Block;
        return Edit.VKT_GetValue(&Block);
    }
    std::pair<int, int> Selection() {
        // Starts from -1, which no real selection has, so positions that were never filled in show
        // up in the comparison.
        int Start = -1, End = -1;
        Edit.GetSel(Start, End);
        return {Start, End};
    }
    // Declared before the edit and therefore destroyed after it: the control object attached to
    // the dialog's edit goes first, the dialog after it.
    HexOwner Owner;
    VKT_HexCEdit Edit;
};

TEST_F(HexCEdit, KeysTypedIntoAnEmptyControlMakeTheLayout) {
    Type("f07f");
    EXPECT_EQ(Edit.GetWindowText(), " F0 7F");
    // Four digits typed, yet the caret is at 6: it has passed the two blanks put in before F and
    // 7.
    EXPECT_EQ(Selection(), (std::pair<int, int>{6, 6}));
    EXPECT_EQ(Value(), (std::vector<int>{0xF0, 0x7F}));
    // The owner hears of the changes, but not of the updates that the control takes itself.
    EXPECT_FALSE(Owner.codes.empty());
    EXPECT_EQ(std::count(Owner.codes.begin(), Owner.codes.end(), plat::EN_UPDATE), 0);
    EXPECT_GT(std::count(Owner.codes.begin(), Owner.codes.end(), plat::EN_CHANGE), 0);
}

TEST_F(HexCEdit, ABlankALetterBeyondFAndAMinusChangeNothing) {
    Type("a1");
    // Drops the codes from typing A1, so that the list shows only what the next keys cause. Since
    // it stays empty, these keys are refused before they enter the text, not cleaned out of it
    // afterwards.
    Owner.codes.clear();
    Type(" g-");
    EXPECT_EQ(Edit.GetWindowText(), " A1");
    EXPECT_TRUE(Owner.codes.empty()) << "no change at all";
}

// Keys typed into an empty control, then, where given, the caret put at a place and backspace
// pressed there; the text that results and what the parse makes of it.
struct TypingCase {
    const char* name;
    const char* typed;
    int caret; // -1: left where the typing put it
    int backspaces;
    std::string expected;
    bool accepted;
    std::vector<int> bytes;
};

void PrintTo(const TypingCase& c, std::ostream* os) {
    *os << c.name;
}

class HexCEditTyping : public HexCEdit, public ::testing::WithParamInterface<TypingCase> {};

// The parse is checked on the same text that the control shows, so each row also tells whether the
// user could use the value at that moment.
TEST_P(HexCEditTyping, GivesTheLayoutAndItsBytes) {
    const TypingCase& c = GetParam();
    Type(c.typed);
    // Moves the caret only for cases that name a place; position 0 is a valid place, which is why
    // -1 is used for none.
    if (c.caret >= 0) {
        Edit.SetSel(c.caret, c.caret);
    }
    for (int i = 0; i < c.backspaces; ++i) {
        Press(Qt::Key_Backspace);
    }
    EXPECT_EQ(Edit.GetWindowText(), c.expected);
    VKTDataBlock Block;
    ASSERT_EQ(Edit.VKT_GetValue(&Block), c.accepted);
    if (c.accepted) {
        EXPECT_EQ(BytesOf(Block), c.bytes);
    }
}

// The last row needs three backspaces for one byte: they take the 2, the B, and then the blank,
// which is not put back because nothing follows it. With one backspace " A1 B" remains, half a
// byte, which is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, HexCEditTyping,
    ::testing::Values(TypingCase{"f 0 7 f", "f07f", -1, 0, " F0 7F", true, {0xF0, 0x7F}},
                      TypingCase{"nine digits", "010203040", -1, 0, " 01 02 03 04\r\n 0", false, {}},
                      TypingCase{
                          "a tenth digit", "0102030405", -1, 0, " 01 02 03 04\r\n 05", true, {1, 2, 3, 4, 5}},
                      TypingCase{"a blank, G and a minus", "a1 g-", -1, 0, " A1", true, {0xA1}},
                      TypingCase{"nothing", "", -1, 0, "", false, {}},
                      TypingCase{"the first digit of A1 B2 deleted", "a1b2", 2, 1, " 1B 2", false, {}},
                      TypingCase{"the last digit deleted", "a1b2", -1, 1, " A1 B", false, {}},
                      TypingCase{"the last group deleted", "a1b2", -1, 3, " A1", true, {0xA1}}),
    [](const ::testing::TestParamInfo<TypingCase>& info) { return vkt_test::CaseName(info.param.name); });

// Removing the A leaves the digits 1, B and 2, which regroup as 1B and a lone 2. The caret is then
// at 1, behind the leading blank, ready for a digit to take the place of the one removed.
TEST_F(HexCEdit, BackspaceOverTheFirstDigitLeavesTheCaretBeforeTheDigitsPulledForward) {
    Type("a1b2");
    Edit.SetSel(2, 2); // after the A
    Press(Qt::Key_Backspace);
    EXPECT_EQ(Edit.GetWindowText(), " 1B 2");
    EXPECT_EQ(Selection(), (std::pair<int, int>{1, 1}));
}

TEST_F(HexCEdit, BackspaceCannotTakeABlankOrALineBreakWithTextAfterIt) {
    Type("0102030405");
    Edit.SetSel(14, 14); // after the line break
    Press(Qt::Key_Backspace);
    EXPECT_EQ(Edit.GetWindowText(), " 01 02 03 04\r\n 05");
    // The break is put back behind the caret, so the text is unchanged but the caret has moved
    // from 14 to 12. The next backspace thus reaches the digit in front instead of meeting the
    // same break again.
    EXPECT_EQ(Selection(), (std::pair<int, int>{12, 12})) << "the caret ends before the break";
    Edit.SetSel(4, 4); // after the second group's blank
    Press(Qt::Key_Backspace);
    EXPECT_EQ(Edit.GetWindowText(), " 01 02 03 04\r\n 05");
    EXPECT_EQ(Selection(), (std::pair<int, int>{3, 3}));
}

TEST_F(HexCEdit, APastedListOfBytesLaysOutInCapitals) {
    // Seventeen characters go in without a leading blank; six groups of three and one break come
    // out, so the caret ends at 20.
    QApplication::clipboard()->setText("f0 7e 7f 09 01 f7");
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Edit.GetWindowText(), " F0 7E 7F 09\r\n 01 F7");
    EXPECT_EQ(Selection(), (std::pair<int, int>{20, 20}));
    EXPECT_EQ(Value(), (std::vector<int>{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}));
}

TEST_F(HexCEdit, TheOwnersTextOfFiveBytesStaysAsWrittenAndReadsBack) {
    const unsigned char Five[] = {0x43, 0x10, 0x4C, 0x00, 0xF7};
    Edit.SetWindowText(VKT_HexCEditTextOfBytes(Five, 5).c_str());
    EXPECT_EQ(Edit.GetWindowText(), " 43 10 4C 00\r\n F7");
    EXPECT_EQ(Edit.GetLineCount(), 2);
    EXPECT_EQ(Value(), (std::vector<int>{0x43, 0x10, 0x4C, 0x00, 0xF7}));
    // Overtyping the last digit.
    Edit.SetSel(16, 17);
    Type("6");
    EXPECT_EQ(Edit.GetWindowText(), " 43 10 4C 00\r\n F6");
    EXPECT_EQ(Value().back(), 0xF6);
}

TEST_F(HexCEdit, AWholeLastLineWithItsBreakGivesFourBytes) {
    Edit.SetWindowText(" 01 02 03 04\r\n 05");
    // Selects the whole second line, blank included, so one backspace removes it and leaves the
    // break as the end of the text. That break stays, and the value is still complete.
    Edit.SetSel(14, 17);
    Press(Qt::Key_Backspace);
    EXPECT_EQ(Edit.GetWindowText(), " 01 02 03 04\r\n");
    EXPECT_EQ(Value(), (std::vector<int>{1, 2, 3, 4}));
}

} // namespace
