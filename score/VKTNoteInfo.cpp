/*
 * Orders painted note records for qsort by x, comparing rather than subtracting so nothing can
 * overflow.
 */
#include "score/VKTNoteInfo.h"

#include "foundation/VKTRoutineInfo.h"

int VKT_CompareVKTNoteInfosBy_dt_from_start(const void* a, const void* b) {
    VKT_ROUTINE_INFO_STATIC();
    const auto* pa = static_cast<const VKTNoteInfo*>(a);
    const auto* pb = static_cast<const VKTNoteInfo*>(b);
    return (pa->x > pb->x) - (pa->x < pb->x);
}
