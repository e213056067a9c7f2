// The multimedia timer: a periodic callback on its own thread at absolute deadlines.
//
// Deadlines are start + k * period on CLOCK_MONOTONIC (clock_nanosleep with TIMER_ABSTIME), so
// lateness never accumulates. The thread asks for SCHED_FIFO and runs at normal priority when that
// is not allowed. Tests install ManualMultimediaTimers (platform/TestMultimediaTimer.h): the timers
// then start no thread and run their callback only when the test fires them.
#pragma once

#include "platform/core/Types.h"

#include <cstdint>
#include <memory>

namespace plat {

inline constexpr UINT TIMERR_NOERROR = 0;
inline constexpr UINT TIMERR_NOCANDO = 97;

struct TIMECAPS {
    UINT wPeriodMin = 1;
    UINT wPeriodMax = 1000000;
};
// The timer's range of periods in ms. Any thread.
UINT timeGetDevCaps(TIMECAPS* caps);
// The system resolution around a play. Linux timers need no such request: both only check the
// period against the range and answer TIMERR_NOERROR or TIMERR_NOCANDO.
UINT timeBeginPeriod(UINT periodMs);
UINT timeEndPeriod(UINT periodMs);

class MultimediaTimer {
public:
    // Runs on the timer's thread (or, under ManualMultimediaTimers, on the firing thread). It must
    // not call Kill of its own timer.
    using Callback = void (*)(void* user);

    MultimediaTimer();
    // Kills the timer.
    ~MultimediaTimer();
    MultimediaTimer(const MultimediaTimer&) = delete;
    MultimediaTimer& operator=(const MultimediaTimer&) = delete;

    // The first callback comes one period after the start, then one every period. False when the
    // timer runs already, the period is 0, or no thread could be started. Any thread but the
    // timer's own.
    [[nodiscard]] bool Start(UINT periodMs, Callback callback, void* user);
    // Returns only when no callback is running and none will run. A timer that is not running is
    // left as it is. Any thread but the timer's own.
    void Kill();
    bool IsRunning() const;
    // Whether the running timer's thread got real-time (SCHED_FIFO) priority.
    bool IsRealTime() const;
    // Inside a callback of a real timer: the CLOCK_MONOTONIC time in ns that this callback was due
    // at (its lateness is now minus this). 0 elsewhere and under ManualMultimediaTimers.
    static std::int64_t CurrentDeadlineNs();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace plat
