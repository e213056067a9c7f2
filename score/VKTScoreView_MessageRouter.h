// The score view's router: it hears the document's freezes, zooms, added manual beats and play
// positions. Each handler reports the receipt to the document, calls one view operation and
// returns 0. GUI thread only.
#pragma once

#include "foundation/VKT_MessageRouter.h"
#include "platform/core/Types.h"

class VKTScoreView;
class VKTVeltrinoDoc;

class VKTScoreView_MessageRouter : public VKT_MessageRouter {
public:
    explicit VKTScoreView_MessageRouter(VKTScoreView* pOwner);
    ~VKTScoreView_MessageRouter() override;

    // Keeps the document and registers with it for the freeze, manual-beat, note-size and
    // play-position broadcasts.
    void VKT_RegisterNow(VKTVeltrinoDoc* pDoc);

    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    void VKTNoteReceived(plat::UINT message);

    VKTScoreView* pVKTScoreView;
    VKTVeltrinoDoc* pVKTVeltrinoDoc = nullptr;
};
