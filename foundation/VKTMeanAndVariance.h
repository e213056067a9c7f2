// Mean and population variance of a series of ints. GUI thread.
//
// The sums are exact integers: the count and the sum in 64 bits, the sum of squares in 128 bits, so
// no series of ints can overflow them. An empty accumulator has mean, variance and deviation 0.
#pragma once

#include <cstdint>

class VKTMeanAndVariance {
public:
    VKTMeanAndVariance() = default;
    virtual ~VKTMeanAndVariance() = default;

    void VKTAdd(int x);
    // sum / count.
    double VKTMean() const;
    // sum of squares / count - mean * mean, never below 0.
    double VKTVariance() const;
    double VKTStandardDeviation() const;

private:
    std::int64_t count_ = 0;
    std::int64_t sum_ = 0;
    __int128 sumOfSquares_ = 0;
};
