/*
 * Brings a volume announced by message to the strip as a direct call: the constructor registers
 * for the message, WindowProc picks it out and the handler unpacks it. The owner pointer is not
 * owned; the router is a member of the strip, so the strip outlives it.
 */
#include "dialogs/VKT_SysexVolume_ChildDialog_MessageRouter.h"

#include "dialogs/VKT_SysexVolume_ChildDialog.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"

#include <cstdint>

VKT_SysexVolume_ChildDialog_MessageRouter::VKT_SysexVolume_ChildDialog_MessageRouter(
    VKT_SysexVolume_ChildDialog* pOwner)
    : pVKT_SysexVolume_ChildDialog(pOwner) {
    VKT_ROUTINE_INFO();
    vktcheck(pOwner != nullptr);
    VKT_RegisterForMessage(VKT_SYSEXVOLUMESETTING_INFILE_DN, nullptr);
}

VKT_SysexVolume_ChildDialog_MessageRouter::~VKT_SysexVolume_ChildDialog_MessageRouter() {
    VKT_ROUTINE_INFO();
}

plat::LRESULT VKT_SysexVolume_ChildDialog_MessageRouter::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                                                    plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    switch (message) {
    case VKT_SYSEXVOLUMESETTING_INFILE_DN:
        return OnVKT_SYSEXVOLUMESETTING_INFILE_DN(wParam, lParam);
    default:
        // A further message needs both a registration in the constructor and a case above.
        return VKT_MessageRouter::WindowProc(message, wParam, lParam);
    }
}

// The chain of casts drops the upper half of a 64-bit wParam before restoring the sign, so
// 0xFFFFFFFF arrives as -1 and not as 4294967295.
plat::LRESULT
VKT_SysexVolume_ChildDialog_MessageRouter::OnVKT_SYSEXVOLUMESETTING_INFILE_DN(plat::WPARAM wParam,
                                                                              plat::LPARAM) {
    VKT_ROUTINE_INFO();
    // Values travel in the low 32 bits.
    pVKT_SysexVolume_ChildDialog->VKT_SysexVolumeSetting_InFile_Dn(
        static_cast<int>(static_cast<std::int32_t>(static_cast<std::uint32_t>(wParam))));
    return 0;
}
