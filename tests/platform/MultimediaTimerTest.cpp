// The multimedia timer: absolute deadlines without drift, Kill only when no callback runs or will, restarts,
// manual timers, the resolution range.
#include "platform/messages/MultimediaTimer.h"
#include "platform/messages/TestMultimediaTimer.h"

#include <gtest/gtest.h>

#include <time.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

using namespace plat;

namespace {

std::int64_t NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}

struct Stamps {
    std::mutex mutex;
    std::vector<std::int64_t> at;
    std::vector<std::int64_t> due;
    static void Callback(void* user) {
        auto* self = static_cast<Stamps*>(user);
        const std::int64_t now = NowNs();
        std::lock_guard lock(self->mutex);
        self->at.push_back(now);
        self->due.push_back(MultimediaTimer::CurrentDeadlineNs());
    }
};

TEST(MultimediaTimerThreads, CallbacksFollowAbsoluteDeadlinesWithoutDrift) {
    constexpr std::int64_t period = 5000000;
    Stamps stamps;
    MultimediaTimer timer;
    const std::int64_t before = NowNs();
    ASSERT_TRUE(timer.Start(5, Stamps::Callback, &stamps));
    EXPECT_FALSE(timer.Start(5, Stamps::Callback, &stamps)); // running already
    std::this_thread::sleep_for(std::chrono::milliseconds(1002));
    timer.Kill();
    const std::int64_t after = NowNs();
    std::lock_guard lock(stamps.mutex);
    // Callback k never comes before its deadline; deadlines are start + k * period, so a second
    // holds at most 200 of them whatever the lateness of each, and catching up keeps it near 200.
    for (std::size_t k = 0; k < stamps.at.size(); ++k) {
        ASSERT_GE(stamps.at[k], before + static_cast<std::int64_t>(k + 1) * period) << k;
    }
    EXPECT_LE(static_cast<std::int64_t>(stamps.at.size()), (after - before) / period);
    EXPECT_GE(stamps.at.size(), 190u);
    // The deadlines themselves are exact multiples of the period from the first one (no drift),
    // unless the thread fell more than 100 ms behind and counted from then on.
    ASSERT_FALSE(stamps.due.empty());
    for (std::size_t k = 0; k < stamps.due.size(); ++k) {
        EXPECT_LE(stamps.due[k], stamps.at[k]);
        EXPECT_EQ(stamps.due[k] - stamps.due[0], static_cast<std::int64_t>(k) * period) << k;
    }
    EXPECT_EQ(MultimediaTimer::CurrentDeadlineNs(), 0); // not inside a callback
}

struct Busy {
    std::atomic<bool> inside{false};
    std::atomic<int> calls{0};
    static void Callback(void* user) {
        auto* self = static_cast<Busy*>(user);
        self->inside.store(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        self->calls.fetch_add(1);
        self->inside.store(false);
    }
};

TEST(MultimediaTimerThreads, KillReturnsOnlyWhenNoCallbackRunsOrWillRun) {
    for (int cycle = 0; cycle < 20; ++cycle) {
        Busy busy;
        MultimediaTimer timer;
        ASSERT_TRUE(timer.Start(1, Busy::Callback, &busy));
        std::this_thread::sleep_for(std::chrono::milliseconds(3 + cycle % 4));
        timer.Kill();
        EXPECT_FALSE(timer.IsRunning());
        EXPECT_FALSE(busy.inside.load());
        const int calls = busy.calls.load();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(busy.calls.load(), calls);
    }
}

TEST(MultimediaTimerThreads, KillOfAStoppedTimerAndRestart) {
    Busy busy;
    MultimediaTimer timer;
    timer.Kill(); // not running: nothing happens
    EXPECT_FALSE(timer.Start(0, Busy::Callback, &busy));
    ASSERT_TRUE(timer.Start(5, Busy::Callback, &busy));
    timer.Kill();
    timer.Kill();
    ASSERT_TRUE(timer.Start(5, Busy::Callback, &busy));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The destructor kills it.
}

TEST(MultimediaTimer, ManualTimersRunOnlyWhenFired) {
    ManualMultimediaTimers manual;
    Busy busy;
    MultimediaTimer timer;
    ASSERT_TRUE(timer.Start(
        5, [](void* user) { static_cast<Busy*>(user)->calls.fetch_add(1); }, &busy));
    EXPECT_EQ(manual.Running(), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(busy.calls.load(), 0);
    EXPECT_EQ(manual.Fire(3), 3);
    EXPECT_EQ(busy.calls.load(), 3);
    timer.Kill();
    EXPECT_EQ(manual.Running(), 0);
    EXPECT_EQ(manual.Fire(), 0);
    EXPECT_EQ(busy.calls.load(), 3);
}

struct SelfKill {
    MultimediaTimer* timer = nullptr;
    int calls = 0;
};

TEST(MultimediaTimer, ManualTimerCallbackMayKillItsTimer) {
    // Under the manual timers a callback that ends the play kills its timer on the firing thread.
    ManualMultimediaTimers manual;
    MultimediaTimer timer;
    SelfKill state{&timer};
    ASSERT_TRUE(timer.Start(
        5,
        [](void* user) {
            auto* s = static_cast<SelfKill*>(user);
            ++s->calls;
            s->timer->Kill();
        },
        &state));
    EXPECT_EQ(manual.Fire(5), 1);
    EXPECT_EQ(state.calls, 1);
    EXPECT_FALSE(timer.IsRunning());
}

TEST(MultimediaTimer, ResolutionRequestsCheckTheRange) {
    EXPECT_EQ(timeBeginPeriod(5), TIMERR_NOERROR);
    EXPECT_EQ(timeEndPeriod(5), TIMERR_NOERROR);
    EXPECT_EQ(timeBeginPeriod(0), TIMERR_NOCANDO);
    TIMECAPS caps;
    ASSERT_EQ(timeGetDevCaps(&caps), TIMERR_NOERROR);
    EXPECT_LE(caps.wPeriodMin, 5u);
}

} // namespace
