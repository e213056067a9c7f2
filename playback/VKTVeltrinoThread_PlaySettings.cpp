// The play thread's settings and the routines that the timer callback calls.
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKT_MessageRouter.h"
#include "platform/core/Arithmetic.h"
#include "platform/messages/Messages.h"
#include "playback/MidiInOut.h"
#include "playback/TimerCallback.h"
#include "playback/VKTVeltrinoThread.h"
#include "playback/VKTVeltrinoThread_MessageRouter.h"
#include "playback/VKT_StoredMessagesWhileSkipping.h"

namespace {
constexpr auto kRelaxed = std::memory_order_relaxed;
}

VKTVeltrinoThread::VKTVeltrinoThread() : pRouter(std::make_unique<VKTVeltrinoThread_MessageRouter>(this)) {
    VKT_ROUTINE_INFO();
    for (auto& volume : VKTFileChannelVolume) {
        // -1 means that the file has not set this channel's volume yet; no volume in a MIDI
        // message can equal it.
        volume.store(-1, kRelaxed);
    }
    SetLoopBeatMs(VKT_RELAY_BEAT_MS);
}

VKTVeltrinoThread::~VKTVeltrinoThread() {
    VKT_ROUTINE_INFO();
    // The members are destroyed after this body, so the thread is ended while the data it uses
    // still exists.
    EndThread();
}

// Prepares the settings for one play and may run once per object, since it checks that no track
// array exists yet. With no tracks the arrays are empty but not null, so the later null checks
// still pass.
void VKTVeltrinoThread::VKT_InitPlaySettings(int NDocTracks, plat::HWND DocRouterWindow,
                                             plat::HWND MessagesWindow, const bool ChannelUsed[16]) {
    VKT_ROUTINE_INFO();
    vktcheck_gui_thread();
    vktcheck(NDocTracks >= 0);
    vktcheck(VKT_pVKTTrackInfoInVeltrinoThreads == nullptr);
    // Stored ahead of the allocations because VKTAllocateNoteOnChannels and the maximum
    // calculation below read it.
    VKTNDocTracks = NDocTracks;
    VKT_HwndForVKTVeltrinoDoc = DocRouterWindow;
    VKT_HwndForVKT_Messages_Dialog.store(MessagesWindow, kRelaxed);
    for (int ch = 0; ch < 16; ++ch) {
        VKTChannelUsed[ch] = ChannelUsed[ch];
    }
    VKT_pVKTTrackInfoInVeltrinoThreads =
        std::make_unique<VKTTrackInfoInVeltrinoThread[]>(static_cast<std::size_t>(NDocTracks));
    // make_unique zeroes the words, so no track starts with a mute or solo bit.
    VKTMuteSoloWords = std::make_unique<plat::DWORD[]>(static_cast<std::size_t>(NDocTracks));
    VKTAllocateNoteOnChannels();
    VKTMasterVolume.store(VOLUME_SETTING_UNCHANGED, kRelaxed);
    VKTCalculateVKTMaxVolumeSliderSetting();
    VKTInitFileVolumeForChannels();
}

// Keeps a private copy of the bytes, which the sysex routines address by offset. A null pointer is
// accepted only together with a length of zero.
void VKTVeltrinoThread::VKTNoteFileCopy(const unsigned char* bytes, plat::DWORD NBytes) {
    VKT_ROUTINE_INFO();
    vktcheck_gui_thread();
    vktcheck(bytes != nullptr || NBytes == 0);
    vVKTFileCopy.AllocateBlock(NBytes);
    vVKTFileCopy.Write(bytes, NBytes, 0);
}

