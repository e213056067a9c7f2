// The document's play settings and the mix: per-track volume, emphasis, mute and solo, the master
// volume with its master-slave control, the instruments and channel volumes of the 16 channels,
// and the tempo settings; the router's requests that change or read them, and the broadcast that
// follows each change. GUI thread.
#include "document/VKTVeltrinoDoc.h"
#include "document/VKT_TrackVolumeSetting.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKT_MessageRouter.h"
#include "playback/TimerCallback.h"
#include "playback/VolumeSettings.h"

namespace {
// A pressed Play button emphasises its track with this volume setting.
constexpr int kEmphasisVolumeSetting = 320;
// The fill pattern of memory never written, which a stored tempo must not hold.
constexpr int kNeverWritten = static_cast<int>(0xCDCDCDCDu);
// Bound for the channel volume arrays: valid channel numbers are 0 to 15.
constexpr int kNChannels = 16;
} // namespace

// ---- the analysis's per-track settings ----

void VKTVeltrinoDoc::VKTAllocateMuteSoloSettings(int NTracks) {
    VKT_ROUTINE_INFO();
    vktcheck(NTracks >= 0);
    // Settings of an earlier analysis must have been freed with VKTFreeMixSettings first; this
    // method does not replace an existing array.
    vktcheck(VKT_pVKT_MuteSoloSettings == nullptr);
    // Zero tracks still give a pointer that is not null, so the null checks in the mute and solo
    // methods pass for a document without tracks.
    VKT_pVKT_MuteSoloSettings = std::make_unique<VKT_MuteSoloSettings[]>(static_cast<std::size_t>(NTracks));
}

void VKTVeltrinoDoc::VKTFreeMixSettings() {
    VKT_ROUTINE_INFO();
    // Until the next allocation, the methods that read or write mute and solo fail their null
    // check. The emphasis and volume arrays are not touched here, and a second call does nothing.
    VKT_pVKT_MuteSoloSettings.reset();
}

// ---- accessors ----

bool VKTVeltrinoDoc::VKTGetDocTrackEmphasis(int DocTrackN) const {
    VKT_ROUTINE_INFO();
    // DocTrackN counts all tracks of the document, with or without notes: with 3 tracks, 0 to 2
    // are valid. It is not the number used by the master-slave control.
    vktcheck(DocTrackN >= 0 && DocTrackN < vVKTMIDIFileHeaderInfo.NDocTracks__int16);
    return pCurrentEmphasis[DocTrackN];
}

// Stores only. The broadcast is left to the caller, so that a reset of all tracks can send one
// message in place of one per track.
void VKTVeltrinoDoc::VKT_SetDocTrackEmphasis(int DocTrackN, bool EmphasiseSetting) {
    VKT_ROUTINE_INFO();
    vktcheck(DocTrackN >= 0 && DocTrackN < vVKTMIDIFileHeaderInfo.NDocTracks__int16);
    pCurrentEmphasis[DocTrackN] = EmphasiseSetting;
}

int VKTVeltrinoDoc::VKTGetDocTrackVolume(int DocTrackN) const {
    VKT_ROUTINE_INFO();
    vktcheck(DocTrackN >= 0 && DocTrackN < vVKTMIDIFileHeaderInfo.NDocTracks__int16);
    return pDocTrackVolumes[DocTrackN];
}

// Stores only, and takes the setting as it comes, with no range check. The master-slave control is
// not told, so a caller that moves a slider must do that itself.
void VKTVeltrinoDoc::VKT_SetDocTrackVolume(int DocTrackN, int VolumeSetting) {
    VKT_ROUTINE_INFO();
    vktcheck(DocTrackN >= 0 && DocTrackN < vVKTMIDIFileHeaderInfo.NDocTracks__int16);
    pDocTrackVolumes[DocTrackN] = VolumeSetting;
}

void VKTVeltrinoDoc::VKTGetDocTrackMuteSoloSettings(int DocTrackN, VKT_MuteSoloSettings* pSettings) const {
    VKT_ROUTINE_INFO();
    vktcheck(DocTrackN >= 0 && DocTrackN < vVKTMIDIFileHeaderInfo.NDocTracks__int16);
    vktcheck(VKT_pVKT_MuteSoloSettings != nullptr);
    vktcheck(pSettings != nullptr);
    // The caller gets a copy in its own object, so later changes to the document's settings do not
    // reach it.
    pSettings->VKT_Copy(VKT_pVKT_MuteSoloSettings[DocTrackN]);
}

