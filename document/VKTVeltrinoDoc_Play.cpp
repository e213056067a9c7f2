// The document's side of playing: the start and stop sequences that assemble and take apart the
// play engine, one playing document at most, skips, the play position and its publication, the
// end of the piece, stop-and-minimise and resume. GUI thread.
#include "app/VKTVeltrinoApp.h"
#include "dialogs/VKTVeltrinoDialog.h"
#include "dialogs/VKT_Repeat_Dialog.h"
#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKTStatus.h"
#include "foundation/VKTWarning.h"
#include "foundation/VKT_MessageRouter.h"
#include "midi/MidiCalculations.h"
#include "midi/MidiConstants.h"
#include "platform/drawing/Cursors.h"
#include "platform/messages/Messages.h"
#include "platform/messages/Thread.h"
#include "playback/VKTVeltrinoThread.h"

#include <chrono>
#include <thread>

VKTVeltrinoDoc* VKTVeltrinoDoc::pVKTVeltrinoDocNowPlaying = nullptr;
VKTVeltrinoDoc* VKTVeltrinoDoc::pVKTVeltrinoDocToResume = nullptr;

namespace {

// The stop's wait for a start under way: it tries the token again this often.
constexpr auto kTokenRetryInterval = std::chrono::milliseconds(100);
// The file tempo the callback assumes before the first tempo entry.
constexpr int kDefaultFile_qn_per_minute = 60'000'000 / kDefaultUsPerQn;
constexpr int kRelativeTempoAsWritten = 100;

// The event filter and transposition when no application object exists (tests without one).
VKT_AllowedMidiEvents* AllowedMidiEvents() {
    static VKT_AllowedMidiEvents allEvents;
    VKTVeltrinoApp* app = VKTVeltrinoApp::VKTGetApp();
    return app != nullptr ? app->VKTGetpAllowedMidiEvents() : &allEvents;
}

} // namespace

// ---- messaging ----

void VKTVeltrinoDoc::VKT_RegisterForMessage(plat::UINT message, VKT_MessageRouter* router) {
    VKT_ROUTINE_INFO();
    vktcheck(router != nullptr);
    router->VKT_RegisterForMessage(message, this);
}

void VKTVeltrinoDoc::VKT_PostMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    if (pVKT_MessagesCounter != nullptr) {
        pVKT_MessagesCounter->VKT_MessageSent(message);
    }
    vktcheck(vVKTVeltrinoDoc_MessageRouter.PostMessage(message, wParam, lParam) != 0);
}

plat::LRESULT VKTVeltrinoDoc::VKT_SendMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    if (pVKT_MessagesCounter != nullptr) {
        pVKT_MessagesCounter->VKT_MessageSent(message);
    }
    return vVKTVeltrinoDoc_MessageRouter.SendMessage(message, wParam, lParam);
}

void VKTVeltrinoDoc::VKT_NoteMessageReceived(plat::UINT message) {
    VKT_ROUTINE_INFO();
    if (pVKT_MessagesCounter != nullptr) {
        pVKT_MessagesCounter->VKT_MessageReceived(message);
    }
}

int VKTVeltrinoDoc::VKT_Broadcast(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    const int reached = VKT_MessageRouter::VKT_PostToRegistered(message, this, wParam, lParam);
    if (pVKT_MessagesCounter != nullptr && reached != 0) {
        pVKT_MessagesCounter->VKT_MessagesSent(reached);
    }
    return reached;
}

void VKTVeltrinoDoc::VKT_BeingPlayedAt_UsPerQn_Up(int BeingPlayedAt_UsPerQn, int File_UsPerQn) {
    VKT_ROUTINE_INFO();
    vktcheck(BeingPlayedAt_UsPerQn != 0 && File_UsPerQn != 0);
    VKT_BeingPlayedAt_UsPerQn = BeingPlayedAt_UsPerQn;
    VKT_File_UsPerQn = File_UsPerQn;
    VKT_Broadcast(VKT_BEINGPLAYEDAT_USPERQN_DN, static_cast<plat::WPARAM>(BeingPlayedAt_UsPerQn),
                  File_UsPerQn);
}

