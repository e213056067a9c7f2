/*
 * Each position conversion finds the time signature or tempo segment in force, then does its
 * arithmetic relative to where that record starts. Records are found either by a scan from the
 * front of the list or by MoveCursor, which walks from the caller's cursor and accepts only good
 * records. Bar and beat products are widened to 128 bits and narrowed through a range check, so an
 * overflow is caught instead of wrapping. The timer conversions add or subtract whole
 * milliseconds, one tempo segment at a time.
 */
#include "midi/MidiCalculations.h"

#include "foundation/VKTCheck.h"
#include "midi/MidiConstants.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>

namespace {

// CheckedInt and VKT_dtFromStart2TimerTicksFits share this test, so both agree on what fits.
bool FitsInInt(__int128 v) {
    return v >= INT_MIN && v <= INT_MAX;
}

int CheckedInt(__int128 v) {
    vktcheck(FitsInInt(v));
    return static_cast<int>(v);
}

// Truncates toward zero; the value must be finite and within int64 (a check).
std::int64_t Truncate(double v) {
    // Casting a double outside the int64 range is undefined, so the limits sit just inside it,
    // near 9.22e18. A NaN or an infinity is stopped by isfinite.
    vktcheck(std::isfinite(v) && v > -9.2e18 && v < 9.2e18);
    return static_cast<std::int64_t>(v);
}

template <typename T> int Count(const VKTVArray<T>& list) {
    return list.GetNUsed();
}

template <typename T> const T* At(const VKTVArray<T>& list, int i) {
    return list.GetAt(i);
}

// Both ends of a bar range are inclusive, whereas a tick range excludes its
// after_last_dt_from_start.
bool HoldsBar(const VKT_time_signature& ts, int BarN) {
    return BarN >= ts.duration_info.first_barN && BarN <= ts.duration_info.last_barN;
}

// The index of a cursor in its list; the cursor must point at one of the list's records.
int IndexOf(const VKT_time_signature_list& list, const VKT_time_signature* cursor) {
    const int n = Count(list);
    // An empty list has no first record to measure from, so it fails here before At is called.
    vktcheck(n > 0);
    const VKT_time_signature* first = At(list, 0);
    vktcheck(cursor >= first && cursor < first + n);
    return static_cast<int>(cursor - first);
}

// Reads one unsigned decimal number with nothing but blanks around it; false for anything else or
// for a value beyond INT_MAX.
bool ReadUnsigned(const plat::String& text, int* value) {
    size_t i = 0;
    const size_t n = text.size();
    // isspace is defined only for unsigned char values and EOF; a char above 127 may be negative
    // without the cast.
    const auto isBlank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (i < n && isBlank(text[i])) {
        ++i;
    }
    // One plus sign is accepted, but a digit must follow it directly: "+5" reads as 5, while "+ 5"
    // has no digit at firstDigit and is refused.
    if (i < n && text[i] == '+') {
        ++i;
    }
    const size_t firstDigit = i;
    std::int64_t v = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
        v = v * 10 + (text[i] - '0');
        // Testing after each digit keeps v at or below INT_MAX before the next multiplication, so
        // a text of any length cannot overflow the 64-bit value.
        if (v > INT_MAX) {
            return false;
        }
        ++i;
    }
    if (i == firstDigit) {
        return false;
    }
    while (i < n && isBlank(text[i])) {
        ++i;
    }
    // Something other than a blank followed the number, as in "12a" or "1 2".
    if (i != n) {
        return false;
    }
    *value = static_cast<int>(v);
    return true;
}

