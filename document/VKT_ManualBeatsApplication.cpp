/*
 * Turns a list of manual beats into a plan of new event times and tempi, or a refusal with its
 * reason. The beats are first sorted and given nominal lengths, then the tempi are planned over
 * them, the inserted tempi are merged into track 0's times, and each track is re-timed and
 * range-checked. The plan is the state these steps share, and each step reads what an earlier one
 * filled in, so their order is fixed. Track events and the final tempo list go through the same
 * mapping from old to new time.
 */
#include "document/VKT_ManualBeatsApplication.h"

#include "foundation/VKTCheck.h"
#include "midi/MidiConstants.h"
#include "platform/core/Arithmetic.h"

#include <algorithm>
#include <climits>

namespace {

constexpr std::int64_t kMaxDelta = 0x0FFFFFFF;
constexpr int kMaxUsPerQn = 0xFFFFFF;

// Keeps the first reason only: several loops carry on after a refusal, and their later calls must
// not replace it.
void Refuse(VKT_ManualBeatsApplication* plan, const char* reason) {
    if (!plan->Refused) {
        plan->Refused = true;
        plan->Reason = reason;
    }
}

// The tempo of beat interval k: UsPerQn stretched by the interval's length over the beat's nominal
// length; 0 when it would not fit a tempo event (the plan is then refused).
int ScaledTempo(VKT_ManualBeatsApplication* plan, int UsPerQn, std::size_t k) {
    const int interval = plan->Beats[k + 1].dtFromStart_Target - plan->Beats[k].dtFromStart_Target;
    // At division 480, a quarter-note beat spread over 600 ticks turns 500000 into 500000 * 600 /
    // 480 = 625000. The beat then has 480 longer ticks in place of 600 and lasts 625 ms either
    // way.
    const int scaled = plat::MulDiv(UsPerQn, interval, plan->NominalLengths[k]);
    if (scaled < 1 || scaled > kMaxUsPerQn) {
        Refuse(plan, "a tempo would lie outside 1 to 16777215 microseconds per quarter note");
        // The 0 still goes into the plan's lists, so they may be used only while Refused is false.
        return 0;
    }
    return scaled;
}

} // namespace

VKT_ManualBeatsApplication VKT_PrepareManualBeats(const std::vector<VKT_ManualBeatInfo>& beats,
                                                  int division) {
    VKT_ManualBeatsApplication plan;
    std::vector<VKT_ManualBeatInfo> sorted = beats;
    // The sort must be stable: the loop below keeps the first beat it meets at a time, and that
    // has to be the first in the caller's list.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const VKT_ManualBeatInfo& a, const VKT_ManualBeatInfo& b) {
                         return a.dtFromStart_Target < b.dtFromStart_Target;
                     });
    for (const VKT_ManualBeatInfo& beat : sorted) {
        if (beat.dtFromStart_Target < 0) {
            Refuse(&plan, "a manual beat lies before the start of the piece");
            return plan;
        }
        // Two beats at one time would make an interval of no length: the first of them counts.
        if (!plan.Beats.empty() && plan.Beats.back().dtFromStart_Target == beat.dtFromStart_Target) {
            continue;
        }
        const int length = VKT_ManualBeatNominalLength(division, beat.vVKT_ManualBeatType);
        if (length < 1) {
            Refuse(&plan, "a manual beat's note value is shorter than one tick at this division");
            return plan;
        }
        // The two lists grow together so that one index serves both. The last beat's length is
        // never used for stretching, as no interval starts there, but it has to pass the test
        // above all the same.
        plan.Beats.push_back(beat);
        plan.NominalLengths.push_back(length);
    }
    if (plan.Beats.size() < 2) {
        Refuse(&plan, "the manual beats do not mark two different times");
    }
    return plan;
}