// Scales a note by its track's slider s and by M, the highest slider of all. Below 128 the note
// gets softer, at 128 it is unchanged, and from there up to 256 it moves towards 127. Above 256 a
// note cannot get louder, so the other tracks are turned down instead.
int VKTVeltrinoThread::VKTCalculateNoteVelocityToSendOut(int DocTrackN, int velocity) const {
    VKT_ROUTINE_INFO();
    vktcheck(VKT_pVKTTrackInfoInVeltrinoThreads != nullptr);
    vktcheckarray(VKTNDocTracks, DocTrackN);
    const VKTTrackInfoInVeltrinoThread& track = VKT_pVKTTrackInfoInVeltrinoThreads[DocTrackN];
    // A note-on with velocity 0 is a note-off in MIDI, so it must stay 0; the formulas for s above
    // 128 would turn it into a sounding note.
    if (track.IsMuted.load(kRelaxed) || velocity == 0) {
        return 0;
    }
    const int s = track.VolumeSetting.load(kRelaxed);
    const int M = VKTMaxVolumeSliderSetting.load(kRelaxed);
    int r = 0;
    if (s < 0 || s > VOLUME_SETTING_Z) {
        return 0;
    }
    if (s >= 256) {
        // Catches the loudest track, and also a slider already raised while M still holds the
        // older maximum. Past this test M is above 256, so the division below cannot be by zero.
        if (s >= M) {
            return 127;
        }
        // Runs in a straight line from the level of a full note at slider 256 up to 127 at M. With
        // M = 320 and s = 288 it is (63 * 32 + 127 * 32) / 64 = 95, whatever the note's own
        // velocity.
        r = ((384 - M) * 127 / 128 * (M - s) + 127 * (s - 256)) / (M - 256);
    } else {
        // For velocity 100, s = 64 gives 50, s = 128 gives 100 and s = 192 gives 127 - 13 = 114.
        r = s < 128 ? velocity * s / 128 : 127 - (127 - velocity) * (256 - s) / 128;
        if (M > 256) {
            // With M = 320 a result of 100 becomes 100 * 64 / 128 = 50; with M = 384 it becomes 0.
            r = r * (384 - M) / 128;
        }
    }
    return r < 0 ? 0 : (r > 127 ? 127 : r);
}

int VKTVeltrinoThread::VKTGetChannelNForDocTrack(int FileChannelN, int DocTrackN) const {
    VKT_ROUTINE_INFO();
    vktcheck(VKT_pVKTTrackInfoInVeltrinoThreads != nullptr);
    vktcheckarray(VKTNDocTracks, DocTrackN);
    const int choice = VKT_pVKTTrackInfoInVeltrinoThreads[DocTrackN].UsersChoiceOfChannelN.load(kRelaxed);
    return choice == VKT_KEEP_FILE_CHANNEL ? FileChannelN : choice;
}

bool VKTVeltrinoThread::VKTMayProgramChangeGoOut(int ChannelN) const {
    VKT_ROUTINE_INFO();
    vktcheck(ChannelN >= 0 && ChannelN < 16);
    // Both must agree: the channel is in use, and the controller lets the file's program changes
    // through.
    return VKTChannelUsed[ChannelN] && vVKT_ChannelsController.VKT_MayFileProgramChangeGoOut(ChannelN);
}

// Combines the file's volume for the channel with the master volume. A master of 128 leaves the
// file's value as it is, lower values scale it towards 0 and higher values move it towards 127.
int VKTVeltrinoThread::VKTCalculateChannelVolumeToSendOut(int ChannelN) const {
    VKT_ROUTINE_INFO();
    vktcheck(ChannelN >= 0 && ChannelN < 16);
    int v = VKTFileChannelVolume[ChannelN].load(kRelaxed);
    if (v < 0) {
        v = VKT_DEFAULT_FILE_CHANNEL_VOLUME;
    }
    const int m = VKTMasterVolume.load(kRelaxed);
    int result = 0;
    // A channel that the file has silenced stays silent; the formula for a raised master would
    // make it audible.
    if (v == 0) {
        result = 0;
    } else if (m >= 128) {
        // With v = 63 and m = 256 this is 127 - 64 * 128 / 256 = 95. In the branch below, v = 100
        // and m = 64 give 50.
        result = 127 - plat::MulDiv(127 - v, 384 - m, 256);
    } else {
        result = plat::MulDiv(v, m, 128);
    }
    vktcheck(result != VKTChannelVolume_BAD);
    return result;
}

void VKTVeltrinoThread::VKTChannelVolumeInFile(std::uint32_t ShortMessage) {
    VKT_ROUTINE_INFO();
    // The channel is in the lowest four bits and the volume in the third byte: 0x006407B3 is
    // channel 3, volume 100.
    const int ch = static_cast<int>(ShortMessage & 0x0F);
    const int v = static_cast<int>((ShortMessage >> 16) & 0x7F);
    // A repeated volume is dropped, but the first one for a channel in use always passes, because
    // the stored value is still -1.
    if (!VKTChannelUsed[ch] || v == VKTFileChannelVolume[ch].load(kRelaxed)) {
        return;
    }
    // Stored before the calculation, which reads it, and kept so that a later change of the master
    // volume can start from the file's value.
    VKTFileChannelVolume[ch].store(v, kRelaxed);
    const int sent = VKTCalculateChannelVolumeToSendOut(ch);
    VKT_MidiInOut::VKTSendChannelVolumeToMidiOutDevices(ch, sent);
    if (VKT_StoredMessagesWhileSkipping* stored = pVKT_StoredMessagesWhileSkipping.load(kRelaxed)) {
        stored->VKT_SetChannelVolume_InFile(ch, v);
        stored->VKT_SetChannelVolume_SentOut(ch, sent);
    } else {
        // Timer thread: the play thread makes the posts to the document.
        VKTTimerCallback::PostReportToVeltrinoThread(VKT_TIMERCALLBACK_CONTROLCHANGE_CHANNEL_VOLUME_INFILE,
                                                     static_cast<plat::WPARAM>(ch),
                                                     static_cast<plat::LPARAM>(v | (sent << 16)));
    }
}

