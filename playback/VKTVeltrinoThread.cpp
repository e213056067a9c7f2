// The play thread's track readers and their merge into the output ring, its message loop, the
// timer's start and stop, the set-up calls and the fast-forward.
#include "playback/VKTVeltrinoThread.h"

#include "dialogs/VKT_ChannelMap_Dialog.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTException.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKT_MessageRouter.h"
#include "midi/MidiConstants.h"
#include "midi/MidiFile.h"
#include "midi/ProcessMIDIFileEvent.h"
#include "platform/drawing/Cursors.h"
#include "platform/messages/Messages.h"
#include "playback/MidiInOut.h"
#include "playback/TimerCallback.h"
#include "playback/VKTVeltrinoThread_MessageRouter.h"
#include "playback/VKT_StoredMessagesWhileSkipping.h"
#include "playback/VKT_SysexVolumeControllerSettings.h"

#include <climits>

namespace {
constexpr auto kRelaxed = std::memory_order_relaxed;
constexpr plat::DWORD kMuteBit = 0x20000000;
constexpr plat::DWORD kSoloBit = 0x10000000;
// A set-tempo event longer than this is not a tempo the play thread can read.
constexpr std::uint32_t kMaxTempoLength = 8;
// The top bits of a short message's two data bytes (bits 8-15 and 16-23): set only by damage.
constexpr std::uint32_t kDataBytesHighBits = 0x00808000u;
} // namespace

// The play thread's actions at the shared event reader's hooks: which events become output entries.
struct VKTVeltrinoThreadHooks : VKTMidiEventHooks<VKTVeltrinoThreadHooks> {
    explicit VKTVeltrinoThreadHooks(VKTVeltrinoInfoForDocTrack* track) : pTrack(track) {}

    // Only the place and length of the bytes go into the entry, with the kind in its top byte. The
    // payload itself stays in the thread's file copy, where VKTGetpSysexData finds it by offset.
    void VKTOnSysex(VKTData* pVKTData, const VKTMidiEvent& e) {
        pTrack->Entry.Value = static_cast<std::uint32_t>(VKTMIDIOUTEVENT_SYSEX) << 24;
        pTrack->Entry.SysexOffset = static_cast<std::uint32_t>(e.DataOffset);
        pTrack->Entry.SysexLength = e.Length;
        // The cursor must stand behind the payload before the next delta time is read, or the
        // track would go on in the middle of this event.
        VKTSkipEventBytes(pVKTData, e.Length);
        Yields = true;
    }
    void VKTOnMeta(VKTData* pVKTData, const VKTMidiEvent& e) {
        if (e.Type == kMetaEndOfTrack) {
            VKTSkipEventBytes(pVKTData, e.Length);
            // The entry's value is 0x00002FFF. It goes through the merge like a note, so the time
            // of the track's end reaches the ring too.
            pTrack->Entry.Value = 0xFFu | (std::uint32_t{kMetaEndOfTrack} << 8);
            Yields = true;
        } else if (e.Type == kMetaSetTempo && e.Length <= kMaxTempoLength) {
            std::uint32_t UsPerQn = 0;
            // The bytes come most significant first: 07 A1 20 builds 0x07, 0x07A1, then 0x07A120,
            // which is 500000 microseconds per quarter note.
            for (std::uint32_t i = 0; i < e.Length; ++i) {
                unsigned char b = 0;
                pVKTData->VKT_ReadBytes(&b, 1);
                UsPerQn = (UsPerQn << 8) | b;
            }
            // Only the low 24 bits may carry the tempo, as the top byte of the entry holds the
            // kind. With more than three bytes, the last three count.
            UsPerQn &= 0x00FFFFFFu;
            // Reached by an event of length 0 as well as by one whose last three bytes are all
            // zero.
            if (UsPerQn == 0) {
                UsPerQn = static_cast<std::uint32_t>(kDefaultUsPerQn);
            }
            pTrack->Entry.Value = (static_cast<std::uint32_t>(VKTMIDIOUTEVENT_TEMPO) << 24) | UsPerQn;
            Yields = true;
        } else {
            // Other meta events, and a set-tempo event that is too long, are stepped over without
            // an entry. Yields stays false, so VKTAdvanceDocTrack reads on.
            VKTSkipEventBytes(pVKTData, e.Length);
        }
    }
    // Raises the flag only. Whether the track still has an entry to give is decided in
    // VKTAdvanceDocTrack, which looks at Yields first.
    void VKTOnEndOfTrack(const VKTMidiEvent&) { pTrack->Hit_END_OF_TRACK = true; }
    // A data byte of 0x80 or more (a damaged file) would reach a device as a status byte and put
    // it out of step with every message after it. The event is read whole, as the analysis reads
    // it, so the track goes on at the same event; it only gives no entry, and its delta time
    // passes to the next one, as with the events that never play.
    void VKTOnChannelMessage(VKTData* pVKTData, const VKTMidiEvent& e) {
        const std::uint32_t message =
            VKTMakeShortMidiMessage(pVKTData, e.Status, e.Data1, static_cast<int>(e.Length));
        // The status is in bits 0-7, so 90 3C 80 makes 0x00803C90. Masked, that leaves 0x00800000,
        // and the note is dropped.
        if ((message & kDataBytesHighBits) != 0) {
            return;
        }
        pTrack->Entry.Value = message;
        Yields = true;
    }

