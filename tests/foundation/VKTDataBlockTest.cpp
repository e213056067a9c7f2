// The data block: writes inside its range, an empty block, take-over, overwrite and moves with the size kept,
// the failing checks.
#include "foundation/VKTDataBlock.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstring>
#include <vector>

namespace {

// Checks a block of bytes for its range rules, its hand-over of ownership and its moves in place.
// The write cases run one lambda in two ways: directly when the write must succeed, and inside a
// death test when the block's check must end the process. The later tests go step by step, a step
// working on the bytes that the one before has left. A refusal ends the process and returns no
// error, so it is watched from a child process.
struct WriteCase {
    const char* name;
    plat::DWORD size, offset, n;
    bool accepted;
};
void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

class DataBlockWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(DataBlockWrite, RangeIsChecked) {
    const WriteCase& c = GetParam();
    // Sixteen bytes are more than the largest n in the table, which is 10, so a refusal comes from
    // the target's range and not from a short source.
    const std::vector<unsigned char> source(16, 0x5A);
    auto write = [&] {
        VKTDataBlock b;
        b.AllocateBlock(c.size);
        std::memset(b.GetData(), 0, c.size);
        b.Write(source.data(), c.n, c.offset);
        for (plat::DWORD i = 0; i < c.size; ++i) {
            const bool inside = i >= c.offset && i < c.offset + c.n;
            if (b[i] != (inside ? 0x5A : 0)) {
                // Aborting without the RangeInside text keeps a wrong result from passing as the
                // expected refusal in the death test.
                std::abort();
            }
        }
    };
    if (c.accepted) {
        write();
    } else {
        EXPECT_DEATH(write(), "RangeInside\\(TargetOffset, NBytes, NDataBytes\\)");
    }
}

// Offset 10 with no bytes is accepted in a block of 10, but offset 11 is not: the offset itself is
// bounded even when nothing is written.
INSTANTIATE_TEST_SUITE_P(Cases, DataBlockWrite,
                         ::testing::Values(WriteCase{"EndsAtTheSize", 10, 6, 4, true},
                                           WriteCase{"Whole", 10, 0, 10, true},
                                           WriteCase{"NothingAtTheEnd", 10, 10, 0, true},
                                           WriteCase{"OneByteMore", 10, 6, 5, false},
                                           WriteCase{"OffsetPastTheEnd", 10, 11, 0, false},
                                           // offset + n wraps to 3 in 32-bit unsigned arithmetic
                                           WriteCase{"WrapsAround", 10, 0xFFFFFFFCu, 7, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DataBlock, EmptyAfterConstruction) {
    VKTDataBlock b;
    EXPECT_EQ(b.GetData(), nullptr);
    EXPECT_EQ(b.GetNBytes(), 0u);
    b.Write(nullptr, 0, 0); // an empty list's bytes into an empty block
}

TEST(DataBlock, TakeOverLeavesTheSourceEmpty) {
    VKTDataBlock target;
    target.AllocateBlock(4); // freed by the take-over (AddressSanitizer reports a leak otherwise)
    VKTDataBlock source;
    source.AllocateBlock(3);
    const unsigned char bytes[3] = {1, 2, 3};
    source.Write(bytes, 3, 0);
    // Taken before the take-over, so that the comparison below shows the same bytes changing owner
    // and not a copy of them.
    unsigned char* p = source.GetData();
    target.TakeOverDataBlockFrom(&source);
    EXPECT_EQ(source.GetData(), nullptr);
    EXPECT_EQ(source.GetNBytes(), 0u);
    EXPECT_EQ(target.GetData(), p);
    EXPECT_EQ(target.GetNBytes(), 3u);
    EXPECT_EQ(target[2], 3);
}

TEST(DataBlock, OverWriteMoveDataAndAdjustSize) {
    VKTDataBlock b;
    b.AllocateBlock(8);
    const unsigned char bytes[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    b.Write(bytes, 8, 0);
    // Bytes 0 to 4 land on 2 to 6. A plain copy from the front would read bytes it had already
    // overwritten and repeat 0, 1.
    b.MoveData(0, 2, 5); // overlapping move up
    EXPECT_EQ(std::vector<unsigned char>(b.GetData(), b.GetData() + 8),
              (std::vector<unsigned char>{0, 1, 0, 1, 2, 3, 4, 7}));
    b.OverWrite(1, b.GetData() + 2, 3); // overlapping copy down
    EXPECT_EQ(std::vector<unsigned char>(b.GetData(), b.GetData() + 8),
              (std::vector<unsigned char>{0, 0, 1, 2, 2, 3, 4, 7}));
    b.AdjustSize(5);
    EXPECT_EQ(b.GetNBytes(), 5u);
    EXPECT_EQ(b[4], 2);
}

TEST(DataBlockDeathTest, ChecksFail) {
    EXPECT_DEATH(
        {
            VKTDataBlock b;
            b.AllocateBlock(3);
            (void)b[3];
        },
        "Index < NDataBytes");
    EXPECT_DEATH(
        {
            VKTDataBlock b;
            b.TakeOverDataBlockFrom(&b);
        },
        "this != pVKTDataBlock");
    EXPECT_DEATH(
        {
            VKTDataBlock b;
            b.AllocateBlock(3);
            b.AdjustSize(4);
        },
        "NewNBytes <= NDataBytes");
    // The source range 1 to 2 fits in 3 bytes, but the target range would be 2 to 3, one byte past
    // the end.
    EXPECT_DEATH(
        {
            VKTDataBlock b;
            b.AllocateBlock(3);
            b.MoveData(1, 2, 2);
        },
        "RangeInside");
}

} // namespace
