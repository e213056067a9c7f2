// The cursor over a file's bytes: reads that move it, refusals with and without the warning that leave it in
// place, skips, rebinding, an index outside the bytes.
#include "foundation/VKTData.h"
#include "foundation/VKTException.h"
#include "platform/core/TestMessageBoxes.h"

#include <gtest/gtest.h>

#include <ostream>

#include <climits>
#include <vector>

using namespace plat;

namespace {

// Ten bytes 00..09.
const unsigned char kTen[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

TEST(VKTData, NewCursorIsEmpty) {
    VKTData d;
    EXPECT_EQ(d.VKT_GetSize(), 0);
    EXPECT_EQ(d.VKT_GetOffset(), 0);
}

TEST(VKTData, ReadsMoveTheCursorAndExactlyTheRestSucceeds) {
    VKTData d;
    d.VKT_InitIn_VKTData(kTen, 10);
    unsigned char buf[10] = {};
    EXPECT_TRUE(d.VKT_ReadBytes(buf, 3));
    EXPECT_EQ(buf[0], 0);
    EXPECT_EQ(buf[2], 2);
    // A read of no bytes succeeds and leaves the offset at 3. The next read then asks for 7 bytes,
    // and 3 + 7 = 10 is exactly the size.
    EXPECT_TRUE(d.VKT_ReadBytes(buf, 0));
    EXPECT_EQ(d.VKT_GetOffset(), 3);
    EXPECT_TRUE(d.VKT_ReadBytes(buf, 7));
    // The buffer is filled from its start on every read, so buf[6] is the byte at offset 3 + 6 =
    // 9.
    EXPECT_EQ(buf[6], 9);
    EXPECT_EQ(d.VKT_GetOffset(), 10);
    EXPECT_EQ(d[9], 9);
    EXPECT_EQ(d.VKT_GetOffset(), 10); // operator[] does not move the cursor
}

// Each refusal shows the warning with the count and the offset and throws code 0; nothing moves.
struct RefusalCase {
    const char* name;
    int startOffset; // set with VKT_SetOffset (as an offset computed from a file would be)
    bool skip;       // VKT_Skip instead of VKT_ReadBytes
    int n;
    // The count appears as a signed decimal and the offset as eight hex digits of its 32-bit
    // pattern, so offset -1 reads 0xFFFFFFFF.
    const char* warning;
};
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class VKTDataRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(VKTDataRefusal, WarnsThrowsAndLeavesTheCursor) {
    const RefusalCase& c = GetParam();
    // Created before the refused call, so that the warning is recorded here for the checks at the
    // end.
    ScriptedMessageBoxes boxes;
    VKTData d;
    d.VKT_InitIn_VKTData(kTen, 10);
    d.VKT_SetOffset(c.startOffset);
    // The marker 0xAA does not occur in the ten source bytes, so finding it unchanged shows that a
    // refused read has not begun to fill the buffer.
    unsigned char buf[16] = {0xAA};
    try {
        if (c.skip) {
            d.VKT_Skip(c.n);
        } else {
            d.VKT_ReadBytes(buf, c.n);
        }
        // FAIL records the failure and returns from the test, so a call that is wrongly accepted
        // does not reach the checks below.
        FAIL() << "not refused";
    } catch (const VKTException& e) {
        EXPECT_EQ(e.VKT_GetCode(), 0);
    }
    EXPECT_EQ(d.VKT_GetOffset(), c.startOffset);
    EXPECT_EQ(buf[0], 0xAA);
    const auto rec = boxes.Boxes();
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].text, c.warning);
    EXPECT_EQ(rec[0].caption, "Veltrino Warning");
}

