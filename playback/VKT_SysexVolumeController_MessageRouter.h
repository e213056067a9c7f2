// The sysex volume controller's router, registered with no document for
// VKT_SYSEXVOLUMESETTING_UP (wParam value, lParam nonzero = locked; answers 0),
// VKT_SYSEXVOLUMESETTING_INFILE_UP (wParam value; answers 0) and
// VKT_SYSEXVOLUMESETTING_GETNOW_UP (wParam address of a VKT_SysexVolumeControllerSettings that is
// filled before the send returns; answers 1). Values travel in the low 32 bits of wParam.
// These handlers report no receipt to any messages window. GUI thread.
#pragma once

#include "foundation/VKT_MessageRouter.h"

class VKT_SysexVolumeController;

class VKT_SysexVolumeController_MessageRouter : public VKT_MessageRouter {
public:
    explicit VKT_SysexVolumeController_MessageRouter(VKT_SysexVolumeController& owner);
    ~VKT_SysexVolumeController_MessageRouter() override;

    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    VKT_SysexVolumeController& pVKT_SysexVolumeController;
};
