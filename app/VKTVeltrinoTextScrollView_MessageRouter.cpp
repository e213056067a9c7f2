/*
 * Carries the document's freeze message to the text view that owns the router. VKT_RegisterNow
 * ties the router to a document, WindowProc picks out the one message it knows and leaves the rest
 * to the base class, and the handler reports the receipt to the document before it changes the
 * view.
 */
#include "app/VKTVeltrinoTextScrollView_MessageRouter.h"

#include "app/VKTVeltrinoTextScrollView.h"
#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"

// The view passes itself while it is still being constructed, so the pointer may only be stored
// here, not used.
VKTVeltrinoTextScrollView_MessageRouter::VKTVeltrinoTextScrollView_MessageRouter(
    VKTVeltrinoTextScrollView* pOwner)
    : pVKTVeltrinoTextScrollView(pOwner) {
    VKT_ROUTINE_INFO();
    vktcheck(pOwner != nullptr);
}

VKTVeltrinoTextScrollView_MessageRouter::~VKTVeltrinoTextScrollView_MessageRouter() {
    VKT_ROUTINE_INFO();
}

void VKTVeltrinoTextScrollView_MessageRouter::VKT_RegisterNow(VKTVeltrinoDoc* pDoc) {
    VKT_ROUTINE_INFO();
    vktcheck(pDoc != nullptr);
    VKT_Deregister();
    pVKTVeltrinoDoc = pDoc;
    pDoc->VKT_RegisterForMessage(VKT_FREEZEVIEWS_DN, this);
}

plat::LRESULT VKTVeltrinoTextScrollView_MessageRouter::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                                                  plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    switch (message) {
    case VKT_FREEZEVIEWS_DN:
        return OnVKT_FREEZEVIEWS_DN(wParam, lParam);
    default:
        return VKT_MessageRouter::WindowProc(message, wParam, lParam);
    }
}

plat::LRESULT VKTVeltrinoTextScrollView_MessageRouter::OnVKT_FREEZEVIEWS_DN(plat::WPARAM wParam,
                                                                            plat::LPARAM) {
    VKT_ROUTINE_INFO();
    // Null until VKT_RegisterNow has run; a message that comes without a document still reaches
    // the view.
    if (pVKTVeltrinoDoc != nullptr) {
        pVKTVeltrinoDoc->VKT_NoteMessageReceived(VKT_FREEZEVIEWS_DN);
    }
    // Any wParam but 0 freezes the view, 0 releases it.
    pVKTVeltrinoTextScrollView->VKT_FreezeView_Dn(wParam != 0);
    return 0;
}
