// Large blocks (a file image of megabytes) through VKTDataBlock: freed as they were allocated
// whatever the block's size has become since, and handed on whole.
#include "foundation/VKTDataBlock.h"
#include "platform/core/Memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr plat::DWORD kLarge = static_cast<plat::DWORD>(plat::kLargeBytes) * 3 + 11;

// Every byte of the block, written and read back: the whole block is the caller's.
void Fill(VKTDataBlock& b, unsigned char seed) {
    for (plat::DWORD i = 0; i < b.GetNBytes(); ++i) {
        b.GetData()[i] = static_cast<unsigned char>(i + seed);
    }
}
bool Holds(const VKTDataBlock& b, unsigned char seed) {
    for (plat::DWORD i = 0; i < b.GetNBytes(); ++i) {
        if (b[i] != static_cast<unsigned char>(i + seed)) {
            return false;
        }
    }
    return true;
}

// Freeing goes by the size the bytes were allocated with: after a shrink to a small size, a large
// block is still given back as a large one (the heap's free of it would end the program).
TEST(DataBlockLarge, ShrunkLargeBlockIsFreedAsItWasAllocated) {
    {
        VKTDataBlock b;
        b.AllocateBlock(kLarge);
        Fill(b, 1);
        EXPECT_TRUE(Holds(b, 1));
        b.AdjustSize(10);
        EXPECT_EQ(b.GetNBytes(), 10u);
        EXPECT_TRUE(Holds(b, 1));
    }
    {
        VKTDataBlock b;
        b.AllocateBlock(kLarge);
        b.AdjustSize(0);
        b.AllocateBlock(20); // frees the large bytes first
        Fill(b, 2);
        EXPECT_TRUE(Holds(b, 2));
    }
}

TEST(DataBlockLarge, HandedOnWholeAndFreedOnce) {
    VKTDataBlock taken;
    {
        VKTDataBlock b;
        b.AllocateBlock(kLarge);
        Fill(b, 3);
        b.AdjustSize(kLarge - 5);
        taken.AllocateBlock(7); // its small bytes are freed by the take-over
        taken.TakeOverDataBlockFrom(&b);
        EXPECT_EQ(b.GetData(), nullptr);
        EXPECT_EQ(b.GetNBytes(), 0u);
    }
    EXPECT_EQ(taken.GetNBytes(), kLarge - 5);
    EXPECT_TRUE(Holds(taken, 3));
    // And back to a small block, and to a large one again.
    VKTDataBlock small;
    small.AllocateBlock(3);
    Fill(small, 4);
    taken.TakeOverDataBlockFrom(&small);
    EXPECT_TRUE(Holds(taken, 4));
    taken.AllocateBlock(kLarge);
    Fill(taken, 5);
    EXPECT_TRUE(Holds(taken, 5));
}

} // namespace
