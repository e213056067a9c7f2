// The six kinds of staff a score-view track is drawn on (indexed by VKTStaffType): the half-lines
// of their lines, clefs, key-signature octaves and ledger lines. Constant rows; half-line 0 is the
// highest, 7 per octave, middle C is 40 on every kind.
#pragma once

#include <cstdint>

// One stave of a staff (the lower stave of a grand staff is a second one; elsewhere it is zeros).
struct VKTSubStaffInfo {
    std::int32_t TwiceMiddleLineHalflineN;
    std::int32_t MiddleLineHalflineN;
    std::int32_t MiddleLineMinus2; // the numerator of a time signature stands here
    std::int32_t ClefCharN;        // 0: there is no such stave
    std::int32_t ClefHalflineN;
    std::int32_t FlatsOctave;  // where the key signature's flats begin
    std::int32_t SharpsOctave; // where the key signature's sharps begin
};

struct VKTStaffInfo {
    VKTSubStaffInfo Sub[2];
    std::int32_t CentralHalflineN; // the middle line, or 40 for the grand staff
    std::int32_t TopLineHalflineN;
    std::int32_t BottomLineHalflineN;
    std::int32_t FirstLedgerAbove; // top line - 2
    std::int32_t FirstLedgerBelow; // bottom line + 2
    // A line inside the span that is not drawn (middle C on the grand staff); -1 for none, since
    // half-line 0 is a real position (pitch 127 in flat keys).
    std::int32_t HalflineNForNotWanted;
    std::int32_t LineParity; // 1 when the lines lie on odd half-lines

    bool HasSecondStave() const { return Sub[1].ClefCharN != 0; }
    // 1 when a dot of a note on HalflineN moves up into the space above (the note sits on a line of
    // the staff), else 0.
    int VKTAdjustmentForDots(int HalflineN) const;
};

// The row of a staff type 0..5 (a failed check otherwise).
const VKTStaffInfo* VKT_GetStaffTypeInfo(int StaffType);
