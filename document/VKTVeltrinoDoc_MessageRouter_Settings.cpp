// The document router's rows for the play settings and the mix: the receipt of any of them is
// noted once, then its row converts the parameters and calls the document's method of the same
// name. GUI thread.
#include "document/VKTVeltrinoDoc.h"
#include "document/VKTVeltrinoDoc_MessageRouter.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"

// This list decides which messages reach the switch below, so a new request has to be entered in
// both. One that is in the switch alone would go to the base class; one that is in the list alone
// would be noted as received and answered with 0, with nothing done. Keep the size equal to the
// number of entries: a larger size would fill the rest with zeros, and message 0 would then count
// as a settings request.
const plat::UINT VKTVeltrinoDoc_MessageRouter::kSettingsRequests[28] = {
    VKT_MASTERVOLUMECHANGED_UP,
    VKT_TRACKVOLUMECHANGED_UP,
    VKT_TRACKMUTESOLOSETTINGS_UP,
    VKT_NOTESIZECHANGED_UP,
    VKT_REVERTALLEMPHASISVOLUMEMUTESOLO_UP,
    VKT_REVERTALLINSTRUMENTS_UP,
    VKT_LOCKUNLOCKALLINSTRUMENTS_UP,
    VKT_OVERRIDEALLINSTRUMENTSSETTING_UP,
    VKT_CHANNELUSERCHOOSESINSTRUMENTN_UP,
    VKT_CHANNELINSTRUMENTLOCKEDSETTING_UP,
    VKT_CHANNELINSTRUMENTREVERTED_UP,
    VKT_PROGRAMCHANGETOMIDIOUT_UP,
    VKT_CONTROLCHANGE_CHANNELVOLUME_INFILE_UP,
    VKT_CONTROLCHANGE_CHANNELVOLUME_SENTOUT_UP,
    VKT_CHANNELVOLUMES_GETNOW_UP,
    VKT_PLAYBUTTONTOGGLED_UP,
    VKT_CHANNELMAP_USERHASCHOSENCHANNELN_UP,
    VKT_NOTEVOLUME_INFILE_UP,
    VKT_NOTEVOLUME_SENTOUT_UP,
    VKT_CLEARTRACKSVOLUMESLIDERS_UP,
    VKT_PLAYATANDLOCKTOTHISTEMPOUSPERQN_UP,
    VKT_REVERTTOFILETEMPO_UP,
    VKT_TEMPOLOCKEDSETTING_UP,
    VKT_TEMPOLOCKEDSETTING_GETNOW_UP,
    VKT_RELATIVETEMPOSETTING_UP,
    VKT_RELATIVETEMPOSETTING_GETNOW_UP,
    VKT_BEINGPLAYEDAT_USPERQN_GETNOW_UP,
    VKT_PLAYFROMSTARTWITHEMPHASIS_UP,
};

