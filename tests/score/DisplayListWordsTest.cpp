// The display list's words: kept in blocks that never move, read back as written across the
// blocks' edges, ranges removed across them.
#include "score/VKTDisplayListWords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kWords = 3 * 65536 + 17;

TEST(DisplayListWords, WordsStayWhereTheyAreAsTheListGrows) {
    VKTDisplayListWords list;
    std::vector<std::int32_t*> addresses;
    for (int i = 0; i < kWords; ++i) {
        std::int32_t* w = list.AppendNew();
        EXPECT_EQ(*w, 0);
        *w = i * 7 + 1;
        if (i % 4096 == 0) {
            addresses.push_back(w);
        }
    }
    ASSERT_EQ(list.GetNUsed(), kWords);
    for (std::size_t k = 0; k < addresses.size(); ++k) {
        EXPECT_EQ(addresses[k], list.GetAt(static_cast<int>(k) * 4096)) << k;
    }
    const VKTDisplayListWords& read = list;
    for (int i = 0; i < kWords; ++i) {
        ASSERT_EQ(*read.GetAt(i), i * 7 + 1) << i;
    }
}

TEST(DisplayListWords, ARangeAcrossABlockEdgeIsRemovedAndTheRestMovesDown) {
    VKTDisplayListWords list;
    for (int i = 0; i < 65536 + 100; ++i) {
        *list.AppendNew() = i;
    }
    list.RemoveRange(65530, 65540);
    ASSERT_EQ(list.GetNUsed(), 65536 + 100 - 11);
    EXPECT_EQ(*list.GetAt(65529), 65529);
    EXPECT_EQ(*list.GetAt(65530), 65541);
    EXPECT_EQ(*list.GetAt(list.GetNUsed() - 1), 65536 + 99);
    // A word appended over a removed one's old place is zero.
    EXPECT_EQ(*list.AppendNew(), 0);
    list.RemoveAll();
    EXPECT_EQ(list.GetNUsed(), 0);
    *list.AppendNew() = 5;
    EXPECT_EQ(*list.GetAt(0), 5);
}

} // namespace