void VKTVeltrinoDoc::VKT_MasterVolumeSetting_GetNow_Up(int* pSetting) const {
    VKT_ROUTINE_INFO();
    vktcheck(pSetting != nullptr);
    *pSetting = VKT_MasterVolumeSetting;
}

void VKTVeltrinoDoc::VKT_ChannelsController_GetNow_Up(VKT_ChannelsController* pController) const {
    VKT_ROUTINE_INFO();
    vktcheck(pController != nullptr);
    pController->VKT_Copy(vVKT_ChannelsController);
}

void VKTVeltrinoDoc::VKT_DocTrackVolumeSetting_GetNow_Up(int DocTrackN, int* pSetting) const {
    VKT_ROUTINE_INFO();
    vktcheck(pSetting != nullptr);
    vktcheck(DocTrackN >= 0 && DocTrackN < vVKTMIDIFileHeaderInfo.NDocTracks__int16);
    *pSetting = pDocTrackVolumes[DocTrackN];
}

void VKTVeltrinoDoc::VKT_DocTrackMuteSoloSettings_GetNow_Up(int DocTrackN, plat::DWORD* pMuteSoloWord) const {
    VKT_ROUTINE_INFO();
    vktcheck(pMuteSoloWord != nullptr);
    vktcheck(DocTrackN >= 0 && DocTrackN < vVKTMIDIFileHeaderInfo.NDocTracks__int16);
    vktcheck(VKT_pVKT_MuteSoloSettings != nullptr);
    *pMuteSoloWord = VKT_pVKT_MuteSoloSettings[DocTrackN].VKT_GetValue();
}

// ---- one playing document ----

bool VKTVeltrinoDoc::VKTWeArePlayingNow() {
    VKT_ROUTINE_INFO_STATIC();
    return pVKTVeltrinoDocNowPlaying != nullptr;
}

void VKTVeltrinoDoc::VKTIWantToPlayNow() {
    VKT_ROUTINE_INFO();
    if (pVKTVeltrinoDocNowPlaying != nullptr) {
        pVKTVeltrinoDocNowPlaying->VKT_StopPlaying(false);
    }
}

void VKTVeltrinoDoc::VKTImPlayingNow() {
    VKT_ROUTINE_INFO();
    vktcheck(pVKTVeltrinoDocNowPlaying == nullptr);
    pVKTVeltrinoDocNowPlaying = this;
}

void VKTVeltrinoDoc::VKTImNotPlaying() {
    VKT_ROUTINE_INFO();
    if (pVKTVeltrinoDocNowPlaying != nullptr) {
        vktcheck(pVKTVeltrinoDocNowPlaying == this);
        pVKTVeltrinoDocNowPlaying = nullptr;
    }
}

void VKTVeltrinoDoc::VKT_StartingToPlay_TellInterestedParties() {
    VKT_ROUTINE_INFO();
    VKT_MessageRouter::VKT_PostToRegistered(VKT_STARTINGTOPLAY_DN, nullptr, 0, 0);
    VKT_Broadcast(VKT_STARTINGTOPLAY_DN, 0, 0);
}

void VKTVeltrinoDoc::VKT_StoppingPlaying_TellInterestedParties(bool StopToSkip) {
    VKT_ROUTINE_INFO();
    VKT_Broadcast(VKT_STOPPINGPLAYING_DN, StopToSkip ? 1 : 0, 0);
}

// ---- start ----

void VKTVeltrinoDoc::VKT_Play_Up() {
    VKT_ROUTINE_INFO();
    VKT_StartPlaying();
}

