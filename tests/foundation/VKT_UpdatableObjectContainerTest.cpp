// The updatable object container: no copy before an update, the stored object after one, odd sizes, and a
// reader that never sees a torn copy.
#include "foundation/VKT_UpdatableObjectContainer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>

namespace {

// The shape of the play-position record: five 32-bit words.
struct FiveWords {
    std::uint32_t w[5];
};

TEST(UpdatableObjectContainer, NeverUpdatedEveryCopyFails) {
    VKT_UpdatableObjectContainer<FiveWords> c;
    FiveWords out{{9, 9, 9, 9, 9}};
    EXPECT_FALSE(c.VKTGetConsistentCopy(&out));
    EXPECT_FALSE(c.VKTGetConsistentCopy(&out));
    EXPECT_EQ(out.w[0], 9u); // a failed copy leaves the output alone
}

TEST(UpdatableObjectContainer, AfterAnUpdateTheCopyIsTheStoredObject) {
    VKT_UpdatableObjectContainer<FiveWords> c;
    c.VKTUpdate(FiveWords{{1, 2, 3, 4, 5}});
    FiveWords out{};
    ASSERT_TRUE(c.VKTGetConsistentCopy(&out));
    EXPECT_EQ(out.w[4], 5u);
    c.VKTUpdate(FiveWords{{6, 7, 8, 9, 10}});
    ASSERT_TRUE(c.VKTGetConsistentCopy(&out));
    EXPECT_EQ(out.w[0], 6u);
    EXPECT_EQ(out.w[4], 10u);
}

TEST(UpdatableObjectContainer, ObjectsNotAWholeNumberOfWords) {
    struct Odd {
        std::uint8_t b[7];
    };
    VKT_UpdatableObjectContainer<Odd> c;
    c.VKTUpdate(Odd{{1, 2, 3, 4, 5, 6, 7}});
    Odd out{};
    ASSERT_TRUE(c.VKTGetConsistentCopy(&out));
    EXPECT_EQ(out.b[6], 7);
}

// One writer publishes records whose five words all hold the same count; a reader on another
// thread checks that every successful copy holds one record whole and that counts never go back.
TEST(UpdatableObjectContainerThreads, ReaderNeverSeesATornCopy) {
    constexpr std::uint32_t kUpdates = 200000;
    VKT_UpdatableObjectContainer<FiveWords> c;
    std::atomic<bool> writerDone{false};
    std::thread writer([&] {
        for (std::uint32_t n = 1; n <= kUpdates; ++n) {
            c.VKTUpdate(FiveWords{{n, n, n, n, n}});
        }
        writerDone.store(true, std::memory_order_release);
    });
    std::uint32_t last = 0, successes = 0, torn = 0, backwards = 0;
    auto readOnce = [&] {
        FiveWords out{};
        if (!c.VKTGetConsistentCopy(&out)) {
            return;
        }
        ++successes;
        for (std::uint32_t w : out.w) {
            torn += w != out.w[0];
        }
        backwards += out.w[0] < last;
        last = out.w[0];
    };
    while (!writerDone.load(std::memory_order_acquire)) {
        readOnce();
    }
    writer.join();
    readOnce();
    EXPECT_EQ(torn, 0u);
    EXPECT_EQ(backwards, 0u);
    EXPECT_GT(successes, 0u);
    EXPECT_EQ(last, kUpdates); // the final copy, after the writer ended, succeeds with the last record
}

} // namespace
