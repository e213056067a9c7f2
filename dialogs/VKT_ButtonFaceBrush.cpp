/*
 * Returns the address of a function-local static, so callers share the brush and must not delete
 * it.
 */
#include "dialogs/VKT_ButtonFaceBrush.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"

#include "platform/drawing/SystemMetrics.h"

plat::Brush* VKT_GetButtonFaceBrush() {
    VKT_ROUTINE_INFO_STATIC();
    vktcheck_gui_thread();
    static plat::Brush ButtonFace(plat::GetSysColor(plat::COLOR_BTNFACE));
    return &ButtonFace;
}
