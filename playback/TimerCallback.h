// The 5 ms timer callback with its state: it takes the due entries from the output ring, adjusts
// notes (velocity, channel map, transposition), applies the event filter, sends to every open
// output device, advances the play position and reports progress to the play thread.
//
// The state is one per process and is handed to one playing document at a time by VKT_Lock,
// which gives the holder a lock id; the guarded setters take that id and fail their check
// (ending the program) for any other id or while nobody holds the state.
//
// Threads, per function (see each comment):
// - "wait-free": takes no lock, allocates nothing, never waits; may run on the timer thread.
//   TimerCallback itself is wait-free and calls only wait-free functions, but for the device
//   sends, which a back-end may serialise per port (playback/README.md says what holds).
// - "GUI thread": the document's start and stop sequences and the play thread's router.
// - "play thread": the play thread's message loop.
#pragma once

#include "midi/MidiConstants.h"
#include "platform/core/Types.h"

#include <atomic>
#include <cstdint>

namespace plat {
class Thread;
}
class VKTCircularBufferInfo;
class VKT_AllowedMidiEvents;
class VKTVeltrinoThread;
struct VKTMidiOutEvent;

// Thread message from the timer thread to the play thread: the file's sysex master volume met
// during real play (wParam: the value, low byte first data byte), which the play thread relays
// as VKT_SYSEXVOLUMESETTING_INFILE_UP to the sysex volume controller. Outside the program's
// numbered table (the timer thread may not walk the router registry).
inline constexpr plat::UINT VKT_TIMERCALLBACK_SYSEXVOLUMESETTING_INFILE = plat::WM_APP + 0x0100;

// The progress record that the callback fills on every real tick (timer thread) and the document
// reads after the relayed report (GUI thread), without a lock: each field is one atomic word, and
// a reader may see a record that a later tick is already overwriting.
struct VKT_OneTickInfo {
    std::atomic<std::int32_t> Elapsed{0};      // timer ticks from the start at the file's tempi
    std::atomic<std::int32_t> PlayPosition{0}; // MIDI ticks from the start
    std::atomic<std::int32_t> Capacity{0};     // ring entries
    std::atomic<std::int32_t> NUsed{0};
    std::atomic<std::int32_t> GetIndex{0}; // entries from the ring's first
    std::atomic<std::int32_t> PutIndex{0};
    std::atomic<std::int32_t> NPuts{0};
    std::atomic<std::int32_t> NGets{0};
    std::atomic<std::int32_t> NUnderflows{0};
};

