// The document's manual beats: the list, adding, deleting and shifting beats, the record of note
// starts with the quantising and the fit of tapped beats, and the plan of applying them.
#include "document/VKTVeltrinoDoc.h"

#include "document/VKT_TrackEventTimes.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "score/VKTManualBeatOnScoreInfo.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

// Keeps a list of beats, each with a time, dtFromStart, and a target time, dtFromStart_Target,
// which start out equal. Shifting moves both for beats whose AddedByListening is 1, while
// quantising changes only their target, snapping it to a note start. Quantising and the distance
// measure share one sorted record of note starts, built on first use. The plan of application is
// computed from copies of the beats, the tempi and each track's event times, and leaves the
// document unchanged.
void VKTVeltrinoDoc::VKTAddManualBeatAtdtFromStart(int dtFromStart, VKT_ManualBeatType vVKT_ManualBeatType,
                                                   int AddedByListening) {
    VKT_ROUTINE_INFO();
    vktcheckarray(VKT_NMANUALBEATTYPES, vVKT_ManualBeatType);
    *varray_ManualBeatInfo.AppendNew() =
        VKT_ManualBeatInfo{dtFromStart, dtFromStart, vVKT_ManualBeatType, AddedByListening};
    // Sent after the append, so a receiver finds the new beat in the list. The cast through 32
    // bits keeps a negative time from being sign-extended into a wider WPARAM.
    VKT_Broadcast(VKT_MANUALBEATADDED_DN, static_cast<plat::WPARAM>(static_cast<std::uint32_t>(dtFromStart)),
                  AddedByListening);
}

// Both ends of the range are the same index, so one beat goes. No view is told here; the caller
// does that.
void VKTVeltrinoDoc::VKTDeleteManualBeatN(int BeatN) {
    VKT_ROUTINE_INFO();
    varray_ManualBeatInfo.RemoveRange(BeatN, BeatN);
}

// Deletes the closest beat however far away it is. All beats are searched because the list need
// not be in time order.
void VKTVeltrinoDoc::VKT_DeleteManualBeatNearDtFromStart(int dtFromStart) {
    VKT_ROUTINE_INFO();
    const int NBeats = varray_ManualBeatInfo.GetNUsed();
    if (NBeats == 0) {
        return;
    }
    int nearestN = 0;
    // A negative value means no beat has been measured yet, so the first one is always taken.
    long long nearestDistance = -1;
    for (int k = 0; k < NBeats; ++k) {
        // Widened before subtracting, since the difference of two ints can overflow an int.
        const long long distance =
            std::llabs(static_cast<long long>(varray_ManualBeatInfo.GetAt(k)->dtFromStart) -
                       static_cast<long long>(dtFromStart));
        // The strict comparison lets the earlier list entry win a tie: with beats at 100 and 200
        // and a request at 150, the one at 100 goes.
        if (nearestDistance < 0 || distance < nearestDistance) {
            nearestN = k;
            nearestDistance = distance;
        }
    }
    VKTDeleteManualBeatN(nearestN);
    VKT_NoteSizeChanged_TellInterestedParties();
}

// The beat is found again by its time, not by an index, so of two beats at the same time the first
// in the list is deleted.
void VKTVeltrinoDoc::VKT_DeleteManualBeat(const VKTManualBeatOnScoreInfo* pVKTManualBeatOnScoreInfo) {
    VKT_ROUTINE_INFO();
    vktcheck(pVKTManualBeatOnScoreInfo != nullptr);
    VKT_DeleteManualBeatNearDtFromStart(pVKTManualBeatOnScoreInfo->dtFromStart);
}