// Moves the cursor to the good record that holds a position. `beyond(ts)`: the position lies after
// ts; `before(ts)`: it lies before ts. From the cursor, the walk goes forward past the records the
// position lies beyond, or back past those it lies before, stopping only at a good record; leaving the
// list, or stopping at a record that does not hold the position, fails the check.
template <class Beyond, class Before>
const VKT_time_signature* MoveCursor(const VKT_time_signature_list& list, const VKT_time_signature* cursor,
                                     Beyond beyond, Before before) {
    int i = IndexOf(list, cursor);
    const int n = Count(list);
    // When the position is neither beyond nor before the cursor's record, no walk runs and the
    // cursor stays where it is. Otherwise the cursor moves at least one record, in one direction
    // only.
    if (beyond(*At(list, i))) {
        do {
            ++i;
            // The bound is checked before the loop condition reads record i, so the walk never
            // reads past the end.
            vktcheck(i < n);
        } while (!(At(list, i)->IsGood && !beyond(*At(list, i))));
    } else if (before(*At(list, i))) {
        do {
            --i;
            vktcheck(i >= 0);
        } while (!(At(list, i)->IsGood && !before(*At(list, i))));
    }
    const VKT_time_signature* ts = At(list, i);
    // Both walks end on a good record, but a cursor that did not move has not been tested for it
    // yet.
    vktcheck(ts->IsGood);
    // Catches a gap: a forward walk can step over a record that is not good and stop at one that
    // starts after the position, and a backward walk can do the reverse.
    vktcheck(!beyond(*ts) && !before(*ts));
    return ts;
}

} // namespace

void VKT_DivMod(int dividend, int divisor, int* quotient, int* remainder) {
    vktcheck(dividend >= 0);
    vktcheck(divisor >= 0);
    if (divisor == 0) {
        // With divisor 0, a dividend of 7 gives quotient 7 and remainder 0.
        divisor = 1;
    }
    *quotient = dividend / divisor;
    *remainder = dividend % divisor;
}

int VKTUsPerQn2qn_per_minute(int UsPerQn) {
    const int u = UsPerQn != 0 ? UsPerQn : 1;
    // Adding half the divisor first turns the truncating division into rounding: 700000 gives
    // 60350000 / 700000 = 86, where the exact value is about 85.7.
    return (u / 2 + 60000000) / u;
}

int VKTqn_per_minute2UsPerQn(int qn_per_minute) {
    const int q = qn_per_minute != 0 ? qn_per_minute : 1;
    const int UsPerQn = (q / 2 + 60000000) / q;
    // 120000000 still gives 120000000 / 120000000 = 1, but 120000001 gives 120000000 / 120000001 =
    // 0.
    vktcheck(UsPerQn != 0);
    return UsPerQn;
}

const VKT_time_signature* VKT_GetTimeSignatureForBarN(int BarN, const VKT_time_signature_list& list) {
    vktcheck(BarN >= 1);
    for (int i = 0; i < Count(list); ++i) {
        const VKT_time_signature* ts = At(list, i);
        // Only the bar range decides here; IsGood is not consulted, unlike in the cursor
        // functions.
        if (HoldsBar(*ts, BarN)) {
            return ts;
        }
    }
    // A string literal is never null, so its negation is false and this check fails whenever it is
    // reached.
    vktcheck(!"a time signature holds every bar from 1");
    return nullptr;
}

int VKT_dtFromStart2BarN(int dtFromStart, const VKT_time_signature_list& list) {
    for (int i = 0; i < Count(list); ++i) {
        const VKT_time_signature& ts = *At(list, i);
        // The first record that ends after the position is the only candidate in a sorted list. If
        // it starts later than the position, no record holds the position and the result is 0.
        if (dtFromStart < ts.time_info.after_last_dt_from_start) {
            if (dtFromStart < ts.time_info.dt_from_start) {
                return 0;
            }
            vktcheck(ts.dt_per_beat > 0);
            vktcheck(ts.basic_info.n > 0);
            // Whole beats since the record's start. With 480 ticks per beat, 4 beats per bar and a
            // record starting at tick 0 with bar 1, tick 2400 is 5 beats in, and 5 / 4 = 1 puts it
            // in bar 2.
            const std::int64_t beats =
                (std::int64_t{dtFromStart} - ts.time_info.dt_from_start) / ts.dt_per_beat;
            return CheckedInt(static_cast<__int128>(ts.duration_info.first_barN) + beats / ts.basic_info.n);
        }
    }
    return 0;
}

