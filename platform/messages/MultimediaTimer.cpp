/*
 * Calls a plain function at a fixed period, either from a dedicated thread per timer or, while
 * manual mode is installed, from whichever thread calls Fire. Start chooses the mode and the timer
 * remembers it, so Kill undoes the right one: it joins the thread, or removes the timer from the
 * shared registry. Each timer's control mutex serialises Start and Kill, and the registry mutex is
 * taken after it. The thread itself shares only atomics and fields written before it starts.
 */
#include "platform/messages/MultimediaTimer.h"

#include "platform/messages/TestMultimediaTimer.h"

#include <pthread.h>
#include <sched.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace plat {

namespace {

constexpr std::int64_t kNsPerMs = 1000000;
constexpr std::int64_t kNsPerSecond = 1000000000;
// When the thread wakes this far behind its deadline (a suspended process, a debugger), it starts
// counting from now instead of running every missed callback at once.
constexpr std::int64_t kMaxCatchUpNs = 100 * kNsPerMs;
// Above the lowest real-time priority, so that other real-time audio threads of the process keep
// their place relative to ours.
constexpr int kRealTimePriorityAboveMin = 10;

std::int64_t ToNs(const timespec& t) {
    return std::int64_t{t.tv_sec} * kNsPerSecond + t.tv_nsec;
}

// Splits so that tv_nsec stays below one second, as clock_nanosleep requires: 1500000000 ns
// becomes 1 s and 500000000 ns.
timespec FromNs(std::int64_t ns) {
    timespec t{};
    t.tv_sec = static_cast<time_t>(ns / kNsPerSecond);
    t.tv_nsec = static_cast<long>(ns % kNsPerSecond);
    return t;
}

std::int64_t NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return ToNs(now);
}

// Per thread, so the static CurrentDeadlineNs finds its own timer's deadline without an instance,
// and other threads read 0.
thread_local std::int64_t t_deadline = 0;

struct ManualRegistry {
    // Recursive because Fire holds it while callbacks run, and a callback may call Start, Kill or
    // Running on the same thread.
    std::recursive_mutex mutex;
    std::atomic<bool> installed{false};
    std::vector<MultimediaTimer::Impl*> running;
};

ManualRegistry& Manual() {
    static ManualRegistry registry;
    return registry;
}

} // namespace

struct MultimediaTimer::Impl {
    std::mutex control; // serialises Start and Kill
    std::thread thread;
    std::atomic<bool> stop{false};
    // Changed by Start and Kill, not by the timer's thread.
    std::atomic<bool> running{false};
    std::atomic<bool> realTime{false};
    Callback callback = nullptr;
    void* user = nullptr;
    std::int64_t periodNs = 0;
    bool manual = false;

    void Run() {
        sched_param param{};
        // Clamped to the policy's maximum; with Linux's range of 1 to 99 this gives 11.
        param.sched_priority = std::min(sched_get_priority_min(SCHED_FIFO) + kRealTimePriorityAboveMin,
                                        sched_get_priority_max(SCHED_FIFO));
        realTime.store(pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0,
                       std::memory_order_relaxed);
        std::int64_t deadline = NowNs();
        while (!stop.load(std::memory_order_acquire)) {
            deadline += periodNs;
            const timespec wake = FromNs(deadline);
            // The wake time is absolute, so a sleep interrupted by a signal is simply repeated
            // with the same value. The error comes back as the result, not in errno.
            while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr) == EINTR) {
            }
            // Kill may have set the flag during the sleep, which it does not interrupt; this check
            // prevents one more callback, and the join can take the rest of the period.
            if (stop.load(std::memory_order_acquire)) {
                break;
            }
            const std::int64_t now = NowNs();
            // With a 5 ms period, waking 60 ms late runs the missed callbacks back to back until
            // caught up; waking 240 ms late drops them and the next is due 5 ms from now.
            if (now - deadline > kMaxCatchUpNs) {
                deadline = now;
            }
            t_deadline = deadline;
            callback(user);
            t_deadline = 0;
        }
    }
};

UINT timeGetDevCaps(TIMECAPS* caps) {
    if (caps == nullptr) {
        return TIMERR_NOCANDO;
    }
    *caps = TIMECAPS{};
    return TIMERR_NOERROR;
}