void VKTVeltrinoDoc::VKT_SetDocMasterVolume(int VolumeSetting) {
    VKT_ROUTINE_INFO();
    // Neither rescales the tracks nor broadcasts; VKT_MasterVolumeChanged_Up does both around this
    // call.
    VKT_MasterVolumeSetting = VolumeSetting;
}

// The one way out for the messages sent by the methods below. They store the new value first and
// call this afterwards, so that a receiver that reads the document back finds the new state.
void VKTVeltrinoDoc::VKT_TellInterestedParties(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                               bool Twice) {
    VKT_ROUTINE_INFO();
    VKT_Broadcast(message, wParam, lParam);
    if (Twice) {
        // With Twice set, the same message also goes by way of the router to its registered
        // receivers, in addition to the broadcast above.
        const int reached = VKT_MessageRouter::VKT_PostToRegistered(message, nullptr, wParam, lParam);
        // The counter is optional, and is told the number of receivers reached only when there was
        // at least one.
        if (pVKT_MessagesCounter != nullptr && reached != 0) {
            pVKT_MessagesCounter->VKT_MessagesSent(reached);
        }
    }
}

// ---- volumes and emphasis ----

void VKTVeltrinoDoc::VKT_MasterVolumeChanged_Up(int VolumeSetting) {
    VKT_ROUTINE_INFO();
    VKT_SetDocMasterVolume(VolumeSetting);
    VKT_TellInterestedParties(VKT_MASTERVOLUMECHANGED_DN, static_cast<plat::WPARAM>(VolumeSetting), 0);
    // Must come before the loop: it works out the slave settings that the loop reads back.
    vVKT_MasterSlaveControl.VKT_MasterControlMoved(VolumeSetting);
    // The rescaled tracks are stored too, so that a play thread started later (a skip, a new
    // position, a repetition) plays the mix the sliders show.
    for (int k = 0; k < NDocTracksWithNotes; ++k) {
        // k counts only tracks with notes, which is also the control's numbering, while the stored
        // volumes and the messages use document track numbers. If document track 0 has no notes, k
        // = 0 stands for a later track.
        const int DocTrackN = VKT_DocTrackWithNotesN2DocTrackN(k);
        const int setting = vVKT_MasterSlaveControl.VKT_GetSlaveSetting(k);
        VKT_SetDocTrackVolume(DocTrackN, setting);
        VKT_TellInterestedParties(VKT_TRACKVOLUMECHANGED_DN, VKT_TrackVolumeSetting(DocTrackN, setting), 0);
    }
}

void VKTVeltrinoDoc::VKT_TrackVolumeChanged_Up(plat::WPARAM wParam, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    // Track number and setting travel packed in wParam, which is unpacked here and passed on
    // unchanged in the broadcast below.
    const VKT_TrackVolumeSetting request(wParam);
    const int DocTrackN = request.VKT_GetTrackN();
    const int setting = request.VKT_GetVolumeSetting();
    vktcheck(DocTrackN >= 0 && DocTrackN < vVKTMIDIFileHeaderInfo.NDocTracks__int16);
    const int DocTrackWithNotesN = VKT_DocTrackN2DocTrackWithNotesN(DocTrackN);
    // A negative number means the track has no notes and so no slave in the control. The request
    // is dropped before anything is stored or sent.
    if (DocTrackWithNotesN < 0) {
        return;
    }
    VKT_SetDocTrackVolume(DocTrackN, setting);
    VKT_TellInterestedParties(VKT_TRACKVOLUMECHANGED_DN, wParam, lParam);
    // The control must hear of the move before its master setting is read, or the old mean would
    // be stored.
    vVKT_MasterSlaveControl.VKT_SlaveControlMoved(DocTrackWithNotesN, setting);
    // The mean is stored as the master volume as well as broadcast.
    const int master = vVKT_MasterSlaveControl.VKT_GetMasterSetting();
    // The plain setter is used, not VKT_MasterVolumeChanged_Up, which would rescale every track
    // with notes and undo the single move just made.
    VKT_SetDocMasterVolume(master);
    VKT_TellInterestedParties(VKT_MASTERVOLUMECHANGED_DN, static_cast<plat::WPARAM>(master), 0);
}