    VKTVeltrinoInfoForDocTrack* pTrack;
    // Stays false unless a hook has filled the entry, so an event that no hook turns into output
    // is passed over.
    bool Yields = false;
};

// ---- readers and merge ----

bool VKTVeltrinoThread::VKTProcessMIDIFileEventForVeltrinoThread(VKTVeltrinoInfoForDocTrack* pTrack) {
    VKT_ROUTINE_INFO();
    VKTVeltrinoThreadHooks hooks(pTrack);
    // The caller has already added the delta time to the entry. It is saved across the reset,
    // which keeps an earlier event's sysex offset and length from showing up in this one.
    const std::int32_t dt = pTrack->Entry.dtFromStart;
    pTrack->Entry = VKTMidiOutEvent{};
    pTrack->Entry.dtFromStart = dt;
    // The running status lives in the reader, not in this call, because a later event of the same
    // track may leave its status byte out.
    ProcessMIDIFileEvent(&pTrack->vVKTData, pTrack->RunningStatus, hooks);
    return hooks.Yields;
}

// Moves a reader to its next output event, starting from the time of the one just taken. Delta
// times of events without an entry add up: after an entry at 480, a text event with delta 10 and a
// note with delta 20 give an entry at 510. When it returns, the reader either holds a valid entry
// or is past its end, and the merge relies on that.
void VKTVeltrinoThread::VKTAdvanceDocTrack(VKTVeltrinoInfoForDocTrack* pTrack, std::int32_t dtOfPrevious) {
    VKT_ROUTINE_INFO();
    vktcheck(!pTrack->Past_END_OF_TRACK);
    // The end-of-track entry was handed out in the round before. Closing the track only now is
    // what lets that entry reach the ring.
    if (pTrack->Hit_END_OF_TRACK) {
        pTrack->Past_END_OF_TRACK = true;
        return;
    }
    pTrack->Entry.dtFromStart = dtOfPrevious;
    try {
        for (;;) {
            unsigned int dt = 0;
            VKT_ReadVarLen(&pTrack->vVKTData, &dt);
            // Positions stay within 31 bits; a later one cannot come from an analysed image.
            if (dt > static_cast<unsigned>(INT_MAX - pTrack->Entry.dtFromStart)) {
                // Both flags are set at once, so this track leaves the merge without an
                // end-of-track entry. With the position at 2147483000, a delta of 647 still fits
                // and 648 ends the track.
                pTrack->Hit_END_OF_TRACK = true;
                pTrack->Past_END_OF_TRACK = true;
                return;
            }
            pTrack->Entry.dtFromStart += static_cast<std::int32_t>(dt);
            // An entry wins over the end flag: an end-of-track event sets both, and its entry must
            // go out before the track closes.
            if (VKTProcessMIDIFileEventForVeltrinoThread(pTrack)) {
                return;
            }
            if (pTrack->Hit_END_OF_TRACK) {
                // A missing status byte ends the track as its end-of-track event would.
                pTrack->Past_END_OF_TRACK = true;
                return;
            }
        }
    } catch (const VKTException&) {
        // Bytes that run out end the track (the cursor has already warned).
        pTrack->Hit_END_OF_TRACK = true;
        // The event may have been read halfway. Marking the track as past its end keeps the merge
        // from using the half-filled entry.
        pTrack->Past_END_OF_TRACK = true;
    }
}

