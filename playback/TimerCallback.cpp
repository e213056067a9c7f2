#include "playback/TimerCallback.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKT_InterlockedIncrement.h"
#include "midi/MidiConstants.h"
#include "platform/messages/MultimediaTimer.h"
#include "platform/messages/Thread.h"
#include "playback/ExactCount.h"
#include "playback/MidiInOut.h"
#include "playback/OutBuff.h"
#include "playback/VKTVeltrinoThread.h"
#include "playback/VKT_AllowedMidiEvents.h"

namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;

static_assert(std::atomic<double>::is_always_lock_free);

// The try-lock and the ids (static objects, constant-initialised before any code runs).
std::atomic<bool> g_StateLockTaken{false};
VKT_InterlockedIncrement g_LockIdCounter;
std::atomic<std::int32_t> VKT_CurrentLockId{0};

// Set on the GUI thread before the timer starts (Init); the timer thread's start orders them.
std::atomic<plat::Thread*> g_pPlayThread{nullptr};
std::atomic<VKTCircularBufferInfo*> g_pRing{nullptr};
std::atomic<const VKT_AllowedMidiEvents*> g_pAllowedMidiEvents{nullptr};
std::atomic<VKT_OneTickInfo*> g_pOneTickInfo{nullptr};
std::atomic<std::int16_t> g_division{0};
std::atomic<VKTVeltrinoThread*> VKT_pVKTVeltrinoThread{nullptr};

// Changed by the GUI thread while the timer runs, or read by it.
std::atomic<bool> VKT_vVKTStopPlaying{false};
std::atomic<std::int32_t> VKTRelativeTempo{100};
std::atomic<bool> TempoLocked{false};
std::atomic<double> VKT_BeingPlayedAt_dt_per_tick{0.0};
std::atomic<std::int32_t> g_BeingPlayedAt_UsPerQn{0};
std::atomic<double> g_File_dt_per_tick{0.0};
std::atomic<std::int32_t> VKT_File_UsPerQn{0};
std::atomic<std::int32_t> g_Transposition{0}; // semitones << 8
std::atomic<std::int32_t> g_NDroppedPosts{0};
std::atomic<bool> g_TopUpRequested{false};
std::atomic<bool> g_EndOfPieceReported{false};

// The callback's own: one caller at a time (the GUI thread in skip mode, then the timer thread).
VKTMidiOutEvent g_PendingEntry;
bool g_PendingFlag = false;

// A timer tick in microseconds.
constexpr std::int64_t kTickUs = std::int64_t{kTimerTickMs} * 1000;

// The play position (dt) and the elapsed count (timer ticks at the file's tempi).
ExactCount g_Position;
ExactCount g_ElapsedCount;
// The last call ran the ring dry before the end of the piece: its tick still counts, and the
// next call that finds an entry moves the position for it before it looks at what is due.
bool g_OwedTick = false;

// What the callback's own values were after its last call, for tests and monitors (any thread).
std::atomic<bool> g_EndOfPiece{false};
std::atomic<double> g_PlayPosition{0.0};
std::atomic<double> g_Elapsed{0.0};
std::atomic<std::int32_t> g_NUnderflows{0};
std::atomic<std::int32_t> g_NLastingUnderflows{0};

void CheckLockId(std::int32_t LockId) {
    const std::int32_t current = VKT_CurrentLockId.load(std::memory_order_acquire);
    vktcheck(current != 0);
    vktcheck(LockId == current);
}

// Wait-free. The flag is set before the post, so a refused post loses nothing. The post is
// quiet: the callback wakes the play thread once its sends are done.
void RequestTopUp() {
    g_TopUpRequested.store(true, std::memory_order_release);
    VKTTimerCallback::PostReportToVeltrinoThread(VKT_TIMERCALLBACK_TOPUPOUTBUFFER, 0, 0);
}

void ReportEndOfPiece() {
    g_EndOfPieceReported.store(true, std::memory_order_release);
    VKTTimerCallback::PostToVeltrinoThread(VKT_TIMERCALLBACK_ENDOFPIECE, 0, 0);
}

// Wait-free: the filter, then every open device.
void FilterAndSend(std::uint32_t Value, const VKT_AllowedMidiEvents* pAllowed) {
    const std::uint32_t status = Value & 0xFF;
    if (pAllowed->IsAllowed(static_cast<int>(status >> 4) - 8)) {
        VKT_MidiInOut::VKTSendShortMsgToMidiOutDevices(Value & 0x00FFFFFF);
    }
}

