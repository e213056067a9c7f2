// The software synthesizer's inbox: the rings that carry messages from the sending threads to the
// thread that renders. A full ring refuses and counts, never waits; long messages come out whole;
// the renderer takes only what was sent before its block; the messages of several threads come
// out in the order of sending; a thread that ends gives its ring to the next.
#include "platform/sound/internal/fluidsynth/SynthInbox.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <limits>
#include <thread>
#include <vector>

using plat::internal::fluidsynth::SynthInbox;
using plat::internal::fluidsynth::SynthMessage;

namespace {

constexpr std::int64_t kEveryMessage = std::numeric_limits<std::int64_t>::max();

// What the renderer took, as plain values.
struct Taken {
    SynthMessage::Kind kind;
    std::uint32_t value;
    std::int64_t sentNs;
    std::vector<std::uint8_t> bytes;
};

void Keep(void* context, const SynthMessage& message) {
    std::vector<std::uint8_t> bytes;
    if (message.kind == SynthMessage::Kind::Long) {
        bytes.assign(message.bytes, message.bytes + message.value);
    }
    static_cast<std::vector<Taken>*>(context)->push_back(
        {message.kind, message.value, message.sentNs, bytes});
}

std::vector<Taken> DrainAll(SynthInbox& inbox, std::int64_t beforeNs = kEveryMessage) {
    std::vector<Taken> taken;
    inbox.Drain(beforeNs, &Keep, &taken);
    return taken;
}

TEST(SynthInbox, AFullRingRefusesAndCountsAndTakesAgainOnceDrained) {
    SynthInbox inbox;
    std::uint32_t sent = 0;
    while (inbox.PostShort(0x90 | (sent << 8))) {
        ++sent;
        ASSERT_LE(sent, SynthInbox::kSlotsPerRing);
    }
    EXPECT_EQ(sent, SynthInbox::kSlotsPerRing);
    EXPECT_EQ(inbox.Refused(), 1u);
    EXPECT_FALSE(inbox.PostReset());
    EXPECT_EQ(inbox.Refused(), 2u);
    const std::vector<Taken> taken = DrainAll(inbox);
    ASSERT_EQ(taken.size(), SynthInbox::kSlotsPerRing);
    for (std::uint32_t i = 0; i < taken.size(); ++i) {
        EXPECT_EQ(taken[i].value, 0x90 | (i << 8)) << i;
    }
    EXPECT_TRUE(inbox.PostShort(0x80));
    ASSERT_EQ(DrainAll(inbox).size(), 1u);
    EXPECT_EQ(inbox.Refused(), 2u);
}

// Lengths on either side of the ring's 32-byte slots, between short messages and resets, as the
// ring wraps round many times.
TEST(SynthInbox, LongMessagesComeOutWholeAndInOrderAsTheRingWraps) {
    SynthInbox inbox;
    std::vector<Taken> expected;
    for (int round = 0; round < 40; ++round) {
        for (std::size_t length : {2, 3, 31, 32, 33, 64, 65, 100, 1000}) {
            std::vector<std::uint8_t> bytes(length);
            for (std::size_t i = 0; i < length; ++i) {
                bytes[i] = static_cast<std::uint8_t>(i * 7 + length + round);
            }
            bytes.front() = 0xF0;
            bytes.back() = 0xF7;
            ASSERT_TRUE(inbox.PostLong(bytes.data(), bytes.size()));
            expected.push_back({SynthMessage::Kind::Long, static_cast<std::uint32_t>(length), 0, bytes});
            const auto value = static_cast<std::uint32_t>(0xB0 | (length << 8));
            ASSERT_TRUE(inbox.PostShort(value));
            expected.push_back({SynthMessage::Kind::Short, value, 0, {}});
        }
        ASSERT_TRUE(inbox.PostReset());
        expected.push_back({SynthMessage::Kind::Reset, 0, 0, {}});
        const std::vector<Taken> taken = DrainAll(inbox);
        ASSERT_EQ(taken.size(), expected.size()) << round;
        for (std::size_t i = 0; i < taken.size(); ++i) {
            EXPECT_EQ(taken[i].kind, expected[i].kind) << round << " " << i;
            EXPECT_EQ(taken[i].value, expected[i].value) << round << " " << i;
            EXPECT_EQ(taken[i].bytes, expected[i].bytes) << round << " " << i;
        }
        expected.clear();
    }
    EXPECT_EQ(inbox.Refused(), 0u);
}

TEST(SynthInbox, TheLongestLongMessageFitsAndALongerOneIsRefusedUncounted) {
    SynthInbox inbox;
    std::vector<std::uint8_t> longest(SynthInbox::kLongestLong, 0x11);
    longest.front() = 0xF0;
    longest.back() = 0xF7;
    EXPECT_TRUE(inbox.PostLong(longest.data(), longest.size()));
    longest.insert(longest.begin() + 1, 0x22);
    EXPECT_FALSE(inbox.PostLong(longest.data(), longest.size()));
    EXPECT_EQ(inbox.Refused(), 0u);
    const std::vector<Taken> taken = DrainAll(inbox);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].bytes.size(), SynthInbox::kLongestLong);
}

// The renderer takes what was sent before its block starts; the rest waits for the next block.
TEST(SynthInbox, ADrainTakesOnlyWhatWasSentBeforeItsTime) {
    SynthInbox inbox;
    ASSERT_TRUE(inbox.PostShort(0x90));
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const std::int64_t between = SynthInbox::NowNs();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(inbox.PostShort(0x80));
    const std::vector<Taken> first = DrainAll(inbox, between);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].value, 0x90u);
    EXPECT_LT(first[0].sentNs, between);
    const std::vector<Taken> second = DrainAll(inbox, between);
    EXPECT_TRUE(second.empty());
    const std::vector<Taken> rest = DrainAll(inbox);
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0].value, 0x80u);
    EXPECT_GE(rest[0].sentNs, between);
}