void VKTVeltrinoDoc::VKT_SetDocTrackEmphasisAndTellInterestedParties(int DocTrackN, bool Pressed) {
    VKT_ROUTINE_INFO();
    VKT_SetDocTrackEmphasis(DocTrackN, Pressed);
    VKT_TellInterestedParties(VKT_TRACKEMPHASISCHANGEDINFO_DN, static_cast<plat::WPARAM>(DocTrackN),
                              Pressed ? 1 : 0);
}

void VKTVeltrinoDoc::VKT_SetDocTrackVolumeAndTellInterestedParties(int DocTrackN, int VolumeSetting) {
    VKT_ROUTINE_INFO();
    VKT_SetDocTrackVolume(DocTrackN, VolumeSetting);
    VKT_TellInterestedParties(VKT_TRACKVOLUMECHANGED_DN, VKT_TrackVolumeSetting(DocTrackN, VolumeSetting), 0);
}

void VKTVeltrinoDoc::VKT_PlayButtonToggled_Up(int DocTrackN, bool Pressed) {
    VKT_ROUTINE_INFO();
    VKT_SetDocTrackEmphasisAndTellInterestedParties(DocTrackN, Pressed);
    // Pressing stores 320 for the track. Releasing stores VOLUME_SETTING_UNCHANGED, not the
    // setting the track had before the press.
    VKT_SetDocTrackVolumeAndTellInterestedParties(DocTrackN, Pressed ? kEmphasisVolumeSetting
                                                                     : VOLUME_SETTING_UNCHANGED);
    // A play already under way is left running; the button then changes only the mix.
    if (!VKT_IsDocumentBeingPlayedNow()) {
        VKT_StartPlaying();
    }
}

void VKTVeltrinoDoc::VKT_SetAllEmphasisAndVolumesToDefaultAndTellInterestedParties() {
    VKT_ROUTINE_INFO();
    // Covers every document track, also those without notes. Mute, solo and the master volume keep
    // their values.
    for (int t = 0; t < vVKTMIDIFileHeaderInfo.NDocTracks__int16; ++t) {
        VKT_SetDocTrackEmphasis(t, false);
        VKT_SetDocTrackVolume(t, VOLUME_SETTING_UNCHANGED);
    }
    // One message stands for all tracks, so receivers must reset every track they show.
    VKT_TellInterestedParties(VKT_SETALLEMPHASISANDVOLUMESTODEFAULT_DN, 0, 0);
}

void VKTVeltrinoDoc::VKT_SetAllEmphasisVolumeMuteSoloToDefault() {
    VKT_ROUTINE_INFO();
    // The control is reset along with the stored volumes, so that a later slider move does not
    // start from the old slave settings.
    vVKT_MasterSlaveControl.VKT_SetAllToDefault();
    VKT_SetDocMasterVolume(VOLUME_SETTING_UNCHANGED);
    // The array must have been allocated, even for a document with no tracks. This method sends no
    // message; the caller does that when one is wanted.
    vktcheck(VKT_pVKT_MuteSoloSettings != nullptr);
    for (int t = 0; t < vVKTMIDIFileHeaderInfo.NDocTracks__int16; ++t) {
        VKT_SetDocTrackEmphasis(t, false);
        VKT_SetDocTrackVolume(t, VOLUME_SETTING_UNCHANGED);
        VKT_pVKT_MuteSoloSettings[t].VKT_SetMuteSoloToDefault();
    }
}

void VKTVeltrinoDoc::VKT_RevertAllEmphasisVolumeMuteSolo_Up() {
    VKT_ROUTINE_INFO();
    VKT_SetAllEmphasisVolumeMuteSoloToDefault();
    VKT_TellInterestedParties(VKT_REVERTALLEMPHASISVOLUMEMUTESOLO_DN, 0, 0);
}

void VKTVeltrinoDoc::VKT_TrackMuteSoloSettings_Up(int DocTrackN, VKT_MuteSoloSettings settings) {
    VKT_ROUTINE_INFO();
    vktcheck(DocTrackN >= 0 && DocTrackN < vVKTMIDIFileHeaderInfo.NDocTracks__int16);
    vktcheck(VKT_pVKT_MuteSoloSettings != nullptr);
    VKT_pVKT_MuteSoloSettings[DocTrackN].VKT_Copy(settings);
    // The settings travel by value inside lParam, so a receiver can take them from the message
    // without asking the document.
    VKT_TellInterestedParties(VKT_TRACKMUTESOLOSETTINGS_DN, static_cast<plat::WPARAM>(DocTrackN),
                              static_cast<plat::LPARAM>(settings.VKT_GetValue()));
}

