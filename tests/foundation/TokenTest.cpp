// The token (one holder at a time, misuse failing the check, across threads) and the interlocked counter
// (unique values across threads).
#include "foundation/VKT_InterlockedIncrement.h"
#include "foundation/VKT_Token.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Checks a token that one VKT_AcquireToken can hold at a time, and a counter that hands out
// consecutive numbers, first on one thread and then on several. An acquirer tries in its
// constructor, reports the result through TokenAcquired and gives the token back when it is
// destroyed, so scopes and resets control the release. A failed attempt does not wait; the caller
// has to try again. Misuse aborts the process, which is why those cases run as death tests.
TEST(Token, SecondHolderFailsUntilTheFirstIsGone) {
    VKT_Token token;
    auto first = std::make_unique<VKT_AcquireToken>(&token);
    EXPECT_TRUE(first->TokenAcquired());
    VKT_AcquireToken second(&token);
    EXPECT_FALSE(second.TokenAcquired());
    second.TryToAcquireAgain(&token);
    EXPECT_FALSE(second.TokenAcquired());
    first.reset();
    second.TryToAcquireAgain(&token);
    EXPECT_TRUE(second.TokenAcquired());
}

TEST(Token, NullTokenIsNeverHeld) {
    VKT_AcquireToken none(nullptr);
    EXPECT_FALSE(none.TokenAcquired());
}

// The token is held, but by another object than the one named in the release, so the check aborts
// instead of freeing it.
TEST(TokenDeathTest, ReleaseByAnotherHolderFailsTheCheck) {
    EXPECT_EXIT(
        {
            VKT_Token token;
            VKT_AcquireToken holder(&token);
            VKT_AcquireToken stranger(nullptr);
            token.Release(&stranger);
        },
        ::testing::KilledBySignal(SIGABRT), "this->pVKT_AcquireToken == pVKT_AcquireToken");
}

// The second token is free, yet the attempt aborts: an acquirer that already holds one would
// otherwise lose track of it.
TEST(TokenDeathTest, TryingAgainWhileHoldingFailsTheCheck) {
    EXPECT_EXIT(
        {
            VKT_Token token;
            VKT_Token other;
            VKT_AcquireToken holder(&token);
            holder.TryToAcquireAgain(&other);
        },
        ::testing::KilledBySignal(SIGABRT), "this->pVKT_Token == nullptr");
}

// Many threads race for one token; at most one holds it at any time, and a release followed at
// once by another thread's acquisition never trips the holder check.
TEST(TokenThreads, AtMostOneHolderAtATime) {
    VKT_Token token;
    std::atomic<int> holders{0};
    std::atomic<int> maxHolders{0};
    std::atomic<int> acquisitions{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                // Declared inside the loop, so each pass ends by releasing the token if it was
                // obtained.
                VKT_AcquireToken acquire(&token);
                if (acquire.TokenAcquired()) {
                    const int now = holders.fetch_add(1) + 1;
                    int seen = maxHolders.load();
                    // Raises the maximum without a lock. A failed exchange reloads seen, so the
                    // loop ends once another thread has stored a value at least as large.
                    while (now > seen && !maxHolders.compare_exchange_weak(seen, now)) {
                    }
                    acquisitions.fetch_add(1);
                    // Must come before acquire is destroyed. Otherwise the next holder could count
                    // 2 while this one had already let go.
                    holders.fetch_sub(1);
                }
            }
        });
    }
    for (auto& th : threads) {
        th.join();
    }
    EXPECT_EQ(maxHolders.load(), 1);
    // Guards against a run in which nobody got the token and the maximum proved nothing.
    EXPECT_GT(acquisitions.load(), 0);
    VKT_AcquireToken last(&token);
    EXPECT_TRUE(last.TokenAcquired());
}

TEST(InterlockedIncrement, HandsOutOneTwoThree) {
    VKT_InterlockedIncrement counter;
    EXPECT_EQ(counter.VKT_Increment(), 1);
    EXPECT_EQ(counter.VKT_Increment(), 2);
    EXPECT_EQ(counter.VKT_Increment(), 3);
}

TEST(InterlockedIncrementThreads, ValuesAreUniqueAcrossThreads) {
    constexpr int kThreads = 6;
    constexpr int kPerThread = 20000;
    VKT_InterlockedIncrement counter;
    std::vector<std::vector<std::int32_t>> got(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The index is captured by value because the loop variable changes while the thread runs.
        // Each thread fills only its own vector, so no lock is needed.
        threads.emplace_back([&, t] {
            got[t].reserve(kPerThread);
            for (int i = 0; i < kPerThread; ++i) {
                got[t].push_back(counter.VKT_Increment());
            }
        });
    }
    for (auto& th : threads) {
        th.join();
    }
    std::vector<std::int32_t> all;
    for (const auto& v : got) {
        // Each thread sees its own values rise.
        EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
        all.insert(all.end(), v.begin(), v.end());
    }
    std::sort(all.begin(), all.end());
    ASSERT_EQ(all.size(), static_cast<size_t>(kThreads * kPerThread));
    // After sorting, index i must hold i + 1. A repeated 5 would sit at index 5, where 6 is
    // expected.
    for (size_t i = 0; i < all.size(); ++i) {
        ASSERT_EQ(all[i], static_cast<std::int32_t>(i + 1)) << "every value from 1 up, each once";
    }
}

} // namespace