bool VKTVeltrinoDoc::VKT_StartPlaying() {
    VKT_ROUTINE_INFO();
    vktcheck_gui_thread();
    if (VKT_FlagToLockDoc) {
        return false;
    }
    if (VKT_IsDocumentBeingPlayedNow()) {
        return true;
    }
    VKTIWantToPlayNow();
    VKT_StartingToPlay_TellInterestedParties();
    vktcheck(!VKT_FlagToLockDoc);
    VKT_FlagToLockDoc = false;
    const bool started = VKTPlayDocumentNow(vVKT_PlayPositionInfo.TimerTicksFromStart, &VKT_FlagToLockDoc);
    vktcheck(!VKT_FlagToLockDoc);
    if (!started) {
        // The windows that were told of the start learn that nothing plays.
        VKT_StoppingPlaying_TellInterestedParties(false);
        VKTReportDevicesThatFailedToOpen();
    }
    return started;
}

void VKTVeltrinoDoc::VKTReportDevicesThatFailedToOpen() {
    VKT_ROUTINE_INFO();
    std::vector<VKTMidiOutOpenResult> failures;
    failures.swap(VKTDevicesThatFailedToOpen);
    for (const VKTMidiOutOpenResult& f : failures) {
        VKT_Warning("Midi Output Device #%i %s\nError - %s", f.DeviceN, f.Name.c_str(), f.ErrorText.c_str());
    }
}