void VKTVeltrinoDoc::VKT_ClearTracksVolumesliders_Up() {
    VKT_ROUTINE_INFO();
    // Only a message: the stored volumes stay as they are.
    VKT_TellInterestedParties(VKT_CLEARTRACKSVOLUMESLIDERS_DN, 0, 0);
}

bool VKTVeltrinoDoc::VKT_PlayFromStartWithEmphasis_Up(int DocTrackWithNotesNToBeEmphasized) {
    VKT_ROUTINE_INFO();
    // The request may name a part of an earlier analysis: one beyond today's tracks is refused.
    if (DocTrackWithNotesNToBeEmphasized < -1 || DocTrackWithNotesNToBeEmphasized >= NDocTracksWithNotes) {
        return false;
    }
    // A position set while playing neither stops nor restarts the play: stop it first.
    if (VKT_IsDocumentBeingPlayedNow()) {
        VKT_StopPlaying(true);
    }
    // Clears the emphasis left by earlier requests, so that at most one track is emphasised
    // afterwards. It must come before the new emphasis is set, or it would wipe that too.
    VKT_SetAllEmphasisAndVolumesToDefaultAndTellInterestedParties();
    // -1 asks for a play with no track emphasised. With 4 tracks with notes, -1 to 3 are accepted,
    // and -2 or 4 has already returned false before the play was stopped or the mix changed.
    if (DocTrackWithNotesNToBeEmphasized != -1) {
        const int DocTrackN = VKT_DocTrackWithNotesN2DocTrackN(DocTrackWithNotesNToBeEmphasized);
        VKT_SetDocTrackEmphasisAndTellInterestedParties(DocTrackN, true);
        VKT_SetDocTrackVolumeAndTellInterestedParties(DocTrackN, kEmphasisVolumeSetting);
    }
    // The mix is stored and the position moved before the start, so the play begins with both in
    // place. The result tells the caller whether playing started.
    VKT_MoveToStart();
    return VKT_StartPlaying();
}

// ---- instruments and channels ----

void VKTVeltrinoDoc::VKT_ChannelUserChoosesInstrumentN_Up(int ChannelN, int InstrumentN) {
    VKT_ROUTINE_INFO();
    // The controller holds the choice and the document keeps no copy of its own; the same goes for
    // the lock, revert and override requests below.
    vVKT_ChannelsController.VKT_UserChoosesAnInstrumentForAChannel(ChannelN, InstrumentN);
    VKT_TellInterestedParties(VKT_CHANNELUSERCHOOSESINSTRUMENTN_DN, static_cast<plat::WPARAM>(ChannelN),
                              InstrumentN);
}

void VKTVeltrinoDoc::VKT_ChannelInstrumentLockedSetting_Up(int ChannelN, bool IsLocked) {
    VKT_ROUTINE_INFO();
    vVKT_ChannelsController.VKT_UserChoosesLockSettingForAChannel(ChannelN, IsLocked);
    VKT_TellInterestedParties(VKT_CHANNELINSTRUMENTLOCKEDSETTING_DN, static_cast<plat::WPARAM>(ChannelN),
                              IsLocked ? 1 : 0);
}

void VKTVeltrinoDoc::VKT_ChannelInstrumentReverted_Up(int ChannelN) {
    VKT_ROUTINE_INFO();
    vVKT_ChannelsController.VKT_UserPressesRevertForAChannel(ChannelN);
    VKT_TellInterestedParties(VKT_CHANNELINSTRUMENTREVERTED_DN, static_cast<plat::WPARAM>(ChannelN), 0);
}

void VKTVeltrinoDoc::VKT_RevertAllInstruments_Up() {
    VKT_ROUTINE_INFO();
    // The result is dropped on purpose: the broadcast goes out whatever the controller returns.
    static_cast<void>(vVKT_ChannelsController.VKT_UserPressesRevertAll());
    VKT_TellInterestedParties(VKT_REVERTALLINSTRUMENTS_DN, 0, 0);
}

