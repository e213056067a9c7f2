// Quiet posts: a message posted quietly waits in its place in the queue, without waking a sleeping
// loop, until a post, WakeThread or the loop's own beat wakes it.
#include "platform/messages/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

using namespace plat;

namespace {

constexpr UINT kMsg = WM_APP + 0x300;

class CountingThread : public Thread {
public:
    ~CountingThread() override { EndThread(); }
    std::vector<WPARAM> Handled() {
        std::lock_guard lock(mutex_);
        return handled_;
    }
    std::atomic<int> count{0};

protected:
    void OnThreadMessage(UINT message, WPARAM wParam, LPARAM) override {
        if (message == kMsg) {
            std::lock_guard lock(mutex_);
            handled_.push_back(wParam);
            count.fetch_add(1);
        }
    }

private:
    std::mutex mutex_;
    std::vector<WPARAM> handled_;
};

// Waits up to two seconds for `n` messages; true when they came.
bool WaitFor(CountingThread& thread, int n) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (thread.count.load() < n) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return true;
}

TEST(ThreadQuietPostThreads, AQuietPostWaitsForTheNextWakeUpAndKeepsItsPlace) {
    CountingThread thread;
    EXPECT_FALSE(thread.PostThreadMessageQuietly(kMsg, 0, 0)) << "not started";
    ASSERT_TRUE(thread.CreateThread());
    // Let the loop fall asleep, then post quietly: nothing wakes it.
    ASSERT_TRUE(thread.PostThreadMessage(kMsg, 0, 0));
    ASSERT_TRUE(WaitFor(thread, 1));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    for (WPARAM i = 1; i <= 3; ++i) {
        ASSERT_TRUE(thread.PostThreadMessageQuietly(kMsg, i, 0));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(thread.count.load(), 1) << "a quiet post woke the loop";
    thread.WakeThread();
    ASSERT_TRUE(WaitFor(thread, 4));
    // A quiet post and then an ordinary one: the ordinary one wakes the loop for both, in order.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(thread.PostThreadMessageQuietly(kMsg, 4, 0));
    ASSERT_TRUE(thread.PostThreadMessage(kMsg, 5, 0));
    ASSERT_TRUE(WaitFor(thread, 6));
    EXPECT_EQ(thread.Handled(), (std::vector<WPARAM>{0, 1, 2, 3, 4, 5}));
}

TEST(ThreadQuietPostThreads, TheLoopsBeatTakesQuietPostsInOrder) {
    CountingThread thread;
    thread.SetLoopBeatMs(5);
    ASSERT_TRUE(thread.CreateThread());
    // Two posters, one quiet and one not, each in its own order.
    std::thread quiet([&] {
        for (WPARAM i = 0; i < 300; ++i) {
            while (!thread.PostThreadMessageQuietly(kMsg, 2 * i, 0)) {
                std::this_thread::yield();
            }
            if (i % 50 == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
    });
    std::thread loud([&] {
        for (WPARAM i = 0; i < 30; ++i) {
            while (!thread.PostThreadMessage(kMsg, 2 * i + 1, 0)) {
                std::this_thread::yield();
            }
        }
    });
    quiet.join();
    loud.join();
    // The last quiet posts are taken on the beat, with nobody waking the loop.
    ASSERT_TRUE(WaitFor(thread, 330));
    std::vector<WPARAM> evens;
    std::vector<WPARAM> odds;
    for (WPARAM w : thread.Handled()) {
        (w % 2 == 0 ? evens : odds).push_back(w);
    }
    ASSERT_EQ(evens.size(), 300u);
    ASSERT_EQ(odds.size(), 30u);
    for (WPARAM i = 0; i < 300; ++i) {
        EXPECT_EQ(evens[i], 2 * i);
    }
    for (WPARAM i = 0; i < 30; ++i) {
        EXPECT_EQ(odds[i], 2 * i + 1);
    }
}

} // namespace
