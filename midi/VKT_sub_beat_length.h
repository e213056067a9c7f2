// Rational lengths and positions within a beat: a fraction n/d of a beat, kept in lowest terms by
// the operations that build it. Plain record (byte-copied by VKTVArray).
//
// Products are formed in 64 bits, so an operation whose reduced result fits in int never overflows
// on the way; a result that does not fit, a zero divisor and an inexact division fail the check.
#pragma once

#include "platform/core/String.h"

#include <cstdint>

// Greatest common divisor of |a| and |b|; gcd(a, 0) is |a|, and gcd(0, 0) is 1 so that dividing
// by the result is always safe. Fails the check when the result does not fit in int (only
// INT_MIN with 0 or with itself).
int VKT_gcd(int a, int b);

// n/d in lowest terms: 0/d stays 0/d; otherwise n and d are divided by g, the last non-zero
// remainder of Euclid's algorithm run (with signed remainders) on the larger and the smaller of n
// and d, so a negative numerator may move its sign into the denominator. Fails the check when
// d is 0 (and n is not) or when the result does not fit in int.
void VKT_ReduceFraction(int* nn, int* dd, int n, int d);

// "%i/%i".
plat::String VKT_FractionToCString(int n, int d);

struct VKT_sub_beat_length {
    std::int32_t n;
    std::int32_t d;

    // Each result is reduced.
    VKT_sub_beat_length operator+(const VKT_sub_beat_length& v2) const;
    VKT_sub_beat_length operator-(const VKT_sub_beat_length& v2) const;
    VKT_sub_beat_length operator*(int k) const;
    // How many times v2 goes into this; the division must be exact and v2 not zero (checks).
    int operator/(const VKT_sub_beat_length& v2) const;
    // This minus (whole times v2 goes into this) times v2; v2 must not be zero (check).
    VKT_sub_beat_length operator%(const VKT_sub_beat_length& v2) const;
    // n * v2.d > v2.n * d: meaningful for positive denominators.
    bool operator>(const VKT_sub_beat_length& v2) const;
    // Same value; both denominators must be non-zero (checks).
    bool operator==(const VKT_sub_beat_length& v2) const;
    bool operator==(int i) const;
    bool operator!=(int i) const;

    // "sub_beat_length %2d/%2d " (with the trailing blank).
    plat::String ToString() const;
};