UINT timeBeginPeriod(UINT periodMs) {
    const TIMECAPS caps;
    return periodMs >= caps.wPeriodMin && periodMs <= caps.wPeriodMax ? TIMERR_NOERROR : TIMERR_NOCANDO;
}

UINT timeEndPeriod(UINT periodMs) {
    return timeBeginPeriod(periodMs);
}

MultimediaTimer::MultimediaTimer() : impl_(std::make_unique<Impl>()) {}

MultimediaTimer::~MultimediaTimer() {
    Kill();
}

bool MultimediaTimer::Start(UINT periodMs, Callback callback, void* user) {
    std::lock_guard lock(impl_->control);
    if (periodMs == 0 || callback == nullptr || impl_->running.load(std::memory_order_relaxed)) {
        return false;
    }
    // Set before the thread is created, since Run reads these fields without a lock.
    impl_->callback = callback;
    impl_->user = user;
    impl_->periodNs = std::int64_t{periodMs} * kNsPerMs;
    impl_->stop.store(false, std::memory_order_relaxed);
    ManualRegistry& manual = Manual();
    if (manual.installed.load(std::memory_order_acquire)) {
        std::lock_guard registryLock(manual.mutex);
        impl_->manual = true;
        // The registry holds a raw pointer; Kill, which the destructor also calls, removes it
        // before the Impl is freed.
        manual.running.push_back(impl_.get());
        impl_->running.store(true, std::memory_order_release);
        return true;
    }
    try {
        impl_->thread = std::thread([impl = impl_.get()] { impl->Run(); });
    } catch (const std::system_error&) {
        return false;
    }
    impl_->running.store(true, std::memory_order_release);
    return true;
}

void MultimediaTimer::Kill() {
    std::lock_guard lock(impl_->control);
    if (impl_->manual) {
        ManualRegistry& manual = Manual();
        std::lock_guard registryLock(manual.mutex); // waits for a Fire on another thread
        std::erase(manual.running, impl_.get());
        impl_->manual = false;
        impl_->running.store(false, std::memory_order_release);
        return;
    }
    // Not joinable means never started or already killed, so repeated calls are harmless.
    if (!impl_->thread.joinable()) {
        return;
    }
    // A thread cannot join itself.
    if (impl_->thread.get_id() == std::this_thread::get_id()) {
        std::fprintf(stderr, "MultimediaTimer::Kill called from its own callback\n");
        std::abort();
    }
    impl_->stop.store(true, std::memory_order_release);
    impl_->thread.join();
    impl_->running.store(false, std::memory_order_release);
    impl_->realTime.store(false, std::memory_order_relaxed);
}

bool MultimediaTimer::IsRunning() const {
    return impl_->running.load(std::memory_order_acquire);
}

std::int64_t MultimediaTimer::CurrentDeadlineNs() {
    return t_deadline;
}

bool MultimediaTimer::IsRealTime() const {
    return impl_->realTime.load(std::memory_order_relaxed);
}

ManualMultimediaTimers::ManualMultimediaTimers() {
    Manual().installed.store(true, std::memory_order_release);
}

ManualMultimediaTimers::~ManualMultimediaTimers() {
    Manual().installed.store(false, std::memory_order_release);
}

int ManualMultimediaTimers::Fire(int times) {
    ManualRegistry& manual = Manual();
    std::lock_guard lock(manual.mutex);
    int fired = 0;
    for (int i = 0; i < times; ++i) {
        // Iterates over a copy because callbacks may change the list. A timer started by a
        // callback first fires in the next round; two steady timers fired 3 times return 6.
        const std::vector<MultimediaTimer::Impl*> timers = manual.running;
        for (MultimediaTimer::Impl* timer : timers) {
            // A callback may kill a timer (its own included) while this Fire runs.
            if (std::find(manual.running.begin(), manual.running.end(), timer) != manual.running.end()) {
                timer->callback(timer->user);
                ++fired;
            }
        }
    }
    return fired;
}

int ManualMultimediaTimers::Running() const {
    ManualRegistry& manual = Manual();
    std::lock_guard lock(manual.mutex);
    return static_cast<int>(manual.running.size());
}

} // namespace plat
