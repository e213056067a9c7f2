#include "foundation/VKTTrendLine.h"

#include "foundation/VKTRoutineInfo.h"

void VKTTrendLine::VKTAddPoint(int x, int y) {
    VKT_ROUTINE_INFO();
    sumX_ += x;
    sumY_ += y;
    sumXX_ += static_cast<std::int64_t>(x) * x;
    sumXY_ += static_cast<std::int64_t>(x) * y;
    n_ += 1;
}

double VKTTrendLine::VKTGetSlope() const {
    VKT_ROUTINE_INFO();
    // With fewer than 2^32 points every product below fits in 128 bits exactly. The denominator is n times
    // the sum of the squared deviations of x: never negative, 0 only when all x are equal (or there is no
    // point).
    const __int128 numerator = static_cast<__int128>(n_) * sumXY_ - static_cast<__int128>(sumX_) * sumY_;
    const __int128 denominator = static_cast<__int128>(n_) * sumXX_ - static_cast<__int128>(sumX_) * sumX_;
    if (denominator == 0) {
        return 0.0;
    }
    return static_cast<double>(numerator) / static_cast<double>(denominator);
}