bool VKTVeltrinoDoc::VKTPlayDocumentNow(int StartAtNTicksFromStart, bool* pFlagToLockDoc) {
    VKT_ROUTINE_INFO();
    VKTVeltrinoApp* const app = VKTVeltrinoApp::VKTGetApp();
    // 1. The output volumes.
    if (app != nullptr && !app->VKTOutputVolumes_AreTheyOk(plat::NullHWND, pFlagToLockDoc)) {
        return false;
    }
    // 2. The token, released when this sequence ends.
    VKT_AcquireToken acquire(&vVKT_Token);
    if (!acquire.TokenAcquired()) {
        return false;
    }
    // 3. Nothing starts twice, nor at or past the end of the piece.
    if (VKTPlaying || StartAtNTicksFromStart >= DocLengthInTicks) {
        return false;
    }
    // 4. No other document is playing from here on.
    VKTIWantToPlayNow();
    // 5. The timer callback's state.
    vktcheck(VKTTimerCallbackLockId == 0);
    if (!VKTTimerCallback::VKT_Lock(&VKTTimerCallbackLockId)) {
        return false;
    }
    // 6. The document counts as playing; every refusal below clears the flag and gives the lock back.
    VKTPlaying = true;
    // 7. The output ring exists (its size stored); without it the lock and the flag are given back.
    if (!VKTAllocateMidiOutCircularBuffer()) {
        VKTPlaying = false;
        VKTTimerCallback::VKT_Unlock(&VKTTimerCallbackLockId);
        return false;
    }
    // 8. The application's system volumes are applied before the devices open (it has none to set today).
    if (app != nullptr) {
        app->VKTSetSystemVolumeControls();
    }
    // 9. The devices: with devices selected and none of them open, nothing could be heard.
    vktcheck(pVKT_UserOf_MidiInOut == nullptr);
    pVKT_UserOf_MidiInOut = std::make_unique<VKT_UserOf_MidiInOut>();
    {
        const std::vector<VKTMidiOutOpenResult> results = VKT_MidiInOut::GetLastOpenForPlayingResults();
        bool anyOpen = false;
        for (int n = 0; n < VKT_MidiInOut::GetNMidiOutDevices(); ++n) {
            anyOpen = anyOpen || VKT_MidiInOut::IsMidiOutDeviceOpen(n);
        }
        if (!results.empty() && !anyOpen) {
            for (const VKTMidiOutOpenResult& r : results) {
                if (r.Result != plat::MMSYSERR_NOERROR) {
                    VKTDevicesThatFailedToOpen.push_back(r);
                }
            }
            pVKT_UserOf_MidiInOut.reset();
            VKTFreeMidiOutCircularBuffer();
            VKTPlaying = false;
            VKTTimerCallback::VKT_Unlock(&VKTTimerCallbackLockId);
            return false;
        }
    }
    // 10. The play thread and its router window, made here on the GUI thread.
    vktcheck(pVKTVeltrinoThread == nullptr);
    pVKTVeltrinoThread = std::make_unique<VKTVeltrinoThread>();
    vktcheck(pVKTVeltrinoThread->CreateThread(plat::THREAD_PRIORITY_ABOVE_NORMAL));
    VKTVeltrinoThread* const thread = pVKTVeltrinoThread.get();
    // 11. The thread has the handles and the channels used; its router is registered, the mix fetched.
    const int NDocTracks = vVKTMIDIFileHeaderInfo.NDocTracks__int16;
    thread->VKT_InitInVKTVeltrinoThread(NDocTracks, this, VKT_GetMessageRouterSafeHwnd(),
                                        VKT_GetSafeHwndForVKT_Messages_Dialog(), VKTChannelUsed);
    // 12. The timer callback's reports go to this thread.
    VKTTimerCallback::VKTSetVeltrinoThread(thread);
    // 13. The thread copies the image, reads the tracks the document holds and fills the ring.
    thread->VKTNoteCircularBufferInfo(&vVKTCircularBufferInfo);
    std::vector<int> offsets(static_cast<std::size_t>(NDocTracks));
    for (int t = 0; t < NDocTracks; ++t) {
        offsets[static_cast<std::size_t>(t)] = arrange_track_infos[t].OffsetInFileOfTrackChunk;
    }
    thread->VKTNoteMidiData(vVKTDataBlock, offsets.data(), NDocTracks);
    // 14. The play dialog's channel map, when one is open, gives each track's forced channel.
    thread->VKTNoteChannelMap(
        VKTGetVeltrinoDialog() != nullptr ? VKTGetVeltrinoDialog()->VKTGetChannelMapDialog() : nullptr);
    thread->VKT_InitInstrumentsForChannels();
    // 15. The callback is set for this play: division, ring, allowed events, progress record; counts zero.
    VKTTimerCallback::Init(VKTTimerCallbackLockId, thread, vVKTMIDIFileHeaderInfo.division__int16,
                           &vVKTCircularBufferInfo, AllowedMidiEvents(), &vVKT_OneTickInfo);
    // 16. For the fast-forward: 120 qpm at 100 %, locked to the tempo last played at; the transposition set.
    VKTTimerCallback::Set_File_qn_per_minute(VKTTimerCallbackLockId, kDefaultFile_qn_per_minute);
    VKTTimerCallback::Set_RelativeTempo(VKTTimerCallbackLockId, kRelativeTempoAsWritten);
    VKTTimerCallback::PlayAtAndLockToThisTempoUsPerQn(VKT_BeingPlayedAt_UsPerQn);
    VKTTimerCallback::SetTranspose(VKTTimerCallbackLockId,
                                   app != nullptr ? app->VKTGetInitialTransposition() : 0);
    // 17. The callback stands at the start position; what the fast-forward met on the way is reported.
    thread->VKTSkipToNTicksFromStart(StartAtNTicksFromStart);
    // 18. The document's relative tempo and tempo lock hold, and the windows learn the tempo played at.
    VKTTimerCallback::Set_RelativeTempo(VKTTimerCallbackLockId, VKT_RelativeTempoSetting);
    VKTTimerCallback::Set_TempoLocked(VKT_IsTempoLocked);
    VKTTimerCallback::BroadcastBeingPlayedAt_UsPerQn();
    // 19. The play thread is told to start the timer, and this is the one document playing.
    VKTStartTimer();
    VKTImPlayingNow();
    return true;
}

bool VKTVeltrinoDoc::VKTAllocateMidiOutCircularBuffer() {
    VKT_ROUTINE_INFO();
    VKTCircularBufferSize = vVKTCircularBufferInfo.VKTAllocCircularBuffer();
    return VKTCircularBufferSize != 0;
}

void VKTVeltrinoDoc::VKTFreeMidiOutCircularBuffer() {
    VKT_ROUTINE_INFO();
    vVKTCircularBufferInfo.VKTFreeCircularBuffer();
    VKTCircularBufferSize = 0;
}

