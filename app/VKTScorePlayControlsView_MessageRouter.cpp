/*
 * Turns five document broadcasts, which arrive as window messages, into direct calls on the pane
 * that owns the router. VKT_RegisterNow has to run before any of them comes: it stores the
 * document that the five cases use and the window handle that the volume case queries. Each case
 * first notes the message with the document, then calls the pane and returns 0; other messages go
 * to the base router.
 */
#include "app/VKTScorePlayControlsView_MessageRouter.h"

#include "app/VKTScorePlayControlsView.h"
#include "app/VKTVeltrinoApp.h"
#include "document/VKTVeltrinoDoc.h"
#include "document/VKT_TrackVolumeSetting.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"

#include "platform/messages/Messages.h"

namespace {
constexpr int kDebugFlagThatCoalescesBroadcasts = 3;
}

VKTScorePlayControlsView_MessageRouter::VKTScorePlayControlsView_MessageRouter(
    VKTScorePlayControlsView* pOwner)
    : pVKTScorePlayControlsView(pOwner) {
    VKT_ROUTINE_INFO();
    vktcheck(pOwner != nullptr);
}

VKTScorePlayControlsView_MessageRouter::~VKTScorePlayControlsView_MessageRouter() {
    VKT_ROUTINE_INFO();
}

void VKTScorePlayControlsView_MessageRouter::VKT_RegisterNow(VKTVeltrinoDoc* const pDoc) {
    VKT_ROUTINE_INFO();
    vktcheck(pDoc != nullptr);
    // A second initial update registers anew, not twice.
    VKT_Deregister();
    // Stored before the registrations because the handlers use it without a null test.
    pVKTVeltrinoDoc = pDoc;
    // These are the five messages that WindowProc has cases for; a new broadcast needs an entry in
    // both places.
    for (const plat::UINT message : {VKT_FREEZEVIEWS_DN, VKT_REVERTALLEMPHASISVOLUMEMUTESOLO_DN,
                                     VKT_SETALLEMPHASISANDVOLUMESTODEFAULT_DN,
                                     VKT_TRACKEMPHASISCHANGEDINFO_DN, VKT_TRACKVOLUMECHANGED_DN}) {
        pDoc->VKT_RegisterForMessage(message, this);
    }
    VKT_Hwnd = GetSafeHwnd();
}

plat::LRESULT VKTScorePlayControlsView_MessageRouter::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                                                 plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    switch (message) {
    case VKT_TRACKEMPHASISCHANGEDINFO_DN:
        pVKTVeltrinoDoc->VKT_NoteMessageReceived(message);
        // wParam carries the track number, and a non-zero lParam means the track is to be
        // emphasised.
        pVKTScorePlayControlsView->VKT_TrackEmphasisChangedInfo_Dn(static_cast<int>(wParam), lParam != 0);
        return 0;
    case VKT_TRACKVOLUMECHANGED_DN: {
        // Noted ahead of the early return below, so a dropped broadcast is reported to the
        // document too.
        pVKTVeltrinoDoc->VKT_NoteMessageReceived(message);
        // A slider dragged fast makes a broadcast per step; the last one waiting says it all.
        const VKTVeltrinoApp* pApp = VKTVeltrinoApp::VKTGetApp();
        if (pApp != nullptr && pApp->VKTGetDebugFlag(kDebugFlagThatCoalescesBroadcasts) &&
            plat::IsMessageWaiting(VKT_Hwnd, message)) {
            return 0;
        }
        // Track and volume are packed together in wParam, and lParam is not used here.
        const VKT_TrackVolumeSetting setting(wParam);
        pVKTScorePlayControlsView->VKT_TrackVolumeChanged_Dn(setting.VKT_GetTrackN(),
                                                             setting.VKT_GetVolumeSetting());
        return 0;
    }
    case VKT_REVERTALLEMPHASISVOLUMEMUTESOLO_DN:
        pVKTVeltrinoDoc->VKT_NoteMessageReceived(message);
        pVKTScorePlayControlsView->VKT_RevertAllEmphasisVolumeMuteSolo_Dn();
        return 0;
    case VKT_SETALLEMPHASISANDVOLUMESTODEFAULT_DN:
        pVKTVeltrinoDoc->VKT_NoteMessageReceived(message);
        pVKTScorePlayControlsView->VKT_SetAllEmphasisAndVolumesToDefault_Dn();
        return 0;
    case VKT_FREEZEVIEWS_DN:
        pVKTVeltrinoDoc->VKT_NoteMessageReceived(message);
        pVKTScorePlayControlsView->VKT_FreezeView_Dn(wParam != 0);
        return 0;
    default:
        return VKT_MessageRouter::WindowProc(message, wParam, lParam);
    }
}
