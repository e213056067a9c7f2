#include "app/VKTArrangeView_MessageRouter.h"

#include "app/VKTArrangeView.h"
#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"

VKTArrangeView_MessageRouter::VKTArrangeView_MessageRouter(VKTArrangeView* pOwner) : pVKTArrangeView(pOwner) {
    VKT_ROUTINE_INFO();
    vktcheck(pOwner != nullptr);
}

VKTArrangeView_MessageRouter::~VKTArrangeView_MessageRouter() {
    VKT_ROUTINE_INFO();
}

void VKTArrangeView_MessageRouter::VKT_RegisterNow(VKTVeltrinoDoc* pDoc) {
    VKT_ROUTINE_INFO();
    vktcheck(pDoc != nullptr);
    VKT_Deregister();
    pVKTVeltrinoDoc = pDoc;
    pDoc->VKT_RegisterForMessage(VKT_FREEZEVIEWS_DN, this);
    pDoc->VKT_RegisterForMessage(VKT_REVERTALLEMPHASISVOLUMEMUTESOLO_DN, this);
    pDoc->VKT_RegisterForMessage(VKT_SETALLEMPHASISANDVOLUMESTODEFAULT_DN, this);
    pDoc->VKT_RegisterForMessage(VKT_TRACKEMPHASISCHANGEDINFO_DN, this);
}

plat::LRESULT VKTArrangeView_MessageRouter::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                                       plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    switch (message) {
    case VKT_FREEZEVIEWS_DN:
        return OnVKT_FREEZEVIEWS_DN(wParam, lParam);
    case VKT_REVERTALLEMPHASISVOLUMEMUTESOLO_DN:
        return OnVKT_REVERTALLEMPHASISVOLUMEMUTESOLO_DN(wParam, lParam);
    case VKT_SETALLEMPHASISANDVOLUMESTODEFAULT_DN:
        return OnVKT_SETALLEMPHASISANDVOLUMESTODEFAULT_DN(wParam, lParam);
    case VKT_TRACKEMPHASISCHANGEDINFO_DN:
        return OnVKT_TRACKEMPHASISCHANGEDINFO_DN(wParam, lParam);
    default:
        return VKT_MessageRouter::WindowProc(message, wParam, lParam);
    }
}

void VKTArrangeView_MessageRouter::VKTNoteReceived(plat::UINT message) {
    VKT_ROUTINE_INFO();
    if (pVKTVeltrinoDoc != nullptr) {
        pVKTVeltrinoDoc->VKT_NoteMessageReceived(message);
    }
}

plat::LRESULT VKTArrangeView_MessageRouter::OnVKT_FREEZEVIEWS_DN(plat::WPARAM wParam, plat::LPARAM) {
    VKT_ROUTINE_INFO();
    VKTNoteReceived(VKT_FREEZEVIEWS_DN);
    pVKTArrangeView->VKT_FreezeView_Dn(wParam != 0);
    return 0;
}

plat::LRESULT VKTArrangeView_MessageRouter::OnVKT_REVERTALLEMPHASISVOLUMEMUTESOLO_DN(plat::WPARAM,
                                                                                     plat::LPARAM) {
    VKT_ROUTINE_INFO();
    VKTNoteReceived(VKT_REVERTALLEMPHASISVOLUMEMUTESOLO_DN);
    pVKTArrangeView->VKT_RevertAllEmphasisVolumeMuteSolo_Dn();
    return 0;
}

plat::LRESULT VKTArrangeView_MessageRouter::OnVKT_SETALLEMPHASISANDVOLUMESTODEFAULT_DN(plat::WPARAM,
                                                                                       plat::LPARAM) {
    VKT_ROUTINE_INFO();
    VKTNoteReceived(VKT_SETALLEMPHASISANDVOLUMESTODEFAULT_DN);
    pVKTArrangeView->VKT_SetAllEmphasisAndVolumesToDefault_Dn();
    return 0;
}

plat::LRESULT VKTArrangeView_MessageRouter::OnVKT_TRACKEMPHASISCHANGEDINFO_DN(plat::WPARAM wParam,
                                                                              plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    VKTNoteReceived(VKT_TRACKEMPHASISCHANGEDINFO_DN);
    pVKTArrangeView->VKT_TrackEmphasisChangedInfo_Dn(static_cast<int>(wParam), lParam != 0);
    return 0;
}