bool VKTVeltrinoDoc::VKTStartTimer() {
    VKT_ROUTINE_INFO();
    vktcheck(pVKTVeltrinoThread != nullptr);
    vktcheck(pVKTVeltrinoThread->PostThreadMessage(VKTVELTRINODIALOG_STARTTIMER, 0, 0));
    return true;
}

// ---- stop ----

void VKTVeltrinoDoc::VKT_StopPlaying_Up(bool StopToSkip) {
    VKT_ROUTINE_INFO();
    VKT_StopPlaying(StopToSkip);
}

void VKTVeltrinoDoc::VKT_StopPlaying(bool StopToSkip) {
    VKT_ROUTINE_INFO();
    vktcheck_gui_thread();
    if (!VKT_IsDocumentBeingPlayedNow()) {
        return;
    }
    VKTStopTimerEtc();
    VKT_StoppingPlaying_TellInterestedParties(StopToSkip);
    VKTImNotPlaying();
}

void VKTVeltrinoDoc::VKTStopTimer() {
    VKT_ROUTINE_INFO();
    VKTTimerCallback::VKTStopPlaying(VKTTimerCallbackLockId);
    vktcheck(pVKTVeltrinoThread != nullptr);
    VKTVeltrinoThread* const thread = pVKTVeltrinoThread.get();
    thread->VKTStopPlaying();
    thread->VKTDestroyRouter();
    // A full queue cannot take the stop message: the thread is then ended from outside, and its
    // exit still kills the timer.
    if (!thread->PostThreadMessage(VKTVELTRINODIALOG_STOPTIMERANDDISAPPEAR, 0, 0)) {
        thread->EndThread();
    }
}

bool VKTVeltrinoDoc::VKTStopTimerEtc() {
    VKT_ROUTINE_INFO();
    VKT_AcquireToken acquire(&vVKT_Token);
    while (!acquire.TokenAcquired()) {
        plat::WaitCursor wait;
        std::this_thread::sleep_for(kTokenRetryInterval);
        acquire.TryToAcquireAgain(&vVKT_Token);
    }
    const bool WasPlaying = VKTPlaying;
    if (WasPlaying) {
        VKTImNotPlaying();
        VKTStopTimer();
        // The play thread kills the timer before it ends: once it has ended no callback runs, so
        // all notes off, the resets and the closes are the last the devices get.
        pVKTVeltrinoThread->WaitForEnd(-1);
        pVKTVeltrinoThread.reset();
        VKT_MidiInOut::VKTStopAllNotes();
        vktcheck(pVKT_UserOf_MidiInOut != nullptr);
        pVKT_UserOf_MidiInOut.reset();
        VKTFreeMidiOutCircularBuffer();
        VKTPlaying = false;
        VKTTimerCallback::VKT_Unlock(&VKTTimerCallbackLockId);
    }
    return WasPlaying;
}

// ---- end of piece, skip, resume ----

void VKTVeltrinoDoc::VKT_EndOfPiece_Up() {
    VKT_ROUTINE_INFO();
    VKT_EndOfPieceHit();
}

void VKTVeltrinoDoc::VKT_EndOfPieceHit() {
    VKT_ROUTINE_INFO();
    VKT_StopPlaying(false);
    if (VKT_Repeat_Dialog* pDialog = VKTGetRepeatDialog()) {
        pDialog->VKT_EndOfPieceHit();
    }
}

void VKTVeltrinoDoc::VKT_Button_SkipByNTicks(int DeltaNTicks) {
    VKT_ROUTINE_INFO();
    VKT_PostMessage(VKT_SKIPBYNTICKS_UP, static_cast<plat::WPARAM>(static_cast<std::uint32_t>(DeltaNTicks)),
                    0);
}

void VKTVeltrinoDoc::VKT_SkipByNTicks_Up(int DeltaNTicks) {
    VKT_ROUTINE_INFO();
    VKT_SkipByNTicks(DeltaNTicks);
}

