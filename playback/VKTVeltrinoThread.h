// The play thread of one play: its own copy of the file image, the play settings that shape what
// reaches the devices, and the routines that the timer callback calls.
//
// Threads:
// - GUI thread: construction, the set-up calls, the fast-forward (which runs the timer callback
//   itself), the router's handlers and the stop sequence.
// - Play thread: the message loop (top-ups, relays of the callback's reports to the document,
//   timer start and stop).
// - Timer thread: the callback calls the routines marked wait-free below. They read the settings
//   that the GUI thread changes, each one atomic word read once per use, so a note may go out
//   with the setting from just before a change.
#pragma once

#include "foundation/VKTData.h"
#include "foundation/VKTDataBlock.h"
#include "platform/core/Types.h"
#include "platform/messages/MultimediaTimer.h"
#include "platform/messages/Thread.h"
#include "playback/OutBuff.h"
#include "playback/VKT_ChannelsController.h"
#include "playback/VolumeSettings.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class VKT_StoredMessagesWhileSkipping;
class VKTVeltrinoThread_MessageRouter;
class VKT_ChannelMap_Dialog;

// A channel volume that is not valid.
inline constexpr int VKTChannelVolume_BAD = -1;
// The channel volume assumed where the file has given none yet.
inline constexpr int VKT_DEFAULT_FILE_CHANNEL_VOLUME = 96;
// A track's channel choice that keeps the file's channel.
inline constexpr int VKT_KEEP_FILE_CHANNEL = 16;

// One document track's play settings. Written on the GUI thread, read by the timer thread.
struct VKTTrackInfoInVeltrinoThread {
    std::atomic<std::int32_t> VolumeSetting{VOLUME_SETTING_UNCHANGED}; // 0 to 384
    std::atomic<bool> IsMuted{false}; // derived from every track's mute and solo
    // The output channel forced for the track's notes, 0-15, or 16 to keep the file's channel.
    std::atomic<std::int32_t> UsersChoiceOfChannelN{VKT_KEEP_FILE_CHANNEL};
};

// One track reader of the play thread: a cursor over the thread's file copy standing in the track,
// and the track's next output event. Used only by the ring's producer (the GUI thread before the
// timer starts, the play thread afterwards).
struct VKTVeltrinoInfoForDocTrack {
    VKTData vVKTData;
    bool Hit_END_OF_TRACK = false;  // the end-of-track event has been read
    bool Past_END_OF_TRACK = false; // the track has nothing more to give
    unsigned char RunningStatus = 0;
    VKTMidiOutEvent Entry; // dtFromStart counted from the start of the file
};

// How often the play thread, asleep, wakes by itself to relay the timer callback's reports
// (progress, notes, program changes, tempi) to the document: the callback posts them without
// waking it, and wakes it only for a top-up or the end of the piece. Four timer ticks.
inline constexpr int VKT_RELAY_BEAT_MS = 20;

class VKTVeltrinoThread : public plat::Thread {
public:
    VKTVeltrinoThread();
    ~VKTVeltrinoThread() override;

    // GUI thread, at play start before the timer: the number of document tracks (>= 0), the
    // document's router window, the messages window (NullHWND when none) and the document's 16
    // channel-used flags. Makes one settings record per document track (volume 128, not muted,
    // the file's channel), master volume 128, no file channel volume met yet.
    void VKT_InitPlaySettings(int NDocTracks, plat::HWND DocRouterWindow, plat::HWND MessagesWindow,
                              const bool ChannelUsed[16]);
    // GUI thread, before the timer: the thread's own copy of the file image.
    void VKTNoteFileCopy(const unsigned char* bytes, plat::DWORD NBytes);