void VKTVeltrinoDoc::VKT_DropManualBeatsAddedByListening(int DeltaTicks) {
    VKT_ROUTINE_INFO();
    for (int k = 0; k < varray_ManualBeatInfo.GetNUsed(); ++k) {
        VKT_ManualBeatInfo* beat = varray_ManualBeatInfo.GetAt(k);
        if (beat->AddedByListening == 1) {
            beat->dtFromStart += DeltaTicks;
            // Resetting the target discards any earlier quantising. A beat at 480 with target 500,
            // shifted by -20, ends with both at 460, so quantise after shifting.
            beat->dtFromStart_Target = beat->dtFromStart;
        }
    }
    VKT_NoteSizeChanged_TellInterestedParties();
}

void VKTVeltrinoDoc::VKT_MakeRecordOfNoteStarts() {
    VKT_ROUTINE_INFO();
    // While the flag stays set the stored record is reused, even if the notes have changed since.
    if (VKTNoteStartsRecorded) {
        return;
    }
    VKTNoteStartsRecorded = true;
    std::vector<int> starts;
    for (int DocTrackN = 0; DocTrackN < vVKTMIDIFileHeaderInfo.NDocTracks__int16; ++DocTrackN) {
        // All tracks are read into one vector; the null argument leaves out the event times, which
        // are not needed here.
        VKT_ReadTrackEventTimes(vVKTDataBlock.GetData(), static_cast<int>(vVKTDataBlock.GetNBytes()),
                                arrange_track_infos[DocTrackN].OffsetInFileOfTrackChunk, nullptr, &starts);
    }
    // Both users of the record search it with std::lower_bound, which needs ascending order across
    // all tracks. Equal starts are kept.
    std::sort(starts.begin(), starts.end());
    varray_NoteStarts.RemoveAll();
    if (!starts.empty()) {
        std::copy(starts.begin(), starts.end(), varray_NoteStarts.AppendN(static_cast<int>(starts.size())));
    }
}

void VKTVeltrinoDoc::VKTQuantiseManualBeatsAddedByListening() {
    VKT_ROUTINE_INFO();
    VKT_MakeRecordOfNoteStarts();
    // With no note starts the targets stay as they were, and the GetAt(0) below is never reached.
    const int NStarts = varray_NoteStarts.GetNUsed();
    if (NStarts == 0) {
        return;
    }
    const int* first = varray_NoteStarts.GetAt(0);
    const int* last = first + NStarts;
    // Each beat finds its own neighbours, so the beats may lie in any order (tapped again after
    // a skip back).
    for (int k = 0; k < varray_ManualBeatInfo.GetNUsed(); ++k) {
        VKT_ManualBeatInfo* beat = varray_ManualBeatInfo.GetAt(k);
        if (beat->AddedByListening != 1) {
            continue;
        }
        const long long t = beat->dtFromStart;
        const int* next = std::lower_bound(first, last, beat->dtFromStart);
        // The beat lies after every note start, so the last one is the nearest.
        if (next == last) {
            beat->dtFromStart_Target = *(last - 1);
            continue;
        }
        const long long previous = next == first ? 0 : *(next - 1); // 0: the start of the piece
        const long long DtFromPrev = t - previous;
        const long long DtFromNext = *next - t;
        // A tie goes to the later start. With starts at 480 and 960, a beat at 700 is 220 and 260
        // away and goes to 480, while one at 720 goes to 960. A beat at 100 goes to 0.
        beat->dtFromStart_Target = DtFromPrev < DtFromNext ? static_cast<int>(previous) : *next;
    }
}

