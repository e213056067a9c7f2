// What applying manual beats does to a piece, worked out from the beats, the division, the tempo
// list and the times of every track's events, without touching the document: the tempo records to
// rewrite, the tempi to insert into track 0 and every track's new delta times. The document makes
// the change from this plan; a plan that is refused names its reason, and nothing is changed.
//
// The music between consecutive beats is stretched or squeezed linearly to the beat's nominal
// length; everything after the last beat keeps its spacing; and the tempi are scaled so that
// every beat sounds at the same real time as before.
#pragma once

#include "document/VKT_ManualBeatInfo.h"

#include <cstdint>
#include <string>
#include <vector>

// One tempo record of the time map (the list's first record is the default 500000 at 0).
struct VKT_ManualBeatsTempo {
    int dtFromStart;
    int UsPerQn;
};

// A tempo record of the time map whose value the beats change; TempoN indexes the list given.
struct VKT_ManualBeatsTempoRewrite {
    int TempoN;
    int UsPerQn;
};

// The new delta times of one track's first events; the events after them keep their deltas and
// move with the last of them.
// Held in 64 bits so that a plan can be checked before any value is narrowed.
struct VKT_ManualBeatsTrackRetiming {
    std::vector<std::int64_t> NewDeltas;
    std::vector<std::int64_t> NewTimes; // the same events' new times from the start
};

struct VKT_ManualBeatsApplication {
    bool Refused = false;
    std::string Reason; // when refused: why, as a phrase ("a manual beat lies before ...")
    // The beats by target time, equal targets counted once (the first of them in list order).
    std::vector<VKT_ManualBeatInfo> Beats;
    std::vector<int> NominalLengths; // of Beats, in ticks
    std::vector<VKT_ManualBeatsTempoRewrite> TempoRewrites;
    std::vector<VKTSetTempoInfoForManualBeat> TempoInserts; // into track 0, at times before re-timing
    // One per track; track 0's is over its events after the tempo inserts.
    std::vector<VKT_ManualBeatsTrackRetiming> Tracks;
    // The time map's tempi once applied, by new time: the default record, then the records and
    // the inserted tempi with their new values (an insert ahead of records at its time).
    std::vector<VKT_ManualBeatsTempo> NewTempi;
};

// The beats by target time with equal targets once, and their nominal lengths. Refused when a
// target lies before 0, a nominal length is 0 ticks, or fewer than two different targets remain.
VKT_ManualBeatsApplication VKT_PrepareManualBeats(const std::vector<VKT_ManualBeatInfo>& beats, int division);

// The tempo part of the plan over prepared beats: records strictly before the first beat and after
// the last stay; one within a beat interval, or at its start, is scaled by the interval's length
// over the beat's nominal length; an interval with no record at its start gets a new tempo (the
// tempo in force, scaled); the last beat gets the unscaled tempo in force unless a record lies
// there. Refused when a tempo would leave 1..0xFFFFFF.
void VKT_PlanTemposForManualBeats(VKT_ManualBeatsApplication* plan,
                                  const std::vector<VKT_ManualBeatsTempo>& tempi);

// Where an event at time t lies once the prepared beats are applied, in every track: before the
// first beat it stays; in a beat interval it is placed proportionally in the new interval; at or
// after the last beat it keeps its distance from that beat.
std::int64_t VKT_ManualBeatsNewTime(const VKT_ManualBeatsApplication& plan, int t);

// The new times of a track's events (EventTimes: every event's time from the start, in order, end
// of track included) over prepared beats. Events before the first beat keep their times; an event
// in a beat interval is placed proportionally in its new interval; the first event at or after
// the last beat keeps its distance from it and ends the re-timing.
VKT_ManualBeatsTrackRetiming VKT_RetimeTrackForManualBeats(const VKT_ManualBeatsApplication& plan,
                                                           const std::vector<int>& EventTimes);

// Track 0's event times once the plan's tempi are inserted: each goes in front of every event
// already at its time; one after the end of the track moves the end of track to it.
std::vector<int> VKT_EventTimesAfterTempoInserts(const VKT_ManualBeatsApplication& plan,
                                                 const std::vector<int>& EventTimes);

// The whole plan. TracksEventTimes holds every track's event times as for VKT_RetimeTrackForManualBeats.
// Refused, besides the reasons above, when a delta time would exceed 0x0FFFFFFF ticks (during the
// change or after it) or a time would reach INT_MAX.
VKT_ManualBeatsApplication
VKT_ComputeManualBeatsApplication(const std::vector<VKT_ManualBeatInfo>& beats, int division,
                                  const std::vector<VKT_ManualBeatsTempo>& tempi,
                                  const std::vector<std::vector<int>>& TracksEventTimes);
