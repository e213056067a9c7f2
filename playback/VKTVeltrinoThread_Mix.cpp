// The play thread's mix: the handlers of the document's setting broadcasts, and the channel that
// each note goes to.
#include "document/VKT_MuteSoloSettings.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "playback/MidiInOut.h"
#include "playback/TimerCallback.h"
#include "playback/VKTVeltrinoThread.h"

#include <cstring>

namespace {
constexpr auto kRelaxed = std::memory_order_relaxed;
constexpr unsigned char kNoNoteOn = 0xFF;
constexpr int kNKeys = 128;

// Sends every channel a program change to its current instrument.
void SendEveryChannelItsInstrument(const VKT_ChannelsController& controller) {
    for (int ch = 0; ch < NCHANNELS; ++ch) {
        VKT_MidiInOut::SendProgramChangeToMidiOutDevices(ch, controller.VKT_GetInstrumentNForChannel(ch));
    }
}
} // namespace

// Nothing is sent from here. The lock takes effect in VKTMaySendSysex, which holds back the file's
// own master volume messages while it is set.
void VKTVeltrinoThread::VKT_SetSysexVolume_Dn(int SysexVolumeSetting, bool Locked) {
    VKT_ROUTINE_INFO();
    VKTSysexVolumeSetting.store(SysexVolumeSetting, kRelaxed);
    VKTSysexVolumeLocked.store(Locked, kRelaxed);
}

void VKTVeltrinoThread::VKT_MasterVolumeChanged_Dn(int MasterVolumeSetting) {
    VKT_ROUTINE_INFO();
    // The range is checked before the store because VKTCalculateChannelVolumeToSendOut uses the
    // value without a test of its own.
    vktcheck(MasterVolumeSetting >= VOLUME_SETTING_W && MasterVolumeSetting <= VOLUME_SETTING_Z);
    VKTMasterVolume.store(MasterVolumeSetting, kRelaxed);
    VKTSendOutCONTROLCHANGEForAllChannelsInUse();
}

void VKTVeltrinoThread::VKT_TrackVolumeChanged_Dn(int DocTrackN, int VolumeSetting) {
    VKT_ROUTINE_INFO();
    vktcheck(VKT_pVKTTrackInfoInVeltrinoThreads != nullptr);
    vktcheckarray(VKTNDocTracks, DocTrackN);
    VKT_pVKTTrackInfoInVeltrinoThreads[DocTrackN].VolumeSetting.store(VolumeSetting, kRelaxed);
    VKTCalculateVKTMaxVolumeSliderSetting();
}

void VKTVeltrinoThread::VKT_TrackMuteSoloSettings_Dn(int DocTrackN, plat::DWORD MuteSoloWord) {
    VKT_ROUTINE_INFO();
    vktcheck(VKT_pVKTTrackInfoInVeltrinoThreads != nullptr && VKTMuteSoloWords != nullptr);
    vktcheckarray(VKTNDocTracks, DocTrackN);
    // The word passes through VKT_MuteSoloSettings, and what that class gives back is what is
    // kept.
    VKTMuteSoloWords[DocTrackN] = VKT_MuteSoloSettings(MuteSoloWord).VKT_GetValue();
    // Note velocities depend on IsMuted and not on these words, so the recalculation must follow
    // the store.
    VKTCalculateTrackInfoIsMuteds();
}

// Resets each track first and recalculates the derived values once after the loop, then takes the
// master volume from the document and sends it out to the channels.
void VKTVeltrinoThread::VKT_RevertAllEmphasisVolumeMuteSolo_Dn() {
    VKT_ROUTINE_INFO();
    vktcheck(VKT_pVKTTrackInfoInVeltrinoThreads != nullptr && VKTMuteSoloWords != nullptr);
    for (int t = 0; t < VKTNDocTracks; ++t) {
        VKT_pVKTTrackInfoInVeltrinoThreads[t].VolumeSetting.store(VOLUME_SETTING_UNCHANGED, kRelaxed);
        VKTMuteSoloWords[t] = 0;
    }
    VKTCalculateTrackInfoIsMuteds();
    VKTCalculateVKTMaxVolumeSliderSetting();
    // The document writes its answer through this address, so the message has to be handled before
    // the call returns; a posted message would write to a variable that is gone. Without an answer
    // the value stays VOLUME_SETTING_UNCHANGED.
    int master = VOLUME_SETTING_UNCHANGED;
    VKTSendMessageToDoc(VKT_MASTERVOLUMESETTING_GETNOW_UP, reinterpret_cast<plat::WPARAM>(&master), 0);
    vktcheck(master >= VOLUME_SETTING_W && master <= VOLUME_SETTING_Z);
    VKTMasterVolume.store(master, kRelaxed);
    VKTSendOutCONTROLCHANGEForAllChannelsInUse();
}

