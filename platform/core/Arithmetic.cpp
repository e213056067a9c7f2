/*
 * Scales an integer by a fraction, widening before the multiplication so that the product cannot
 * overflow.
 */
#include "platform/core/Arithmetic.h"

#include <cstdint>
#include <limits>

namespace plat {

int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) {
        return -1;
    }
    const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
    std::int64_t d = denominator;
    std::int64_t p = product;
    if (d < 0) {
        d = -d;
        p = -p;
    }
    // Round half away from zero.
    const std::int64_t half = d / 2;
    // Division truncates towards zero, so half is added to the magnitude: -7 * 1 / 2 gives -((7 +
    // 1) / 2) = -4.
    const std::int64_t q = p >= 0 ? (p + half) / d : -((-p + half) / d);
    if (q > std::numeric_limits<int>::max() || q < std::numeric_limits<int>::min()) {
        return -1;
    }
    return static_cast<int>(q);
}

} // namespace plat