// Decides whether a sysex message from the file may go out. A master volume message is reported
// even when the lock then holds it back, so the file's value is still known; other messages within
// the copy pass.
bool VKTVeltrinoThread::VKTMaySendSysex(std::uint32_t offset, std::uint32_t length) {
    VKT_ROUTINE_INFO();
    const plat::DWORD size = vVKTFileCopy.GetNBytes();
    // Bytes outside the copy, or no bytes at all (not even the closing F7), are not sent.
    if (length == 0 || offset > size || length > size - offset) {
        return false;
    }
    const unsigned char* p = vVKTFileCopy.GetData() + offset;
    // 7F id 04 01 lo hi F7: the universal real-time master volume, any device id. The length
    // counts the closing F7, so a shorter message cannot be one and its bytes are not read.
    if (length < 7 || p[0] != 0x7F || p[2] != 0x04 || p[3] != 0x01) {
        return true;
    }
    // Packs lo into the lower byte and hi into the next one: lo 0x00 and hi 0x40 give 16384.
    const int value = p[4] + 256 * p[5];
    if (VKT_StoredMessagesWhileSkipping* stored = pVKT_StoredMessagesWhileSkipping.load(kRelaxed)) {
        stored->VKT_SetSysexVolumeSetting_InFile(value);
    } else {
        VKTTimerCallback::PostReportToVeltrinoThread(VKT_TIMERCALLBACK_SYSEXVOLUMESETTING_INFILE,
                                                     static_cast<plat::WPARAM>(value), 0);
    }
    return !VKTSysexVolumeLocked.load(kRelaxed);
}

const unsigned char* VKTVeltrinoThread::VKTGetpSysexData(std::uint32_t offset) const {
    VKT_ROUTINE_INFO();
    // Checks only the start. The length is tested in VKTMaySendSysex, so that has to be asked
    // first. The pointer leads into the copy, which keeps ownership.
    vktcheck(offset < vVKTFileCopy.GetNBytes());
    return vVKTFileCopy.GetData() + offset;
}

void VKTVeltrinoThread::OnVKT_TIMERCALLBACK_PROGRAMCHANGETOMIDIOUT(bool MayGoOut,
                                                                   std::uint32_t ShortMessage) {
    VKT_ROUTINE_INFO();
    // A report can still arrive after the stop; it is dropped before it changes the controller or
    // reaches the document.
    if (VKTIsStopped()) {
        return;
    }
    // The controller is told even when MayGoOut is false. A message of 0x0AC3 means channel 3,
    // program 10.
    vVKT_ChannelsController.VKT_ProgramChangetoMidiOut(MayGoOut, static_cast<int>(ShortMessage & 0x0F),
                                                       static_cast<int>((ShortMessage >> 8) & 0x7F));
    if (VKT_StoredMessagesWhileSkipping* stored = pVKT_StoredMessagesWhileSkipping.load(kRelaxed)) {
        stored->VKT_ProgramChangeToMidiOut(MayGoOut, ShortMessage);
    } else {
        VKTPostMessageToDoc(VKT_PROGRAMCHANGETOMIDIOUT_UP, MayGoOut ? 1 : 0,
                            static_cast<plat::LPARAM>(ShortMessage));
    }
}

void VKTVeltrinoThread::OnVKT_TIMERCALLBACK_BEINGPLAYEDAT_USPERQN(int BeingPlayed_UsPerQn, int File_UsPerQn) {
    VKT_ROUTINE_INFO();
    vktcheck(BeingPlayed_UsPerQn != 0 && File_UsPerQn != 0);
    // Tempo reports are dropped while skipping; unlike program changes, they are not put into the
    // store here.
    if (pVKT_StoredMessagesWhileSkipping.load(kRelaxed) != nullptr) {
        return;
    }
    VKTPostMessageToDoc(VKT_BEINGPLAYEDAT_USPERQN_UP, static_cast<plat::WPARAM>(BeingPlayed_UsPerQn),
                        static_cast<plat::LPARAM>(File_UsPerQn));
}

