/*
 * Answers questions about a staff from a constant table: callers fetch the row of a staff type
 * through a range check, then ask that row whether a note sits on one of its lines.
 */
#include "score/VKTStaffInfo.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"

namespace {

constexpr int kNStaffTypes = 6;

constexpr VKTStaffInfo kStaffInfos[kNStaffTypes] = {
    // grand staff: treble over bass
    {{{68, 34, 32, 154, 36, 3, 4}, {92, 46, 44, 155, 44, 1, 2}}, 40, 30, 50, 28, 52, 40, 0},
    // treble
    {{{68, 34, 32, 154, 36, 3, 4}, {0, 0, 0, 0, 0, 0, 0}}, 34, 30, 38, 28, 40, -1, 0},
    // C clef on the middle line
    {{{80, 40, 38, 159, 40, 2, 3}, {0, 0, 0, 0, 0, 0, 0}}, 40, 36, 44, 34, 46, -1, 0},
    // treble an octave down
    {{{82, 41, 39, 16, 43, 2, 3}, {0, 0, 0, 0, 0, 0, 0}}, 41, 37, 45, 35, 47, -1, 1},
    // bass
    {{{92, 46, 44, 155, 44, 1, 2}, {0, 0, 0, 0, 0, 0, 0}}, 46, 42, 50, 40, 52, -1, 0},
    // bass an octave down
    {{{106, 53, 51, 17, 51, 0, 1}, {0, 0, 0, 0, 0, 0, 0}}, 53, 49, 57, 47, 59, -1, 1},
};

} // namespace

int VKTStaffInfo::VKTAdjustmentForDots(int HalflineN) const {
    VKT_ROUTINE_INFO();
    // Ledger lines lie outside this span and give 0.
    if (HalflineN < TopLineHalflineN || HalflineN > BottomLineHalflineN ||
        HalflineN == HalflineNForNotWanted) {
        return 0;
    }
    return (HalflineN % 2 == LineParity) ? 1 : 0;
}

const VKTStaffInfo* VKT_GetStaffTypeInfo(int StaffType) {
    VKT_ROUTINE_INFO_STATIC();
    vktcheckarray(kNStaffTypes, StaffType);
    return &kStaffInfos[StaffType];
}