void VKTVeltrinoThread::VKT_PlayAtAndLockToThisTempoUsPerQn_Dn(int UsPerQn) {
    VKT_ROUTINE_INFO();
    vktcheck(UsPerQn != 0);
    VKTTimerCallback::PlayAtAndLockToThisTempoUsPerQn(UsPerQn);
}

void VKTVeltrinoThread::VKT_RevertToFileTempo_Dn() {
    VKT_ROUTINE_INFO();
    VKTTimerCallback::RevertToFileTempo();
}

void VKTVeltrinoThread::VKT_TempoLockedSetting_Dn(bool Locked) {
    VKT_ROUTINE_INFO();
    VKTTimerCallback::Set_TempoLocked(Locked);
}

void VKTVeltrinoThread::VKT_RevertAllInstruments_Dn() {
    VKT_ROUTINE_INFO();
    // The controller decides whether the press has an effect; when it returns false, no program
    // changes are sent.
    if (vVKT_ChannelsController.VKT_UserPressesRevertAll()) {
        SendEveryChannelItsInstrument(vVKT_ChannelsController);
    }
}

// Changes the controller's locks only; no program change goes to the devices from here.
void VKTVeltrinoThread::VKT_LockUnlockAllInstruments_Dn(bool Lock) {
    VKT_ROUTINE_INFO();
    vVKT_ChannelsController.VKT_UserPressesLockUnlockAll(Lock);
}

void VKTVeltrinoThread::VKT_OverrideAllInstrumentsSetting_Dn(bool Override) {
    VKT_ROUTINE_INFO();
    if (!vVKT_ChannelsController.VKT_UserChoosesOverrideAllInstrumentsSetting(Override)) {
        return;
    }
    // Switching the override on puts one instrument on all channels. Switching it off must send
    // each channel its own instrument again, because the devices still hold the override.
    if (Override) {
        VKT_MidiInOut::SetAllChannelsToInstrument(
            vVKT_ChannelsController.VKT_GetAllChannelsOverrideInstrumentN());
    } else {
        SendEveryChannelItsInstrument(vVKT_ChannelsController);
    }
}

void VKTVeltrinoThread::VKT_ChannelUserChoosesInstrumentN_Dn(int ChannelN, int InstrumentN) {
    VKT_ROUTINE_INFO();
    if (!vVKT_ChannelsController.VKT_UserChoosesAnInstrumentForAChannel(ChannelN, InstrumentN)) {
        return;
    }
    // A ChannelN equal to NCHANNELS, one past the last channel, stands for all channels at once.
    if (ChannelN == NCHANNELS) {
        VKT_MidiInOut::SetAllChannelsToInstrument(InstrumentN);
    } else {
        VKT_MidiInOut::SendProgramChangeToMidiOutDevices(ChannelN, InstrumentN);
    }
}

void VKTVeltrinoThread::VKT_ChannelInstrumentLockedSetting_Dn(int ChannelN, bool Locked) {
    VKT_ROUTINE_INFO();
    vVKT_ChannelsController.VKT_UserChoosesLockSettingForAChannel(ChannelN, Locked);
}

void VKTVeltrinoThread::VKT_ChannelInstrumentReverted_Dn(int ChannelN) {
    VKT_ROUTINE_INFO();
    if (vVKT_ChannelsController.VKT_UserPressesRevertForAChannel(ChannelN)) {
        // The instrument is read after the controller has reverted the channel, so the reverted
        // one is sent.
        VKT_MidiInOut::SendProgramChangeToMidiOutDevices(
            ChannelN, vVKT_ChannelsController.VKT_GetInstrumentNForChannel(ChannelN));
    }
}

void VKTVeltrinoThread::VKT_ChannelMap_UserHasChosenChannelN_Dn(int DocTrackN, int ChannelN) {
    VKT_ROUTINE_INFO();
    vktcheck(VKT_pVKTTrackInfoInVeltrinoThreads != nullptr);
    vktcheckarray(VKTNDocTracks, DocTrackN);
    vktcheck(ChannelN >= 0 && ChannelN <= VKT_KEEP_FILE_CHANNEL);
    // The new channel applies from the next note-on. A note already sounding is still ended on its
    // old channel, which VKTNoteOnChannels remembers.
    VKT_pVKTTrackInfoInVeltrinoThreads[DocTrackN].UsersChoiceOfChannelN.store(ChannelN, kRelaxed);
}

