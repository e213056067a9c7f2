// The stamp rule of every window that shows the play position (running time, conductor, mixer).
//
// The window keeps the stamp of the last position it applied or requested, 0 at first. A play
// position broadcast (VKT_SETPLAYPOSITION_DN, the address of the document's published record in
// wParam) is applied only when a consistent copy of the record can be taken and its stamp is newer
// than the last one; a copy taken while the record is being written is dropped, with no retry (the
// next broadcast follows). A window's own position request takes a new stamp from the document's
// counter and keeps it as the last one, so that broadcasts made before the request no longer move
// the window, while the document's answer, stamped later from the same counter, does. Because the
// record always holds the latest position, the first of several queued copies shows it and the
// others change nothing. GUI thread only.
#pragma once

#include "document/VKT_PlayPositionInfo.h"
#include "foundation/VKT_InterlockedIncrement.h"
#include "foundation/VKT_UpdatableObjectContainer.h"
#include "platform/core/Types.h"

#include <cstdint>

class VKT_LastPlayPositionStamp {
public:
    VKT_LastPlayPositionStamp();

    // True, with *pCopy filled and its stamp kept as the last one, when the broadcast brings a
    // newer position; false when the copy failed or the position is not newer.
    bool VKTTakeNewerPosition(plat::WPARAM wParam, VKT_PlayPositionInfo* pCopy);
    bool VKTTakeNewerPosition(const VKT_UpdatableObjectContainer<VKT_PlayPositionInfo>* pRecord,
                              VKT_PlayPositionInfo* pCopy);
    // A new request's stamp from the document's counter, kept as the last one.
    std::int32_t VKTNewRequestStamp(VKT_InterlockedIncrement* pCounter);

    std::int32_t VKTGetLastStamp() const { return LastStamp; }

private:
    std::int32_t LastStamp = 0;
};
