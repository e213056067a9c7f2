/*
 * Receives the document's file-note messages in a window procedure of its own and turns them into
 * plain calls on the channel map. The constructor registers it for that one message; WindowProc
 * picks it out and leaves the others to the base class. The handler reports receipt to the
 * document, then unpacks track, velocity and channel.
 */
#include "dialogs/VKT_ChannelMap_Dialog_MessageRouter.h"

#include "app/VKTVeltrinoApp.h"
#include "dialogs/VKT_ChannelMap_Dialog.h"
#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"

#include "platform/messages/Messages.h"

namespace {
constexpr int kDebugFlagThatCoalescesBroadcasts = 3;
// The upper four bits of a MIDI note-on status byte; the lower four hold the channel.
constexpr int kNoteOnStatus = 0x9;
} // namespace

VKT_ChannelMap_Dialog_MessageRouter::VKT_ChannelMap_Dialog_MessageRouter(VKT_ChannelMap_Dialog* pOwner,
                                                                         VKTVeltrinoDoc* pDoc)
    : pVKT_ChannelMap_Dialog(pOwner), VKT_Hwnd(GetSafeHwnd()), pVKTVeltrinoDoc(pDoc) {
    VKT_ROUTINE_INFO();
    vktcheck(pOwner != nullptr);
    vktcheck(pDoc != nullptr);
    pDoc->VKT_RegisterForMessage(VKT_NOTEVOLUME_INFILE_DN, this);
}

VKT_ChannelMap_Dialog_MessageRouter::~VKT_ChannelMap_Dialog_MessageRouter() {
    VKT_ROUTINE_INFO();
}

plat::LRESULT VKT_ChannelMap_Dialog_MessageRouter::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                                              plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    if (message == VKT_NOTEVOLUME_INFILE_DN) {
        return OnVKT_NOTEVOLUME_INFILE_DN(wParam, lParam);
    }
    return VKT_MessageRouter::WindowProc(message, wParam, lParam);
}

plat::LRESULT VKT_ChannelMap_Dialog_MessageRouter::OnVKT_NOTEVOLUME_INFILE_DN(plat::WPARAM wParam,
                                                                              plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    // Receipt is reported before the early return below, so skipped messages are counted in too.
    pVKTVeltrinoDoc->VKT_NoteMessageReceived(VKT_NOTEVOLUME_INFILE_DN);
    const VKTVeltrinoApp* pApp = VKTVeltrinoApp::VKTGetApp();
    // With the debug flag set, a message is skipped while another of its kind waits in the queue.
    if (pApp != nullptr && pApp->VKTGetDebugFlag(kDebugFlagThatCoalescesBroadcasts) &&
        plat::IsMessageWaiting(VKT_Hwnd, VKT_NOTEVOLUME_INFILE_DN)) {
        return 0;
    }
    // The MIDI message is packed with its status in the lowest byte and the velocity in the third.
    // For 0x643C93 the status is 0x93, giving channel 3 and velocity 100; with status 0x83 the
    // velocity becomes 0 and the map ignores it.
    const int Status = static_cast<int>(lParam & 0xFF);
    const int Velocity = (Status >> 4) == kNoteOnStatus ? static_cast<int>((lParam >> 16) & 0xFF) : 0;
    pVKT_ChannelMap_Dialog->VKT_NoteVolume_InFile_Dn(static_cast<int>(wParam), Velocity, Status & 0x0F);
    return 0;
}
