// The router of a document text view: the document freezes the view through it while it applies a
// change. GUI thread only.
#pragma once

#include "foundation/VKT_MessageRouter.h"
#include "platform/core/Types.h"

class VKTVeltrinoTextScrollView;
class VKTVeltrinoDoc;

class VKTVeltrinoTextScrollView_MessageRouter : public VKT_MessageRouter {
public:
    explicit VKTVeltrinoTextScrollView_MessageRouter(VKTVeltrinoTextScrollView* pOwner);
    ~VKTVeltrinoTextScrollView_MessageRouter() override;

    // Keeps the document and registers for VKT_FREEZEVIEWS_DN with it. Earlier records of this
    // router go first, so a view that sets itself up again hears each broadcast once.
    void VKT_RegisterNow(VKTVeltrinoDoc* pDoc);

    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    plat::LRESULT OnVKT_FREEZEVIEWS_DN(plat::WPARAM wParam, plat::LPARAM lParam);

private:
    VKTVeltrinoTextScrollView* pVKTVeltrinoTextScrollView;
    VKTVeltrinoDoc* pVKTVeltrinoDoc = nullptr;
};