namespace VKTTimerCallback {

// GUI thread. Requires *pLockId == 0. Tries the state's lock once without waiting; on success a
// new id (never used before in this process) goes to *pLockId and to the current id: true.
bool VKT_Lock(std::int32_t* pLockId);
// GUI thread. Requires a held lock and *pLockId == the current id; advances the id counter,
// clears both ids and releases the lock.
void VKT_Unlock(std::int32_t* pLockId);
// Any thread: the current holder's id, 0 when free.
std::int32_t VKT_GetCurrentLockId();

// GUI thread, guarded, before the timer starts. pPlayThread receives the callback's thread
// messages; division is dt per quarter note (> 0). Clears the pending entry, the position, the
// elapsed count, the underflow count, the stop and end-of-piece flags and the play thread's
// pending top-up and end-of-piece requests.
void Init(std::int32_t LockId, plat::Thread* pPlayThread, std::int16_t division, VKTCircularBufferInfo* pRing,
          const VKT_AllowedMidiEvents* pAllowedMidiEvents, VKT_OneTickInfo* pOneTickInfo);
// GUI thread, guarded. The file's tempo in force (qpm > 0).
void Set_File_qn_per_minute(std::int32_t LockId, int File_qn_per_minute);
// GUI thread, guarded; also while playing. Percent, 100 = as written (> 0).
void Set_RelativeTempo(std::int32_t LockId, int RelativeTempo);
// GUI thread, guarded. Semitones (stored shifted left by 8).
void SetTranspose(std::int32_t LockId, int TransposeDelta);
// GUI thread, guarded. Sets the stop flag: later calls do nothing.
void VKTStopPlaying(std::int32_t LockId);
// GUI thread, guarded. The played tempo in quarter notes per minute (> 0), locked.
void Set_BeingPlayedAt_qn_per_minute(std::int32_t LockId, int qpm);

// GUI thread (start sequence, play thread's router); not guarded. Play_UsPerQn != 0.
void PlayAtAndLockToThisTempoUsPerQn(int Play_UsPerQn);
void Set_TempoLocked(bool TempoLocked);
// The played tempo becomes the file's, unlocked; then reports as BroadcastBeingPlayedAt_UsPerQn.
void RevertToFileTempo();
// Posts VKT_TIMERCALLBACK_BEINGPLAYEDAT_USPERQN (being-played, file) in microseconds per
// quarter note to the play thread.
void BroadcastBeingPlayedAt_UsPerQn();

// GUI thread (start sequence) and play thread (timer start and stop). A non-null thread may
// replace only null or itself; null may replace only a non-null thread.
void VKTSetVeltrinoThread(VKTVeltrinoThread* pThread);
VKTVeltrinoThread* VKTGetVeltrinoThread();

// Wait-free conversions at the state's division (both sides non-zero; a failed check otherwise).
int dt_per_tick2UsPerQn(double dt_per_tick);
double UsPerQn2dt_per_tick(int UsPerQn);
double qn_per_minute2dt_per_tick(int qpm);

// Wait-free, any thread: posts a thread message to the play thread given to Init, waking it. A
// post that cannot be made (no thread, queue full, thread ended) is dropped and counted; false then.
bool PostToVeltrinoThread(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
// Wait-free, the timer thread's reports: as PostToVeltrinoThread, but the play thread is not woken
// for it (no system call); the report waits in order in its queue for the thread's next wake-up.
bool PostReportToVeltrinoThread(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
// Wait-free: wakes the play thread given to Init if it sleeps, so it takes what waits.
void WakeVeltrinoThread();
// Any thread: posts dropped since Init.
std::int32_t VKTGetNDroppedPosts();

// Play thread, wait-free: whether the callback asked for a top-up / reported the end of the
// piece since the last take. The callback sets these flags before it posts the matching
// message, so a post refused by a full queue loses nothing: the play thread takes both flags on
// every message it handles (the refused post's wake-up is any later message).
bool VKTTakeTopUpRequest();
bool VKTTakeEndOfPieceRequest();

// The multimedia-timer callback. Wait-free. dwUser 1: a real tick (timer thread); dwUser 0: a
// skip step of the fast-forward (GUI thread, before the timer starts). Only dwUser is used.
//
// Each call stands at the play position, the time of this tick in dt, held exactly (whole dt and
// a fraction in units of 1 / (100 x the tempo moved at), no sum of roundings): every entry whose
// dt is at or before it goes out, in ring order, and the position then moves one tick, relative
// tempo x division x kTimerTickMs ms / the tempo in force (a skip step: at 100 % and the file's
// tempo). A tempo change inside a tick runs the rest of that tick at the new tempo: the overshoot
// past its dt is rescaled by the new speed over the old. So every entry goes out on the first
// tick at or after its exact time in the tempo map (at 100 %: 0 to kTimerTickMs ms late, never
// early). A call that finds the ring empty before the end of the piece asks for a top-up (the
// request flag) and keeps its position for the entries still due at it; the next call that has
// entries makes up its tick first.
//
// The posts (the notes' reports, program changes, tempo reports, the progress report, the top-up
// request) are quiet: a real tick wakes the play thread only to top the ring up, after its sends,
// and the end of the piece wakes it; the reports wait for the play thread's own beat. Ticks fired
// by hand (under plat::ManualMultimediaTimers, no deadline) wake it on each tick.
void TimerCallback(plat::UINT uTimerID, plat::UINT uMsg, std::uintptr_t dwUser, std::uintptr_t dw1,
                   std::uintptr_t dw2);
// The same as a real tick, in the shape plat::MultimediaTimer calls (user unused).
void MultimediaTimerEntry(void* user);

// The state after the callback's last call (any thread; exact on the callback's own thread, or
// once no callback runs).
double VKTGetPlayPosition();
double VKTGetElapsed();
std::int32_t VKTGetNUnderflows();
// Underflows on a call whose previous call had run the ring dry too, with nothing put since: an
// underflow lasting more than one tick (the play thread did not top up in time).
std::int32_t VKTGetNLastingUnderflows();
bool VKTIsStopped();
bool VKTHasHitEndOfPiece();
int VKTGetBeingPlayedAt_UsPerQn();
int VKTGetFile_UsPerQn();
bool VKTGetTempoLocked();

} // namespace VKTTimerCallback