int VKT_BarN2dtFromStart(int BarN, const VKT_time_signature_list& list) {
    if (BarN < 1) {
        return 0;
    }
    for (int i = 0; i < Count(list); ++i) {
        const VKT_time_signature& ts = *At(list, i);
        if (HoldsBar(ts, BarN)) {
            return VKT_BarN2dtFromStartInTimeSignature(BarN, ts);
        }
    }
    return 0;
}

int VKT_BarN2dtFromStartInTimeSignature(int BarN, const VKT_time_signature& vtime_signature) {
    vktcheck(BarN >= vtime_signature.duration_info.first_barN &&
             BarN <= vtime_signature.duration_info.last_barN);
    // Bars are counted from the record's first bar. For first_barN 5 at tick 7680, 480 ticks per
    // beat and n = 3, bar 7 starts at 7680 + 2 * 480 * 3 = 10560.
    const __int128 bars = static_cast<__int128>(BarN) - vtime_signature.duration_info.first_barN;
    return CheckedInt(vtime_signature.time_info.dt_from_start +
                      bars * vtime_signature.dt_per_beat * vtime_signature.basic_info.n);
}

int VKTrounded_song_pos2dtFromStart(const VKT_rounded_song_pos& pos,
                                    const VKT_time_signature& vtime_signature) {
    vktcheck(pos.sub_beat_pos.d != 0);
    const int barStart = VKT_BarN2dtFromStartInTimeSignature(pos.beat_pos.bars_from_start, vtime_signature);
    const __int128 beats = static_cast<__int128>(pos.beat_pos.beats_into_bar) - 1;
    // Multiplying before dividing keeps the fraction: 1/3 of a 480-tick beat is 480 / 3 = 160,
    // whereas 1 / 3 alone would truncate to 0.
    const __int128 intoBeat =
        static_cast<__int128>(pos.sub_beat_pos.n) * vtime_signature.dt_per_beat / pos.sub_beat_pos.d;
    return CheckedInt(barStart + beats * vtime_signature.dt_per_beat + intoBeat);
}

int VKT_song_pos2dt_from_start(const VKT_song_pos& pos, const VKT_time_signature_list& list) {
    const VKT_time_signature* cursor = At(list, 0);
    // This fails the check unless a good record holds the bar, so the 0 that VKT_BarN2dtFromStart
    // returns for a bar it cannot find does not arise below. The cursor also supplies the beat
    // length.
    VKT_MoveToTimeSignatureForBarN(list, &cursor, pos.beat_pos.bars_from_start);
    const int barStart = VKT_BarN2dtFromStart(pos.beat_pos.bars_from_start, list);
    const __int128 beats = static_cast<__int128>(pos.beat_pos.beats_into_bar) - 1;
    return CheckedInt(barStart + beats * cursor->dt_per_beat + pos.dt_into_beat);
}

void VKT_MoveToTimeSignatureForBarN(const VKT_time_signature_list& list,
                                    const VKT_time_signature** AAtime_signature, int BarN) {
    vktcheck(BarN > 0);
    *AAtime_signature = MoveCursor(
        list, *AAtime_signature,
        [BarN](const VKT_time_signature& ts) { return BarN > ts.duration_info.last_barN; },
        [BarN](const VKT_time_signature& ts) { return BarN < ts.duration_info.first_barN; });
}

void VKT_MoveToTimeSignatureFordtFromStart(const VKT_time_signature_list& list,
                                           const VKT_time_signature** AAtime_signature, int dtFromStart) {
    // Without this, a negative position would walk back off the front of a list whose first record
    // starts at 0 and fail the check.
    if (dtFromStart < 0) {
        dtFromStart = 0;
    }
    *AAtime_signature = MoveCursor(
        list, *AAtime_signature,
        [dtFromStart](const VKT_time_signature& ts) {
            // A tick equal to after_last_dt_from_start is already beyond this record and belongs
            // to a later one.
            return dtFromStart >= ts.time_info.after_last_dt_from_start;
        },
        [dtFromStart](const VKT_time_signature& ts) { return dtFromStart < ts.time_info.dt_from_start; });
}

