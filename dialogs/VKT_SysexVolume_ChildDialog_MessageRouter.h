// The sysex master volume strip's router: registered with no document for
// VKT_SYSEXVOLUMESETTING_INFILE_DN (wParam the volume found in the file), which it hands to the
// strip. It reports no receipt, since no document is involved. GUI thread.
#pragma once

#include "foundation/VKT_MessageRouter.h"
#include "platform/core/Types.h"

class VKT_SysexVolume_ChildDialog;

class VKT_SysexVolume_ChildDialog_MessageRouter : public VKT_MessageRouter {
public:
    explicit VKT_SysexVolume_ChildDialog_MessageRouter(VKT_SysexVolume_ChildDialog* pOwner);
    ~VKT_SysexVolume_ChildDialog_MessageRouter() override;

    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    plat::LRESULT OnVKT_SYSEXVOLUMESETTING_INFILE_DN(plat::WPARAM wParam, plat::LPARAM lParam);

private:
    VKT_SysexVolume_ChildDialog* pVKT_SysexVolume_ChildDialog;
};
