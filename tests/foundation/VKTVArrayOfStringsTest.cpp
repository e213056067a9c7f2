// The string array owns real strings: under AddressSanitizer a byte copy, a lost destructor or a
// double destruction shows up here. The texts are longer than the small-string buffer on purpose.
#include "foundation/VKTVArray.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The number comes last, so two texts differ only in their tail and a test that mixes up elements
// fails on the comparison.
std::string Long(int i) {
    return "a string long enough to live on the heap, number " + std::to_string(i);
}

// Copies each used element out, so a comparison reads every string to its end, including those
// that were moved.
std::vector<std::string> Contents(VKTVArray<plat::String>& a) {
    std::vector<std::string> out;
    for (int i = 0; i < a.GetNUsed(); ++i) {
        out.push_back(*a.GetAt(i));
    }
    return out;
}

TEST(VArrayOfStrings, NewElementsAreEmptyAndSurviveGrowth) {
    VKTVArray<plat::String> a;
    for (int i = 0; i < 130; ++i) { // grows at 1, 12, 24, 37, 51, 67, 84, 103, 124
        plat::String* s = a.AppendNew();
        EXPECT_TRUE(s->IsEmpty());
        *s = Long(i);
    }
    ASSERT_EQ(a.GetNUsed(), 130);
    // Checked only after the last append: by now element 0 has been carried through eight moves of
    // the storage, from the growth at 12 to the one at 124.
    for (int i = 0; i < 130; ++i) {
        EXPECT_EQ(*a.GetAt(i), Long(i));
    }
    plat::String* block = a.AppendN(5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(block[i].IsEmpty());
    }
}

struct StringRemoveCase {
    const char* name;
    // Both ends are included: 10, 2, 4 removes elements 2, 3 and 4 and leaves seven.
    int count, first, last;
    // The numbers the surviving strings were made with, not their new positions.
    std::vector<int> kept;
};
void PrintTo(const StringRemoveCase& c, std::ostream* os) {
    *os << c.name;
}

class VArrayOfStringsRemoveRange : public ::testing::TestWithParam<StringRemoveCase> {};

TEST_P(VArrayOfStringsRemoveRange, MovesAndDestroys) {
    const auto& c = GetParam();
    VKTVArray<plat::String> a;
    for (int i = 0; i < c.count; ++i) {
        *a.AppendNew() = Long(i);
    }
    // In the Middle case strings 5 to 9 move down to positions 2 to 6; in the other two nothing
    // lies behind the range to move.
    a.RemoveRange(c.first, c.last);
    std::vector<std::string> expected;
    for (int i : c.kept) {
        expected.push_back(Long(i));
    }
    EXPECT_EQ(Contents(a), expected);
    // A slot freed by the removal is a new, empty string when appended again.
    EXPECT_TRUE(a.AppendNew()->IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, VArrayOfStringsRemoveRange,
                         ::testing::Values(StringRemoveCase{"Middle", 10, 2, 4, {0, 1, 5, 6, 7, 8, 9}},
                                           StringRemoveCase{"LastAlone", 4, 3, 3, {0, 1, 2}},
                                           StringRemoveCase{"All", 3, 0, 2, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Receives pointers to the elements themselves. The order is by characters, so the numbers sort as
// expected only with equal digit counts: 9 would come after 30.
int CompareStrings(const void* x, const void* y) {
    return std::strcmp(static_cast<const plat::String*>(x)->c_str(),
                       static_cast<const plat::String*>(y)->c_str());
}

TEST(VArrayOfStrings, SortMovesStrings) {
    VKTVArray<plat::String> a;
    for (int i : {30, 10, 20, 11}) {
        *a.AppendNew() = Long(i);
    }
    a.Sort(CompareStrings);
    EXPECT_EQ(Contents(a), (std::vector<std::string>{Long(10), Long(11), Long(20), Long(30)}));
}

TEST(VArrayOfStrings, RemoveAllDestroysAndTheArrayIsReusable) {
    VKTVArray<plat::String> a;
    // An index equal to the count is accepted, and without storage the result is null.
    EXPECT_EQ(a.GetAt(0), nullptr);
    a.RemoveAll();
    for (int i = 0; i < 20; ++i) {
        *a.AppendNew() = Long(i);
    }
    a.RemoveAll();
    EXPECT_EQ(a.GetNUsed(), 0);
    // Null again shows that the storage is gone, not just the count lowered.
    EXPECT_EQ(a.GetAt(0), nullptr);
    *a.AppendNew() = Long(1);
    EXPECT_EQ(Contents(a), std::vector<std::string>{Long(1)});
}

TEST(VArrayOfStringsDeathTest, BoundsAreChecked) {
    // With one element, index 1 still passes the check; 2 is the first to fail.
    EXPECT_DEATH(
        {
            VKTVArray<plat::String> a;
            a.AppendNew();
            a.GetAt(2);
        },
        "ElementN <= NElementsUsed");
}

} // namespace