const VKT_time_signature* VKT_dtFromStart2song_pos(const VKT_time_signature_list& list,
                                                   const VKT_time_signature* Atime_signature, int dtFromStart,
                                                   VKT_song_pos* pVKT_song_pos) {
    // The move below clamps only its own copy. The subtraction after it needs the clamped value
    // too, since VKT_DivMod refuses a negative dividend.
    if (dtFromStart < 0) {
        dtFromStart = 0;
    }
    VKT_MoveToTimeSignatureFordtFromStart(list, &Atime_signature, dtFromStart);
    int beats = 0;
    int dtIntoBeat = 0;
    // Ticks are split into beats, then beats into bars. At 480 ticks per beat and n = 4, 2000
    // ticks into the record give 4 beats and 80 ticks, then 1 bar and 0 beats: bar first_barN + 1,
    // beat 1, dt 80.
    VKT_DivMod(CheckedInt(std::int64_t{dtFromStart} - Atime_signature->time_info.dt_from_start),
               Atime_signature->dt_per_beat, &beats, &dtIntoBeat);
    int bars = 0;
    int beatInBar = 0;
    VKT_DivMod(beats, Atime_signature->basic_info.n, &bars, &beatInBar);
    pVKT_song_pos->beat_pos.bars_from_start =
        CheckedInt(static_cast<__int128>(Atime_signature->duration_info.first_barN) + bars);
    // Beats are numbered from 1 within a bar, while dt_into_beat counts from 0.
    pVKT_song_pos->beat_pos.beats_into_bar = beatInBar + 1;
    pVKT_song_pos->dt_into_beat = dtIntoBeat;
    return Atime_signature;
}

// The caller's cursor is replaced by the record found, so the next call walks only from there,
// which keeps a run of nearby positions cheap.
void VKT_dtFromStart2CString(plat::String* text, int dtFromStart, const VKT_time_signature_list& list,
                             const VKT_time_signature** AAtime_signature) {
    vktcheck(AAtime_signature != nullptr);
    vktcheck(*AAtime_signature != nullptr);
    VKT_song_pos pos{};
    *AAtime_signature = VKT_dtFromStart2song_pos(list, *AAtime_signature, dtFromStart, &pos);
    *text = pos.ToString();
}

void VKT_dtFromStart2CStringShort(plat::String* text, int dtFromStart, const VKT_time_signature_list& list,
                                  const VKT_time_signature** AAtime_signature) {
    vktcheck(AAtime_signature != nullptr);
    vktcheck(*AAtime_signature != nullptr);
    VKT_song_pos pos{};
    *AAtime_signature = VKT_dtFromStart2song_pos(list, *AAtime_signature, dtFromStart, &pos);
    *text = pos.ToShortString();
}

void VKT_dtFromStart2CStringsBarBeatdt(int dtFromStart, plat::String* bar, plat::String* beat,
                                       plat::String* dt, const VKT_time_signature_list& list,
                                       const VKT_time_signature** AAtime_signature) {
    vktcheck(AAtime_signature != nullptr);
    vktcheck(*AAtime_signature != nullptr);
    VKT_song_pos pos{};
    *AAtime_signature = VKT_dtFromStart2song_pos(list, *AAtime_signature, dtFromStart, &pos);
    pos.ToCStrings(bar, beat, dt);
}

bool VKT_CStringsBarBeatdt2dtFromStart(int* pdtFromStart, const plat::String& bar, const plat::String& beat,
                                       const plat::String& dt, const VKT_time_signature_list& list) {
    int barN = 0;
    int beatN = 0;
    int dtN = 0;
    if (!ReadUnsigned(bar, &barN) || !ReadUnsigned(beat, &beatN) || !ReadUnsigned(dt, &dtN)) {
        return false;
    }
    // Bars and beats are numbered from 1, but a dt of 0 is valid: it is the start of the beat.
    if (barN < 1 || beatN < 1) {
        return false;
    }
    for (int i = 0; i < Count(list); ++i) {
        const VKT_time_signature& ts = *At(list, i);
        // Skipping unsuitable records, instead of moving a cursor, lets a bar that no good record
        // holds end in false rather than in a failed check.
        if (!ts.IsGood || !HoldsBar(ts, barN)) {
            continue;
        }
        // Each factor is an int, so the sum stays far inside 128 bits.
        const __int128 bars = static_cast<__int128>(barN) - ts.duration_info.first_barN;
        // The beat and dt are not limited to the bar's length, so larger ones carry on into later
        // beats or bars: bar 1 at tick 0, beat 6, dt 500 with 480 ticks per beat gives 5 * 480 +
        // 500 = 2900.
        const __int128 result = ts.time_info.dt_from_start + bars * ts.dt_per_beat * ts.basic_info.n +
                                (static_cast<__int128>(beatN) - 1) * ts.dt_per_beat + dtN;
        if (result < 0 || result > INT_MAX) {
            return false;
        }
        *pdtFromStart = static_cast<int>(result);
        return true;
    }
    return false;
}