void VKTVeltrinoThread::VKTProcessMidiData(const int* TrackChunkOffsets, int NDocTracks) {
    VKT_ROUTINE_INFO();
    // The header cursor and all track readers work on this one buffer, so the file copy has to be
    // in place before this call and must not be replaced while the readers are in use.
    const unsigned char* bytes = vVKTFileCopy.GetData();
    const int NBytes = static_cast<int>(vVKTFileCopy.GetNBytes());
    VKTData header;
    header.VKT_InitIn_VKTData(bytes, NBytes);
    unsigned short format = 0;
    unsigned short Ntracks = 0;
    unsigned short division = 0;
    // The call inside the check does the reading and fills the three header values stored below.
    vktcheck(VKT_read_MIDI_file_header(&header, &format, &Ntracks, &division));
    format__int16 = static_cast<std::int16_t>(format);
    NDocTracksInHeader__int16 = static_cast<std::int16_t>(Ntracks);
    division__int16 = static_cast<std::int16_t>(division);

    vktcheck(NDocTracks >= 0 && (NDocTracks == 0 || TrackChunkOffsets != nullptr));
    // Readers are made once per thread; a second call fails here instead of mixing new cursors
    // with old ones.
    vktcheck(AVKTVeltrinoInfoForDocTrack.empty());
    AVKTVeltrinoInfoForDocTrack.resize(static_cast<std::size_t>(NDocTracks));
    for (int t = 0; t < NDocTracks; ++t) {
        VKTVeltrinoInfoForDocTrack& track = AVKTVeltrinoInfoForDocTrack[static_cast<std::size_t>(t)];
        track.vVKTData.VKT_InitIn_VKTData(bytes, NBytes);
        vktcheck(TrackChunkOffsets[t] >= 0 && TrackChunkOffsets[t] < NBytes);
        track.vVKTData.VKT_SetOffset(TrackChunkOffsets[t]);
        int track_end = 0;
        int track_length = 0;
        vktcheck(VKT_read_track_header(&track.vVKTData, &track_end, &track_length));
        // Loads the track's first entry, counted from time 0. The merge compares entries that are
        // already loaded, so every reader must have been advanced once before the ring is filled.
        VKTAdvanceDocTrack(&track, 0);
    }
    // Needs the ring from VKTNoteCircularBufferInfo, which therefore has to be called earlier.
    // Entries are then waiting before the timer's first tick.
    VKTTopUpOutBuffer();
}