void VKTVeltrinoThread::OnVKT_TIMERCALLBACK_CONTROLCHANGE_CHANNEL_VOLUME_INFILE(plat::WPARAM wParam,
                                                                                plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    if (VKTIsStopped()) {
        return;
    }
    // Undoes the packing of VKTChannelVolumeInFile: the lower half is the file's volume and the
    // upper half is what was sent.
    VKTPostMessageToDoc(VKT_CONTROLCHANGE_CHANNELVOLUME_INFILE_UP, wParam, lParam & 0xFFFF);
    VKTPostMessageToDoc(VKT_CONTROLCHANGE_CHANNELVOLUME_SENTOUT_UP, wParam, (lParam >> 16) & 0xFFFF);
}

void VKTVeltrinoThread::OnVKT_TIMERCALLBACK_SYSEXVOLUMESETTING_INFILE(plat::WPARAM wParam) {
    VKT_ROUTINE_INFO();
    if (VKTIsStopped()) {
        return;
    }
    // Goes to those registered with no document, so it does not pass through VKTPostMessageToDoc.
    VKT_MessageRouter::VKT_PostToRegistered(VKT_SYSEXVOLUMESETTING_INFILE_UP, nullptr, wParam, 0);
}

// Sends the volume again after the master has changed. The file's own volume is unchanged, so only
// the sent value is stored or reported.
void VKTVeltrinoThread::VKTSendOutCONTROLCHANGEForChannel(int ChannelN) {
    VKT_ROUTINE_INFO();
    const int sent = VKTCalculateChannelVolumeToSendOut(ChannelN);
    VKT_MidiInOut::VKTSendChannelVolumeToMidiOutDevices(ChannelN, sent);
    if (VKT_StoredMessagesWhileSkipping* stored = pVKT_StoredMessagesWhileSkipping.load(kRelaxed)) {
        stored->VKT_SetChannelVolume_SentOut(ChannelN, sent);
    } else {
        VKTPostMessageToDoc(VKT_CONTROLCHANGE_CHANNELVOLUME_SENTOUT_UP, static_cast<plat::WPARAM>(ChannelN),
                            sent);
    }
}

void VKTVeltrinoThread::VKTSendOutCONTROLCHANGEForAllChannelsInUse() {
    VKT_ROUTINE_INFO();
    for (int ch = 0; ch < 16; ++ch) {
        if (VKTChannelUsed[ch]) {
            VKTSendOutCONTROLCHANGEForChannel(ch);
        }
    }
}

// Must run after every change to a track's VolumeSetting. The search starts at 0, so the result is
// 0 without tracks and is never negative.
void VKTVeltrinoThread::VKTCalculateVKTMaxVolumeSliderSetting() {
    VKT_ROUTINE_INFO();
    int M = 0;
    for (int i = 0; i < VKTNDocTracks; ++i) {
        const int s = VKT_pVKTTrackInfoInVeltrinoThreads[i].VolumeSetting.load(kRelaxed);
        M = s > M ? s : M;
    }
    VKTMaxVolumeSliderSetting.store(M, kRelaxed);
}

void VKTVeltrinoThread::VKTInitFileVolumeForChannels() {
    VKT_ROUTINE_INFO();
    for (auto& volume : VKTFileChannelVolume) {
        volume.store(-1, kRelaxed);
    }
}

void VKTVeltrinoThread::VKTStopPlaying() {
    VKT_ROUTINE_INFO();
    // Only raises the flag and does not wait for the thread. Release order lets a thread that
    // reads it with acquire order see the writes made before it.
    vVKTStopPlaying.store(true, std::memory_order_release);
}

void VKTVeltrinoThread::VKTPostMessageToDoc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    const plat::HWND messages = VKT_HwndForVKT_Messages_Dialog.load(kRelaxed);
    if (messages != plat::NullHWND) {
        // The result of this notice is ignored, while the post to the document below is checked.
        plat::PostMessage(messages, VKT_MESSAGESENT, 1, 0);
    }
    // The post is made inside the check, so vktcheck has to evaluate its argument in every build
    // or nothing would reach the document.
    vktcheck(plat::PostMessage(VKT_HwndForVKTVeltrinoDoc, message, wParam, lParam));
}
