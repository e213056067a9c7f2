// A count that moves in exact fractions, for the timer callback's play position and elapsed count.
#pragma once

#include <cstdint>

// An exact count that moves in fractions: Whole + Rem / Den, 0 <= Rem < Den (Den > 0 once set).
// The play position counts in dt and the elapsed count in timer ticks. Both take as Den
// 100 x the tempo (us per quarter note) that the tick moves at, so a tick's move, relative tempo
// (%) x division x kTickUs dt for the position, is a whole number of units: no sum of roundings.
struct ExactCount {
    std::int64_t Whole = 0;
    std::int64_t Rem = 0;
    std::int64_t Den = 0; // 0: nothing counted yet

    void Clear() { *this = ExactCount{}; }
    void Add(std::int64_t units) {
        Rem += units;
        Whole += Rem / Den;
        Rem %= Den;
    }
    // Units of 1/den from now on, keeping the value (to within one new unit): for a tempo that
    // changes at no known position (the user's, or the fast-forward's file tempo handing over to
    // the played one).
    void Convert(std::int64_t den) {
        if (Den != 0 && Den != den) {
            Rem = Rem * den / Den;
        }
        Den = den;
    }
    // A change of units at `at` (<= the value) that the count has already moved past: the
    // overshoot beyond `at`, its old units kept as they are, counts in units of 1/den from `at` on
    // (the overshoot in whole units rescaled by new/old speed).
    void RescaleBeyond(std::int64_t at, std::int64_t den) {
        if (Den != 0 && den != Den) {
            const std::int64_t overshoot = (Whole - at) * Den + Rem;
            Whole = at + overshoot / den;
            Rem = overshoot % den;
        }
        Den = den;
    }
    double Value() const {
        return Den == 0 ? static_cast<double>(Whole) : Whole + static_cast<double>(Rem) / Den;
    }
};