bool VKTVeltrinoThread::VKTGetNextMidiOutEvent(VKTMidiOutEvent* pEntry) {
    VKT_ROUTINE_INFO();
    VKTVeltrinoInfoForDocTrack* best = nullptr;
    int bestN = -1;
    for (std::size_t t = 0; t < AVKTVeltrinoInfoForDocTrack.size(); ++t) {
        VKTVeltrinoInfoForDocTrack& track = AVKTVeltrinoInfoForDocTrack[t];
        if (track.Past_END_OF_TRACK) {
            continue;
        }
        // The strict comparison keeps the first track found on equal times: with entries at 480,
        // 240 and 240, track 1 is taken and track 2 follows on the next call.
        if (best == nullptr || track.Entry.dtFromStart < best->Entry.dtFromStart) {
            best = &track;
            bestN = static_cast<int>(t);
        }
    }
    if (best == nullptr) {
        *pEntry = VKTEndOfPieceMidiOutEvent();
        return false;
    }
    *pEntry = best->Entry;
    pEntry->DocTrackN = bestN;
    // Advancing overwrites the reader's entry, so this comes after the copy to the caller. The
    // copy's time is the base for the next delta time.
    VKTAdvanceDocTrack(best, pEntry->dtFromStart);
    return true;
}

void VKTVeltrinoThread::VKTTopUpOutBuffer() {
    VKT_ROUTINE_INFO();
    vktcheck(pRing != nullptr);
    // Once the end-of-piece entry is in, nothing may follow it. Without this test each later call
    // would put another one in.
    if (FilledToTheEnd) {
        return;
    }
    for (;;) {
        // Room is tested before the merge is asked, because taking an entry moves its reader on,
        // and an entry with no place in the ring would be lost.
        if (pRing->VKTIsFull()) {
            return;
        }
        VKTMidiOutEvent entry;
        const bool more = VKTGetNextMidiOutEvent(&entry);
        // Put in even when the merge has run out, as the entry is then the end-of-piece mark
        // itself.
        pRing->VKTPutEntry(entry);
        if (!more) {
            break;
        }
    }
    FilledToTheEnd = true;
}

// ---- set-up (GUI thread) ----

plat::LRESULT VKTVeltrinoThread::VKTSendMessageToDoc(plat::UINT message, plat::WPARAM wParam,
                                                     plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    const plat::HWND messages = VKT_HwndForVKT_Messages_Dialog.load(kRelaxed);
    if (messages != plat::NullHWND) {
        plat::PostMessage(messages, VKT_MESSAGESENT, 1, 0);
    }
    vktcheck(plat::IsWindow(VKT_HwndForVKTVeltrinoDoc));
    // Sending returns only after the window has handled the message, so callers can pass pointers
    // to their own local variables for the answer.
    return plat::SendMessage(VKT_HwndForVKTVeltrinoDoc, message, wParam, lParam);
}

