// The string helpers: affixes, removing every copy of a text, letters only whatever the locale, append-format
// and assignment.
#include "foundation/VKTCStringPlus.h"

#include <gtest/gtest.h>

#include <clocale>
#include <csignal>
#include <ostream>

namespace {

// Checks the string helpers against fixed inputs and expected results. Two tables of cases run
// through parameterised fixtures: a test takes its case from GetParam, builds a string from the
// case's text, calls the helper and compares the outcome with the case's expected fields. The
// remaining tests stand alone; one needs a child process because the helper's check ends the
// program, and one switches the process locale and has to put it back.
struct AffixCase {
    const char* name;
    const char* text;
    const char* affix;
    bool ignoreCase;
    bool starts, ends;
};
// gtest finds this by argument-dependent lookup, so it must stay in the namespace of AffixCase.
// Without it a failing case is printed as raw bytes.
void PrintTo(const AffixCase& c, std::ostream* os) {
    *os << c.name;
}

class CStringPlusAffix : public ::testing::TestWithParam<AffixCase> {};

TEST_P(CStringPlusAffix, StartsAndEnds) {
    const AffixCase& c = GetParam();
    const VKTCStringPlus s(c.text);
    EXPECT_EQ(s.VKT_Starts(c.affix, c.ignoreCase), c.starts);
    EXPECT_EQ(s.VKT_Ends(c.affix, c.ignoreCase), c.ends);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CStringPlusAffix,
    ::testing::Values(AffixCase{"EmptyAffix", "abc", "", false, true, true},
                      AffixCase{"EmptyBoth", "", "", false, true, true},
                      AffixCase{"AffixLonger", "ab", "abc", false, false, false},
                      AffixCase{"Whole", "abc", "abc", false, true, true},
                      AffixCase{"LowerEndingExact", "SONG.MID", ".mid", false, false, false},
                      AffixCase{"LowerEndingIgnoringCase", "SONG.MID", ".mid", true, false, true},
                      AffixCase{"TextFormEnding", "a.mid.txt", ".MID.TXT", true, false, true},
                      AffixCase{"StartIgnoringCase", "FullScore", "fULL", true, true, false},
                      // bytes above 0x7F have no case
                      AffixCase{"HighBytesExact", "\xC9t\xE9", "\xE9", true, false, true},
                      AffixCase{"HighBytesNoFolding", "\xC9t\xE9", "\xE9t", true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct RemoveCase {
    const char* name;
    const char* text;
    const char* remove;
    const char* result;
};
void PrintTo(const RemoveCase& c, std::ostream* os) {
    *os << c.name;
}

class CStringPlusRemove : public ::testing::TestWithParam<RemoveCase> {};

TEST_P(CStringPlusRemove, RemovesUntilNoneIsLeft) {
    const RemoveCase& c = GetParam();
    VKTCStringPlus s(c.text);
    // The removal has to look again at what it has joined: taking "ab" out of the middle of "aabb"
    // brings the outer "a" and "b" together as a new "ab", which must go too, leaving "".
    s.VKTRemoveString(c.remove);
    EXPECT_EQ(s, c.result);
}

INSTANTIATE_TEST_SUITE_P(Cases, CStringPlusRemove,
                         ::testing::Values(RemoveCase{"CreatedByARemoval", "aabb", "ab", ""},
                                           RemoveCase{"Several", "x--y--z", "--", "xyz"},
                                           RemoveCase{"Absent", "abc", "d", "abc"},
                                           RemoveCase{"Whole", "abc", "abc", ""},
                                           RemoveCase{"LongerThanText", "ab", "abc", "ab"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The empty text occurs in every string, so removing until none is left has no end for it. The
// pattern matches the printed condition, and the signal shows that the process was aborted and did
// not just exit.
TEST(CStringPlusDeathTest, RemovingAnEmptyTextFailsTheCheck) {
    EXPECT_EXIT(
        {
            VKTCStringPlus s("abc");
            s.VKTRemoveString("");
        },
        ::testing::KilledBySignal(SIGABRT), "vktcheck:\n\\(lpsz != nullptr && lpsz\\[0\\] != '\\\\0'\\)");
}

TEST(CStringPlus, LeaveAlphaOnlyKeepsAsciiLettersWhateverTheLocale) {
    // Bytes above 0x7F are letters in Latin-1 locales and negative as plain chars; neither counts.
    const char* const saved = std::setlocale(LC_ALL, nullptr);
    // The name is copied at once, since the next setlocale call may overwrite the storage that the
    // returned pointer refers to.
    const std::string savedLocale = saved == nullptr ? "C" : saved;
    std::setlocale(LC_ALL, "C.UTF-8");
    // The underscore lies between 'Z' and 'a' in ASCII and 0x7F lies above 'z', so both catch a
    // letter test whose ranges are too wide.
    VKTCStringPlus s("Piano 1 (\xC9l\xE9gie) - \xFF!z_Z\x7F");
    s.VKTLeaveAlphaOnly();
    EXPECT_EQ(s, "PianolgiezZ");
    std::setlocale(LC_ALL, savedLocale.c_str());
    VKTCStringPlus empty;
    empty.VKTLeaveAlphaOnly();
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(CStringPlus, AppendFormatAndAssignment) {
    VKTCStringPlus s("Track ");
    // The format is expanded once: the "%s" inside the argument comes out as plain text and is not
    // taken for another placeholder.
    s.VKT_AppendFormat("%i: %s", 3, "%s stays text");
    EXPECT_EQ(s, "Track 3: %s stays text");
    s = s; // self-assignment keeps the text
    EXPECT_EQ(s, "Track 3: %s stays text");
    const plat::String other("other");
    s = other;
    EXPECT_EQ(s, "other");
    EXPECT_TRUE(VKTCStringPlus().IsEmpty());
}

} // namespace