namespace {

// The timer ticks of a tick position before they are narrowed to an int.
std::int64_t TimerTicksOf(int dtFromStart, short division, const VKT_set_tempo_list& tempi) {
    vktcheck(division > 0);
    std::int64_t ms = 0;
    std::int64_t tempo = kDefaultUsPerQn;
    std::int64_t last = 0;
    for (int i = 0; i < Count(tempi); ++i) {
        const VKT_set_tempo& rec = *At(tempi, i);
        // Relies on the tempo list being sorted by position. A tempo set exactly at the position
        // is still taken, but the closing segment is then zero ticks long.
        if (rec.time_info.dt_from_start > dtFromStart) {
            break;
        }
        // Ticks times microseconds per quarter note, over ticks per quarter note and 1000, gives
        // milliseconds: 960 ticks at 500000 and division 480 make 1000 ms, or 200 timer ticks.
        ms += Truncate(static_cast<double>(rec.time_info.dt_from_start - last) / 1000.0 *
                       static_cast<double>(tempo) / division);
        tempo = rec.basic_info.UsPerQn;
        last = rec.time_info.dt_from_start;
    }
    // The stretch from the last tempo change up to the position itself, at the tempo now in force.
    ms += Truncate(static_cast<double>(dtFromStart - last) / 1000.0 * static_cast<double>(tempo) / division);
    return ms / kTimerTickMs;
}

} // namespace

int VKT_dtFromStart2TimerTicks(int dtFromStart, short division, const VKT_set_tempo_list& tempi) {
    return CheckedInt(TimerTicksOf(dtFromStart, division, tempi));
}

bool VKT_dtFromStart2TimerTicksFits(int dtFromStart, short division, const VKT_set_tempo_list& tempi) {
    return FitsInInt(TimerTicksOf(dtFromStart, division, tempi));
}

int VKT_TimerTicks2dtFromStart(int TimerTicks, short division, const VKT_set_tempo_list& tempi) {
    vktcheck(division > 0);
    // Widened before multiplying, since five times a large int would not fit in an int.
    std::int64_t ms = std::int64_t{TimerTicks} * kTimerTickMs;
    std::int64_t tempo = kDefaultUsPerQn;
    std::int64_t last = 0;
    for (int i = 0; i < Count(tempi); ++i) {
        const VKT_set_tempo& rec = *At(tempi, i);
        // The same expression as in TimerTicksOf, so each segment truncates to the same number of
        // milliseconds in both directions.
        const std::int64_t segment = Truncate(static_cast<double>(rec.time_info.dt_from_start - last) /
                                              1000.0 * static_cast<double>(tempo) / division);
        // A time that ends exactly on a tempo change stays in the segment before it and is
        // converted at the old tempo.
        if (ms <= segment) {
            break;
        }
        last = rec.time_info.dt_from_start;
        ms -= segment;
        tempo = rec.basic_info.UsPerQn;
        // The tempo becomes the divisor of the final step, so a zero or negative one is refused as
        // soon as it is taken.
        vktcheck(tempo > 0);
    }
    vktcheck(tempo > 0);
    // Converts the milliseconds left in the last segment back to ticks. A round trip can land
    // earlier because fractions are dropped: tick 100 at 500000 and division 480 is 104 ms, so 20
    // timer ticks, which come back as 100 ms and tick 96.
    return CheckedInt(last +
                      Truncate(static_cast<double>(ms * division) * 1000.0 / static_cast<double>(tempo)));
}
