/*
 * Turns three registered messages into calls on the volume controller that owns this router. The
 * value travels in wParam and the lock in lParam, except in the query, where wParam carries a
 * pointer to the object to fill. Registration lasts from the constructor to the destructor, which
 * matches the owner's lifetime.
 */
#include "playback/VKT_SysexVolumeController_MessageRouter.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "playback/VKT_SysexVolumeController.h"

#include <cstdint>

namespace {

// Keeps the low 32 bits and reads them as signed, so 0xFFFFFFFF becomes -1 again.
std::int32_t ValueOf(plat::WPARAM wParam) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(wParam));
}

} // namespace

VKT_SysexVolumeController_MessageRouter::VKT_SysexVolumeController_MessageRouter(
    VKT_SysexVolumeController& owner)
    : pVKT_SysexVolumeController(owner) {
    VKT_ROUTINE_INFO();
    // The null document matches the owner's standing: the setting belongs to no document.
    VKT_RegisterForMessage(VKT_SYSEXVOLUMESETTING_GETNOW_UP, nullptr);
    VKT_RegisterForMessage(VKT_SYSEXVOLUMESETTING_INFILE_UP, nullptr);
    VKT_RegisterForMessage(VKT_SYSEXVOLUMESETTING_UP, nullptr);
}

VKT_SysexVolumeController_MessageRouter::~VKT_SysexVolumeController_MessageRouter() {
    VKT_ROUTINE_INFO();
    // No message may reach the owner while it is being destroyed.
    Destroy();
}

plat::LRESULT VKT_SysexVolumeController_MessageRouter::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                                                  plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    switch (message) {
    case VKT_SYSEXVOLUMESETTING_UP:
        pVKT_SysexVolumeController.VKT_SysexVolumeSetting_Up(ValueOf(wParam), lParam != 0);
        return 0;
    case VKT_SYSEXVOLUMESETTING_INFILE_UP:
        pVKT_SysexVolumeController.VKT_SysexVolumeSetting_InFile_Up(ValueOf(wParam));
        return 0;
    case VKT_SYSEXVOLUMESETTING_GETNOW_UP: {
        // The handler writes through this pointer, so the sender's object must stay alive until
        // the message has been handled; the caller has to wait for the answer.
        auto* settings = reinterpret_cast<VKT_SysexVolumeControllerSettings*>(wParam);
        vktcheck(settings != nullptr);
        return pVKT_SysexVolumeController.VKT_SysexVolumeSetting_GetNow_Up(settings);
    }
    default:
        return VKT_MessageRouter::WindowProc(message, wParam, lParam);
    }
}
