// The timer test interface: while an object of this class lives, MultimediaTimer::Start starts no
// thread, and each Fire runs the callbacks of the running timers on the calling thread. Kill waits
// for a Fire in progress on another thread. Install it before any timer starts.
#pragma once

#include "platform/messages/MultimediaTimer.h"

namespace plat {

class ManualMultimediaTimers {
public:
    ManualMultimediaTimers();
    ~ManualMultimediaTimers();
    ManualMultimediaTimers(const ManualMultimediaTimers&) = delete;
    ManualMultimediaTimers& operator=(const ManualMultimediaTimers&) = delete;

    // Runs one callback of every running timer, `times` times over; returns the callbacks run.
    int Fire(int times = 1);
    // Timers started and not killed.
    int Running() const;
};

} // namespace plat
