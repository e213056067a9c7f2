// The document router's rows for the play settings and the mix: each notes its receipt, converts
// the parameters and calls the document's method of the same name. GUI thread.
#include "document/VKTVeltrinoDoc.h"
#include "document/VKTVeltrinoDoc_MessageRouter.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"

bool VKTVeltrinoDoc_MessageRouter::VKT_OnSettingsRequest(plat::UINT message, plat::WPARAM wParam,
                                                         plat::LPARAM lParam, plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    VKTVeltrinoDoc* const d = pVKTVeltrinoDoc;
    const int w = static_cast<int>(wParam);
    const int l = static_cast<int>(lParam);
    *pResult = 0;
    switch (message) {
    case VKT_MASTERVOLUMECHANGED_UP:
        d->VKT_NoteMessageReceived(message);
        d->VKT_MasterVolumeChanged_Up(w);
        return true;
    case VKT_TRACKVOLUMECHANGED_UP:
        d->VKT_NoteMessageReceived(message);
        d->VKT_TrackVolumeChanged_Up(wParam, lParam);
        return true;
    case VKT_TRACKMUTESOLOSETTINGS_UP:
        d->VKT_NoteMessageReceived(message);
        d->VKT_TrackMuteSoloSettings_Up(w, VKT_MuteSoloSettings(static_cast<plat::DWORD>(lParam)));
        return true;
    case VKT_NOTESIZECHANGED_UP:
        d->VKT_NoteMessageReceived(message);
        d->VKT_NoteSizeChanged_Up();
        return true;
    case VKT_REVERTALLEMPHASISVOLUMEMUTESOLO_UP:
        d->VKT_NoteMessageReceived(message);
        d->VKT_RevertAllEmphasisVolumeMuteSolo_Up();
        return true;
    case VKT_REVERTALLINSTRUMENTS_UP:
        d->VKT_NoteMessageReceived(message);
        d->VKT_RevertAllInstruments_Up();
        return true;
    case VKT_LOCKUNLOCKALLINSTRUMENTS_UP:
        d->VKT_NoteMessageReceived(message);
        d->VKT_LockUnlockAllInstruments_Up(wParam != 0);
        return true;
    case VKT_OVERRIDEALLINSTRUMENTSSETTING_UP:
        d->VKT_NoteMessageReceived(message);
        d->VKT_OverrideAllInstrumentsSetting_Up(wParam != 0);
        return true;
    case VKT_CHANNELUSERCHOOSESINSTRUMENTN_UP:
        d->VKT_NoteMessageReceived(message);
        d->VKT_ChannelUserChoosesInstrumentN_Up(w, l);
        return true;
    case VKT_CHANNELINSTRUMENTLOCKEDSETTING_UP:
        d->VKT_NoteMessageReceived(message);
        d->VKT_ChannelInstrumentLockedSetting_Up(w, lParam != 0);
        return true;
    case VKT_CHANNELINSTRUMENTREVERTED_UP:
        d->VKT_NoteMessageReceived(message);
        d->VKT_ChannelInstrumentReverted_Up(w);
        return true;
    case VKT_PROGRAMCHANGETOMIDIOUT_UP:
        d->VKT_NoteMessageReceived(message);
        d->VKT_ProgramChangeToMidiOut_Up(wParam, lParam);
        return true;
    case VKT_CONTROLCHANGE_CHANNELVOLUME_INFILE_UP:
        d->VKT_NoteMessageReceived(message);
        d->VKT_ControlChange_ChannelVolume_InFile_Up(w, l);
        return true;
    case VKT_CONTROLCHANGE_CHANNELVOLUME_SENTOUT_UP:
        d->VKT_NoteMessageReceived(message);
        d->VKT_ControlChange_ChannelVolume_SentOut_Up(w, l);
        return true;
    case VKT_CHANNELVOLUMES_GETNOW_UP:
        d->VKT_NoteMessageReceived(message);
        d->VKT_ChannelVolumes_GetNow_Up(reinterpret_cast<VKT_ChannelVolumes*>(wParam));
        return true;
    case VKT_PLAYBUTTONTOGGLED_UP:
        d->VKT_NoteMessageReceived(message);
        d->VKT_PlayButtonToggled_Up(w, lParam != 0);
        return true;
    case VKT_CHANNELMAP_USERHASCHOSENCHANNELN_UP:
        d->VKT_NoteMessageReceived(message);
        d->VKT_ChannelMap_UserHasChosenChannelN_Up(w, l);
        return true;
    case VKT_NOTEVOLUME_INFILE_UP:
        d->VKT_NoteMessageReceived(message);
        d->VKT_NoteVolume_InFile_Up(wParam, lParam);
        return true;
    case VKT_NOTEVOLUME_SENTOUT_UP:
        d->VKT_NoteMessageReceived(message);
        d->VKT_NoteVolume_SentOut_Up(wParam, lParam);
        return true;
    case VKT_CLEARTRACKSVOLUMESLIDERS_UP:
        d->VKT_NoteMessageReceived(message);
        d->VKT_ClearTracksVolumesliders_Up();
        return true;
    case VKT_PLAYATANDLOCKTOTHISTEMPOUSPERQN_UP:
        d->VKT_NoteMessageReceived(message);
        vktcheck(wParam != 0);
        d->VKT_PlayAtAndLockToThisTempoUsPerQn_Up(w);
        return true;
    case VKT_REVERTTOFILETEMPO_UP:
        d->VKT_NoteMessageReceived(message);
        d->VKT_RevertToFileTempo_Up();
        return true;
    case VKT_TEMPOLOCKEDSETTING_UP:
        d->VKT_NoteMessageReceived(message);
        d->VKT_TempoLockedSetting_Up(wParam != 0);
        return true;
    case VKT_TEMPOLOCKEDSETTING_GETNOW_UP:
        d->VKT_NoteMessageReceived(message);
        d->VKT_TempoLockedSetting_GetNow_Up(reinterpret_cast<bool*>(wParam));
        return true;
    case VKT_RELATIVETEMPOSETTING_UP:
        d->VKT_NoteMessageReceived(message);
        d->VKT_RelativeTempoSetting_Up(w);
        return true;
    case VKT_RELATIVETEMPOSETTING_GETNOW_UP:
        d->VKT_NoteMessageReceived(message);
        d->VKT_RelativeTempoSetting_GetNow_Up(reinterpret_cast<int*>(wParam));
        return true;
    case VKT_BEINGPLAYEDAT_USPERQN_GETNOW_UP:
        d->VKT_NoteMessageReceived(message);
        d->VKT_BeingPlayedAt_UsPerQn_GetNow_Up(reinterpret_cast<int*>(wParam),
                                               reinterpret_cast<int*>(lParam));
        return true;
    case VKT_PLAYFROMSTARTWITHEMPHASIS_UP:
        d->VKT_NoteMessageReceived(message);
        *pResult = d->VKT_PlayFromStartWithEmphasis_Up(w) ? 1 : 0;
        return true;
    default:
        return false;
    }
}