// Settings are fetched by sending the document requests that carry a pointer to be filled in. The
// play settings come first, since they hold the document's window that every request goes to and
// the track records that the loop below fills.
void VKTVeltrinoThread::VKT_InitInVKTVeltrinoThread(int NDocTracks, void* pDoc, plat::HWND DocRouterWindow,
                                                    plat::HWND MessagesWindow, const bool ChannelUsed[16]) {
    VKT_ROUTINE_INFO();
    vktcheck_gui_thread();
    VKT_InitPlaySettings(NDocTracks, DocRouterWindow, MessagesWindow, ChannelUsed);
    vktcheck(pRouter != nullptr);
    pRouter->VKT_SetHwndForVKT_Messages_Dialog(MessagesWindow);
    pRouter->VKT_RegisterNow(pDoc);

    // Set beforehand so that a request nobody answers leaves the volume unchanged instead of
    // undefined.
    int master = VOLUME_SETTING_UNCHANGED;
    VKTSendMessageToDoc(VKT_MASTERVOLUMESETTING_GETNOW_UP, reinterpret_cast<plat::WPARAM>(&master), 0);
    vktcheck(master >= VOLUME_SETTING_W && master <= VOLUME_SETTING_Z);
    VKTMasterVolume.store(master, kRelaxed);

    // The sysex volume controller fills in its value and lock (nothing when there is none).
    VKT_SysexVolumeControllerSettings sysex(VKTSysexVolumeSetting.load(kRelaxed),
                                            VKTSysexVolumeLocked.load(kRelaxed));
    VKT_MessageRouter::VKT_SendToFirstRegistered(VKT_SYSEXVOLUMESETTING_GETNOW_UP, nullptr,
                                                 reinterpret_cast<plat::WPARAM>(&sysex), 0);
    VKT_SetSysexVolume_Dn(sysex.SysexVolumeSetting, sysex.Locked);
    // Sent, not posted: the devices have the user's sysex master volume before the fast-forward
    // and the first tick, whatever the timing.
    VKT_MessageRouter::VKT_SendToFirstRegistered(VKT_SYSEXVOLUMESETTING_UP, nullptr,
                                                 static_cast<plat::WPARAM>(sysex.SysexVolumeSetting),
                                                 sysex.Locked ? 1 : 0);

    VKTSendMessageToDoc(VKT_CHANNELSCONTROLLER_GETNOW_UP,
                        reinterpret_cast<plat::WPARAM>(&vVKT_ChannelsController), 0);

    VKTMuteSoloWords = std::make_unique<plat::DWORD[]>(static_cast<std::size_t>(NDocTracks));
    for (int t = 0; t < NDocTracks; ++t) {
        plat::DWORD muteSolo = 0;
        int volume = VOLUME_SETTING_UNCHANGED;
        VKTSendMessageToDoc(VKT_DOCTRACKMUTESOLOSETTINGS_GETNOW_UP, static_cast<plat::WPARAM>(t),
                            reinterpret_cast<plat::LPARAM>(&muteSolo));
        VKTSendMessageToDoc(VKT_DOCTRACKVOLUMESETTING_GETNOW_UP, static_cast<plat::WPARAM>(t),
                            reinterpret_cast<plat::LPARAM>(&volume));
        // Only the two known bits are kept from whatever the document wrote into the word.
        VKTMuteSoloWords[t] = muteSolo & (kMuteBit | kSoloBit);
        VKT_pVKTTrackInfoInVeltrinoThreads[t].VolumeSetting.store(volume, kRelaxed);
    }
    // Comes after the loop, because one track's solo decides whether the others are heard; all
    // words must be there first.
    VKTCalculateTrackInfoIsMuteds();
    VKTCalculateVKTMaxVolumeSliderSetting();
    VKTInitFileVolumeForChannels();
}

void VKTVeltrinoThread::VKTCalculateTrackInfoIsMuteds() {
    VKT_ROUTINE_INFO();
    // Solos are counted in a pass of their own, since a solo on the last track already silences
    // the first.
    int NSolo = 0;
    for (int t = 0; t < VKTNDocTracks; ++t) {
        NSolo += (VKTMuteSoloWords[t] & kSoloBit) != 0 ? 1 : 0;
    }
    for (int t = 0; t < VKTNDocTracks; ++t) {
        const bool mute = (VKTMuteSoloWords[t] & kMuteBit) != 0;
        const bool solo = (VKTMuteSoloWords[t] & kSoloBit) != 0;
        // Mute wins over solo. With track 1 on solo and track 2 on both solo and mute, track 0 is
        // silent for lack of a solo, track 1 plays and track 2 is silent.
        VKT_pVKTTrackInfoInVeltrinoThreads[t].IsMuted.store(mute || (NSolo != 0 && !solo), kRelaxed);
    }
}

void VKTVeltrinoThread::VKTNoteCircularBufferInfo(VKTCircularBufferInfo* pCircularBufferInfo) {
    VKT_ROUTINE_INFO();
    vktcheck_gui_thread();
    vktcheck(pCircularBufferInfo != nullptr);
    // Only the pointer is kept. The ring belongs to the caller and must exist as long as this
    // thread may top it up.
    pRing = pCircularBufferInfo;
}

