// The instruments and voices that a track name can name, with the staff each is written on.
#pragma once

#include "document/VKTStaffType.h"

struct VKT_InstrumentStaffType {
    const char* Name; // lower case, letters only
    int NameLength;   // characters in Name
    VKTStaffType StaffType;
    bool CollapseDuplicateChords;
};

inline constexpr int VKT_NInstrumentStaffTypes = 57;

// Searched in this order: where two rows share a prefix with a name, the earlier one wins a tie.
extern const VKT_InstrumentStaffType VKT_InstrumentStaffTypes[VKT_NInstrumentStaffTypes];
