/*
 * Turns broadcasts registered for one document into changes of the play thread's settings, on the
 * owner that the router points to. Some messages are carried out here, by storing a value and then
 * refreshing what is derived from it, or by a call to the timer callback; the remaining document
 * messages go on to the owner's VKT_OnMixBroadcast. One table drives both registration and
 * recognition, so the two cannot drift apart. A message outside the table goes to the base class,
 * except the sysex volume setting, which is handled first.
 */
#include "playback/VKTVeltrinoThread_MessageRouter.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "platform/messages/Messages.h"
#include "playback/TimerCallback.h"
#include "playback/VKTVeltrinoThread.h"

namespace {
// Relaxed order keeps each load and store atomic but does not order other memory around it, so a
// reader may see one setting change before another.
constexpr auto kRelaxed = std::memory_order_relaxed;
constexpr plat::DWORD kMuteBit = 0x20000000;
constexpr plat::DWORD kSoloBit = 0x10000000;
} // namespace

const plat::UINT VKTVeltrinoThread_MessageRouter::kDocumentMessages[14] = {
    VKT_TRACKVOLUMECHANGED_DN,
    VKT_TRACKMUTESOLOSETTINGS_DN,
    VKT_PLAYATANDLOCKTOTHISTEMPOUSPERQN_DN,
    VKT_REVERTALLEMPHASISVOLUMEMUTESOLO_DN,
    VKT_REVERTALLINSTRUMENTS_DN,
    VKT_REVERTTOFILETEMPO_DN,
    VKT_LOCKUNLOCKALLINSTRUMENTS_DN,
    VKT_OVERRIDEALLINSTRUMENTSSETTING_DN,
    VKT_CHANNELUSERCHOOSESINSTRUMENTN_DN,
    VKT_CHANNELINSTRUMENTLOCKEDSETTING_DN,
    VKT_CHANNELINSTRUMENTREVERTED_DN,
    VKT_TEMPOLOCKEDSETTING_DN,
    VKT_CHANNELMAP_USERHASCHOSENCHANNELN_DN,
    VKT_MASTERVOLUMECHANGED_DN,
};

// The owner passes itself while it is still being constructed, so this body only keeps the pointer
// and tests it for null.
VKTVeltrinoThread_MessageRouter::VKTVeltrinoThread_MessageRouter(VKTVeltrinoThread* pOwner)
    : pVKTVeltrinoThread(pOwner) {
    VKT_ROUTINE_INFO();
    vktcheck(pOwner != nullptr);
}

VKTVeltrinoThread_MessageRouter::~VKTVeltrinoThread_MessageRouter() {
    VKT_ROUTINE_INFO();
}

void VKTVeltrinoThread_MessageRouter::VKT_RegisterNow(void* pDoc) {
    VKT_ROUTINE_INFO();
    vktcheck(pDoc != nullptr);
    for (plat::UINT message : kDocumentMessages) {
        VKT_RegisterForMessage(message, pDoc);
    }
    // This setting belongs to no document, so it is registered under null and kept out of
    // kDocumentMessages.
    VKT_RegisterForMessage(VKT_SYSEXVOLUMESETTING_DN, nullptr);
}

void VKTVeltrinoThread_MessageRouter::VKT_SetHwndForVKT_Messages_Dialog(plat::HWND hwnd) {
    VKT_ROUTINE_INFO();
    VKT_HwndForVKT_Messages_Dialog.store(hwnd, kRelaxed);
}

void VKTVeltrinoThread_MessageRouter::VKT_MessageReceivedByAnotherThread() {
    VKT_ROUTINE_INFO();
    // The handle is loaded once, so the window that is tested is also the one that is posted to.
    const plat::HWND messages = VKT_HwndForVKT_Messages_Dialog.load(kRelaxed);
    if (messages != plat::NullHWND) {
        plat::PostMessage(messages, VKT_MESSAGERECEIVED, 1, 0);
    }
}

