// The mixer's router: the document's per-track broadcasts (volume, mute and solo, the revert of
// them all, the volume each note was sent with, and every track's volume set to its default),
// each reported to the document and handed to the mixer.
#pragma once

#include "foundation/VKT_MessageRouter.h"
#include "platform/core/Types.h"

class VKT_MixerView_Dialog;
class VKTVeltrinoDoc;

class VKT_MixerView_Dialog_MessageRouter : public VKT_MessageRouter {
public:
    VKT_MixerView_Dialog_MessageRouter(VKT_MixerView_Dialog* pOwner, VKTVeltrinoDoc* pDoc);
    ~VKT_MixerView_Dialog_MessageRouter() override;

    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    VKT_MixerView_Dialog* pOwner;
    VKTVeltrinoDoc* pVKTVeltrinoDoc;
};
