// Applying the manual beats to the file image: the plan worked out from the document is written
// through the edit operations in one change, so that the piece is analysed once at its end and a
// refusal at any step gives the whole change up.
#include "document/VKTVeltrinoDoc.h"
#include "document/VKTVeltrinoDoc_ChangesInfo.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"

#include <algorithm>
#include <vector>

bool VKTVeltrinoDoc::VKTApplyManualBeats() {
    VKT_ROUTINE_INFO();
    if (!VKTCanEdit()) {
        return false;
    }
    const VKT_ManualBeatsApplication plan = VKTComputeManualBeatsApplication();
    if (plan.Refused) {
        return VKTRefuseChange(plan.Reason.c_str());
    }
    bool done = true;
    VKT_ChangesInfo vVKT_ChangesInfo_Outer(this, VKTCHANGETYPE_None);
    if (varray_ManualBeatInfo.GetNUsed() >= 2) {
        VKT_ChangesInfo vVKT_ChangesInfo(this, VKTCHANGETYPE_ManualBeatsApplied);
        // The beats stay in the list, in the order they are applied in; applying again re-times
        // again.
        VKT_ManualBeatInfo* first = varray_ManualBeatInfo.GetAt(0);
        std::stable_sort(first, first + varray_ManualBeatInfo.GetNUsed(),
                         [](const VKT_ManualBeatInfo& a, const VKT_ManualBeatInfo& b) {
                             return a.dtFromStart_Target < b.dtFromStart_Target;
                         });
        VKTAdjustManualBeats();
        done = VKTAdjustSetTemposForManualBeats(plan);
        for (int DocTrackN = 0; done && DocTrackN < vVKTMIDIFileHeaderInfo.NDocTracks__int16; ++DocTrackN) {
            done = VKTApplyManualBeatsToDocTrack(DocTrackN, plan);
        }
    }
    return done;
}

bool VKTVeltrinoDoc::VKTAdjustSetTemposForManualBeats(const VKT_ManualBeatsApplication& plan) {
    VKT_ROUTINE_INFO();
    vktcheck(!plan.Refused);
    // The rewrites keep every event's length, so the records' offsets hold until the inserts.
    for (const VKT_ManualBeatsTempoRewrite& rewrite : plan.TempoRewrites) {
        vktcheck(rewrite.TempoN >= 1 && rewrite.TempoN < varray_set_tempo.GetNUsed());
        VKT_set_tempo vset_tempo = *varray_set_tempo.GetAt(rewrite.TempoN);
        vset_tempo.basic_info.UsPerQn = rewrite.UsPerQn;
        if (!VKTUpdateDataForSetTempo(vset_tempo)) {
            return false;
        }
    }
    for (const VKTSetTempoInfoForManualBeat& insert : plan.TempoInserts) {
        VKT_set_tempo vset_tempo;
        vset_tempo.Default();
        vset_tempo.time_info.DocTrackN = 0;
        vset_tempo.time_info.dt_from_start = insert.dtFromStart;
        vset_tempo.basic_info.UsPerQn = insert.UsPerQn;
        if (!VKTInsertSetTempo(vset_tempo)) {
            return false;
        }
    }
    return true;
}

bool VKTVeltrinoDoc::VKTApplyManualBeatsToDocTrack(int DocTrackN, const VKT_ManualBeatsApplication& plan) {
    VKT_ROUTINE_INFO();
    vktcheck(DocTrackN >= 0 && DocTrackN < vVKTMIDIFileHeaderInfo.NDocTracks__int16);
    vktcheck(static_cast<std::size_t>(DocTrackN) < plan.Tracks.size());
    const int NMIDIEventsInDocTrack = arrange_track_infos[DocTrackN].VKTNMIDIEventsInDocTrack;
    if (NMIDIEventsInDocTrack < 1) {
        return true;
    }
    std::vector<VKTEventInfo> EventInfos(static_cast<std::size_t>(NMIDIEventsInDocTrack));
    const VKTMIDIEventsInDocTrack_Info vVKTMIDIEventsInDocTrack_Info{NMIDIEventsInDocTrack,
                                                                     EventInfos.data()};
    VKTWalkAlongTrackInfo vVKTWalkAlongTrackInfo(DocTrackN, &vVKTMIDIEventsInDocTrack_Info);
    VKTWalkAlongTrack(&vVKTWalkAlongTrackInfo, &VKTVeltrinoDoc::VKTMIDIEventsInDocTrack_EventHandler);
    vktcheck(vVKTWalkAlongTrackInfo.EventN + 1 == NMIDIEventsInDocTrack);

    const VKT_ManualBeatsTrackRetiming& retiming = plan.Tracks[static_cast<std::size_t>(DocTrackN)];
    const int EventN = static_cast<int>(retiming.NewDeltas.size());
    vktcheck(EventN <= vVKTMIDIEventsInDocTrack_Info.NMIDIEventsInDocTrack);
    std::vector<int> Newdts(static_cast<std::size_t>(EventN));
    bool unchanged = true;
    for (int i = 0; i < EventN; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        // The plan was made from the track before the tempo inserts; the events walked now must be
        // the ones it re-timed.
        vktcheck(VKT_ManualBeatsNewTime(plan, EventInfos[k].dtFromStart) == retiming.NewTimes[k]);
        Newdts[k] = static_cast<int>(retiming.NewDeltas[k]);
        unchanged = unchanged && Newdts[k] == EventInfos[k].dt;
    }
    // A track whose events all lie before the first beat keeps its bytes as they are.
    if (EventN == 0 || unchanged) {
        return true;
    }
    return VKTReplacedtsInDocTrack(DocTrackN, EventN, Newdts.data(), EventInfos.data());
}

bool VKTVeltrinoDoc::VKTMIDIEventsInDocTrack_EventHandler(VKTWalkAlongTrackInfo* pVKTWalkAlongTrackInfo) {
    VKT_ROUTINE_INFO();
    const auto* pVKTMIDIEventsInDocTrack_Info =
        static_cast<const VKTMIDIEventsInDocTrack_Info*>(pVKTWalkAlongTrackInfo->pStopAtInfo);
    vktcheck(pVKTWalkAlongTrackInfo->EventN < pVKTMIDIEventsInDocTrack_Info->NMIDIEventsInDocTrack);
    pVKTMIDIEventsInDocTrack_Info->pEventInfos[pVKTWalkAlongTrackInfo->EventN] =
        pVKTWalkAlongTrackInfo->EventInfoOfEvent;
    return false;
}