void VKTVeltrinoDoc::VKT_SkipByNTicks(int DeltaNTicks) {
    VKT_ROUTINE_INFO();
    const bool WasPlaying = VKT_IsDocumentBeingPlayedNow();
    if (WasPlaying) {
        VKT_StopPlaying(true);
    }
    // 32-bit signed sum with wrap-around: 0x80000000 gives a negative number, clamped to 0.
    const std::uint32_t sum = static_cast<std::uint32_t>(vVKT_PlayPositionInfo.TimerTicksFromStart) +
                              static_cast<std::uint32_t>(DeltaNTicks);
    VKT_SetPlayPosition(VKT_PlayPositionSource_TimerTicks, static_cast<std::int32_t>(sum));
    if (WasPlaying) {
        VKT_StartPlaying();
    }
}

void VKTVeltrinoDoc::VKT_StopPlayingDocNowPlaying() {
    VKT_ROUTINE_INFO_STATIC();
    if (pVKTVeltrinoDocNowPlaying != nullptr) {
        pVKTVeltrinoDocToResume = pVKTVeltrinoDocNowPlaying;
        pVKTVeltrinoDocNowPlaying->VKT_PostMessage(VKT_STOPPLAYING_UP, 0, 0);
    }
}

void VKTVeltrinoDoc::VKTResumePlaying() {
    VKT_ROUTINE_INFO_STATIC();
    if (pVKTVeltrinoDocToResume != nullptr) {
        pVKTVeltrinoDocToResume->VKT_PostMessage(VKT_PLAY_UP, 0, 0);
    }
}

// ---- the play position ----

void VKTVeltrinoDoc::VKT_MoveToStart() {
    VKT_ROUTINE_INFO();
    VKT_SetPlayPosition(VKT_PlayPositionSource_TimerTicks, 0);
}

void VKTVeltrinoDoc::VKT_TimerCallback_OneTick_Up(const VKT_OneTickInfo* pOneTickInfo) {
    VKT_ROUTINE_INFO();
    vktcheck(pOneTickInfo != nullptr);
    VKT_Broadcast(VKT_TIMERCALLBACK_ONETICK_DN, reinterpret_cast<plat::WPARAM>(pOneTickInfo), 0);
    VKT_SetPlayPosition(VKT_PlayPositionSource_dtFromStart,
                        pOneTickInfo->PlayPosition.load(std::memory_order_relaxed));
}

void VKTVeltrinoDoc::VKT_SetPlayPosition_Up(plat::WPARAM wParam, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    const std::int32_t stamp = static_cast<std::int32_t>(static_cast<std::uint32_t>(lParam));
    if (stamp <= VKTLastAppliedPlayPositionStamp) {
        return;
    }
    VKTLastAppliedPlayPositionStamp = stamp;
    const std::uint32_t w = static_cast<std::uint32_t>(wParam);
    VKT_SetPlayPosition(static_cast<int>(w >> 30), static_cast<int>(w & 0x3FFFFFFFu));
}