void VKTVeltrinoThread::VKTNoteMidiData(const VKTDataBlock& image, const int* TrackChunkOffsets,
                                        int NDocTracks) {
    VKT_ROUTINE_INFO();
    vktcheck_gui_thread();
    // The copy comes first because the readers point into it and not into the caller's image.
    VKTNoteFileCopy(image.GetData(), image.GetNBytes());
    VKTProcessMidiData(TrackChunkOffsets, NDocTracks);
}

void VKTVeltrinoThread::VKTNoteChannelMap(VKT_ChannelMap_Dialog* pChannelMapDialog) {
    VKT_ROUTINE_INFO();
    vktcheck_gui_thread();
    // Without a channel map every track keeps its file channel; with one, each track takes the
    // channel the user forces it onto (16: none).
    for (int t = 0; t < VKTNDocTracks; ++t) {
        const int ChannelN = pChannelMapDialog != nullptr
                                 ? pChannelMapDialog->VKTGetUsersChoiceOfFileChannelForDocTrack(t)
                                 : VKT_KEEP_FILE_CHANNEL;
        VKT_pVKTTrackInfoInVeltrinoThreads[t].UsersChoiceOfChannelN.store(ChannelN, kRelaxed);
    }
}

void VKTVeltrinoThread::VKT_InitInstrumentsForChannels() {
    VKT_ROUTINE_INFO();
    vktcheck_gui_thread();
    // With the override on, the channels' own instruments are not sent at all; otherwise each
    // channel gets its own, whether the file uses it or not.
    if (!vVKT_ChannelsController.VKT_GetAllChannelsOverride()) {
        for (int ch = 0; ch < NCHANNELS; ++ch) {
            VKT_MidiInOut::SendProgramChangeToMidiOutDevices(
                ch, vVKT_ChannelsController.VKT_GetInstrumentNForChannel(ch));
        }
    } else {
        VKT_MidiInOut::SetAllChannelsToInstrument(
            vVKT_ChannelsController.VKT_GetAllChannelsOverrideInstrumentN());
    }
    VKTSendOutCONTROLCHANGEForAllChannelsInUse();
}

void VKTVeltrinoThread::VKTSkipToNTicksFromStart(int NTicksFromStart) {
    VKT_ROUTINE_INFO();
    vktcheck_gui_thread();
    plat::WaitCursor wait;
    // A fast-forward cannot start inside another: this pointer is also the sign by which the other
    // routines know that one is running.
    vktcheck(pVKT_StoredMessagesWhileSkipping.load(kRelaxed) == nullptr);
    auto stored = std::make_unique<VKT_StoredMessagesWhileSkipping>();
    // From here on, reports are stored in this object instead of being posted one by one, and the
    // document gets only the final state after the loop.
    pVKT_StoredMessagesWhileSkipping.store(stored.get(), kRelaxed);
    // The callback runs directly on this thread, so nobody else refills the ring between steps and
    // each step needs its own top-up. A count of zero runs no step, yet the reports below still go
    // out.
    for (int i = 0; i < NTicksFromStart; ++i) {
        VKTTopUpOutBuffer();
        VKTTimerCallback::TimerCallback(0, 0, 0, 0, 0);
    }
    VKT_MessageRouter::VKT_PostToRegistered(
        VKT_SYSEXVOLUMESETTING_INFILE_UP, nullptr,
        static_cast<plat::WPARAM>(stored->VKT_GetSysexVolumeSetting_InFile()), 0);
    for (int ch = 0; ch < 16; ++ch) {
        const int inFile = stored->VKT_GetChannelVolume_InFile(ch);
        // -1 means that the skipped part held no volume for this channel, so the document keeps
        // what it shows.
        if (inFile != -1) {
            VKTPostMessageToDoc(VKT_CONTROLCHANGE_CHANNELVOLUME_INFILE_UP, static_cast<plat::WPARAM>(ch),
                                inFile);
        }
        const int sentOut = stored->VKT_GetChannelVolume_SentOut(ch);
        if (sentOut != -1) {
            VKTPostMessageToDoc(VKT_CONTROLCHANGE_CHANNELVOLUME_SENTOUT_UP, static_cast<plat::WPARAM>(ch),
                                sentOut);
        }
        // Instrument and channel share one number, with the channel in the low byte: instrument 40
        // on channel 3 gives 40 * 256 + 3 = 10243.
        VKTPostMessageToDoc(VKT_PROGRAMCHANGETOMIDIOUT_UP, 0,
                            stored->VKT_GetChannelInstrumentN(ch) * 256 + ch);
    }
    // Must happen before the function ends, as the stored object is destroyed there and the
    // pointer would then lead nowhere.
    pVKT_StoredMessagesWhileSkipping.store(nullptr, kRelaxed);
}