// The return value says whether the message was taken, not whether the request succeeded; success
// travels in *pResult, which is set to 0 even for a message that is not taken.
bool VKTVeltrinoDoc_MessageRouter::VKT_OnSettingsRequest(plat::UINT message, plat::WPARAM wParam,
                                                         plat::LPARAM lParam, plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    VKTVeltrinoDoc* const d = pVKTVeltrinoDoc;
    // Shortened copies for rows that carry plain numbers; negative values survive the cast.
    // Addresses must be cast from wParam and lParam themselves, as an int would lose the upper
    // half of a 64-bit address.
    const int w = static_cast<int>(wParam);
    const int l = static_cast<int>(lParam);
    *pResult = 0;
    bool known = false;
    for (plat::UINT m : kSettingsRequests) {
        known = known || m == message;
    }
    // Leaving before the receipt is noted keeps messages meant for the base class out of the
    // document's count.
    if (!known) {
        return false;
    }
    // Each request's receipt is noted before its method runs, as the other rows of the router do.
    d->VKT_NoteMessageReceived(message);
    switch (message) {
    case VKT_MASTERVOLUMECHANGED_UP:
        d->VKT_MasterVolumeChanged_Up(w);
        break;
    case VKT_TRACKVOLUMECHANGED_UP:
        d->VKT_TrackVolumeChanged_Up(wParam, lParam);
        break;
    case VKT_TRACKMUTESOLOSETTINGS_UP:
        // The mute and solo state travels as one packed word, the same form in which
        // VKT_DocTrackMuteSoloSettings_GetNow_Up hands it out.
        d->VKT_TrackMuteSoloSettings_Up(w, VKT_MuteSoloSettings(static_cast<plat::DWORD>(lParam)));
        break;
    case VKT_NOTESIZECHANGED_UP:
        d->VKT_NoteSizeChanged_Up();
        break;
    case VKT_REVERTALLEMPHASISVOLUMEMUTESOLO_UP:
        d->VKT_RevertAllEmphasisVolumeMuteSolo_Up();
        break;
    case VKT_REVERTALLINSTRUMENTS_UP:
        d->VKT_RevertAllInstruments_Up();
        break;
    case VKT_LOCKUNLOCKALLINSTRUMENTS_UP:
        // Any value other than 0 means true, here and in the other rows that take a flag.
        d->VKT_LockUnlockAllInstruments_Up(wParam != 0);
        break;
    case VKT_OVERRIDEALLINSTRUMENTSSETTING_UP:
        d->VKT_OverrideAllInstrumentsSetting_Up(wParam != 0);
        break;
    case VKT_CHANNELUSERCHOOSESINSTRUMENTN_UP:
        d->VKT_ChannelUserChoosesInstrumentN_Up(w, l);
        break;
    case VKT_CHANNELINSTRUMENTLOCKEDSETTING_UP:
        d->VKT_ChannelInstrumentLockedSetting_Up(w, lParam != 0);
        break;
    case VKT_CHANNELINSTRUMENTREVERTED_UP:
        d->VKT_ChannelInstrumentReverted_Up(w);
        break;
    case VKT_PROGRAMCHANGETOMIDIOUT_UP:
        // Both parameters go on whole, without the cast to int, so the document's method does the
        // unpacking.
        d->VKT_ProgramChangeToMidiOut_Up(wParam, lParam);
        break;
    case VKT_CONTROLCHANGE_CHANNELVOLUME_INFILE_UP:
        d->VKT_ControlChange_ChannelVolume_InFile_Up(w, l);
        break;
    case VKT_CONTROLCHANGE_CHANNELVOLUME_SENTOUT_UP:
        d->VKT_ControlChange_ChannelVolume_SentOut_Up(w, l);
        break;
    case VKT_CHANNELVOLUMES_GETNOW_UP:
        d->VKT_ChannelVolumes_GetNow_Up(reinterpret_cast<VKT_ChannelVolumes*>(wParam));
        break;
    case VKT_PLAYBUTTONTOGGLED_UP:
        d->VKT_PlayButtonToggled_Up(w, lParam != 0);
        break;
    case VKT_CHANNELMAP_USERHASCHOSENCHANNELN_UP:
        d->VKT_ChannelMap_UserHasChosenChannelN_Up(w, l);
        break;
    case VKT_NOTEVOLUME_INFILE_UP:
        d->VKT_NoteVolume_InFile_Up(wParam, lParam);
        break;
    case VKT_NOTEVOLUME_SENTOUT_UP:
        d->VKT_NoteVolume_SentOut_Up(wParam, lParam);
        break;
    case VKT_CLEARTRACKSVOLUMESLIDERS_UP:
        d->VKT_ClearTracksVolumesliders_Up();
        break;
    case VKT_PLAYATANDLOCKTOTHISTEMPOUSPERQN_UP:
        // Zero is no usable tempo; the document makes the same check on tempos reported to it. As
        // an example of the unit, 500000 microseconds per quarter note is 120 quarter notes a
        // minute.
        vktcheck(wParam != 0);
        d->VKT_PlayAtAndLockToThisTempoUsPerQn_Up(w);
        break;
    case VKT_REVERTTOFILETEMPO_UP:
        d->VKT_RevertToFileTempo_Up();
        break;
    case VKT_TEMPOLOCKEDSETTING_UP:
        d->VKT_TempoLockedSetting_Up(wParam != 0);
        break;
    case VKT_TEMPOLOCKEDSETTING_GETNOW_UP:
        d->VKT_TempoLockedSetting_GetNow_Up(reinterpret_cast<bool*>(wParam));
        break;
    case VKT_RELATIVETEMPOSETTING_UP:
        d->VKT_RelativeTempoSetting_Up(w);
        break;
    case VKT_RELATIVETEMPOSETTING_GETNOW_UP:
        d->VKT_RelativeTempoSetting_GetNow_Up(reinterpret_cast<int*>(wParam));
        break;
    case VKT_BEINGPLAYEDAT_USPERQN_GETNOW_UP:
        // Here both parameters are addresses, so the sender has to keep two variables alive until
        // the call is done.
        d->VKT_BeingPlayedAt_UsPerQn_GetNow_Up(reinterpret_cast<int*>(wParam),
                                               reinterpret_cast<int*>(lParam));
        break;
    case VKT_PLAYFROMSTARTWITHEMPHASIS_UP:
        *pResult = d->VKT_PlayFromStartWithEmphasis_Up(w) ? 1 : 0;
        break;
    default:
        break;
    }
    // Reached by every listed message, including those whose *pResult stayed 0, so that none of
    // them is passed to the base class as well.
    return true;
}