// Unpacks the parameters for the instrument and revert handlers and returns true when the message
// was one of them. Flags arrive as zero or non-zero, in wParam for the settings of all channels
// and in lParam for the lock of a single channel.
bool VKTVeltrinoThread::VKT_OnMixBroadcast(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    switch (message) {
    case VKT_REVERTALLEMPHASISVOLUMEMUTESOLO_DN:
        VKT_RevertAllEmphasisVolumeMuteSolo_Dn();
        return true;
    case VKT_REVERTALLINSTRUMENTS_DN:
        VKT_RevertAllInstruments_Dn();
        return true;
    case VKT_LOCKUNLOCKALLINSTRUMENTS_DN:
        VKT_LockUnlockAllInstruments_Dn(wParam != 0);
        return true;
    case VKT_OVERRIDEALLINSTRUMENTSSETTING_DN:
        VKT_OverrideAllInstrumentsSetting_Dn(wParam != 0);
        return true;
    case VKT_CHANNELUSERCHOOSESINSTRUMENTN_DN:
        VKT_ChannelUserChoosesInstrumentN_Dn(static_cast<int>(wParam), static_cast<int>(lParam));
        return true;
    case VKT_CHANNELINSTRUMENTLOCKEDSETTING_DN:
        VKT_ChannelInstrumentLockedSetting_Dn(static_cast<int>(wParam), lParam != 0);
        return true;
    case VKT_CHANNELINSTRUMENTREVERTED_DN:
        VKT_ChannelInstrumentReverted_Dn(static_cast<int>(wParam));
        return true;
    default:
        return false;
    }
}

// Makes the table that pairs a note-off with its note-on: one byte for each document track, file
// channel and key. VKTNDocTracks must be set before the call.
void VKTVeltrinoThread::VKTAllocateNoteOnChannels() {
    VKT_ROUTINE_INFO();
    vktcheck(VKTNDocTracks >= 0);
    // The cast comes first so that the whole product is calculated in std::size_t and not in int.
    const std::size_t n = static_cast<std::size_t>(VKTNDocTracks) * NCHANNELS * kNKeys;
    VKTNoteOnChannels = std::make_unique<unsigned char[]>(n);
    // make_unique fills the table with zeros, but 0 is a real channel, so every byte is set to the
    // "no note" mark.
    std::memset(VKTNoteOnChannels.get(), kNoNoteOn, n);
}

// Picks the channel for a note and remembers it, so that the note-off can follow even if the user
// chooses another channel in between. A second note-on for the same track, file channel and key
// replaces the remembered channel.
int VKTVeltrinoThread::VKTGetChannelNForNoteOn(int FileChannelN, int DocTrackN, int key) {
    VKT_ROUTINE_INFO();
    vktcheck(FileChannelN >= 0 && FileChannelN < NCHANNELS && key >= 0 && key < kNKeys);
    // This call also checks DocTrackN against the number of tracks, which the index below relies
    // on.
    const int channel = VKTGetChannelNForDocTrack(FileChannelN, DocTrackN);
    vktcheck(VKTNoteOnChannels != nullptr);
    // With 16 channels, track 2, file channel 3 and key 60 give (2 * 16 + 3) * 128 + 60 = 4540.
    VKTNoteOnChannels[(static_cast<std::size_t>(DocTrackN) * NCHANNELS + FileChannelN) * kNKeys + key] =
        static_cast<unsigned char>(channel);
    return channel;
}

// Gives the channel on which the note was started. If the track moved from channel 3 to channel 5
// while the note sounded, the note-off still goes to 3; otherwise the note would hang there.
int VKTVeltrinoThread::VKTGetChannelNForNoteOff(int FileChannelN, int DocTrackN, int key) {
    VKT_ROUTINE_INFO();
    vktcheck(FileChannelN >= 0 && FileChannelN < NCHANNELS && key >= 0 && key < kNKeys);
    // Needed even when a channel is remembered, because this call checks DocTrackN before the
    // table is indexed.
    const int now = VKTGetChannelNForDocTrack(FileChannelN, DocTrackN);
    vktcheck(VKTNoteOnChannels != nullptr);
    unsigned char& remembered =
        VKTNoteOnChannels[(static_cast<std::size_t>(DocTrackN) * NCHANNELS + FileChannelN) * kNKeys + key];
    const int channel = remembered == kNoNoteOn ? now : remembered;
    // The entry is used up, so another note-off for this key without a new note-on goes to the
    // track's present channel.
    remembered = kNoNoteOn;
    return channel;
}
