/*
 * Passes three of the document's broadcasts on to the instruments dialog. The constructor
 * registers this router with the document for the two channel-volume messages and the program
 * message. From then on WindowProc picks a handler by message number, and the handler first notes
 * the receipt with the document and then calls the dialog. The router keeps no state beyond its
 * two pointers, so the dialog and the document must both outlive its use.
 */
#include "dialogs/VKTChannelsDialog_MessageRouter.h"

#include "dialogs/VKTChannelsDialog.h"
#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"

VKTChannelsDialog_MessageRouter::VKTChannelsDialog_MessageRouter(VKTChannelsDialog* pOwner,
                                                                 VKTVeltrinoDoc* pDoc)
    : pVKTChannelsDialog(pOwner), pVKTVeltrinoDoc(pDoc) {
    VKT_ROUTINE_INFO();
    vktcheck(pOwner != nullptr);
    vktcheck(pDoc != nullptr);
    // Each message registered here needs its own case in WindowProc. Without one it would fall
    // through to the base router, and neither the receipt note nor the dialog call below would
    // happen.
    for (const plat::UINT message :
         {VKT_CONTROLCHANGE_CHANNELVOLUME_INFILE_DN, VKT_CONTROLCHANGE_CHANNELVOLUME_SENTOUT_DN,
          VKT_PROGRAMCHANGETOMIDIOUT_DN}) {
        pDoc->VKT_RegisterForMessage(message, this);
    }
}

VKTChannelsDialog_MessageRouter::~VKTChannelsDialog_MessageRouter() {
    VKT_ROUTINE_INFO();
}

plat::LRESULT VKTChannelsDialog_MessageRouter::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                                          plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    switch (message) {
    case VKT_CONTROLCHANGE_CHANNELVOLUME_INFILE_DN:
        return OnVKT_CONTROLCHANGE_CHANNELVOLUME_INFILE_DN(wParam, lParam);
    case VKT_CONTROLCHANGE_CHANNELVOLUME_SENTOUT_DN:
        return OnVKT_CONTROLCHANGE_CHANNELVOLUME_SENTOUT_DN(wParam, lParam);
    case VKT_PROGRAMCHANGETOMIDIOUT_DN:
        return OnVKT_PROGRAMCHANGETOMIDIOUT_DN(wParam, lParam);
    default:
        return VKT_MessageRouter::WindowProc(message, wParam, lParam);
    }
}

plat::LRESULT
VKTChannelsDialog_MessageRouter::OnVKT_CONTROLCHANGE_CHANNELVOLUME_INFILE_DN(plat::WPARAM wParam,
                                                                             plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    pVKTVeltrinoDoc->VKT_NoteMessageReceived(VKT_CONTROLCHANGE_CHANNELVOLUME_INFILE_DN);
    // For both volume messages wParam is the channel and lParam the volume, narrowed here to the
    // plain ints the dialog takes.
    pVKTChannelsDialog->VKT_ControlChange_ChannelVolume_InFile_Dn(static_cast<int>(wParam),
                                                                  static_cast<int>(lParam));
    return 0;
}

plat::LRESULT
VKTChannelsDialog_MessageRouter::OnVKT_CONTROLCHANGE_CHANNELVOLUME_SENTOUT_DN(plat::WPARAM wParam,
                                                                              plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    pVKTVeltrinoDoc->VKT_NoteMessageReceived(VKT_CONTROLCHANGE_CHANNELVOLUME_SENTOUT_DN);
    pVKTChannelsDialog->VKT_ControlChange_ChannelVolume_SentOut_Dn(static_cast<int>(wParam),
                                                                   static_cast<int>(lParam));
    return 0;
}

plat::LRESULT VKTChannelsDialog_MessageRouter::OnVKT_PROGRAMCHANGETOMIDIOUT_DN(plat::WPARAM wParam,
                                                                               plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    pVKTVeltrinoDoc->VKT_NoteMessageReceived(VKT_PROGRAMCHANGETOMIDIOUT_DN);
    // Both parameters go on unconverted because the dialog unpacks lParam itself: 0x0503, for
    // example, is program 5 on channel 3.
    pVKTChannelsDialog->VKT_ProgramChangetoMidiOut_Dn(wParam, lParam);
    return 0;
}
