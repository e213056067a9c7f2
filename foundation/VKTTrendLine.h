// Least-squares slope through a series of integer points. GUI thread.
//
// The sums are exact integers (n, sum of x and sum of y in 64 bits, the sums of products in 128 bits)
// and so are the numerator and denominator of the slope (for fewer than 2^32 points), which are
// divided as doubles. With no point, or when every x is the same, the slope is 0.
#pragma once

#include <cstdint>

class VKTTrendLine {
public:
    VKTTrendLine() = default;
    virtual ~VKTTrendLine() = default;

    void VKTAddPoint(int x, int y);
    // (n * sum xy - sum x * sum y) / (n * sum xx - sum x * sum x).
    double VKTGetSlope() const;

private:
    std::int64_t n_ = 0;
    std::int64_t sumX_ = 0;
    std::int64_t sumY_ = 0;
    __int128 sumXX_ = 0;
    __int128 sumXY_ = 0;
};