// Merges two ascending lists in one pass: k walks the beats, and i walks the tempo records without
// going back. With beats at 960 and 1560, a nominal length of 480 and one record of 400000 at
// 1200, it inserts 625000 at 960, rewrites the record to 500000 and inserts the plain 400000 at
// 1560.
void VKT_PlanTemposForManualBeats(VKT_ManualBeatsApplication* plan,
                                  const std::vector<VKT_ManualBeatsTempo>& tempi) {
    vktcheck(plan->Beats.size() >= 2 && plan->NominalLengths.size() == plan->Beats.size());
    vktcheck(!tempi.empty() && tempi[0].UsPerQn == kDefaultUsPerQn);
    const std::size_t m = plan->Beats.size() - 1;
    int Cusqn = kDefaultUsPerQn; // the file's tempo in force, unscaled
    // Record 0 is the default already held in Cusqn, so it is never rewritten and does not count
    // as a record at a beat at time 0.
    std::size_t i = 1;
    for (std::size_t k = 0; k <= m; ++k) {
        const int Bk = plan->Beats[k].dtFromStart_Target;
        // Records inside the interval that ends at this beat; those before the first beat stay.
        for (; i < tempi.size() && tempi[i].dtFromStart < Bk; ++i) {
            // Taken over even before the first beat, because an insert at that beat scales the
            // tempo in force there.
            Cusqn = tempi[i].UsPerQn;
            if (k > 0) {
                plan->TempoRewrites.push_back({static_cast<int>(i), ScaledTempo(plan, Cusqn, k - 1)});
            }
        }
        bool recordAtBeat = false;
        for (; i < tempi.size() && tempi[i].dtFromStart == Bk; ++i) {
            recordAtBeat = true;
            Cusqn = tempi[i].UsPerQn;
            // A record on the last beat keeps its value, since no stretched interval begins there.
            // If several records share a beat's time, the last of them stays in force.
            if (k < m) {
                plan->TempoRewrites.push_back({static_cast<int>(i), ScaledTempo(plan, Cusqn, k)});
            }
        }
        if (recordAtBeat) {
            continue;
        }
        // After the last beat the file's own tempo resumes.
        plan->TempoInserts.push_back({Bk, k < m ? ScaledTempo(plan, Cusqn, k) : Cusqn});
    }
}

std::int64_t VKT_ManualBeatsNewTime(const VKT_ManualBeatsApplication& plan, int t) {
    vktcheck(plan.Beats.size() >= 2 && plan.NominalLengths.size() == plan.Beats.size());
    if (t < plan.Beats[0].dtFromStart_Target) {
        return t;
    }
    // The beat interval that holds t: all beats at or before t are passed.
    const auto after = std::upper_bound(
        plan.Beats.begin(), plan.Beats.end(), t,
        [](int time, const VKT_ManualBeatInfo& beat) { return time < beat.dtFromStart_Target; });
    // t is not before the first beat here, so at least one beat is passed and the subtraction
    // cannot wrap.
    const std::size_t k = static_cast<std::size_t>(after - plan.Beats.begin()) - 1;
    // Beat k moves to the first beat's time plus the nominal lengths before it. Beats at 960, 1560
    // and 2000 with lengths of 480 go to 960, 1440 and 1920, and t = 1260 gives 960 + 300 * 480 /
    // 600 = 1200.
    std::int64_t newBk = plan.Beats[0].dtFromStart_Target;
    for (std::size_t j = 0; j < k; ++j) {
        newBk += plan.NominalLengths[j];
    }
    const int Bk = plan.Beats[k].dtFromStart_Target;
    // The last beat has no successor to measure an interval against. In the example above, t =
    // 2100 gives 100 + 1920 = 2020.
    if (k + 1 == plan.Beats.size()) {
        return t - Bk + newBk;
    }
    return newBk + plat::MulDiv(t - Bk, plan.NominalLengths[k], plan.Beats[k + 1].dtFromStart_Target - Bk);
}

VKT_ManualBeatsTrackRetiming VKT_RetimeTrackForManualBeats(const VKT_ManualBeatsApplication& plan,
                                                           const std::vector<int>& EventTimes) {
    const int lastBeat = plan.Beats.back().dtFromStart_Target;
    VKT_ManualBeatsTrackRetiming retiming;
    std::int64_t previousNewTime = 0;
    for (const int t : EventTimes) {
        const std::int64_t newTime = VKT_ManualBeatsNewTime(plan, t);
        retiming.NewTimes.push_back(newTime);
        // Deltas are differences of mapped times, not scaled old deltas, so rounding does not add
        // up along the track.
        retiming.NewDeltas.push_back(newTime - previousNewTime);
        previousNewTime = newTime;
        // The events after this one keep their deltas and so move with it.
        if (t >= lastBeat) {
            break;
        }
    }
    return retiming;
}

std::vector<int> VKT_EventTimesAfterTempoInserts(const VKT_ManualBeatsApplication& plan,
                                                 const std::vector<int>& EventTimes) {
    vktcheck(!EventTimes.empty());
    std::vector<int> times = EventTimes;
    for (const VKTSetTempoInfoForManualBeat& tempo : plan.TempoInserts) {
        if (tempo.dtFromStart <= times.back()) {
            times.insert(std::lower_bound(times.begin(), times.end(), tempo.dtFromStart), tempo.dtFromStart);
        } else {
            // Times of 0 and 1000 with an insert at 1560 become 0, 1560, 1560: the tempo, then the
            // end of track.
            times.back() = tempo.dtFromStart; // the end of track moves to the new event
            times.insert(times.end() - 1, tempo.dtFromStart);
        }
    }
    return times;
}

