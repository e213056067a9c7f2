/*
 * Lets a window tell fresh play positions from stale ones: accepting a position and requesting one
 * both move the same LastStamp.
 */
#include "dialogs/VKT_LastPlayPositionStamp.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"

VKT_LastPlayPositionStamp::VKT_LastPlayPositionStamp() {
    VKT_ROUTINE_INFO();
}

bool VKT_LastPlayPositionStamp::VKTTakeNewerPosition(plat::WPARAM wParam, VKT_PlayPositionInfo* pCopy) {
    VKT_ROUTINE_INFO();
    // The cast checks nothing: wParam must hold the address of exactly this container type.
    return VKTTakeNewerPosition(
        reinterpret_cast<const VKT_UpdatableObjectContainer<VKT_PlayPositionInfo>*>(wParam), pCopy);
}

bool VKT_LastPlayPositionStamp::VKTTakeNewerPosition(
    const VKT_UpdatableObjectContainer<VKT_PlayPositionInfo>* pRecord, VKT_PlayPositionInfo* pCopy) {
    VKT_ROUTINE_INFO();
    vktcheck(pRecord != nullptr);
    VKT_PlayPositionInfo copy;
    // An equal stamp is dropped too: after 7, only 8 or more passes. On false, *pCopy and
    // LastStamp stay unchanged.
    if (!pRecord->VKTGetConsistentCopy(&copy) || copy.Stamp <= LastStamp) {
        return false;
    }
    LastStamp = copy.Stamp;
    *pCopy = copy;
    return true;
}

std::int32_t VKT_LastPlayPositionStamp::VKTNewRequestStamp(VKT_InterlockedIncrement* pCounter) {
    VKT_ROUTINE_INFO();
    vktcheck(pCounter != nullptr);
    LastStamp = pCounter->VKT_Increment();
    return LastStamp;
}
