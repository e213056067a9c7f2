/*
 * Does exact arithmetic on fractions of a beat. Addition, subtraction, multiplication and
 * remainder form an unreduced numerator and denominator in 64 bits and pass them through one
 * shared reduction, which checks that the result fits in int. Comparisons and whole division
 * cross-multiply instead, so they also work on fractions that are not in lowest terms. The
 * reduction may leave a minus sign in the denominator, which matters to any code that orders the
 * results.
 */
#include "midi/VKT_sub_beat_length.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"

#include <climits>
#include <cstdlib>
#include <utility>

namespace {

bool FitsInInt(std::int64_t v) {
    return v >= INT_MIN && v <= INT_MAX;
}

// The reduction in 64 bits, so that the unreduced products of the fraction operations never overflow.
// |n| and |d| are below 2^63 here (products of two ints at most, plus one more such product).
void Reduce64(std::int32_t* nn, std::int32_t* dd, std::int64_t n, std::int64_t d) {
    // Zero is handled before the check on d and before the loop, whose % would otherwise divide by
    // zero. So 1/2 - 1/2 gives 0/4: the denominator is the product, not 2 or 1.
    if (n == 0) {
        // 0/d keeps its denominator; one formed beyond int (a product of two) becomes 0/1.
        *nn = 0;
        *dd = FitsInInt(d) ? static_cast<std::int32_t>(d) : 1;
        return;
    }
    vktcheck(d != 0);
    const bool nIsSmaller = std::llabs(n) < std::llabs(d);
    // The signs stay on here and only the magnitudes choose the roles. For -2/4, larger is 4 and
    // smaller is -2, the remainder is 0 at once, g is -2, and the result is 1/-2.
    std::int64_t larger = nIsSmaller ? d : n;
    std::int64_t smaller = nIsSmaller ? n : d;
    while (true) {
        const std::int64_t r = larger % smaller;
        if (r == 0) {
            break;
        }
        larger = smaller;
        smaller = r;
    }
    // The last divisor that left no remainder: for 6/4 the steps are 6 % 4 = 2 and 4 % 2 = 0, so g
    // is 2 and the result 3/2.
    const std::int64_t g = smaller;
    // n / g overflows only for INT64_MIN / -1, which no pair of int products reaches.
    const std::int64_t rn = n / g;
    const std::int64_t rd = d / g;
    vktcheck(FitsInInt(rn) && FitsInInt(rd));
    *nn = static_cast<std::int32_t>(rn);
    *dd = static_cast<std::int32_t>(rd);
}

VKT_sub_beat_length Reduced(std::int64_t n, std::int64_t d) {
    VKT_sub_beat_length r{};
    Reduce64(&r.n, &r.d, n, d);
    return r;
}

} // namespace

int VKT_gcd(int a, int b) {
    // Widened before taking the absolute value, because that of INT_MIN does not fit in int.
    std::int64_t larger = std::llabs(static_cast<std::int64_t>(a));
    std::int64_t smaller = std::llabs(static_cast<std::int64_t>(b));
    if (larger < smaller) {
        std::swap(larger, smaller);
    }
    if (larger == 0) {
        return 1;
    }
    // When one argument is 0 the loop does not run and the other is returned. For 12 and 18 the
    // pairs are (18, 12), (12, 6), (6, 0), so the result is 6.
    while (smaller != 0) {
        const std::int64_t r = larger % smaller;
        larger = smaller;
        smaller = r;
    }
    vktcheck(larger <= INT_MAX);
    return static_cast<int>(larger);
}

void VKT_ReduceFraction(int* nn, int* dd, int n, int d) {
    std::int32_t rn = 0;
    std::int32_t rd = 0;
    Reduce64(&rn, &rd, n, d);
    *nn = rn;
    *dd = rd;
}

plat::String VKT_FractionToCString(int n, int d) {
    return plat::StringPrintf("%i/%i", n, d);
}

VKT_sub_beat_length VKT_sub_beat_length::operator+(const VKT_sub_beat_length& v2) const {
    VKT_ROUTINE_INFO();
    // 1/4 + 1/4 is formed as 8/16 and reduced to 1/2.
    return Reduced(std::int64_t{n} * v2.d + std::int64_t{d} * v2.n, std::int64_t{d} * v2.d);
}

VKT_sub_beat_length VKT_sub_beat_length::operator-(const VKT_sub_beat_length& v2) const {
    VKT_ROUTINE_INFO();
    return Reduced(std::int64_t{n} * v2.d - std::int64_t{d} * v2.n, std::int64_t{d} * v2.d);
}

VKT_sub_beat_length VKT_sub_beat_length::operator*(int k) const {
    VKT_ROUTINE_INFO();
    return Reduced(std::int64_t{n} * k, d);
}

int VKT_sub_beat_length::operator/(const VKT_sub_beat_length& v2) const {
    VKT_ROUTINE_INFO();
    const std::int64_t numerator = std::int64_t{n} * v2.d;
    const std::int64_t denominator = std::int64_t{d} * v2.n;
    vktcheck(denominator != 0);
    // Stops a division that would lose a remainder: 3/4 by 1/8 is 24 / 4 = 6, but 3/4 by 1/2 is 6
    // / 4 and fails.
    vktcheck(numerator % denominator == 0);
    const std::int64_t q = numerator / denominator;
    vktcheck(FitsInInt(q));
    return static_cast<int>(q);
}

VKT_sub_beat_length VKT_sub_beat_length::operator%(const VKT_sub_beat_length& v2) const {
    VKT_ROUTINE_INFO();
    const std::int64_t denominator = std::int64_t{d} * v2.n;
    vktcheck(denominator != 0);
    // Truncates toward zero, so a negative dividend leaves a remainder of zero or below. For 7/8 %
    // 1/4, q is 28 / 8 = 3, and (7 * 4 - 3 * 8) / 32 = 4/32 becomes 1/8.
    const std::int64_t q = (std::int64_t{n} * v2.d) / denominator;
    vktcheck(FitsInInt(q));
    // this - q * v2 = (n * v2.d - q * v2.n * d) / (d * v2.d); q * v2.n is at most |n * v2.d / d|.
    const std::int64_t qTimesV2n = q * v2.n;
    return Reduced(std::int64_t{n} * v2.d - qTimesV2n * d, std::int64_t{d} * v2.d);
}

bool VKT_sub_beat_length::operator>(const VKT_sub_beat_length& v2) const {
    VKT_ROUTINE_INFO();
    return std::int64_t{n} * v2.d > std::int64_t{v2.n} * d;
}

bool VKT_sub_beat_length::operator==(const VKT_sub_beat_length& v2) const {
    VKT_ROUTINE_INFO();
    // With a zero denominator the cross products could agree by accident: 0/0 would equal every
    // fraction.
    vktcheck(d != 0);
    vktcheck(v2.d != 0);
    return std::int64_t{d} * v2.n == std::int64_t{n} * v2.d;
}

bool VKT_sub_beat_length::operator==(int i) const {
    VKT_ROUTINE_INFO();
    // The integer becomes i/1, so 4/2 equals 2.
    return *this == VKT_sub_beat_length{i, 1};
}

bool VKT_sub_beat_length::operator!=(int i) const {
    VKT_ROUTINE_INFO();
    return !(*this == i);
}

plat::String VKT_sub_beat_length::ToString() const {
    VKT_ROUTINE_INFO();
    return plat::StringPrintf("sub_beat_length %2d/%2d ", n, d);
}
