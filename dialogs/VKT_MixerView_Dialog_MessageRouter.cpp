/*
 * Links the document's broadcasts to the mixer's handlers. The constructor signs up for five
 * messages, and WindowProc has a case for each that notes the receipt and then calls the matching
 * handler with the parameters it needs. Messages outside the five go to the base class. Column
 * lookup and checks for a missing window are left to the mixer.
 */
#include "dialogs/VKT_MixerView_Dialog_MessageRouter.h"

#include "dialogs/VKT_MixerView_Dialog.h"
#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"

VKT_MixerView_Dialog_MessageRouter::VKT_MixerView_Dialog_MessageRouter(VKT_MixerView_Dialog* pOwner_,
                                                                       VKTVeltrinoDoc* pDoc)
    : pOwner(pOwner_), pVKTVeltrinoDoc(pDoc) {
    // The mixer is still being constructed when this runs, so its pointer is stored and checked
    // but nothing is called on it.
    VKT_ROUTINE_INFO();
    vktcheck(pOwner_ != nullptr);
    vktcheck(pDoc != nullptr);
    // The default volumes set for a repeat play with emphasis are heard too, so that the strips
    // never show a volume their tracks no longer have.
    for (plat::UINT message :
         {VKT_NOTEVOLUME_SENTOUT_DN, VKT_REVERTALLEMPHASISVOLUMEMUTESOLO_DN, VKT_TRACKMUTESOLOSETTINGS_DN,
          VKT_TRACKVOLUMECHANGED_DN, VKT_SETALLEMPHASISANDVOLUMESTODEFAULT_DN}) {
        pDoc->VKT_RegisterForMessage(message, this);
    }
}

VKT_MixerView_Dialog_MessageRouter::~VKT_MixerView_Dialog_MessageRouter() {
    VKT_ROUTINE_INFO();
}

// A message added to the constructor's list needs a case here as well; without one it falls to the
// base class, unreported and unseen by the mixer.
plat::LRESULT VKT_MixerView_Dialog_MessageRouter::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                                             plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    switch (message) {
    case VKT_NOTEVOLUME_SENTOUT_DN:
        pVKTVeltrinoDoc->VKT_NoteMessageReceived(message);
        // Here wParam is the bare track number and lParam the MIDI message.
        pOwner->VKT_NoteVolumeSentOut_Dn(static_cast<int>(wParam), lParam);
        return 0;
    case VKT_REVERTALLEMPHASISVOLUMEMUTESOLO_DN:
        pVKTVeltrinoDoc->VKT_NoteMessageReceived(message);
        pOwner->VKT_RevertAllEmphasisVolumeMuteSolo_Dn(wParam, lParam);
        return 0;
    case VKT_TRACKMUTESOLOSETTINGS_DN:
        pVKTVeltrinoDoc->VKT_NoteMessageReceived(message);
        pOwner->VKT_TrackMuteSoloSettings_Dn(wParam, lParam);
        return 0;
    case VKT_TRACKVOLUMECHANGED_DN:
        pVKTVeltrinoDoc->VKT_NoteMessageReceived(message);
        pOwner->VKT_TrackVolumeChanged_Dn(wParam, lParam);
        return 0;
    case VKT_SETALLEMPHASISANDVOLUMESTODEFAULT_DN:
        pVKTVeltrinoDoc->VKT_NoteMessageReceived(message);
        pOwner->VKT_SetAllEmphasisAndVolumesToDefault_Dn(wParam, lParam);
        return 0;
    default:
        return VKT_MessageRouter::WindowProc(message, wParam, lParam);
    }
}
