/*
 * Accumulates ints as a count, a sum and a sum of squares, and derives the statistics from these
 * on request, so no single value is kept.
 */
#include "foundation/VKTMeanAndVariance.h"

#include "foundation/VKTRoutineInfo.h"

#include <algorithm>
#include <cmath>

void VKTMeanAndVariance::VKTAdd(int x) {
    VKT_ROUTINE_INFO();
    count_ += 1;
    sum_ += x;
    // Widened before multiplying: in int, x * x overflows from 46341 on.
    sumOfSquares_ += static_cast<std::int64_t>(x) * x;
}

double VKTMeanAndVariance::VKTMean() const {
    VKT_ROUTINE_INFO();
    if (count_ == 0) {
        return 0.0;
    }
    return static_cast<double>(sum_) / static_cast<double>(count_);
}

double VKTMeanAndVariance::VKTVariance() const {
    VKT_ROUTINE_INFO();
    if (count_ == 0) {
        return 0.0;
    }
    const double mean = VKTMean();
    // For 1, 2 and 3 this is 14 / 3 - 2 * 2, about 0.667.
    const double variance = static_cast<double>(sumOfSquares_) / static_cast<double>(count_) - mean * mean;
    // Rounding can take a variance of (almost) 0 just below 0; the square root needs it not to.
    return std::max(0.0, variance);
}

double VKTMeanAndVariance::VKTStandardDeviation() const {
    VKT_ROUTINE_INFO();
    return std::sqrt(VKTVariance());
}
