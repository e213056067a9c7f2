// The instrument patches window's router: it hears every document's report of a program change
// from the file (the copy made for no document, since the window belongs to none). GUI thread only.
#pragma once

#include "foundation/VKT_MessageRouter.h"
#include "platform/core/Types.h"

class VKT_InstrumentPatches_Dialog;

class VKT_InstrumentPatches_Dialog_MessageRouter : public VKT_MessageRouter {
public:
    explicit VKT_InstrumentPatches_Dialog_MessageRouter(VKT_InstrumentPatches_Dialog* pOwner);
    ~VKT_InstrumentPatches_Dialog_MessageRouter() override;

    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    plat::LRESULT OnVKT_PROGRAMCHANGETOMIDIOUT_DN(plat::WPARAM wParam, plat::LPARAM lParam);

private:
    VKT_InstrumentPatches_Dialog* pVKT_InstrumentPatches_Dialog;
};
