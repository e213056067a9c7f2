/*
 * Turns four of the document's broadcasts into calls on the score view. Registration drops the
 * earlier one, keeps the document and signs up for each of the four messages. When one arrives,
 * its receipt is noted with the document before the view acts, and its parameters are unpacked
 * into the type the view's method takes. Other messages fall through to the base class.
 */
#include "score/VKTScoreView_MessageRouter.h"

#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "score/VKTScoreView.h"

#include <cstdint>

VKTScoreView_MessageRouter::VKTScoreView_MessageRouter(VKTScoreView* pOwner) : pVKTScoreView(pOwner) {
    VKT_ROUTINE_INFO();
    vktcheck(pOwner != nullptr);
}

VKTScoreView_MessageRouter::~VKTScoreView_MessageRouter() {
    VKT_ROUTINE_INFO();
}

void VKTScoreView_MessageRouter::VKT_RegisterNow(VKTVeltrinoDoc* pDoc) {
    VKT_ROUTINE_INFO();
    vktcheck(pDoc != nullptr);
    // This comes before the new document is kept, so a repeated call replaces the registration
    // instead of adding to it.
    VKT_Deregister();
    pVKTVeltrinoDoc = pDoc;
    pDoc->VKT_RegisterForMessage(VKT_FREEZEVIEWS_DN, this);
    pDoc->VKT_RegisterForMessage(VKT_MANUALBEATADDED_DN, this);
    pDoc->VKT_RegisterForMessage(VKT_NOTESIZECHANGED_DN, this);
    pDoc->VKT_RegisterForMessage(VKT_SETPLAYPOSITION_DN, this);
}

void VKTScoreView_MessageRouter::VKTNoteReceived(plat::UINT message) {
    VKT_ROUTINE_INFO();
    if (pVKTVeltrinoDoc != nullptr) {
        pVKTVeltrinoDoc->VKT_NoteMessageReceived(message);
    }
}

plat::LRESULT VKTScoreView_MessageRouter::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                                     plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    switch (message) {
    case VKT_NOTESIZECHANGED_DN:
        VKTNoteReceived(message);
        pVKTScoreView->VKT_NoteSizeChanged_Dn();
        return 0;
    case VKT_MANUALBEATADDED_DN:
        VKTNoteReceived(message);
        // The beat by value: wParam its time, lParam whether it was tapped while listening.
        pVKTScoreView->VKT_ManualBeatAdded_Dn(static_cast<int>(static_cast<std::uint32_t>(wParam)),
                                              static_cast<int>(lParam));
        return 0;
    case VKT_FREEZEVIEWS_DN:
        VKTNoteReceived(message);
        // Any wParam other than 0 freezes the view; 0 releases it.
        pVKTScoreView->VKT_FreezeView_Dn(wParam != 0);
        return 0;
    case VKT_SETPLAYPOSITION_DN:
        VKTNoteReceived(message);
        pVKTScoreView->VKT_SetPlayPosition_Dn(
            reinterpret_cast<const VKT_UpdatableObjectContainer<VKT_PlayPositionInfo>*>(wParam));
        return 0;
    default:
        return VKT_MessageRouter::WindowProc(message, wParam, lParam);
    }
}