void VKTVeltrinoThread::VKTDestroyRouter() {
    VKT_ROUTINE_INFO();
    vktcheck_gui_thread();
    if (pRouter != nullptr) {
        // Leaves the registry before it is destroyed, so no broadcast can find a router that no
        // longer exists. A second call finds null and does nothing.
        pRouter->VKT_Deregister();
        pRouter.reset();
    }
}

// ---- the play thread ----

void VKTVeltrinoThread::VKT_StartTimer() {
    VKT_ROUTINE_INFO();
    // Set before the timer starts, because the first tick may come at once and needs the thread.
    VKTTimerCallback::VKTSetVeltrinoThread(this);
    plat::TIMECAPS caps;
    static_cast<void>(plat::timeGetDevCaps(&caps));
    // Each timeBeginPeriod needs its matching timeEndPeriod with the same value; the failed start
    // below and VKT_StopTimer both give it back.
    plat::timeBeginPeriod(kTimerTickMs);
    vktcheck(VKTtimeSetEventRC.load(kRelaxed) == 0);
    if (vTimer.Start(kTimerTickMs, &VKTTimerCallback::MultimediaTimerEntry, nullptr)) {
        // The word serves as a running mark, 1 or 0. The release store pairs with the acquire load
        // in VKTTimerIsRunning.
        VKTtimeSetEventRC.store(1, std::memory_order_release);
    } else {
        // Nothing plays; the stop sequence still ends the thread.
        VKTTimerCallback::VKTSetVeltrinoThread(nullptr);
        plat::timeEndPeriod(kTimerTickMs);
    }
}

void VKTVeltrinoThread::VKT_StopTimer() {
    VKT_ROUTINE_INFO();
    // The stop message, the end of the piece and ExitInstance all come here, so a second stop must
    // not end the timer period twice.
    if (VKTtimeSetEventRC.load(kRelaxed) == 0) {
        return;
    }
    // The timer goes first, and only then is the callback's pointer to this thread cleared, the
    // reverse of the start.
    vTimer.Kill();
    VKTtimeSetEventRC.store(0, std::memory_order_release);
    VKTTimerCallback::VKTSetVeltrinoThread(nullptr);
    plat::timeEndPeriod(kTimerTickMs);
}

void VKTVeltrinoThread::VKTEndOfPiece() {
    VKT_ROUTINE_INFO();
    VKT_StopTimer();
    // The end can arrive both as its own message and through the request flag, and the document
    // must hear of it once. After a stop it isn't told at all, though the timer is still ended.
    if (!EndOfPieceReported && !VKTIsStopped()) {
        EndOfPieceReported = true;
        VKTPostMessageToDoc(VKT_ENDOFPIECE_UP, 0, 0);
    }
}