// Wait-free. A short message that is due.
void HandleShortMessage(const VKTMidiOutEvent& entry, bool real, VKTVeltrinoThread* pThread,
                        const VKT_AllowedMidiEvents* pAllowed) {
    const std::uint32_t Value = entry.Value & 0x00FFFFFF;
    const std::uint32_t status = Value & 0xFF;
    const std::uint32_t data1 = (Value >> 8) & 0xFF;
    const int channel = static_cast<int>(status & 0x0F);
    if (status < 0x80) {
        return; // not a status byte: nothing the devices could take
    }
    if (status == 0xFF && data1 == kMetaEndOfTrack) {
        return; // the end of a track
    }
    if (status < 0xA0) { // note off, note on
        if (!real) {
            return;
        }
        VKTTimerCallback::PostReportToVeltrinoThread(VKT_TIMERCALLBACK_NOTEVOLUME_INFILE,
                                                     static_cast<plat::WPARAM>(entry.DocTrackN),
                                                     static_cast<plat::LPARAM>(Value));
        const int velocity = pThread->VKTCalculateNoteVelocityToSendOut(
            entry.DocTrackN, static_cast<int>((Value >> 16) & 0x7F));
        // A note-off goes where its note-on went, so a channel-map change leaves no note hanging.
        const bool noteOn = (status & 0xF0) == 0x90 && ((Value >> 16) & 0x7F) != 0;
        const int fileKey = static_cast<int>(data1 & 0x7F);
        const int channelOut = noteOn ? pThread->VKTGetChannelNForNoteOn(channel, entry.DocTrackN, fileKey)
                                      : pThread->VKTGetChannelNForNoteOff(channel, entry.DocTrackN, fileKey);
        int key = fileKey;
        if (channelOut != kDrumChannel) {
            key += g_Transposition.load(kRelaxed) >> 8;
            if (key < 0 || key > 127) {
                return;
            }
        }
        const std::uint32_t sent = (status & 0xF0) | static_cast<std::uint32_t>(channelOut & 0x0F) |
                                   (static_cast<std::uint32_t>(key) << 8) |
                                   (static_cast<std::uint32_t>(velocity & 0x7F) << 16);
        VKTTimerCallback::PostReportToVeltrinoThread(VKT_TIMERCALLBACK_NOTEVOLUME_SENTOUT,
                                                     static_cast<plat::WPARAM>(entry.DocTrackN),
                                                     static_cast<plat::LPARAM>(sent));
        FilterAndSend(sent, pAllowed);
        return;
    }
    if (status >= 0xB0 && status < 0xC0) {
        // Only controller 7 is the channel volume that the play settings take over; every other
        // controller (39, its fine part, included) is filtered and sent as it stands.
        if (data1 == kControllerChannelVolume) {
            pThread->VKTChannelVolumeInFile(Value);
            return;
        }
        FilterAndSend(Value, pAllowed);
        return;
    }
    if (status >= 0xC0 && status < 0xD0) {
        const bool mayGoOut = pThread->VKTMayProgramChangeGoOut(channel);
        if (real) {
            VKTTimerCallback::PostReportToVeltrinoThread(VKT_TIMERCALLBACK_PROGRAMCHANGETOMIDIOUT,
                                                         mayGoOut ? 1 : 0, static_cast<plat::LPARAM>(Value));
        } else {
            pThread->OnVKT_TIMERCALLBACK_PROGRAMCHANGETOMIDIOUT(mayGoOut, Value);
        }
        if (mayGoOut) {
            FilterAndSend(Value, pAllowed);
        }
        return;
    }
    FilterAndSend(Value, pAllowed);
}

// Wait-free. A tempo change that is due.
void HandleTempo(const VKTMidiOutEvent& entry, bool real, VKTVeltrinoThread* pThread) {
    std::int32_t fileUsPerQn = static_cast<std::int32_t>(entry.Value & 0x00FFFFFF);
    if (fileUsPerQn == 0) {
        fileUsPerQn = kDefaultUsPerQn;
    }
    VKT_File_UsPerQn.store(fileUsPerQn, kRelaxed);
    const double fileDtPerTick = VKTTimerCallback::UsPerQn2dt_per_tick(fileUsPerQn);
    g_File_dt_per_tick.store(fileDtPerTick, kRelaxed);
    if (real && TempoLocked.load(kRelaxed)) {
        return;
    }
    g_BeingPlayedAt_UsPerQn.store(fileUsPerQn, kRelaxed);
    VKT_BeingPlayedAt_dt_per_tick.store(fileDtPerTick, kRelaxed);
    if (real) {
        VKTTimerCallback::PostReportToVeltrinoThread(VKT_TIMERCALLBACK_BEINGPLAYEDAT_USPERQN,
                                                     static_cast<plat::WPARAM>(fileUsPerQn),
                                                     static_cast<plat::LPARAM>(fileUsPerQn));
    } else {
        pThread->OnVKT_TIMERCALLBACK_BEINGPLAYEDAT_USPERQN(fileUsPerQn, fileUsPerQn);
    }
}

