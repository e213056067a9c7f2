// The platform's core: MulDiv's rounding, the string's formatting and case folding, the string table, the
// file exception's prompt.
#include "platform/core/Arithmetic.h"
#include "platform/core/Exception.h"
#include "platform/core/String.h"
#include "platform/core/StringTable.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <climits>

using namespace plat;

namespace {

struct MulDivCase {
    int number, numerator, denominator, expected;
};

class MulDivTable : public ::testing::TestWithParam<MulDivCase> {};

// Halves round away from zero: 5 * 1 / 2 is 2.5 and gives 3, -2.5 gives -3, and 7 / -2 gives -4.
// Elsewhere the nearest integer wins, so 128 * 256 / 192 = 170.67 gives 171. A zero denominator
// and a result beyond int, as in INT_MAX * 2 / 1, both give -1.
TEST_P(MulDivTable, RoundsToNearest) {
    const auto& c = GetParam();
    EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MulDivTable,
    ::testing::Values(MulDivCase{5, 1, 2, 3}, MulDivCase{-5, 1, 2, -3}, MulDivCase{5, 1, 0, -1},
                      MulDivCase{4, 1, 2, 2}, MulDivCase{128, 256, 192, 171}, MulDivCase{7, -1, 2, -4},
                      MulDivCase{7, 1, -2, -4},
                      // 64-bit product: no overflow in the middle.
                      MulDivCase{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, MulDivCase{INT_MAX, 2, 1, -1}),
    [](const ::testing::TestParamInfo<MulDivCase>& info) {
        const auto& c = info.param;
        // The test framework wants unique names of letters, digits and underscores. The sign has
        // to show in the name, or the rows 7, -1, 2 and 7, 1, -2 would clash.
        return vkt_test::CaseNameOf(c.number, "times", c.numerator, "over", c.denominator);
    });

TEST(String, FormatAndPieces) {
    String s;
    s.Format("%d-%s", 12, "ab");
    EXPECT_EQ(s, "12-ab");
    s.AppendFormat("/%02X", 0x0F);
    EXPECT_EQ(s, "12-ab/0F");
    EXPECT_EQ(s.Left(2), "12");
    EXPECT_EQ(s.Right(2), "0F");
    // A count beyond the length gives the whole text.
    EXPECT_EQ(s.Left(99), s);
    EXPECT_EQ(s.Mid(3, 2), "ab");
    EXPECT_EQ(s.Find("ab"), 3);
    EXPECT_EQ(s.Find("zz"), -1);
    // Delete changes the string in place: "12-" goes and later positions shift by three.
    s.Delete(0, 3);
    EXPECT_EQ(s, "ab/0F");
    EXPECT_EQ(String("file.MID").CompareNoCase("FILE.mid"), 0);
    String long_text;
    // The result's length must not be bounded by a small fixed buffer. The temporary std::string
    // lives until the call has returned.
    long_text.Format("%s", std::string(1000, 'x').c_str());
    EXPECT_EQ(long_text.GetLength(), 1000);
}

TEST(String, CaseFoldingLeavesHighBytesAlone) {
    String s("a\xE9Z");
    s.MakeUpper();
    // Only ASCII letters fold. 0xE9 is a Latin-1 letter whose capital would be 0xC9, yet it stays.
    EXPECT_EQ(s, "A\xE9Z");
    s.MakeLower();
    EXPECT_EQ(s, "a\xE9z");
}

TEST(StringTable, LoadsWhatWasSet) {
    SetString(61446, "Cannot open %1.");
    EXPECT_TRUE(HasString(61446));
    EXPECT_EQ(LoadString(61446), "Cannot open %1.");
    // An id that was not set loads as an empty string; HasString tells the two apart.
    EXPECT_EQ(LoadString(1), "");
}

// Fields are separated by newlines and counted from 0. Two adjacent newlines enclose an empty
// field that still counts, so "MIDI files (*.MID)" is field 3. An index past the last field gives
// an empty string.
TEST(StringTable, FieldsOfAText) {
    struct Case {
        const char* text;
        int n;
        const char* field;
    } cases[] = {
        {"Play the active MIDI file\nPlay", 0, "Play the active MIDI file"},
        {"Play the active MIDI file\nPlay", 1, "Play"},
        {"Play the active MIDI file\nPlay", 2, ""},
        {"no tip", 0, "no tip"},
        {"no tip", 1, ""},
        {"\nVKTVeltrinoApp\n\nMIDI files (*.MID)\n.MID", 0, ""},
        {"\nVKTVeltrinoApp\n\nMIDI files (*.MID)\n.MID", 2, ""},
        {"\nVKTVeltrinoApp\n\nMIDI files (*.MID)\n.MID", 3, "MIDI files (*.MID)"},
        {"\nVKTVeltrinoApp\n\nMIDI files (*.MID)\n.MID", 4, ".MID"},
        {"a\nb\nc", 1, "b"},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExtractSubString(c.text, c.n), c.field) << c.text << " " << c.n;
    }
}

TEST(FileException, ReportUsesThePromptWithTheFileName) {
    // The prompt's id is kPromptBase plus the exception's first argument. Each %1 in it is
    // replaced, not just the first.
    SetString(FileException::kPromptBase + 5, "Problem with %1: %1.");
    FileException e(5, -1, "a.mid");
    EXPECT_EQ(e.ErrorMessage(), "Problem with a.mid: a.mid.");
    try {
        throw FileException(5, -1, "b.mid");
    } catch (const std::exception& caught) {
        // what() returns a fixed text; the prompt with the file name comes from ErrorMessage
        // alone.
        EXPECT_STREQ(caught.what(), "file exception");
    }
}

} // namespace
