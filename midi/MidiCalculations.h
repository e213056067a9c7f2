// Conversions between ticks (dt), bars and beats, 5 ms timer ticks and tempo. GUI thread (the play
// thread keeps its own tempo state).
//
// Arithmetic is integer and truncates toward zero, as each function says; the timer-tick
// conversions work in double precision and truncate each step. No conversion divides by zero,
// overflows an int or truncates a double outside the range it is stored in: where the inputs would
// make it do so it fails the check (the analysis keeps such inputs out of the lists). A negative
// tick position, which no caller should pass, never ends the program: the functions say what
// they make of one.
//
// The time-signature lists are the document's (sorted, default record first, bar ranges and
// dt_per_beat filled by the analysis). A cursor is a pointer to a record of such a list; the cursor
// operations step from where it stands, one record at a time, skipping records that are not good.
#pragma once

#include "foundation/VKTVArray.h"
#include "midi/VKT_song_pos.h"
#include "midi/Veltrino.h"
#include "platform/core/String.h"

using VKT_time_signature_list = VKTVArray<VKT_time_signature>;
using VKT_set_tempo_list = VKTVArray<VKT_set_tempo>;

// dividend = quotient * divisor + remainder. Both must be >= 0 (checks); a divisor of 0 is taken as 1.
void VKT_DivMod(int dividend, int divisor, int* quotient, int* remainder);

// Quarter notes per minute, rounded to nearest: (u / 2 + 60000000) / u, u = UsPerQn or 1 when 0.
int VKTUsPerQn2qn_per_minute(int UsPerQn);
// Microseconds per quarter note, rounded to nearest: (q / 2 + 60000000) / q, q = qn_per_minute or 1
// when 0. The result must not be 0 (a check: above 120,000,000 quarter notes a minute).
int VKTqn_per_minute2UsPerQn(int qn_per_minute);

// The first record whose bar range holds BarN (>= 1, a check); none is a failed check.
const VKT_time_signature* VKT_GetTimeSignatureForBarN(int BarN, const VKT_time_signature_list& list);

// The bar of a tick position: first_barN + (dtFromStart - dt_from_start) / dt_per_beat / n in the
// first record with dt_from_start <= dtFromStart < after_last_dt_from_start; 0 when none holds it
// (so for any negative position). The record's dt_per_beat and n must be positive (checks).
int VKT_dtFromStart2BarN(int dtFromStart, const VKT_time_signature_list& list);

// The tick at which bar BarN starts, by the first record whose bar range holds it; 0 when none does
// (so for bar 0 and below).
int VKT_BarN2dtFromStart(int BarN, const VKT_time_signature_list& list);

// dt_from_start + (BarN - first_barN) * dt_per_beat * n; BarN must lie in the record's bar range.
int VKT_BarN2dtFromStartInTimeSignature(int BarN, const VKT_time_signature& vtime_signature);

// Bar start + (beats_into_bar - 1) * dt_per_beat + (sub n * dt_per_beat) / sub d, in the given
// signature; sub d must not be 0 (check).
int VKTrounded_song_pos2dtFromStart(const VKT_rounded_song_pos& pos,
                                    const VKT_time_signature& vtime_signature);

// The bar's start + (beats_into_bar - 1) * dt_per_beat of the signature in force there + dt_into_beat.
int VKT_song_pos2dt_from_start(const VKT_song_pos& pos, const VKT_time_signature_list& list);

// Moves *AAtime_signature (which must point into list) to the good record whose bar range holds
// BarN (> 0): forward while BarN is beyond it, back while BarN is before it. Fails the check when no
// good record holds BarN.
void VKT_MoveToTimeSignatureForBarN(const VKT_time_signature_list& list,
                                    const VKT_time_signature** AAtime_signature, int BarN);

// The same over [dt_from_start, after_last_dt_from_start). A negative position is taken as 0.
void VKT_MoveToTimeSignatureFordtFromStart(const VKT_time_signature_list& list,
                                           const VKT_time_signature** AAtime_signature, int dtFromStart);

// The song position of a tick position (a negative one is taken as 0); returns the moved cursor.
const VKT_time_signature* VKT_dtFromStart2song_pos(const VKT_time_signature_list& list,
                                                   const VKT_time_signature* Atime_signature, int dtFromStart,
                                                   VKT_song_pos* pVKT_song_pos);

// The song position of a tick position as its text (VKT_song_pos::ToString, ::ToShortString,
// ::ToCStrings); the cursor must be given and point into list (checks) and is moved.
void VKT_dtFromStart2CString(plat::String* text, int dtFromStart, const VKT_time_signature_list& list,
                             const VKT_time_signature** AAtime_signature);
void VKT_dtFromStart2CStringShort(plat::String* text, int dtFromStart, const VKT_time_signature_list& list,
                                  const VKT_time_signature** AAtime_signature);
void VKT_dtFromStart2CStringsBarBeatdt(int dtFromStart, plat::String* bar, plat::String* beat,
                                       plat::String* dt, const VKT_time_signature_list& list,
                                       const VKT_time_signature** AAtime_signature);

// Reads a position the user types: each text must hold exactly one unsigned decimal number with
// nothing but blanks before and after it; bar and beat must be at least 1. Then *pdtFromStart
// becomes the bar's start + (beat - 1) * dt_per_beat + dt in the good record holding the bar, and the
// result is true. Otherwise (a text that does not read, a 0 bar or beat, a number or a result beyond
// 31 bits, no record holding the bar) *pdtFromStart is left as it was and the result is false. Never
// fails a check: the time editor calls it on every keystroke.
bool VKT_CStringsBarBeatdt2dtFromStart(int* pdtFromStart, const plat::String& bar, const plat::String& beat,
                                       const plat::String& dt, const VKT_time_signature_list& list);

// Tick position to 5 ms timer ticks over the tempo list (kDefaultUsPerQn before its first record), in double
// precision with each segment's milliseconds truncated, then / 5. division must be > 0 (check).
int VKT_dtFromStart2TimerTicks(int dtFromStart, short division, const VKT_set_tempo_list& tempi);
// Whether VKT_dtFromStart2TimerTicks of these inputs fits in an int (instead of failing its check).
// The tempi must be those of a file (1..0xFFFFFF): the milliseconds on the way then stay far inside
// 64 bits.
bool VKT_dtFromStart2TimerTicksFits(int dtFromStart, short division, const VKT_set_tempo_list& tempi);
// 5 ms timer ticks back to a tick position by the same segments. division and every tempo that is
// reached must be > 0 (checks).
int VKT_TimerTicks2dtFromStart(int TimerTicks, short division, const VKT_set_tempo_list& tempi);
