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

#include "foundation/VKTDataBlock.h"
#include "platform/Thread.h"
#include "platform/Types.h"
#include "playback/VKT_ChannelsController.h"

#include <atomic>
#include <cstdint>
#include <memory>

class VKT_StoredMessagesWhileSkipping;

// Volume settings of tracks and the master: 0 to 384; 128 leaves the file's values; 256 to 384
// is the emphasis range.
inline constexpr int VOLUME_SETTING_W = 0;
inline constexpr int VOLUME_SETTING_Z = 384;
inline constexpr int VOLUME_SETTING_UNCHANGED = 128;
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
};