// Wait-free. A sysex message that is due.
void HandleSysex(const VKTMidiOutEvent& entry, VKTVeltrinoThread* pThread,
                 const VKT_AllowedMidiEvents* pAllowed) {
    if (!pAllowed->IsAllowed(VKT_AllowedMidiEvents::SysexAndSystem)) {
        return;
    }
    if (!pThread->VKTMaySendSysex(entry.SysexOffset, entry.SysexLength)) {
        return;
    }
    const unsigned char* bytes = pThread->VKTGetpSysexData(entry.SysexOffset);
    VKT_MidiInOut::VKTSendLongMsgToMidiOutDevices(bytes, static_cast<int>(entry.SysexLength));
}

} // namespace

namespace VKTTimerCallback {

bool VKT_Lock(std::int32_t* pLockId) {
    vktcheck_gui_thread();
    vktcheck(pLockId != nullptr);
    vktcheck(*pLockId == 0);
    bool expected = false;
    if (!g_StateLockTaken.compare_exchange_strong(expected, true, std::memory_order_acquire)) {
        return false;
    }
    const std::int32_t id = g_LockIdCounter.VKT_Increment();
    VKT_CurrentLockId.store(id, std::memory_order_release);
    *pLockId = id;
    return true;
}

void VKT_Unlock(std::int32_t* pLockId) {
    vktcheck_gui_thread();
    vktcheck(pLockId != nullptr);
    CheckLockId(*pLockId);
    static_cast<void>(g_LockIdCounter.VKT_Increment());
    VKT_CurrentLockId.store(0, std::memory_order_release);
    *pLockId = 0;
    g_StateLockTaken.store(false, std::memory_order_release);
}

std::int32_t VKT_GetCurrentLockId() {
    return VKT_CurrentLockId.load(std::memory_order_acquire);
}

void Init(std::int32_t LockId, plat::Thread* pPlayThread, std::int16_t division, VKTCircularBufferInfo* pRing,
          const VKT_AllowedMidiEvents* pAllowedMidiEvents, VKT_OneTickInfo* pOneTickInfo) {
    vktcheck_gui_thread();
    CheckLockId(LockId);
    vktcheck(division > 0);
    vktcheck(pRing != nullptr && pAllowedMidiEvents != nullptr && pOneTickInfo != nullptr);
    g_pPlayThread.store(pPlayThread, kRelaxed);
    g_division.store(division, kRelaxed);
    g_pRing.store(pRing, kRelaxed);
    g_pAllowedMidiEvents.store(pAllowedMidiEvents, kRelaxed);
    g_pOneTickInfo.store(pOneTickInfo, kRelaxed);
    g_PendingFlag = false;
    g_Position.Clear();
    g_ElapsedCount.Clear();
    g_OwedTick = false;
    g_PlayPosition.store(0.0, kRelaxed);
    g_Elapsed.store(0.0, kRelaxed);
    g_NUnderflows.store(0, kRelaxed);
    g_NLastingUnderflows.store(0, kRelaxed);
    g_EndOfPiece.store(false, kRelaxed);
    g_NDroppedPosts.store(0, kRelaxed);
    g_TopUpRequested.store(false, kRelaxed);
    g_EndOfPieceReported.store(false, kRelaxed);
    VKT_vVKTStopPlaying.store(false, std::memory_order_release);
}

void Set_File_qn_per_minute(std::int32_t LockId, int File_qn_per_minute) {
    vktcheck_gui_thread();
    CheckLockId(LockId);
    vktcheck(File_qn_per_minute > 0);
    VKT_File_UsPerQn.store(60000000 / File_qn_per_minute, kRelaxed);
    g_File_dt_per_tick.store(qn_per_minute2dt_per_tick(File_qn_per_minute), kRelaxed);
}

void Set_RelativeTempo(std::int32_t LockId, int RelativeTempo) {
    vktcheck_gui_thread();
    CheckLockId(LockId);
    vktcheck(RelativeTempo > 0);
    VKTRelativeTempo.store(RelativeTempo, kRelaxed);
}

void SetTranspose(std::int32_t LockId, int TransposeDelta) {
    vktcheck_gui_thread();
    CheckLockId(LockId);
    g_Transposition.store(TransposeDelta * 256, kRelaxed);
}

void VKTStopPlaying(std::int32_t LockId) {
    vktcheck_gui_thread();
    CheckLockId(LockId);
    VKT_vVKTStopPlaying.store(true, std::memory_order_release);
}

void Set_BeingPlayedAt_qn_per_minute(std::int32_t LockId, int qpm) {
    vktcheck_gui_thread();
    CheckLockId(LockId);
    vktcheck(qpm > 0);
    PlayAtAndLockToThisTempoUsPerQn(60000000 / qpm);
}

void PlayAtAndLockToThisTempoUsPerQn(int Play_UsPerQn) {
    vktcheck_gui_thread();
    vktcheck(Play_UsPerQn != 0);
    g_BeingPlayedAt_UsPerQn.store(Play_UsPerQn, kRelaxed);
    VKT_BeingPlayedAt_dt_per_tick.store(UsPerQn2dt_per_tick(Play_UsPerQn), kRelaxed);
    TempoLocked.store(true, kRelaxed);
}

void Set_TempoLocked(bool locked) {
    vktcheck_gui_thread();
    TempoLocked.store(locked, kRelaxed);
}

void RevertToFileTempo() {
    vktcheck_gui_thread();
    g_BeingPlayedAt_UsPerQn.store(VKT_File_UsPerQn.load(kRelaxed), kRelaxed);
    VKT_BeingPlayedAt_dt_per_tick.store(g_File_dt_per_tick.load(kRelaxed), kRelaxed);
    TempoLocked.store(false, kRelaxed);
    BroadcastBeingPlayedAt_UsPerQn();
}

void BroadcastBeingPlayedAt_UsPerQn() {
    const double beingPlayed = VKT_BeingPlayedAt_dt_per_tick.load(kRelaxed);
    vktcheck(beingPlayed != 0.0);
    PostToVeltrinoThread(VKT_TIMERCALLBACK_BEINGPLAYEDAT_USPERQN,
                         static_cast<plat::WPARAM>(dt_per_tick2UsPerQn(beingPlayed)),
                         static_cast<plat::LPARAM>(dt_per_tick2UsPerQn(g_File_dt_per_tick.load(kRelaxed))));
}

void VKTSetVeltrinoThread(VKTVeltrinoThread* pThread) {
    VKTVeltrinoThread* const current = VKT_pVKTVeltrinoThread.load(std::memory_order_acquire);
    if (pThread != nullptr) {
        vktcheck(current == nullptr || current == pThread);
    } else {
        vktcheck(current != nullptr);
    }
    VKT_pVKTVeltrinoThread.store(pThread, std::memory_order_release);
}

VKTVeltrinoThread* VKTGetVeltrinoThread() {
    return VKT_pVKTVeltrinoThread.load(std::memory_order_acquire);
}

int dt_per_tick2UsPerQn(double dt_per_tick) {
    vktcheck(dt_per_tick != 0.0);
    const int result = static_cast<int>(g_division.load(kRelaxed) * 5000.0 / dt_per_tick);
    vktcheck(result != 0);
    return result;
}

double UsPerQn2dt_per_tick(int UsPerQn) {
    vktcheck(UsPerQn != 0);
    return g_division.load(kRelaxed) * 5000.0 / UsPerQn;
}

double qn_per_minute2dt_per_tick(int qpm) {
    return g_division.load(kRelaxed) * static_cast<double>(qpm) / 12000.0;
}

bool PostToVeltrinoThread(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    plat::Thread* const pThread = g_pPlayThread.load(kRelaxed);
    if (pThread == nullptr || !pThread->PostThreadMessage(message, wParam, lParam)) {
        g_NDroppedPosts.fetch_add(1, kRelaxed);
        return false;
    }
    return true;
}

bool PostReportToVeltrinoThread(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    plat::Thread* const pThread = g_pPlayThread.load(kRelaxed);
    if (pThread == nullptr || !pThread->PostThreadMessageQuietly(message, wParam, lParam)) {
        g_NDroppedPosts.fetch_add(1, kRelaxed);
        return false;
    }
    return true;
}

void WakeVeltrinoThread() {
    if (plat::Thread* const pThread = g_pPlayThread.load(kRelaxed)) {
        pThread->WakeThread();
    }
}

std::int32_t VKTGetNDroppedPosts() {
    return g_NDroppedPosts.load(kRelaxed);
}

bool VKTTakeTopUpRequest() {
    return g_TopUpRequested.exchange(false, std::memory_order_acq_rel);
}
bool VKTTakeEndOfPieceRequest() {
    return g_EndOfPieceReported.exchange(false, std::memory_order_acq_rel);
}

void TimerCallback(plat::UINT /*uTimerID*/, plat::UINT /*uMsg*/, std::uintptr_t dwUser,
                   std::uintptr_t /*dw1*/, std::uintptr_t /*dw2*/) {
    // Once stopped (by the stop sequence or the end of the piece) a call sends, counts and posts
    // nothing.
    if (VKT_vVKTStopPlaying.load(std::memory_order_acquire)) {
        return;
    }
    vktcheck(dwUser <= 1);
    const bool real = dwUser == 1;
    // The tempo settings are read once per use; a set-up that left one at 0 is a failed check.
    const std::int32_t relativeTempo = VKTRelativeTempo.load(kRelaxed);
    vktcheck(relativeTempo != 0);
    vktcheck(VKT_BeingPlayedAt_dt_per_tick.load(kRelaxed) != 0.0);
    VKTCircularBufferInfo* const pRing = g_pRing.load(kRelaxed);
    const VKT_AllowedMidiEvents* const pAllowed = g_pAllowedMidiEvents.load(kRelaxed);
    VKTVeltrinoThread* const pThread = VKT_pVKTVeltrinoThread.load(std::memory_order_acquire);
    vktcheck(pRing != nullptr && pAllowed != nullptr && pThread != nullptr);
    bool topUpAsked = false;
    // A skip step moves at the file's tempo and relative tempo 100, whatever the tempo lock, so a
    // fast-forward lands where it was asked to; a real tick at the played tempo and relative tempo.
    const std::int64_t percent = real ? relativeTempo : 100;
    auto moveDen = [&]() -> std::int64_t {
        const std::int32_t usPerQn =
            real ? g_BeingPlayedAt_UsPerQn.load(kRelaxed) : VKT_File_UsPerQn.load(kRelaxed);
        vktcheck(usPerQn > 0);
        return 100 * std::int64_t{usPerQn};
    };
    const std::int64_t tickMove = percent * g_division.load(kRelaxed) * kTickUs;
    // The position moves one tick: exact, in units of 1 / (100 x the tempo) dt.
    auto moveOneTick = [&]() {
        g_Position.Convert(moveDen());
        g_Position.Add(tickMove);
    };

    // The position is the time of this call. A call that ran the ring dry kept its position for
    // the entries still to come at it; its tick is made up now that the ring has entries, so an
    // underflow that one top-up mends costs the piece no time.
    if (g_OwedTick && (g_PendingFlag || !pRing->VKTIsEmpty())) {
        moveOneTick();
        g_OwedTick = false;
    }
    // Every entry due by the position goes out in ring order (the merge's time order); the first
    // one not yet due stays pending, and the position moves one tick at the tempo then in force.
    for (;;) {
        if (!g_PendingFlag) {
            if (g_EndOfPiece.load(kRelaxed)) {
                break;
            }
            if (!pRing->VKTGetEntry(&g_PendingEntry)) {
                g_NUnderflows.store(g_NUnderflows.load(kRelaxed) + 1, kRelaxed);
                if (g_OwedTick) {
                    // The last call ran dry too and nothing came since: the underflow lasts.
                    g_NLastingUnderflows.store(g_NLastingUnderflows.load(kRelaxed) + 1, kRelaxed);
                }
                // The ring is empty before the end of the piece: the producer has more. A real
                // tick asks for it through the flag (and one message a call), and owes its tick.
                // A skip step is topped up before each call by the fast-forward itself.
                if (real) {
                    if (!topUpAsked) {
                        RequestTopUp();
                        topUpAsked = true;
                    } else {
                        g_TopUpRequested.store(true, std::memory_order_release);
                    }
                }
                g_OwedTick = true;
                break;
            }
            g_PendingFlag = true;
            if (real && !topUpAsked && pRing->VKTWantsTopUp()) {
                RequestTopUp();
                topUpAsked = true;
            }
        }
        // Integer dt against Whole + a fraction in [0, 1): due exactly when dt <= Whole.
        if (g_PendingEntry.dtFromStart > g_Position.Whole) {
            moveOneTick();
            break;
        }
        switch (VKTMidiOutEventKindOf(g_PendingEntry.Value)) {
        case VKTMIDIOUTEVENT_SHORTMESSAGE:
            HandleShortMessage(g_PendingEntry, real, pThread, pAllowed);
            break;
        case VKTMIDIOUTEVENT_TEMPO: {
            HandleTempo(g_PendingEntry, real, pThread);
            // The tick moved at the old tempo past the change; from the change on, the rest of it
            // runs at the new one.
            g_Position.RescaleBeyond(g_PendingEntry.dtFromStart, moveDen());
            break;
        }
        case VKTMIDIOUTEVENT_ENDOFPIECE:
            g_EndOfPiece.store(true, kRelaxed);
            VKT_vVKTStopPlaying.store(true, std::memory_order_release);
            break;
        case VKTMIDIOUTEVENT_SYSEX:
            HandleSysex(g_PendingEntry, pThread, pAllowed);
            break;
        default:
            break;
        }
        g_PendingFlag = false;
    }
    g_PlayPosition.store(g_Position.Value(), kRelaxed);
    // Every call counts one tick's move in timer ticks at the file's tempo in force after this
    // call's entries: percent x file tempo / (100 x the moving tempo), exact.
    g_ElapsedCount.Convert(moveDen());
    g_ElapsedCount.Add(percent * VKT_File_UsPerQn.load(kRelaxed));
    g_Elapsed.store(g_ElapsedCount.Value(), kRelaxed);
    // A real tick reports its progress: the record holds this tick's values when the report is
    // posted (a later tick may overwrite it before the document reads it).
    if (real) {
        VKT_OneTickInfo* const info = g_pOneTickInfo.load(kRelaxed);
        info->Elapsed.store(static_cast<std::int32_t>(g_ElapsedCount.Whole), kRelaxed);
        info->PlayPosition.store(static_cast<std::int32_t>(g_Position.Whole), kRelaxed);
        info->Capacity.store(pRing->VKTGetCapacity(), kRelaxed);
        info->NUsed.store(pRing->VKTGetNUsedEntries(), kRelaxed);
        info->GetIndex.store(pRing->VKTGetGetIndex(), kRelaxed);
        info->PutIndex.store(pRing->VKTGetPutIndex(), kRelaxed);
        info->NPuts.store(static_cast<std::int32_t>(pRing->VKTGetNPuts()), kRelaxed);
        info->NGets.store(static_cast<std::int32_t>(pRing->VKTGetNGets()), kRelaxed);
        info->NUnderflows.store(g_NUnderflows.load(kRelaxed), kRelaxed);
        PostReportToVeltrinoThread(VKT_TIMERCALLBACK_ONETICK, reinterpret_cast<plat::WPARAM>(info), 0);
    }
    // The end of the piece is reported after the tick's progress report (in skip mode too), and
    // wakes the play thread.
    if (g_EndOfPiece.load(kRelaxed)) {
        ReportEndOfPiece();
    } else if (real && (topUpAsked || plat::MultimediaTimer::CurrentDeadlineNs() == 0)) {
        // The play thread is woken only for work it must do at once, a top-up, once this tick's
        // sends are done; the reports wait for its own beat. Ticks stepped by hand (no real timer
        // behind them: no deadline) have no beat in real time, so each wakes it.
        WakeVeltrinoThread();
    }
}

void MultimediaTimerEntry(void* /*user*/) {
    TimerCallback(0, 0, 1, 0, 0);
}

double VKTGetPlayPosition() {
    return g_PlayPosition.load(kRelaxed);
}
double VKTGetElapsed() {
    return g_Elapsed.load(kRelaxed);
}
std::int32_t VKTGetNUnderflows() {
    return g_NUnderflows.load(kRelaxed);
}
std::int32_t VKTGetNLastingUnderflows() {
    return g_NLastingUnderflows.load(kRelaxed);
}
bool VKTIsStopped() {
    return VKT_vVKTStopPlaying.load(std::memory_order_acquire);
}
bool VKTHasHitEndOfPiece() {
    return g_EndOfPiece.load(kRelaxed);
}
int VKTGetBeingPlayedAt_UsPerQn() {
    return g_BeingPlayedAt_UsPerQn.load(kRelaxed);
}
int VKTGetFile_UsPerQn() {
    return VKT_File_UsPerQn.load(kRelaxed);
}
bool VKTGetTempoLocked() {
    return TempoLocked.load(kRelaxed);
}

} // namespace VKTTimerCallback