    // --- Called by the timer callback: wait-free; timer thread, or GUI thread in skip mode.
    // 0 to 127 from the track's volume setting, emphasis and mute (0 stays 0). DocTrackN is a
    // document track (a failed check otherwise).
    int VKTCalculateNoteVelocityToSendOut(int DocTrackN, int velocity) const;
    // The track's channel choice, or the file channel (0-15) when it keeps the file's.
    int VKTGetChannelNForDocTrack(int FileChannelN, int DocTrackN) const;
    // The file uses the channel and its instrument is neither locked nor overridden.
    bool VKTMayProgramChangeGoOut(int ChannelN) const;
    // A controller 7 of the file (status in bits 0-7, value in 16-23): when the file uses the
    // channel and the value is new, records it, sends the scaled volume to the devices and
    // reports both (stored during a fast-forward, else posted to the play thread as
    // VKT_TIMERCALLBACK_CONTROLCHANGE_CHANNEL_VOLUME_INFILE (channel, file | sent << 16)).
    void VKTChannelVolumeInFile(std::uint32_t ShortMessage);
    // A sysex entry about to go out: false when it has no bytes or they lie outside the file copy, or when it
    // is a universal master volume message (7F id 04 01 lo hi F7) and the user's sysex volume is locked. A
    // master volume message is reported (stored during a fast-forward, else posted to the play thread as
    // VKT_TIMERCALLBACK_SYSEXVOLUMESETTING_INFILE).
    bool VKTMaySendSysex(std::uint32_t offset, std::uint32_t length);
    // The file copy's bytes from offset (< its size, a failed check otherwise).
    const unsigned char* VKTGetpSysexData(std::uint32_t offset) const;
    // The channel volume that goes out for ChannelN: the file's (96 before any), scaled by the master.
    int VKTCalculateChannelVolumeToSendOut(int ChannelN) const;

    // --- Called directly in skip mode (GUI thread) and for the posted message (play thread).
    // Unless stopped: the channels controller takes the file's instrument; then the report
    // (stored during a fast-forward, else VKT_PROGRAMCHANGETOMIDIOUT_UP to the document).
    void OnVKT_TIMERCALLBACK_PROGRAMCHANGETOMIDIOUT(bool MayGoOut, std::uint32_t ShortMessage);
    // Outside a fast-forward: VKT_BEINGPLAYEDAT_USPERQN_UP (being-played, file) to the document.
    void OnVKT_TIMERCALLBACK_BEINGPLAYEDAT_USPERQN(int BeingPlayed_UsPerQn, int File_UsPerQn);

    // --- Play thread: relays of the callback's timer-thread reports, unless stopped.
    // VKT_CONTROLCHANGE_CHANNELVOLUME_INFILE_UP (channel, file) then _SENTOUT_UP (channel, sent).
    void OnVKT_TIMERCALLBACK_CONTROLCHANGE_CHANNEL_VOLUME_INFILE(plat::WPARAM wParam, plat::LPARAM lParam);
    // VKT_SYSEXVOLUMESETTING_INFILE_UP (value, 0) to the routers registered with no document.
    void OnVKT_TIMERCALLBACK_SYSEXVOLUMESETTING_INFILE(plat::WPARAM wParam);

    // --- GUI thread.
    // Sends controller 7 with the scaled volume of ChannelN to every open device and reports it
    // (stored during a fast-forward, else VKT_CONTROLCHANGE_CHANNELVOLUME_SENTOUT_UP).
    void VKTSendOutCONTROLCHANGEForChannel(int ChannelN);
    void VKTSendOutCONTROLCHANGEForAllChannelsInUse();
    // The largest volume setting over all tracks, from 0.
    void VKTCalculateVKTMaxVolumeSliderSetting();
    // All 16 file channel volumes back to "none met".
    void VKTInitFileVolumeForChannels();
    // Sets the thread's stop flag (stop sequence).
    void VKTStopPlaying();
    bool VKTIsStopped() const { return vVKTStopPlaying.load(std::memory_order_acquire); }