VKT_ManualBeatsApplication
VKT_ComputeManualBeatsApplication(const std::vector<VKT_ManualBeatInfo>& beats, int division,
                                  const std::vector<VKT_ManualBeatsTempo>& tempi,
                                  const std::vector<std::vector<int>>& TracksEventTimes) {
    VKT_ManualBeatsApplication plan = VKT_PrepareManualBeats(beats, division);
    if (plan.Refused) {
        return plan;
    }
    if (TracksEventTimes.empty() || TracksEventTimes[0].empty()) {
        Refuse(&plan, "the file has no track to hold the tempi");
        return plan;
    }
    VKT_PlanTemposForManualBeats(&plan, tempi);
    if (plan.Refused) {
        return plan;
    }
    for (std::size_t track = 0; track < TracksEventTimes.size(); ++track) {
        const std::vector<int>& old = TracksEventTimes[track];
        if (old.empty()) {
            // An empty entry keeps the indexes of Tracks equal to the track numbers.
            plan.Tracks.emplace_back();
            continue;
        }
        const std::vector<int> times = track == 0 ? VKT_EventTimesAfterTempoInserts(plan, old) : old;
        // The tempi go in before the re-timing: their deltas must fit on the way too.
        for (std::size_t e = 0; e < times.size(); ++e) {
            if (times[e] - (e == 0 ? 0 : times[e - 1]) > kMaxDelta) {
                Refuse(&plan, "a delta time would exceed 268435455 ticks");
            }
        }
        VKT_ManualBeatsTrackRetiming retiming = VKT_RetimeTrackForManualBeats(plan, times);
        for (const std::int64_t delta : retiming.NewDeltas) {
            if (delta < 0 || delta > kMaxDelta) {
                Refuse(&plan, "a delta time would exceed 268435455 ticks");
            }
        }
        // The events after the re-timed ones move with the last of them.
        const std::size_t n = retiming.NewTimes.size();
        // If the last re-timed event goes from 2000 to 1920, shift is -80 and an end of track at
        // 5000 lands on 4920. The times ascend, so testing the last one covers the whole tail.
        const std::int64_t shift = n == 0 ? 0 : retiming.NewTimes[n - 1] - times[n - 1];
        if (static_cast<std::int64_t>(times.back()) + shift >= INT_MAX) {
            Refuse(&plan, "an event would lie at or after 2147483647 ticks");
        }
        plan.Tracks.push_back(std::move(retiming));
    }
    if (plan.Refused) {
        return plan;
    }
    // The tempi by old time (an insert ahead of the records at its time), then moved.
    struct OldTempo {
        int dtFromStart;
        int order; // inserts 0, records 1
        int UsPerQn;
    };
    std::vector<OldTempo> old;
    std::vector<int> values;
    for (const VKT_ManualBeatsTempo& tempo : tempi) {
        values.push_back(tempo.UsPerQn);
    }
    for (const VKT_ManualBeatsTempoRewrite& rewrite : plan.TempoRewrites) {
        values[static_cast<std::size_t>(rewrite.TempoN)] = rewrite.UsPerQn;
    }
    for (std::size_t i = 1; i < tempi.size(); ++i) {
        old.push_back({tempi[i].dtFromStart, 1, values[i]});
    }
    for (const VKTSetTempoInfoForManualBeat& insert : plan.TempoInserts) {
        old.push_back({insert.dtFromStart, 0, insert.UsPerQn});
    }
    // The order is settled on old times because a squeezed interval can put different old times on
    // one new tick. Sorting after the move would let an insert jump ahead of a record that came
    // before it.
    std::stable_sort(old.begin(), old.end(), [](const OldTempo& a, const OldTempo& b) {
        return a.dtFromStart != b.dtFromStart ? a.dtFromStart < b.dtFromStart : a.order < b.order;
    });
    plan.NewTempi.push_back(tempi[0]);
    for (const OldTempo& tempo : old) {
        plan.NewTempi.push_back(
            {static_cast<int>(VKT_ManualBeatsNewTime(plan, tempo.dtFromStart)), tempo.UsPerQn});
    }
    return plan;
}
