/*
 * Carries the document's broadcasts to the track volumes dialog as plain method calls. The
 * constructor registers this object for seven message numbers, WindowProc picks the handler for
 * each of them, and the handler first reports the receipt to the document and then calls the
 * dialog with the unpacked parameters. Both pointers are borrowed: nothing here deletes the dialog
 * or the document, so both have to outlive the handling of messages. Only the track-volume handler
 * can return without calling the dialog.
 */
#include "dialogs/VKTTracksDialog_MessageRouter.h"

#include "app/VKTVeltrinoApp.h"
#include "dialogs/VKTTracksDialog.h"
#include "document/VKTVeltrinoDoc.h"
#include "document/VKT_TrackVolumeSetting.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"

#include "platform/messages/Messages.h"

namespace {
constexpr int kDebugFlagThatCoalescesBroadcasts = 3;
}

// The base is built before the members, so GetSafeHwnd reads the window that the base has by then.
// The handle is kept for the queue test in VKTLaterCopyWaiting and is not refreshed later.
VKTTracksDialog_MessageRouter::VKTTracksDialog_MessageRouter(VKTTracksDialog* pOwner, VKTVeltrinoDoc* pDoc)
    : pVKTTracksDialog(pOwner), VKT_Hwnd(GetSafeHwnd()), pVKTVeltrinoDoc(pDoc) {
    VKT_ROUTINE_INFO();
    vktcheck(pOwner != nullptr);
    vktcheck(pDoc != nullptr);
    // This list and the switch in WindowProc belong together: a number only in the switch is not
    // asked for here, and a number only in the list ends up in the base class.
    for (const plat::UINT message :
         {VKT_MASTERVOLUMECHANGED_DN, VKT_NOTEVOLUME_INFILE_DN, VKT_NOTEVOLUME_SENTOUT_DN,
          VKT_REVERTALLEMPHASISVOLUMEMUTESOLO_DN, VKT_SETALLEMPHASISANDVOLUMESTODEFAULT_DN,
          VKT_TRACKMUTESOLOSETTINGS_DN, VKT_TRACKVOLUMECHANGED_DN}) {
        pDoc->VKT_RegisterForMessage(message, this);
    }
}

VKTTracksDialog_MessageRouter::~VKTTracksDialog_MessageRouter() {
    VKT_ROUTINE_INFO();
}

plat::LRESULT VKTTracksDialog_MessageRouter::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                                        plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    switch (message) {
    case VKT_MASTERVOLUMECHANGED_DN:
        return OnVKT_MASTERVOLUMECHANGED_DN(wParam, lParam);
    case VKT_NOTEVOLUME_INFILE_DN:
        return OnVKT_NOTEVOLUME_INFILE_DN(wParam, lParam);
    case VKT_NOTEVOLUME_SENTOUT_DN:
        return OnVKT_NOTEVOLUME_SENTOUT_DN(wParam, lParam);
    case VKT_REVERTALLEMPHASISVOLUMEMUTESOLO_DN:
        return OnVKT_REVERTALLEMPHASISVOLUMEMUTESOLO_DN(wParam, lParam);
    case VKT_SETALLEMPHASISANDVOLUMESTODEFAULT_DN:
        return OnVKT_SETALLEMPHASISANDVOLUMESTODEFAULT_DN(wParam, lParam);
    case VKT_TRACKMUTESOLOSETTINGS_DN:
        return OnVKT_TRACKMUTESOLOSETTINGS_DN(wParam, lParam);
    case VKT_TRACKVOLUMECHANGED_DN:
        return OnVKT_TRACKVOLUMECHANGED_DN(wParam, lParam);
    default:
        return VKT_MessageRouter::WindowProc(message, wParam, lParam);
    }
}

// The conditions are tested from left to right, so the queue is looked at only when the
// application exists and the flag is on. Without an application the answer is false and the
// message is handled in the normal way.
bool VKTTracksDialog_MessageRouter::VKTLaterCopyWaiting(plat::UINT message) const {
    VKT_ROUTINE_INFO();
    const VKTVeltrinoApp* pApp = VKTVeltrinoApp::VKTGetApp();
    return pApp != nullptr && pApp->VKTGetDebugFlag(kDebugFlagThatCoalescesBroadcasts) &&
           plat::IsMessageWaiting(VKT_Hwnd, message);
}

