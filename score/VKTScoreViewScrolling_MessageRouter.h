// The scrolling score view's router: it hears the document's play positions only (the view is
// never frozen and takes no zoom or manual-beat broadcasts). The handler reports the receipt to
// the document, hands the position to the view and returns 0. GUI thread only.
#pragma once

#include "foundation/VKT_MessageRouter.h"
#include "platform/core/Types.h"

class VKTScoreViewScrolling;
class VKTVeltrinoDoc;

class VKTScoreViewScrolling_MessageRouter : public VKT_MessageRouter {
public:
    explicit VKTScoreViewScrolling_MessageRouter(VKTScoreViewScrolling* pOwner);
    ~VKTScoreViewScrolling_MessageRouter() override;

    // Keeps the document and registers with it for the play-position broadcast.
    void VKT_RegisterNow(VKTVeltrinoDoc* pDoc);

    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    void VKTNoteReceived(plat::UINT message);

    VKTScoreViewScrolling* pVKTScoreViewScrolling;
    VKTVeltrinoDoc* pVKTVeltrinoDoc = nullptr;
};
