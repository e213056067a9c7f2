// The growing array: its growth steps, zeroed new elements, appends, removals, sorting, a failed growth that
// changes nothing, the bounds checks.
#include "foundation/VKTVArray.h"

#include <gtest/gtest.h>

#include <ostream>

#include <climits>
#include <cstdint>
#include <new>
#include <vector>

namespace {

struct Rec {
    std::int32_t a;
    std::int32_t b;
};

// The storage moves exactly when an append needs more than the allocation; the new block is made
// before the old one is freed, so a move is seen as a change of the first element's address.
struct GrowthCase {
    const char* name;
    int first;                     // AppendN(first) on a new array
    std::vector<int> movesAtCount; // counts at which a following single AppendNew moves the storage
    int upTo;                      // single appends continue up to this count
};
void PrintTo(const GrowthCase& c, std::ostream* os) {
    *os << c.name;
}

class VArrayGrowth : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(VArrayGrowth, ReallocatesAtTheGrowthSteps) {
    const GrowthCase& c = GetParam();
    VKTVArray<Rec> a;
    a.AppendN(c.first);
    std::vector<int> moves;
    Rec* storage = a.GetAt(0);
    for (int n = c.first + 1; n <= c.upTo; ++n) {
        Rec* r = a.AppendNew();
        r->a = n;
        r->b = -n;
        if (a.GetAt(0) != storage) {
            moves.push_back(n);
            storage = a.GetAt(0);
        }
    }
    EXPECT_EQ(moves, c.movesAtCount);
    ASSERT_EQ(a.GetNUsed(), c.upTo);
    for (int n = c.first + 1; n <= c.upTo; ++n) {
        EXPECT_EQ(a.GetAt(n - 1)->a, n);
        EXPECT_EQ(a.GetAt(n - 1)->b, -n);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VArrayGrowth,
    ::testing::Values(GrowthCase{"EmptyThenOnes", 0, {1, 12, 24, 37}, 40}, // 11, 23, 36, 50 allocated
                      GrowthCase{"TwelveAtOnce", 12, {24}, 30},            // 12 -> 23
                      GrowthCase{"HundredAtOnce", 100, {121}, 125}),       // 100 -> 120
    [](const auto& info) { return std::string(info.param.name); });

TEST(VArray, NewArrayHasNoStorageAndAcceptsGetAtOfItsCount) {
    VKTVArray<Rec> a;
    EXPECT_EQ(a.GetNUsed(), 0);
    EXPECT_EQ(a.GetAt(0), nullptr);
    a.RemoveAll(); // never allocated: nothing happens
    EXPECT_EQ(a.GetAt(0), nullptr);
}

TEST(VArray, NewElementsAreZeroAndGrowthKeepsTheOldBytes) {
    VKTVArray<Rec> a;
    for (int i = 0; i < 11; ++i) {
        Rec* r = a.AppendNew();
        EXPECT_EQ(r->a, 0);
        EXPECT_EQ(r->b, 0);
        r->a = 100 + i;
        r->b = 200 + i;
    }
    Rec* twelfth = a.AppendNew(); // grows to 23
    EXPECT_EQ(twelfth->a, 0);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(a.GetAt(i)->a, 100 + i);
        EXPECT_EQ(a.GetAt(i)->b, 200 + i);
    }
}

TEST(VArray, AppendNZeroReturnsThePositionPastTheLast) {
    VKTVArray<int> a;
    *a.AppendNew() = 7;
    int* past = a.AppendN(0);
    EXPECT_EQ(past, a.GetAt(0) + 1);
    EXPECT_EQ(a.GetNUsed(), 1);
}

struct RemoveCase {
    const char* name;
    int count, first, last;
    std::vector<int> expected; // element values after the removal (element i holds i before)
};
void PrintTo(const RemoveCase& c, std::ostream* os) {
    *os << c.name;
}

class VArrayRemoveRange : public ::testing::TestWithParam<RemoveCase> {};

TEST_P(VArrayRemoveRange, MovesTheRestDown) {
    const RemoveCase& c = GetParam();
    VKTVArray<int> a;
    for (int i = 0; i < c.count; ++i) {
        *a.AppendNew() = i;
    }
    a.RemoveRange(c.first, c.last);
    std::vector<int> got(a.GetAt(0), a.GetAt(0) + a.GetNUsed());
    EXPECT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, VArrayRemoveRange,
                         ::testing::Values(RemoveCase{"Middle", 10, 2, 4, {0, 1, 5, 6, 7, 8, 9}},
                                           RemoveCase{"LastAlone", 10, 9, 9, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
                                           RemoveCase{"First", 3, 0, 0, {1, 2}},
                                           RemoveCase{"All", 3, 0, 2, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VArray, RemoveLastOnlyLowersTheCountAndKeepsTheSlotBytes) {
    VKTVArray<int> a;
    for (int i = 0; i < 3; ++i) {
        *a.AppendNew() = 10 + i;
    }
    a.RemoveRange(2, 2);
    EXPECT_EQ(a.GetNUsed(), 2);
    EXPECT_EQ(*a.AppendNew(), 12); // the vacated slot kept its old bytes
}

TEST(VArray, RemoveAllThenAppendAgain) {
    VKTVArray<int> a;
    *a.AppendNew() = 5;
    a.RemoveAll();
    EXPECT_EQ(a.GetNUsed(), 0);
    EXPECT_EQ(a.GetAt(0), nullptr);
    EXPECT_EQ(*a.AppendNew(), 0);
    EXPECT_EQ(a.GetNUsed(), 1);
}

int CompareInts(const void* x, const void* y) {
    const int a = *static_cast<const int*>(x);
    const int b = *static_cast<const int*>(y);
    return (a > b) - (a < b);
}

TEST(VArray, SortsTheUsedElements) {
    VKTVArray<int> a;
    for (int v : {5, -3, 9, 0, 5}) {
        *a.AppendNew() = v;
    }
    a.Sort(CompareInts);
    EXPECT_EQ(std::vector<int>(a.GetAt(0), a.GetAt(0) + 5), (std::vector<int>{-3, 0, 5, 5, 9}));
    VKTVArray<int> empty;
    empty.Sort(CompareInts);
}

// An append whose storage cannot be had throws std::bad_alloc and leaves the array as it was: the
// count is not raised over elements that do not exist.
struct MiB {
    unsigned char bytes[1 << 20];
};

TEST(VArray, AFailedGrowthLeavesTheArrayAsItWas) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer ends the process on an allocation of this size";
#else
    VKTVArray<MiB> a;
    a.AppendN(2)->bytes[0] = 7;
    MiB* const before = a.GetAt(0);
    // About 1.2e15 bytes: more than the address space holds.
    EXPECT_THROW(a.AppendN(INT_MAX / 2), std::bad_alloc);
    EXPECT_EQ(a.GetNUsed(), 2);
    EXPECT_EQ(a.GetAt(0), before);
    EXPECT_EQ(a.GetAt(0)->bytes[0], 7);
    a.AppendNew()->bytes[0] = 8; // still room in the first allocation of 12
    EXPECT_EQ(a.GetNUsed(), 3);
    EXPECT_EQ(a.GetAt(0), before);
#endif
}

TEST(VArrayDeathTest, BoundsAreChecked) {
    EXPECT_DEATH(
        {
            VKTVArray<int> a;
            a.GetAt(1);
        },
        "ElementN >= 0 && ElementN <= NElementsUsed");
    EXPECT_DEATH(
        {
            VKTVArray<int> a;
            a.AppendN(3);
            a.GetAt(-1);
        },
        "ElementN >= 0");
    EXPECT_DEATH(
        {
            VKTVArray<int> a;
            a.AppendN(3);
            a.RemoveRange(1, 3);
        },
        "Last < NElementsUsed");
    EXPECT_DEATH(
        {
            VKTVArray<int> a;
            a.AppendN(-1);
        },
        "N >= 0");
}

} // namespace
