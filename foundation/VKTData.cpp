/*
 * Binds the cursor, checks indexed access and holds the one refusal that the inline reads and
 * skips share.
 */
#include "foundation/VKTData.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTException.h"
#include "foundation/VKTWarning.h"

void VKTData::VKT_InitIn_VKTData(const unsigned char* _AData, int _Size) {
    VKT_ROUTINE_INFO();
    vktcheck(_Size >= 0);
    AData = _AData;
    Size = _Size;
    Offset = 0;
}

unsigned char VKTData::operator[](int Index) const {
    VKT_ROUTINE_INFO();
    vktcheck(Index >= 0 && Index < Size);
    return AData[Index];
}

void VKTData::VKT_Refuse(int n) const {
    VKT_ROUTINE_INFO();
    if (!Quiet) {
        VKT_Warning("Can't read %i bytes at 0x%08X", n, static_cast<unsigned int>(Offset));
    }
    // The throw keeps the caller from going on to its copy and its change of Offset.
    throw VKTException(VKTException::VKT_ReadPastEnd);
}
