// The arrange view's router: it hears the document's freezes and the broadcasts that change the
// Play buttons. Each handler reports the receipt to the document. GUI thread only.
#pragma once

#include "foundation/VKT_MessageRouter.h"
#include "platform/core/Types.h"

class VKTArrangeView;
class VKTVeltrinoDoc;

class VKTArrangeView_MessageRouter : public VKT_MessageRouter {
public:
    explicit VKTArrangeView_MessageRouter(VKTArrangeView* pOwner);
    ~VKTArrangeView_MessageRouter() override;

    // Keeps the document and registers for 0x8045, 0x802C, 0x8056 and 0x8041 with it, in that
    // order. Earlier records of this router go first, so a rebuilt view hears each broadcast once.
    void VKT_RegisterNow(VKTVeltrinoDoc* pDoc);

    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    plat::LRESULT OnVKT_FREEZEVIEWS_DN(plat::WPARAM wParam, plat::LPARAM lParam);
    plat::LRESULT OnVKT_REVERTALLEMPHASISVOLUMEMUTESOLO_DN(plat::WPARAM wParam, plat::LPARAM lParam);
    plat::LRESULT OnVKT_SETALLEMPHASISANDVOLUMESTODEFAULT_DN(plat::WPARAM wParam, plat::LPARAM lParam);
    plat::LRESULT OnVKT_TRACKEMPHASISCHANGEDINFO_DN(plat::WPARAM wParam, plat::LPARAM lParam);

private:
    void VKTNoteReceived(plat::UINT message);

    VKTArrangeView* pVKTArrangeView;
    VKTVeltrinoDoc* pVKTVeltrinoDoc = nullptr;
};