// The huge counts rule out a test that simply adds: 4 + INT_MAX does not fit in an int. The
// starting offset must be valid as well: a skip of -0x7FFFFFF0 from 0x7FFFFFF0 would land on 0,
// inside the bytes, yet it is refused. For the same reason a count of 0 is refused at offsets 11
// and -3.
INSTANTIATE_TEST_SUITE_P(
    Cases, VKTDataRefusal,
    ::testing::Values(
        RefusalCase{"ReadOnePastTheEnd", 10, false, 1, "Can't read 1 bytes at 0x0000000A"},
        RefusalCase{"ReadMoreThanLeft", 7, false, 4, "Can't read 4 bytes at 0x00000007"},
        RefusalCase{"ReadNegativeCount", 5, false, -1, "Can't read -1 bytes at 0x00000005"},
        RefusalCase{"ReadFromBeforeTheStart", -1, false, 1, "Can't read 1 bytes at 0xFFFFFFFF"},
        RefusalCase{"ReadNothingFromPastTheEnd", 11, false, 0, "Can't read 0 bytes at 0x0000000B"},
        RefusalCase{"ReadHugeCount", 1, false, INT_MAX, "Can't read 2147483647 bytes at 0x00000001"},
        RefusalCase{"SkipPastTheEnd", 4, true, 7, "Can't read 7 bytes at 0x00000004"},
        RefusalCase{"SkipBeforeTheStart", 4, true, -5, "Can't read -5 bytes at 0x00000004"},
        RefusalCase{"SkipHugeCount", 4, true, INT_MAX, "Can't read 2147483647 bytes at 0x00000004"},
        RefusalCase{"SkipMostNegative", 4, true, INT_MIN, "Can't read -2147483648 bytes at 0x00000004"},
        RefusalCase{"SkipWhileOutside", 0x7FFFFFF0, true, -0x7FFFFFF0,
                    "Can't read -2147483632 bytes at 0x7FFFFFF0"},
        RefusalCase{"SkipZeroWhileBeforeTheStart", -3, true, 0, "Can't read 0 bytes at 0xFFFFFFFD"}),
    [](const auto& info) { return std::string(info.param.name); });

// A quiet cursor refuses the same reads and skips, throwing code 0 with the cursor unmoved, but
// shows no box.
TEST_P(VKTDataRefusal, AQuietCursorRefusesWithoutTheWarning) {
    // Both tests belong to one fixture, so the table above feeds this one too, and the quiet
    // switch is the only difference in how the cursor is set up.
    const RefusalCase& c = GetParam();
    ScriptedMessageBoxes boxes;
    VKTData d;
    d.VKT_InitIn_VKTData(kTen, 10);
    d.VKT_SetQuiet(true);
    d.VKT_SetOffset(c.startOffset);
    unsigned char buf[16] = {0xAA};
    try {
        if (c.skip) {
            d.VKT_Skip(c.n);
        } else {
            d.VKT_ReadBytes(buf, c.n);
        }
        FAIL() << "not refused";
    } catch (const VKTException& e) {
        EXPECT_EQ(e.VKT_GetCode(), 0);
    }
    EXPECT_EQ(d.VKT_GetOffset(), c.startOffset);
    EXPECT_EQ(buf[0], 0xAA);
    EXPECT_EQ(boxes.Count(), 0u);
}

struct SkipCase {
    int startOffset, n, endOffset;
};

TEST(VKTData, SkipsInsideTheBytesSucceed) {
    // Both ends count as inside: the offset may equal the size, 10, where nothing is left to read,
    // and from there a skip of -10 gets back to 0.
    const SkipCase cases[] = {
        {0, 10, 10},  // to exactly the end
        {10, -10, 0}, // back to exactly the start
        {5, 0, 5},
        {3, -2, 1},
    };
    for (const auto& c : cases) {
        VKTData d;
        d.VKT_InitIn_VKTData(kTen, 10);
        d.VKT_SetOffset(c.startOffset);
        d.VKT_Skip(c.n);
        EXPECT_EQ(d.VKT_GetOffset(), c.endOffset) << c.startOffset << " + " << c.n;
    }
}

TEST(VKTData, RebindingResetsTheOffset) {
    VKTData d;
    d.VKT_InitIn_VKTData(kTen, 10);
    d.VKT_Skip(4);
    // The new range holds the values 2, 3 and 4. Had the old offset of 4 survived, it would lie
    // past the new size of 3 and the read would be refused; from offset 0 it yields 2.
    d.VKT_InitIn_VKTData(kTen + 2, 3);
    unsigned char b = 0;
    d.VKT_ReadBytes(&b, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(d.VKT_GetSize(), 3);
}

// The index is signed, so the check needs both bounds. 10 is the first index past the end and -1
// the last one before the start.
TEST(VKTDataDeathTest, IndexOutsideTheBytesFailsTheCheck) {
    EXPECT_DEATH(
        {
            VKTData d;
            d.VKT_InitIn_VKTData(kTen, 10);
            (void)d[10];
        },
        "Index >= 0 && Index < Size");
    EXPECT_DEATH(
        {
            VKTData d;
            d.VKT_InitIn_VKTData(kTen, 10);
            (void)d[-1];
        },
        "Index >= 0 && Index < Size");
}

} // namespace
