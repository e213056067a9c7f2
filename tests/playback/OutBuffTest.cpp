// The output ring: its entries, an empty ring, 500 entries holding 499, the counts after wrapping, freeing
// and allocating again.
#include "playback/OutBuff.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

namespace {

// Derives the fields from n so that a reader can tell which entry came out: n = 10 gives time 10,
// value 30 and track 3. The values stay far below 0x01000000, so the top byte, which holds the
// kind, is 0.
VKTMidiOutEvent Entry(std::int32_t n) {
    return {n, static_cast<std::uint32_t>(n) * 3u, n % 7, 0, 0};
}

// The size is pinned as well as the contents: five fields of four bytes leave no room for padding.
// The kind is read from the top byte of Value, so 0x02000000 gives 2.
TEST(OutBuff, EntryIsTwentyBytesAndTheEndEntryIsKindTwo) {
    EXPECT_EQ(sizeof(VKTMidiOutEvent), 20u);
    const VKTMidiOutEvent end = VKTEndOfPieceMidiOutEvent();
    EXPECT_EQ(end.dtFromStart, 0);
    EXPECT_EQ(end.Value, 0x02000000u);
    EXPECT_EQ(VKTMidiOutEventKindOf(end.Value), 2u);
    EXPECT_EQ(VKTFormatMidiOutEvent({0x1234, 0x00403C90, 0, 0, 0}),
              "VKTMidiOutEvent (dtFromStart 0x00001234, Value 0x00403C90)");
}

// A ring that was never allocated counts as full although it holds nothing, so a producer that
// loops until the ring is full stops at once. It does not ask for a top-up either, even though its
// 0 free entries come with 0 used ones.
TEST(OutBuff, RingWithoutEntriesReportsNothingAndTakesNothing) {
    VKTCircularBufferInfo ring;
    EXPECT_EQ(ring.VKTGetNUsedEntries(), 0);
    EXPECT_EQ(ring.VKTGetNFreeEntries(), 0);
    EXPECT_TRUE(ring.VKTIsFull());
    EXPECT_FALSE(ring.VKTWantsTopUp());
    // The put is dropped without being counted, which the zero from VKTGetNPuts below confirms.
    ring.VKTPutEntry(Entry(1));
    VKTMidiOutEvent out;
    EXPECT_FALSE(ring.VKTGetEntry(&out));
    EXPECT_EQ(ring.VKTGetNPuts(), 0u);
    // Zero and negative sizes are refused, and the ring stays at capacity 0.
    EXPECT_FALSE(ring.VKTAllocCircularBuffer(0));
    EXPECT_FALSE(ring.VKTAllocCircularBuffer(-5));
    EXPECT_EQ(ring.VKTGetCapacity(), 0);
}

// One slot always stays unused, so 500 entries hold 499.
TEST(OutBuff, FiveHundredEntriesHold499AndTheNextPutIsDropped) {
    VKTCircularBufferInfo ring;
    ASSERT_EQ(ring.VKTAllocCircularBuffer(), 500);
    EXPECT_TRUE(ring.VKTIsEmpty());
    EXPECT_EQ(ring.VKTGetNFreeEntries(), 499);
    for (int i = 0; i < 499; ++i) {
        EXPECT_FALSE(ring.VKTIsFull()) << i;
        ring.VKTPutEntry(Entry(i));
    }
    EXPECT_TRUE(ring.VKTIsFull());
    EXPECT_EQ(ring.VKTGetNUsedEntries(), 499);
    // Entry 999 must neither replace the oldest entry nor count as a put. The loop below proves
    // this by reading back exactly 0 to 498 in order.
    ring.VKTPutEntry(Entry(999));
    EXPECT_EQ(ring.VKTGetNPuts(), 499u);
    EXPECT_EQ(ring.VKTGetNUsedEntries(), 499);
    for (int i = 0; i < 499; ++i) {
        VKTMidiOutEvent out;
        ASSERT_TRUE(ring.VKTGetEntry(&out));
        EXPECT_EQ(out.dtFromStart, i);
        EXPECT_EQ(out.Value, static_cast<std::uint32_t>(i) * 3u);
        EXPECT_EQ(out.DocTrackN, i % 7);
    }
    VKTMidiOutEvent out;
    EXPECT_FALSE(ring.VKTGetEntry(&out));
    EXPECT_EQ(ring.VKTGetNGets(), 499u);
}

// Counts after get and put have each wrapped past the end: {puts, gets, then puts, gets} and what
// the ring says then.
struct WrapCase {
    // Each batch has to fit: a put beyond 499 held entries would be dropped, and a get from an
    // empty ring fails. The indices are the totals modulo 500, so 300 + 300 puts leave the put
    // index at 100 and 300 + 100 gets leave the get index at 400.
    int put1, get1, put2, get2;
    int used, freeSlots, getIndex, putIndex;
    bool wantsTopUp;
};

class OutBuffWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(OutBuffWrap, UsedAndFreeAreRightAfterWrapping) {
    const WrapCase c = GetParam();
    VKTCircularBufferInfo ring;
    ASSERT_EQ(ring.VKTAllocCircularBuffer(), 500);
    // Both numbers run on through the two batches, so the order is checked across the wrap and not
    // just within one batch.
    int putN = 0;
    int getN = 0;
    auto put = [&](int n) {
        for (int i = 0; i < n; ++i) {
            ring.VKTPutEntry(Entry(putN++));
        }
    };
    // A failed ASSERT_TRUE leaves only this lambda, not the test, so the checks after the batches
    // still run.
    auto get = [&](int n) {
        for (int i = 0; i < n; ++i) {
            VKTMidiOutEvent out;
            ASSERT_TRUE(ring.VKTGetEntry(&out));
            EXPECT_EQ(out.dtFromStart, getN++); // FIFO across the wrap
        }
    };
    put(c.put1);
    get(c.get1);
    put(c.put2);
    get(c.get2);
    EXPECT_EQ(ring.VKTGetNUsedEntries(), c.used);
    EXPECT_EQ(ring.VKTGetNFreeEntries(), c.freeSlots);
    EXPECT_EQ(ring.VKTGetGetIndex(), c.getIndex);
    EXPECT_EQ(ring.VKTGetPutIndex(), c.putIndex);
    EXPECT_EQ(ring.VKTWantsTopUp(), c.wantsTopUp);
    // The totals do not wrap with the indices: the first row ends with 600 puts while its put
    // index is 100.
    EXPECT_EQ(ring.VKTGetNPuts(), static_cast<std::uint32_t>(c.put1 + c.put2));
    EXPECT_EQ(ring.VKTGetNGets(), static_cast<std::uint32_t>(c.get1 + c.get2));
}

INSTANTIATE_TEST_SUITE_P(Cases, OutBuffWrap,
                         ::testing::Values(
                             // put wraps past the end, get has not
                             WrapCase{300, 300, 300, 100, 200, 299, 400, 100, true},
                             // both wrapped: get at 99, put at 149
                             WrapCase{499, 499, 150, 100, 50, 449, 99, 149, true},
                             // put wrapped to just behind get: full again
                             WrapCase{400, 400, 499, 0, 499, 0, 400, 399, false},
                             // exactly 50 free wants a top-up, 49 does not
                             WrapCase{449, 0, 0, 0, 449, 50, 0, 449, true},
                             WrapCase{450, 0, 0, 0, 450, 49, 0, 450, false}),
                         [](const ::testing::TestParamInfo<WrapCase>& info) {
                             // The four batch sizes differ from row to row, which gives each case
                             // the unique name that GoogleTest requires.
                             const auto& c = info.param;
                             return vkt_test::CaseNameOf("put", c.put1, "get", c.get1, "put", c.put2, "get",
                                                         c.get2);
                         });

TEST(OutBuff, FreeClearsAndANewAllocationStartsTheCountsAgain) {
    VKTCircularBufferInfo ring;
    ASSERT_EQ(ring.VKTAllocCircularBuffer(), 500);
    ring.VKTPutEntry(Entry(1));
    // The ring still holds an entry here, so the checks below show that freeing discards the
    // contents and the put count along with the storage.
    ring.VKTFreeCircularBuffer();
    EXPECT_EQ(ring.VKTGetCapacity(), 0);
    EXPECT_EQ(ring.VKTGetNPuts(), 0u);
    VKTMidiOutEvent out;
    EXPECT_FALSE(ring.VKTGetEntry(&out));
    // The smaller size shows that the limits follow the new allocation: 3 entries leave 2 free.
    ASSERT_TRUE(ring.VKTAllocCircularBuffer(3));
    EXPECT_EQ(ring.VKTGetNFreeEntries(), 2);
    EXPECT_TRUE(ring.VKTIsEmpty());
}

} // namespace