void VKTVeltrinoDoc::VKT_SetPlayPosition(int source, int value) {
    VKT_ROUTINE_INFO();
    const VKT_time_signature_list& list = varray_time_signature;
    vktcheck(list.GetNUsed() > 0);
    // A failed re-analysis leaves only the default record: the cursor then starts from it.
    const int signatureN = vVKT_PlayPositionInfo.TimeSignatureN;
    const VKT_time_signature* Atime_signature =
        list.GetAt(signatureN >= 0 && signatureN < list.GetNUsed() ? signatureN : 0);
    const short division = vVKTMIDIFileHeaderInfo.division__int16;
    VKT_PlayPositionInfo& p = vVKT_PlayPositionInfo;
    const int lengthInBars = DocLengthInBars > 0 ? DocLengthInBars : 1;
    switch (source) {
    case VKT_PlayPositionSource_BarN: {
        const int bar = value < 1 ? 1 : (value > lengthInBars ? lengthInBars : value);
        p.BarN = bar;
        VKT_MoveToTimeSignatureForBarN(list, &Atime_signature, bar);
        const int dt = VKT_BarN2dtFromStart(bar, list);
        p.dtFromStart = dt > DocLengthIn_dt_from_start ? DocLengthIn_dt_from_start : dt;
        p.TimerTicksFromStart = VKT_dtFromStart2TimerTicks(p.dtFromStart, division, varray_set_tempo);
        break;
    }
    case VKT_PlayPositionSource_dtFromStart: {
        if (value == p.dtFromStart) {
            return;
        }
        p.dtFromStart =
            value < 0 ? 0 : (value > DocLengthIn_dt_from_start ? DocLengthIn_dt_from_start : value);
        p.TimerTicksFromStart = VKT_dtFromStart2TimerTicks(p.dtFromStart, division, varray_set_tempo);
        p.BarN = VKT_dtFromStart2BarN(p.dtFromStart, list);
        VKT_MoveToTimeSignatureFordtFromStart(list, &Atime_signature, p.dtFromStart);
        break;
    }
    case VKT_PlayPositionSource_TimerTicks: {
        if (value == p.TimerTicksFromStart) {
            return;
        }
        p.TimerTicksFromStart = value < 0 ? 0 : (value > DocLengthInTicks ? DocLengthInTicks : value);
        p.dtFromStart = VKT_TimerTicks2dtFromStart(p.TimerTicksFromStart, division, varray_set_tempo);
        p.BarN = VKT_dtFromStart2BarN(p.dtFromStart, list);
        VKT_MoveToTimeSignatureFordtFromStart(list, &Atime_signature, p.dtFromStart);
        break;
    }
    default:
        vktcheck(source >= VKT_PlayPositionSource_BarN && source <= VKT_PlayPositionSource_TimerTicks);
    }
    if (p.dtFromStart > DocLengthIn_dt_from_start) {
        p.dtFromStart = DocLengthIn_dt_from_start;
        p.TimerTicksFromStart = VKT_dtFromStart2TimerTicks(p.dtFromStart, division, varray_set_tempo);
        p.BarN = VKT_dtFromStart2BarN(p.dtFromStart, list);
        VKT_MoveToTimeSignatureFordtFromStart(list, &Atime_signature, p.dtFromStart);
    }
    p.TimeSignatureN = static_cast<std::int32_t>(Atime_signature - list.GetAt(0));
    VKT_PlayPositionChanged_TellInterestedParties();
}

void VKTVeltrinoDoc::VKT_SetPlayPositionToStart() {
    VKT_ROUTINE_INFO();
    vVKT_PlayPositionInfo.BarN = 1;
    vVKT_PlayPositionInfo.dtFromStart = 0;
    vVKT_PlayPositionInfo.TimerTicksFromStart = 0;
    vVKT_PlayPositionInfo.TimeSignatureN = 0;
    VKT_PlayPositionChanged_TellInterestedParties();
}

void VKTVeltrinoDoc::VKT_PlayPositionChanged_TellInterestedParties() {
    VKT_ROUTINE_INFO();
    vVKT_PlayPositionInfo.Stamp = vVKT_PlayPositionCounter.VKT_Increment();
    vVKT_PublishedPlayPosition.VKTUpdate(vVKT_PlayPositionInfo);
    VKT_Broadcast(VKT_SETPLAYPOSITION_DN, reinterpret_cast<plat::WPARAM>(&vVKT_PublishedPlayPosition), 0);
    VKT_ShowPlayPositionInStatusBar(vVKT_PlayPositionInfo.dtFromStart,
                                    vVKT_PlayPositionInfo.TimerTicksFromStart);
}

void VKTVeltrinoDoc::VKT_ShowPlayPositionInStatusBar(int dtFromStart, int TimerTicksFromStart) {
    VKT_ROUTINE_INFO();
    if (dtFromStart == -1 || TimerTicksFromStart == -1) {
        VKT_SetStatusText("%s", "");
        return;
    }
    VKT_song_pos pos;
    VKT_dtFromStart2song_pos(dtFromStart, &pos);
    VKT_SetStatusText("%i ms from start, %i dts from start, song_pos %s", TimerTicksFromStart * kTimerTickMs,
                      dtFromStart, pos.ToString().c_str());
}