    // GUI thread or play thread: posts VKT_MESSAGESENT (1, 0) to the messages window when one is
    // known, then the message to the document's router window (required to succeed).
    void VKTPostMessageToDoc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);

    // --- Set-up, GUI thread, in this order (the document's start sequence).
    // Stores the handles and the channel-used flags, registers the router with the document
    // (pDoc identifies it in the registry) and fetches the settings from the document's router and
    // from the sysex volume controller.
    void VKT_InitInVKTVeltrinoThread(int NDocTracks, void* pDoc, plat::HWND DocRouterWindow,
                                     plat::HWND MessagesWindow, const bool ChannelUsed[16]);
    void VKTNoteCircularBufferInfo(VKTCircularBufferInfo* pRing);
    // Copies the image and makes one reader per track the document holds, the track chunks
    // starting at the given image offsets (NDocTracks of them; each a valid "MTrk" chunk header),
    // then fills the ring.
    void VKTNoteMidiData(const VKTDataBlock& image, const int* TrackChunkOffsets, int NDocTracks);
    // Null keeps every track on its file channels (the channel-map window does not exist yet).
    void VKTNoteChannelMap(VKT_ChannelMap_Dialog* pChannelMapDialog);
    // Program changes to the current instruments (or all to the override instrument) and the
    // channel volumes of the channels in use go to the devices now.
    void VKT_InitInstrumentsForChannels();
    // The fast-forward: NTicksFromStart skip steps of the timer callback, each after a top-up, then
    // the reports of what was met on the way.
    void VKTSkipToNTicksFromStart(int NTicksFromStart);
    // Takes the router out of the registry and destroys its window (stop sequence, before the
    // thread's stop message).
    void VKTDestroyRouter();
    VKTVeltrinoThread_MessageRouter* VKTGetRouter() const { return pRouter.get(); }

    // --- The producer side of the ring (the GUI thread during set-up, the play thread later).
    // Puts merged entries until the ring is full or the end-of-piece entry went in.
    void VKTTopUpOutBuffer();
    // The next entry of the merge in time order (on equal times the lower track first); false and
    // the end-of-piece entry when every track is done.
    bool VKTGetNextMidiOutEvent(VKTMidiOutEvent* pEntry);
    bool VKTIsFilledToTheEnd() const { return FilledToTheEnd; }
    int VKTGetNReaders() const { return static_cast<int>(AVKTVeltrinoInfoForDocTrack.size()); }
    // Play thread: whether the timer runs.
    bool VKTTimerIsRunning() const { return VKTtimeSetEventRC.load(std::memory_order_acquire) != 0; }

    // The settings. Written on the GUI thread; read by the timer thread.
    std::atomic<bool> vVKTStopPlaying{false};
    VKTDataBlock vVKTFileCopy; // unchanged after set-up, so the timer thread reads it freely
    std::int32_t VKTNDocTracks = 0;
    plat::HWND VKT_HwndForVKTVeltrinoDoc = plat::NullHWND;
    std::atomic<plat::HWND> VKT_HwndForVKT_Messages_Dialog{plat::NullHWND};
    std::unique_ptr<VKTTrackInfoInVeltrinoThread[]> VKT_pVKTTrackInfoInVeltrinoThreads;
    std::atomic<std::int32_t> VKTMaxVolumeSliderSetting{VOLUME_SETTING_UNCHANGED};
    // The channel volume last met in the file per channel, -1 when none yet. Written by the timer
    // thread, read by the GUI thread when it resends.
    std::atomic<std::int32_t> VKTFileChannelVolume[16];
    bool VKTChannelUsed[16] = {};
    VKT_ChannelsController vVKT_ChannelsController;
    std::atomic<std::int32_t> VKTMasterVolume{VOLUME_SETTING_UNCHANGED}; // 0 to 384
    // The sysex settings as last reported (the two fields of a VKT_SysexVolumeControllerSettings,
    // one atomic word each, since the timer thread reads the lock).
    std::atomic<std::int32_t> VKTSysexVolumeSetting{0x6000};
    std::atomic<bool> VKTSysexVolumeLocked{false};
    // Exists only while a fast-forward runs (GUI thread, before the timer starts).
    std::atomic<VKT_StoredMessagesWhileSkipping*> pVKT_StoredMessagesWhileSkipping{nullptr};
    // GUI thread: each track's IsMuted from every track's mute and solo.
    void VKTCalculateTrackInfoIsMuteds();
    // Each track's mute and solo as the document gave them (mute 0x20000000, solo 0x10000000).
    std::unique_ptr<plat::DWORD[]> VKTMuteSoloWords;

    // --- The mix: the broadcasts of the document's settings (GUI thread, the router's handlers).
    // Track numbers outside the document's tracks and a master volume outside 0 to 384 are failed
    // checks; instrument changes send program changes only when some channel's instrument changed.
    void VKT_SetSysexVolume_Dn(int SysexVolumeSetting, bool Locked);
    void VKT_MasterVolumeChanged_Dn(int MasterVolumeSetting);
    void VKT_TrackVolumeChanged_Dn(int DocTrackN, int VolumeSetting);
    void VKT_TrackMuteSoloSettings_Dn(int DocTrackN, plat::DWORD MuteSoloWord);
    // Every track to 128 with mute and solo off; the master volume asked of the document again
    // and the channel volumes sent out with it.
    void VKT_RevertAllEmphasisVolumeMuteSolo_Dn();
    void VKT_PlayAtAndLockToThisTempoUsPerQn_Dn(int UsPerQn);
    void VKT_RevertToFileTempo_Dn();
    void VKT_TempoLockedSetting_Dn(bool Locked);
    void VKT_RevertAllInstruments_Dn();
    void VKT_LockUnlockAllInstruments_Dn(bool Lock);
    void VKT_OverrideAllInstrumentsSetting_Dn(bool Override);
    void VKT_ChannelUserChoosesInstrumentN_Dn(int ChannelN, int InstrumentN);
    void VKT_ChannelInstrumentLockedSetting_Dn(int ChannelN, bool Locked);
    void VKT_ChannelInstrumentReverted_Dn(int ChannelN);
    // ChannelN 0-15, or 16 to keep the file's channel; applies to the next notes.
    void VKT_ChannelMap_UserHasChosenChannelN_Dn(int DocTrackN, int ChannelN);
    // The router's dispatch of the instrument and revert broadcasts: true when the message was one.
    bool VKT_OnMixBroadcast(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);

    // --- The channel a note goes to. Wait-free; called by the timer callback. FileChannelN 0-15,
    // key 0-127 as in the file, DocTrackN a document track (a failed check otherwise).
    // A note-on (velocity > 0) goes to the track's channel now and is remembered; its note-off
    // (or note-on of velocity 0) goes where the note-on went, even after a channel-map change,
    // and to the track's channel now when no note-on is remembered.
    int VKTGetChannelNForNoteOn(int FileChannelN, int DocTrackN, int key);
    int VKTGetChannelNForNoteOff(int FileChannelN, int DocTrackN, int key);
    // GUI thread, at play start: the table of remembered note-ons, none remembered.
    void VKTAllocateNoteOnChannels();