plat::LRESULT VKTVeltrinoThread_MessageRouter::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                                          plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    VKTVeltrinoThread* const t = pVKTVeltrinoThread;
    // Handled ahead of the table test because it is not in the table; it also sends no notice to
    // the messages window.
    if (message == VKT_SYSEXVOLUMESETTING_DN) {
        t->VKT_SetSysexVolume_Dn(static_cast<int>(wParam), lParam != 0);
        return 0;
    }
    bool known = false;
    for (plat::UINT m : kDocumentMessages) {
        known = known || m == message;
    }
    if (!known) {
        return VKT_MessageRouter::WindowProc(message, wParam, lParam);
    }
    VKT_MessageReceivedByAnotherThread();
    switch (message) {
    case VKT_TRACKVOLUMECHANGED_DN: {
        // The track is in the upper 16 bits and the setting in the lower: 0x00020100 means track 2
        // with setting 256.
        const int track = static_cast<int>((static_cast<plat::DWORD>(wParam) >> 16) & 0xFFFF);
        const int setting = static_cast<int>(static_cast<plat::DWORD>(wParam) & 0xFFFF);
        vktcheck(t->VKT_pVKTTrackInfoInVeltrinoThreads != nullptr);
        vktcheckarray(t->VKTNDocTracks, track);
        t->VKT_pVKTTrackInfoInVeltrinoThreads[track].VolumeSetting.store(setting, kRelaxed);
        // The loudest slider scales the notes of the other tracks too, so the maximum is
        // recalculated after each store, from the new value.
        t->VKTCalculateVKTMaxVolumeSliderSetting();
        break;
    }
    case VKT_TRACKMUTESOLOSETTINGS_DN: {
        const int track = static_cast<int>(wParam);
        vktcheck(t->VKT_pVKTTrackInfoInVeltrinoThreads != nullptr && t->VKTMuteSoloWords != nullptr);
        vktcheckarray(t->VKTNDocTracks, track);
        // The mask keeps the mute and solo bits and drops the rest of lParam.
        t->VKTMuteSoloWords[track] = static_cast<plat::DWORD>(lParam) & (kMuteBit | kSoloBit);
        t->VKTCalculateTrackInfoIsMuteds();
        break;
    }
    case VKT_PLAYATANDLOCKTOTHISTEMPOUSPERQN_DN:
        vktcheck(wParam != 0);
        VKTTimerCallback::PlayAtAndLockToThisTempoUsPerQn(static_cast<int>(wParam));
        break;
    case VKT_REVERTTOFILETEMPO_DN:
        VKTTimerCallback::RevertToFileTempo();
        break;
    case VKT_TEMPOLOCKEDSETTING_DN:
        VKTTimerCallback::Set_TempoLocked(wParam != 0);
        break;
    case VKT_CHANNELMAP_USERHASCHOSENCHANNELN_DN: {
        const int track = static_cast<int>(wParam);
        vktcheck(t->VKT_pVKTTrackInfoInVeltrinoThreads != nullptr);
        vktcheckarray(t->VKTNDocTracks, track);
        // VKT_KEEP_FILE_CHANNEL is a valid choice as well as a channel number, so the upper limit
        // is inclusive.
        vktcheck(lParam >= 0 && lParam <= VKT_KEEP_FILE_CHANNEL);
        t->VKT_pVKTTrackInfoInVeltrinoThreads[track].UsersChoiceOfChannelN.store(static_cast<int>(lParam),
                                                                                 kRelaxed);
        break;
    }
    case VKT_MASTERVOLUMECHANGED_DN:
        vktcheck(wParam <= static_cast<plat::WPARAM>(VOLUME_SETTING_Z));
        t->VKTMasterVolume.store(static_cast<int>(wParam), kRelaxed);
        // The channel volumes are worked out from VKTMasterVolume, so the store has to come first.
        t->VKTSendOutCONTROLCHANGEForAllChannelsInUse();
        break;
    default:
        // The instrument and revert settings.
        t->VKT_OnMixBroadcast(message, wParam, lParam);
        break;
    }
    return 0;
}
