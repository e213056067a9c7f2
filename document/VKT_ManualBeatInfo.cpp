#include "document/VKT_ManualBeatInfo.h"

#include "foundation/VKTCheck.h"
#include "platform/core/Arithmetic.h"

int VKT_ManualBeatNominalLength(int division, int vVKT_ManualBeatType) {
    // The note values as fractions {n, d} of a quarter note.
    static constexpr int kN[VKT_NMANUALBEATTYPES] = {4, 2, 1, 1, 1, 1, 1};
    static constexpr int kD[VKT_NMANUALBEATTYPES] = {1, 1, 1, 2, 4, 8, 16};
    vktcheckarray(VKT_NMANUALBEATTYPES, vVKT_ManualBeatType);
    return plat::MulDiv(division, kN[vVKT_ManualBeatType], kD[vVKT_ManualBeatType]);
}