// Tries a shift without moving any beat, so different values of DeltaTicks can be compared. With
// starts at 480, 960 and 1440 and listened beats at 490 and 970, no shift gives 10 and a shift of
// -10 gives 0, provided the piece is long enough.
double VKTVeltrinoDoc::VKT_MeanDistanceToNoteStarts(int DeltaTicks) {
    VKT_ROUTINE_INFO();
    VKT_MakeRecordOfNoteStarts();
    const int NBeats = varray_ManualBeatInfo.GetNUsed();
    const int NStarts = varray_NoteStarts.GetNUsed();
    if (NBeats == 0 || NStarts == 0) {
        return 0.0;
    }
    const int* first = varray_NoteStarts.GetAt(0);
    const int* last = first + NStarts;
    double sum = 0.0;
    for (int k = 0; k < NBeats; ++k) {
        const VKT_ManualBeatInfo* beat = varray_ManualBeatInfo.GetAt(k);
        if (beat->AddedByListening != 1) {
            continue;
        }
        const long long t = static_cast<long long>(beat->dtFromStart) + DeltaTicks;
        if (t < 0 || t >= DocLengthIn_dt_from_start) {
            continue;
        }
        const int* s = std::lower_bound(first, last, static_cast<int>(t));
        if (s == last) {
            continue;
        }
        long long d = *s - t;
        // Before the first note start only the next one counts; unlike in quantising, the start of
        // the piece is no neighbour.
        if (s != first) {
            d = std::min(d, t - *(s - 1));
        }
        sum += static_cast<double>(d) / NBeats;
    }
    return sum;
}

// Replaces the whole list with five beats, four quarter notes apart: at a division of 480 they
// fall at 10, 1930, 3850, 5770 and 7690. AddedByListening is 0, so shifting and quantising leave
// them alone.
void VKTVeltrinoDoc::VKTDiagnosticSupplyManualBeats() {
    VKT_ROUTINE_INFO();
    varray_ManualBeatInfo.RemoveAll();
    const int division = vVKTMIDIFileHeaderInfo.division__int16;
    for (int k = 0; k < 5; ++k) {
        const int dtFromStart = 10 + 4 * k * division;
        *varray_ManualBeatInfo.AppendNew() =
            VKT_ManualBeatInfo{dtFromStart, dtFromStart, VKTMANUALBEATTYPE_Crotchet, 0};
    }
    VKTRefreshAllViews();
}

void VKTVeltrinoDoc::VKTAdjustManualBeats() {
    VKT_ROUTINE_INFO();
}

VKT_ManualBeatsApplication VKTVeltrinoDoc::VKTComputeManualBeatsApplication() const {
    VKT_ROUTINE_INFO();
    std::vector<VKT_ManualBeatInfo> beats;
    for (int k = 0; k < varray_ManualBeatInfo.GetNUsed(); ++k) {
        beats.push_back(*varray_ManualBeatInfo.GetAt(k));
    }
    // Refused before any track is read for event times; the caller gets the reason in the plan.
    if (VKTTrackEndsBadly) {
        VKT_ManualBeatsApplication refused;
        refused.Refused = true;
        refused.Reason = "a track does not end where its chunk ends";
        return refused;
    }
    std::vector<VKT_ManualBeatsTempo> tempi;
    for (int k = 0; k < varray_set_tempo.GetNUsed(); ++k) {
        const VKT_set_tempo* tempo = varray_set_tempo.GetAt(k);
        tempi.push_back({tempo->time_info.dt_from_start, tempo->basic_info.UsPerQn});
    }
    // One vector per track, indexed by DocTrackN, so the plan's per-track results can be matched
    // to their tracks when applied.
    std::vector<std::vector<int>> TracksEventTimes(
        static_cast<std::size_t>(vVKTMIDIFileHeaderInfo.NDocTracks__int16));
    for (int DocTrackN = 0; DocTrackN < vVKTMIDIFileHeaderInfo.NDocTracks__int16; ++DocTrackN) {
        VKT_ReadTrackEventTimes(vVKTDataBlock.GetData(), static_cast<int>(vVKTDataBlock.GetNBytes()),
                                arrange_track_infos[DocTrackN].OffsetInFileOfTrackChunk,
                                &TracksEventTimes[static_cast<std::size_t>(DocTrackN)], nullptr);
    }
    return VKT_ComputeManualBeatsApplication(beats, vVKTMIDIFileHeaderInfo.division__int16, tempi,
                                             TracksEventTimes);
}