protected:
    void OnThreadMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    int ExitInstance() override;

private:
    void VKTProcessMidiData(const int* TrackChunkOffsets, int NDocTracks);
    void VKTAdvanceDocTrack(VKTVeltrinoInfoForDocTrack* pTrack, std::int32_t dtOfPrevious);
    bool VKTProcessMIDIFileEventForVeltrinoThread(VKTVeltrinoInfoForDocTrack* pTrack);
    void VKT_StartTimer();
    void VKT_StopTimer();
    void VKTEndOfPiece();
    plat::LRESULT VKTSendMessageToDoc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);

    // Id of the running timer event, 0 when none (written on the play thread).
    std::atomic<std::uint32_t> VKTtimeSetEventRC{0};
    plat::MultimediaTimer vTimer;
    bool FilledToTheEnd = false;
    bool EndOfPieceReported = false; // play thread
    VKTCircularBufferInfo* pRing = nullptr;
    std::vector<VKTVeltrinoInfoForDocTrack> AVKTVeltrinoInfoForDocTrack;
    std::int16_t format__int16 = 0;
    std::int16_t NDocTracksInHeader__int16 = 0;
    std::int16_t division__int16 = 0;
    std::unique_ptr<VKTVeltrinoThread_MessageRouter> pRouter;
    // The output channel of each sounding note per (document track, file channel, key), 0xFF for
    // none. Touched only by the timer callback once the timer runs.
    std::unique_ptr<unsigned char[]> VKTNoteOnChannels;
};
