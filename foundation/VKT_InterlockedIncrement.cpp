/*
 * Builds an increment that returns the new value from an atomic add that returns the old one.
 */
#include "foundation/VKT_InterlockedIncrement.h"

#include "foundation/VKTRoutineInfo.h"

std::int32_t VKT_InterlockedIncrement::VKT_Increment() {
    VKT_ROUTINE_INFO();
    const std::int32_t old = counter_.fetch_add(1, std::memory_order_seq_cst);
    // Added as unsigned, because signed overflow at INT32_MAX would be undefined.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(old) + 1u);
}