void VKTVeltrinoDoc::VKT_LockUnlockAllInstruments_Up(bool Lock) {
    VKT_ROUTINE_INFO();
    vVKT_ChannelsController.VKT_UserPressesLockUnlockAll(Lock);
    VKT_TellInterestedParties(VKT_LOCKUNLOCKALLINSTRUMENTS_DN, Lock ? 1 : 0, 0);
}

void VKTVeltrinoDoc::VKT_OverrideAllInstrumentsSetting_Up(bool Override) {
    VKT_ROUTINE_INFO();
    static_cast<void>(vVKT_ChannelsController.VKT_UserChoosesOverrideAllInstrumentsSetting(Override));
    VKT_TellInterestedParties(VKT_OVERRIDEALLINSTRUMENTSSETTING_DN, Override ? 1 : 0, 0);
}

void VKTVeltrinoDoc::VKT_ProgramChangeToMidiOut_Up(plat::WPARAM wParam, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    const auto word = static_cast<plat::DWORD>(lParam);
    // The low four bits of lParam are the channel and the second byte is the instrument, cut to
    // seven bits. For 0x28C3 that gives channel 3 and instrument 0x28, which is 40. Any wParam
    // other than zero is passed as true.
    vVKT_ChannelsController.VKT_SetFileInstrumentNForChannel(wParam != 0, static_cast<int>(word & 0x0F),
                                                             static_cast<int>((word & 0xFF00) >> 8) & 0x7F);
    // Receivers get the two words as they came and must unpack them in the same way.
    VKT_TellInterestedParties(VKT_PROGRAMCHANGETOMIDIOUT_DN, wParam, lParam, true);
}

void VKTVeltrinoDoc::VKT_ControlChange_ChannelVolume_InFile_Up(int ChannelN, int Volume) {
    VKT_ROUTINE_INFO();
    // Must precede the write, since ChannelN is used directly as an array index. The volume itself
    // is stored without a range check.
    vktcheckarray(kNChannels, ChannelN);
    vVKT_ChannelVolumes.ChannelVolume_InFile[ChannelN] = Volume;
    VKT_TellInterestedParties(VKT_CONTROLCHANGE_CHANNELVOLUME_INFILE_DN, static_cast<plat::WPARAM>(ChannelN),
                              Volume);
}

void VKTVeltrinoDoc::VKT_ControlChange_ChannelVolume_SentOut_Up(int ChannelN, int Volume) {
    VKT_ROUTINE_INFO();
    vktcheckarray(kNChannels, ChannelN);
    // Kept apart from the volume in the file, so that the two can differ for the same channel.
    vVKT_ChannelVolumes.ChannelVolume_SentOut[ChannelN] = Volume;
    VKT_TellInterestedParties(VKT_CONTROLCHANGE_CHANNELVOLUME_SENTOUT_DN, static_cast<plat::WPARAM>(ChannelN),
                              Volume);
}

void VKTVeltrinoDoc::VKT_ChannelVolumes_GetNow_Up(VKT_ChannelVolumes* pChannelVolumes) const {
    VKT_ROUTINE_INFO();
    vktcheck(pChannelVolumes != nullptr);
    *pChannelVolumes = vVKT_ChannelVolumes;
}

void VKTVeltrinoDoc::VKT_ChannelMap_UserHasChosenChannelN_Up(int DocTrackN, int ChannelN) {
    VKT_ROUTINE_INFO();
    // The document stores nothing about this choice; it only passes it on, so a receiver that
    // misses the message cannot ask for it here.
    VKT_TellInterestedParties(VKT_CHANNELMAP_USERHASCHOSENCHANNELN_DN, static_cast<plat::WPARAM>(DocTrackN),
                              ChannelN);
}

void VKTVeltrinoDoc::VKT_NoteVolume_InFile_Up(plat::WPARAM wParam, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    // Passed on without being stored or unpacked. Unlike the note volumes sent out, below, it goes
    // by the broadcast alone.
    VKT_TellInterestedParties(VKT_NOTEVOLUME_INFILE_DN, wParam, lParam);
}

void VKTVeltrinoDoc::VKT_NoteVolume_SentOut_Up(plat::WPARAM wParam, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    VKT_TellInterestedParties(VKT_NOTEVOLUME_SENTOUT_DN, wParam, lParam, true);
}

