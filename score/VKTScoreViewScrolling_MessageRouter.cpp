/*
 * Brings the document's play-position broadcast to the scrolling score view. Registration replaces
 * whatever this router was registered for before and keeps the document, which is later told of
 * each receipt. A broadcast goes first to the document as received and then to the view; other
 * messages go on to the base class.
 */
#include "score/VKTScoreViewScrolling_MessageRouter.h"

#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "score/VKTScoreViewScrolling.h"

VKTScoreViewScrolling_MessageRouter::VKTScoreViewScrolling_MessageRouter(VKTScoreViewScrolling* pOwner)
    : pVKTScoreViewScrolling(pOwner) {
    VKT_ROUTINE_INFO();
    vktcheck(pOwner != nullptr);
}

VKTScoreViewScrolling_MessageRouter::~VKTScoreViewScrolling_MessageRouter() {
    VKT_ROUTINE_INFO();
}

void VKTScoreViewScrolling_MessageRouter::VKT_RegisterNow(VKTVeltrinoDoc* pDoc) {
    VKT_ROUTINE_INFO();
    vktcheck(pDoc != nullptr);
    // The former registration is given up before the kept document changes, so the router is never
    // set up for two documents at once.
    VKT_Deregister();
    pVKTVeltrinoDoc = pDoc;
    pDoc->VKT_RegisterForMessage(VKT_SETPLAYPOSITION_DN, this);
}

void VKTScoreViewScrolling_MessageRouter::VKTNoteReceived(plat::UINT message) {
    VKT_ROUTINE_INFO();
    if (pVKTVeltrinoDoc != nullptr) {
        pVKTVeltrinoDoc->VKT_NoteMessageReceived(message);
    }
}

plat::LRESULT VKTScoreViewScrolling_MessageRouter::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                                              plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    if (message == VKT_SETPLAYPOSITION_DN) {
        VKTNoteReceived(message);
        // wParam carries the address of the position's container, not the position itself.
        pVKTScoreViewScrolling->VKT_SetPlayPosition_Dn(
            reinterpret_cast<const VKT_UpdatableObjectContainer<VKT_PlayPositionInfo>*>(wParam));
        return 0;
    }
    return VKT_MessageRouter::WindowProc(message, wParam, lParam);
}