// Two threads take turns, each sending only once it has seen the other's last message sent, while
// a third drains all the time: the renderer takes 0, 1, 2, ... although they come from two rings.
// (A renderer that looked at each ring once per message took 97 before 96 here now and then.)
TEST(SynthInboxThreads, MessagesOfThreadsTakingTurnsComeOutInTheOrderOfSending) {
    constexpr std::uint32_t kMessages = 20000;
    SynthInbox inbox;
    std::atomic<std::uint32_t> turn{0};
    std::atomic<bool> sendersDone{false};
    auto sender = [&](std::uint32_t parity) {
        for (std::uint32_t n = parity; n < kMessages; n += 2) {
            while (turn.load(std::memory_order_acquire) != n) {
                std::this_thread::yield();
            }
            while (!inbox.PostShort(n)) {
                std::this_thread::yield(); // only the test waits for room
            }
            turn.store(n + 1, std::memory_order_release);
        }
    };
    std::vector<Taken> taken;
    std::thread renderer([&] {
        while (!sendersDone.load(std::memory_order_acquire)) {
            inbox.Drain(kEveryMessage, &Keep, &taken);
        }
        inbox.Drain(kEveryMessage, &Keep, &taken);
    });
    std::thread even(sender, 0u);
    std::thread odd(sender, 1u);
    even.join();
    odd.join();
    sendersDone.store(true, std::memory_order_release);
    renderer.join();
    ASSERT_EQ(taken.size(), kMessages);
    for (std::uint32_t i = 0; i < kMessages; ++i) {
        ASSERT_EQ(taken[i].value, i);
    }
}

// Four threads send at once into rings that the renderer drains meanwhile: each thread's messages
// come out complete and in its order, and every refusal is counted.
TEST(SynthInboxThreads, EachThreadsMessagesComeOutInItsOrderWhileSentAtOnce) {
    constexpr std::uint32_t kThreads = 4;
    constexpr std::uint32_t kEach = 50000;
    SynthInbox inbox;
    std::atomic<std::uint32_t> running{kThreads};
    std::atomic<std::uint64_t> refusals{0};
    std::vector<Taken> taken;
    std::thread renderer([&] {
        while (running.load(std::memory_order_acquire) > 0) {
            inbox.Drain(kEveryMessage, &Keep, &taken);
        }
        inbox.Drain(kEveryMessage, &Keep, &taken);
    });
    std::vector<std::thread> senders;
    for (std::uint32_t t = 0; t < kThreads; ++t) {
        senders.emplace_back([&, t] {
            for (std::uint32_t n = 0; n < kEach; ++n) {
                while (!inbox.PostShort((t << 24) | n)) {
                    refusals.fetch_add(1, std::memory_order_relaxed);
                    std::this_thread::yield();
                }
            }
            running.fetch_sub(1, std::memory_order_release);
        });
    }
    for (std::thread& s : senders) {
        s.join();
    }
    renderer.join();
    ASSERT_EQ(taken.size(), kThreads * kEach);
    std::vector<std::uint32_t> next(kThreads, 0);
    for (const Taken& t : taken) {
        const std::uint32_t thread = t.value >> 24;
        ASSERT_LT(thread, kThreads);
        ASSERT_EQ(t.value & 0xFFFFFF, next[thread]) << "thread " << thread;
        ++next[thread];
    }
    EXPECT_EQ(inbox.Refused(), refusals.load());
}

// More threads than rings, one after the other: each gives its ring back when it ends, so none is
// refused, and their messages come out in the order they were sent.
TEST(SynthInboxThreads, AThreadThatEndsGivesItsRingToTheNext) {
    constexpr std::uint32_t kThreads = 3 * SynthInbox::kRings;
    SynthInbox inbox;
    for (std::uint32_t t = 0; t < kThreads; ++t) {
        std::thread([&inbox, t] {
            EXPECT_TRUE(inbox.PostShort(2 * t));
            EXPECT_TRUE(inbox.PostShort(2 * t + 1));
        }).join();
    }
    EXPECT_EQ(inbox.Refused(), 0u);
    const std::vector<Taken> taken = DrainAll(inbox);
    ASSERT_EQ(taken.size(), 2 * kThreads);
    for (std::uint32_t i = 0; i < taken.size(); ++i) {
        EXPECT_EQ(taken[i].value, i);
    }
}

// With every ring held by a living thread, one more thread's messages are refused and counted.
TEST(SynthInboxThreads, AThreadFindingEveryRingHeldIsRefused) {
    SynthInbox inbox;
    std::atomic<std::uint32_t> holding{0};
    std::atomic<bool> release{false};
    std::vector<std::thread> holders;
    for (std::size_t i = 0; i < SynthInbox::kRings; ++i) {
        holders.emplace_back([&] {
            EXPECT_TRUE(inbox.PostShort(0xF8));
            holding.fetch_add(1, std::memory_order_release);
            while (!release.load(std::memory_order_acquire)) {
                std::this_thread::yield();
            }
        });
    }
    while (holding.load(std::memory_order_acquire) < SynthInbox::kRings) {
        std::this_thread::yield();
    }
    std::thread([&] { EXPECT_FALSE(inbox.PostShort(0x90)); }).join();
    EXPECT_EQ(inbox.Refused(), 1u);
    release.store(true, std::memory_order_release);
    for (std::thread& h : holders) {
        h.join();
    }
    EXPECT_EQ(DrainAll(inbox).size(), SynthInbox::kRings);
}

} // namespace
