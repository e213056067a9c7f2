/*
 * Keeps one program number per channel in an array behind range checks, so callers may pass a
 * channel untested.
 */
#include "dialogs/VKT_InstrumentsForChannels.h"

#include "foundation/VKTRoutineInfo.h"

VKT_InstrumentsForChannels& VKT_InstrumentsForChannels::VKT_TheRecord() {
    VKT_ROUTINE_INFO_STATIC();
    // Made at the first call and the same object from then on, so its address may be stored.
    static VKT_InstrumentsForChannels Record;
    return Record;
}

int VKT_InstrumentsForChannels::VKT_GetInstrumentN(int ChannelN) const {
    VKT_ROUTINE_INFO();
    return ChannelN >= 0 && ChannelN < NChannels ? InstrumentNs[ChannelN] : 0;
}

void VKT_InstrumentsForChannels::VKT_SetInstrumentN(int ChannelN, int InstrumentN) {
    VKT_ROUTINE_INFO();
    if (ChannelN >= 0 && ChannelN < NChannels) {
        // Keeps the low seven bits: 0x85 becomes 5.
        InstrumentNs[ChannelN] = InstrumentN & 0x7F;
    }
}

void VKT_InstrumentsForChannels::VKT_Clear() {
    VKT_ROUTINE_INFO();
    for (int& InstrumentN : InstrumentNs) {
        InstrumentN = 0;
    }
}
