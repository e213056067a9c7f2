// A counter whose atomic increment hands out 1, 2, 3 and so on. Any thread; wait-free.
#pragma once

#include <atomic>
#include <cstdint>

class VKT_InterlockedIncrement {
public:
    VKT_InterlockedIncrement() = default;
    VKT_InterlockedIncrement(const VKT_InterlockedIncrement&) = delete;
    VKT_InterlockedIncrement& operator=(const VKT_InterlockedIncrement&) = delete;

    // Adds 1 and returns the new value, as one atomic step (a full barrier, like the system's
    // interlocked increment). Wraps to INT32_MIN after INT32_MAX.
    std::int32_t VKT_Increment();

private:
    std::atomic<std::int32_t> counter_{0};
};
