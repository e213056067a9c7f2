/*
 * Passes eight document broadcasts on to the main controls. The constructor registers for each of
 * them; when one arrives, WindowProc first reports the receipt to the document, then unpacks
 * wParam and lParam into what the matching _Dn method takes and calls it directly. Other messages
 * go to the base router. Both pointers are borrowed, so the dialog and the document must outlive
 * the last delivery.
 */
#include "dialogs/VKT_MixerView_MainControls_ChildDialog_MessageRouter.h"

#include "dialogs/VKT_MixerView_MainControls_ChildDialog.h"
#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"

#include <cstdint>

namespace {
// Takes the low 32 bits of a WPARAM as a signed number, so that negative values survive in a
// 64-bit build: 0xFFFFFFFF gives -1, not 4294967295.
int AsInt(plat::WPARAM w) {
    return static_cast<int>(static_cast<std::int32_t>(static_cast<std::uint32_t>(w)));
}
} // namespace

VKT_MixerView_MainControls_ChildDialog_MessageRouter::VKT_MixerView_MainControls_ChildDialog_MessageRouter(
    VKT_MixerView_MainControls_ChildDialog* pOwner_, VKTVeltrinoDoc* pDoc)
    : pOwner(pOwner_), pVKTVeltrinoDoc(pDoc) {
    VKT_ROUTINE_INFO();
    vktcheck(pOwner_ != nullptr);
    vktcheck(pDoc != nullptr);
    // Keep this list in step with the cases in WindowProc: a message registered here without a
    // case there would fall to the base class with no receipt reported.
    for (plat::UINT message :
         {VKT_BEINGPLAYEDAT_USPERQN_DN, VKT_MASTERVOLUMECHANGED_DN, VKT_PLAYATANDLOCKTOTHISTEMPOUSPERQN_DN,
          VKT_RELATIVETEMPOSETTING_DN, VKT_REVERTALLEMPHASISVOLUMEMUTESOLO_DN, VKT_SETPLAYPOSITION_DN,
          VKT_STARTINGTOPLAY_DN, VKT_STOPPINGPLAYING_DN}) {
        pDoc->VKT_RegisterForMessage(message, this);
    }
}

VKT_MixerView_MainControls_ChildDialog_MessageRouter::
    ~VKT_MixerView_MainControls_ChildDialog_MessageRouter() {
    VKT_ROUTINE_INFO();
}

plat::LRESULT VKT_MixerView_MainControls_ChildDialog_MessageRouter::WindowProc(plat::UINT message,
                                                                               plat::WPARAM wParam,
                                                                               plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    switch (message) {
    case VKT_BEINGPLAYEDAT_USPERQN_DN:
        pVKTVeltrinoDoc->VKT_NoteMessageReceived(message);
        // Both are microseconds per crotchet. The tempo strip divides by the first, so zero must
        // not get through.
        vktcheck(wParam != 0);
        vktcheck(lParam != 0);
        pOwner->VKT_BeingPlayedAt_UsPerQn_Dn(AsInt(wParam), static_cast<int>(lParam));
        return 0;
    case VKT_MASTERVOLUMECHANGED_DN:
        pVKTVeltrinoDoc->VKT_NoteMessageReceived(message);
        pOwner->VKT_MasterVolumeChanged_Dn(AsInt(wParam));
        return 0;
    case VKT_PLAYATANDLOCKTOTHISTEMPOUSPERQN_DN:
        pVKTVeltrinoDoc->VKT_NoteMessageReceived(message);
        pOwner->VKT_PlayAtAndLockToThisTempoUsPerQn_Dn(AsInt(wParam));
        return 0;
    case VKT_RELATIVETEMPOSETTING_DN:
        pVKTVeltrinoDoc->VKT_NoteMessageReceived(message);
        pOwner->VKT_RelativeTempoSetting_Dn(AsInt(wParam));
        return 0;
    case VKT_REVERTALLEMPHASISVOLUMEMUTESOLO_DN:
        pVKTVeltrinoDoc->VKT_NoteMessageReceived(message);
        pOwner->VKT_RevertAllEmphasisVolumeMuteSolo_Dn();
        return 0;
    case VKT_SETPLAYPOSITION_DN:
        pVKTVeltrinoDoc->VKT_NoteMessageReceived(message);
        // wParam carries an address here, so it is cast back whole; AsInt would cut a 64-bit
        // pointer to 32 bits.
        pOwner->VKT_SetPlayPosition_Dn(
            reinterpret_cast<const VKT_UpdatableObjectContainer<VKT_PlayPositionInfo>*>(wParam));
        return 0;
    case VKT_STARTINGTOPLAY_DN:
        pVKTVeltrinoDoc->VKT_NoteMessageReceived(message);
        pOwner->VKT_StartingToPlay_Dn();
        return 0;
    case VKT_STOPPINGPLAYING_DN:
        pVKTVeltrinoDoc->VKT_NoteMessageReceived(message);
        pOwner->VKT_StoppingPlaying_Dn(wParam != 0);
        return 0;
    default:
        return VKT_MessageRouter::WindowProc(message, wParam, lParam);
    }
}