// ---- tempo ----

void VKTVeltrinoDoc::VKT_PlayAtAndLockToThisTempoUsPerQn_Up(int UsPerQn) {
    VKT_ROUTINE_INFO();
    VKT_BeingPlayedAt_UsPerQn = UsPerQn;
    VKT_IsTempoLocked = true;
    // Zero is not a valid tempo, and VKT_BeingPlayedAt_UsPerQn_GetNow_Up makes the same check when
    // the value is read.
    vktcheck(UsPerQn != 0);
    VKT_TellInterestedParties(VKT_PLAYATANDLOCKTOTHISTEMPOUSPERQN_DN, static_cast<plat::WPARAM>(UsPerQn), 0);
}

void VKTVeltrinoDoc::VKT_RevertToFileTempo_Up() {
    VKT_ROUTINE_INFO();
    // Only the lock is lifted here. VKT_BeingPlayedAt_UsPerQn keeps the locked tempo until other
    // code stores a new one.
    VKT_IsTempoLocked = false;
    VKT_TellInterestedParties(VKT_REVERTTOFILETEMPO_DN, 0, 0);
}

void VKTVeltrinoDoc::VKT_TempoLockedSetting_Up(bool IsLocked) {
    VKT_ROUTINE_INFO();
    // Changes the lock alone: the tempo being played is neither set nor sent along.
    VKT_IsTempoLocked = IsLocked;
    VKT_TellInterestedParties(VKT_TEMPOLOCKEDSETTING_DN, IsLocked ? 1 : 0, 0);
}

void VKTVeltrinoDoc::VKT_TempoLockedSetting_GetNow_Up(bool* pIsLocked) const {
    VKT_ROUTINE_INFO();
    vktcheck(pIsLocked != nullptr);
    *pIsLocked = VKT_IsTempoLocked;
}

void VKTVeltrinoDoc::VKT_RelativeTempoSetting_Up(int Percent) {
    VKT_ROUTINE_INFO();
    // Stored whether or not anything is playing, so the setting can be read back at any time.
    VKT_RelativeTempoSetting = Percent;
    VKT_TellInterestedParties(VKT_RELATIVETEMPOSETTING_DN, static_cast<plat::WPARAM>(Percent), 0);
    // An id of 0 means there is no timer callback to tell; then only the stored value changes.
    if (VKTTimerCallbackLockId != 0) {
        // Heard on the next tick.
        VKTTimerCallback::Set_RelativeTempo(VKTTimerCallbackLockId, Percent);
    }
}

void VKTVeltrinoDoc::VKT_RelativeTempoSetting_GetNow_Up(int* pPercent) const {
    VKT_ROUTINE_INFO();
    vktcheck(pPercent != nullptr);
    *pPercent = VKT_RelativeTempoSetting;
}

void VKTVeltrinoDoc::VKT_BeingPlayedAt_UsPerQn_GetNow_Up(int* pBeingPlayedAt, int* pFile) const {
    VKT_ROUTINE_INFO();
    // Both tempos must be valid even when the caller asks for just one, so they have to be set
    // before the first call.
    vktcheck(VKT_BeingPlayedAt_UsPerQn != 0 && VKT_File_UsPerQn != 0);
    vktcheck(VKT_BeingPlayedAt_UsPerQn != kNeverWritten && VKT_File_UsPerQn != kNeverWritten);
    // Either pointer may be null when the caller does not need that tempo.
    if (pBeingPlayedAt != nullptr) {
        *pBeingPlayedAt = VKT_BeingPlayedAt_UsPerQn;
    }
    if (pFile != nullptr) {
        *pFile = VKT_File_UsPerQn;
    }
}

// ---- score size ----

void VKTVeltrinoDoc::VKT_NoteSizeChanged_Up() {
    VKT_ROUTINE_INFO();
    VKT_NoteSizeChanged_TellInterestedParties();
}

void VKTVeltrinoDoc::VKT_NoteSizeChanged_TellInterestedParties() {
    VKT_ROUTINE_INFO();
    // The message carries no size, so receivers must get the new one elsewhere. It goes out both
    // ways, to the broadcast's receivers and to the router's registered ones.
    VKT_TellInterestedParties(VKT_NOTESIZECHANGED_DN, 0, 0, true);
}