void VKTVeltrinoThread::OnThreadMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    const bool stopped = VKTIsStopped();
    const bool skipping = pVKT_StoredMessagesWhileSkipping.load(kRelaxed) != nullptr;
    switch (message) {
    case VKTVELTRINODIALOG_STARTTIMER:
        VKT_StartTimer();
        break;
    case VKTVELTRINODIALOG_STOPTIMERANDDISAPPEAR:
        VKT_StopTimer();
        PostQuitMessage(0);
        // Returns instead of breaking, so that no end-of-piece report or top-up is served after
        // the quit message.
        return;
    case VKT_TIMERCALLBACK_ENDOFPIECE:
        VKTEndOfPiece();
        break;
    case VKT_TIMERCALLBACK_NOTEVOLUME_INFILE:
        // Single notes are of no use to the document while it is stopping or skipping, so these
        // reports are dropped, not stored.
        if (!stopped && !skipping) {
            VKTPostMessageToDoc(VKT_NOTEVOLUME_INFILE_UP, wParam, lParam);
        }
        break;
    case VKT_TIMERCALLBACK_NOTEVOLUME_SENTOUT:
        if (!stopped && !skipping) {
            VKTPostMessageToDoc(VKT_NOTEVOLUME_SENTOUT_UP, wParam, lParam);
        }
        break;
    case VKT_TIMERCALLBACK_ONETICK:
        // Unlike the note reports, progress is held back only by a stop, not by a fast-forward.
        if (!stopped) {
            VKTPostMessageToDoc(VKT_TIMERCALLBACK_ONETICK_UP, wParam, 0);
        }
        break;
    case VKT_TIMERCALLBACK_PROGRAMCHANGETOMIDIOUT:
        if (!stopped) {
            OnVKT_TIMERCALLBACK_PROGRAMCHANGETOMIDIOUT(wParam != 0, static_cast<std::uint32_t>(lParam));
        }
        break;
    case VKT_TIMERCALLBACK_BEINGPLAYEDAT_USPERQN:
        // Passed on without a test here, as this handler and the two volume handlers below apply
        // their own conditions.
        OnVKT_TIMERCALLBACK_BEINGPLAYEDAT_USPERQN(static_cast<int>(wParam), static_cast<int>(lParam));
        break;
    case VKT_TIMERCALLBACK_TOPUPOUTBUFFER:
        // Taken with the request flag below.
        break;
    case VKT_TIMERCALLBACK_CONTROLCHANGE_CHANNEL_VOLUME_INFILE:
        OnVKT_TIMERCALLBACK_CONTROLCHANGE_CHANNEL_VOLUME_INFILE(wParam, lParam);
        break;
    case VKT_TIMERCALLBACK_SYSEXVOLUMESETTING_INFILE:
        OnVKT_TIMERCALLBACK_SYSEXVOLUMESETTING_INFILE(wParam);
        break;
    case VKT_MESSAGEDIALOGBOXCHANGED:
        // A null window is valid here and means that sends to the document are no longer announced
        // to a messages window.
        VKT_HwndForVKT_Messages_Dialog.store(static_cast<plat::HWND>(wParam), kRelaxed);
        break;
    default:
        break;
    }
    // The callback raises these flags before it posts, so a post that a full queue refused is
    // still served by whatever message comes next. The end of the piece waits while the tick's
    // progress report or the end's own message is still queued, so the document gets them in order.
    if (!IsThreadMessageWaiting(VKT_TIMERCALLBACK_ONETICK) &&
        !IsThreadMessageWaiting(VKT_TIMERCALLBACK_ENDOFPIECE) &&
        VKTTimerCallback::VKTTakeEndOfPieceRequest()) {
        VKTEndOfPiece();
    }
    // The request is taken before the stop flag is looked at, so it is cleared even when the
    // thread is stopping and no top-up follows. The flag is read afresh, since a stop may have
    // come while the message was handled.
    if (VKTTimerCallback::VKTTakeTopUpRequest() && !VKTIsStopped()) {
        VKTTopUpOutBuffer();
    }
}

int VKTVeltrinoThread::ExitInstance() {
    VKT_ROUTINE_INFO();
    // Covers a message loop that ends without the stop message; after a normal stop the call finds
    // no timer and does nothing.
    VKT_StopTimer();
    return plat::Thread::ExitInstance();
}