plat::LRESULT VKTTracksDialog_MessageRouter::OnVKT_MASTERVOLUMECHANGED_DN(plat::WPARAM wParam, plat::LPARAM) {
    VKT_ROUTINE_INFO();
    // The receipt is noted before the dialog is called, as in the other handlers, so the document
    // has it even while the dialog is still at work.
    pVKTVeltrinoDoc->VKT_NoteMessageReceived(VKT_MASTERVOLUMECHANGED_DN);
    pVKTTracksDialog->VKT_MasterVolumeChanged_Dn(static_cast<int>(wParam));
    return 0;
}

plat::LRESULT VKTTracksDialog_MessageRouter::OnVKT_NOTEVOLUME_INFILE_DN(plat::WPARAM wParam,
                                                                        plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    pVKTVeltrinoDoc->VKT_NoteMessageReceived(VKT_NOTEVOLUME_INFILE_DN);
    pVKTTracksDialog->VKT_NoteVolumeInFile_Dn(static_cast<int>(wParam), static_cast<int>(lParam));
    return 0;
}

plat::LRESULT VKTTracksDialog_MessageRouter::OnVKT_NOTEVOLUME_SENTOUT_DN(plat::WPARAM wParam,
                                                                         plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    pVKTVeltrinoDoc->VKT_NoteMessageReceived(VKT_NOTEVOLUME_SENTOUT_DN);
    pVKTTracksDialog->VKT_NoteVolumeSentOut_Dn(static_cast<int>(wParam), static_cast<int>(lParam));
    return 0;
}

plat::LRESULT VKTTracksDialog_MessageRouter::OnVKT_REVERTALLEMPHASISVOLUMEMUTESOLO_DN(plat::WPARAM,
                                                                                      plat::LPARAM) {
    VKT_ROUTINE_INFO();
    pVKTVeltrinoDoc->VKT_NoteMessageReceived(VKT_REVERTALLEMPHASISVOLUMEMUTESOLO_DN);
    pVKTTracksDialog->VKT_RevertAllEmphasisVolumeMuteSolo_Dn();
    return 0;
}

plat::LRESULT VKTTracksDialog_MessageRouter::OnVKT_SETALLEMPHASISANDVOLUMESTODEFAULT_DN(plat::WPARAM,
                                                                                        plat::LPARAM) {
    VKT_ROUTINE_INFO();
    pVKTVeltrinoDoc->VKT_NoteMessageReceived(VKT_SETALLEMPHASISANDVOLUMESTODEFAULT_DN);
    pVKTTracksDialog->VKT_SetAllEmphasisAndVolumesToDefault_Dn();
    return 0;
}

plat::LRESULT VKTTracksDialog_MessageRouter::OnVKT_TRACKMUTESOLOSETTINGS_DN(plat::WPARAM wParam,
                                                                            plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    pVKTVeltrinoDoc->VKT_NoteMessageReceived(VKT_TRACKMUTESOLOSETTINGS_DN);
    // The raw parameters are handed on as they came; unpacking them is left to the dialog.
    pVKTTracksDialog->VKT_TrackMuteSoloSettings_Dn(wParam, lParam);
    return 0;
}

plat::LRESULT VKTTracksDialog_MessageRouter::OnVKT_TRACKVOLUMECHANGED_DN(plat::WPARAM wParam,
                                                                         plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    // Noted before the test below, so a dropped copy counts as received too.
    pVKTVeltrinoDoc->VKT_NoteMessageReceived(VKT_TRACKVOLUMECHANGED_DN);
    if (VKTLaterCopyWaiting(VKT_TRACKVOLUMECHANGED_DN)) {
        return 0;
    }
    // wParam holds the track number and the volume setting packed together, and this object takes
    // them apart. lParam is a plain flag: any nonzero value means true.
    const VKT_TrackVolumeSetting setting(wParam);
    pVKTTracksDialog->VKT_TrackVolumeChanged_Dn(setting.VKT_GetTrackN(), setting.VKT_GetVolumeSetting(),
                                                lParam != 0);
    return 0;
}
