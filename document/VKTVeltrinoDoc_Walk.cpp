// The walk along one track of the image, its stop-at handlers, and the per-track fields the edit
// engine keeps current between the edits of one change.
#include "document/VKTVeltrinoDoc.h"
#include "playback/VKTVeltrinoThread.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "midi/MidiFile.h"
#include "midi/ProcessMIDIFileEvent.h"

namespace {

// Collects what the event parser reports through its end-of-track callback. The walk makes a fresh
// one for each event, so the flag speaks for that event alone.
struct VKTWalkHooks : VKTMidiEventHooks<VKTWalkHooks> {
    void VKTOnEndOfTrack(const VKTMidiEvent&) {
        VKT_ROUTINE_INFO();
        HitEndOfTrack = true;
    }
    bool HitEndOfTrack = false;
};

} // namespace

bool VKTVeltrinoDoc::VKTWalkAlongTrack(VKTWalkAlongTrackInfo* pVKTWalkAlongTrackInfo,
                                       VKTStopAtHandler handler) {
    VKT_ROUTINE_INFO();
    return VKTWalkAlongTrackBy(pVKTWalkAlongTrackInfo, [this, handler](VKTWalkAlongTrackInfo* pInfo) {
        return (this->*handler)(pInfo);
    });
}

// Returns true when the handler stops the walk, and w then describes the event it stopped at.
// False means the track ended first; if the bytes ran out after a delta, w's position record is
// half updated, so its contents are not to be used then.
bool VKTVeltrinoDoc::VKTWalkAlongTrackBy(VKTWalkAlongTrackInfo* pVKTWalkAlongTrackInfo,
                                         const std::function<bool(VKTWalkAlongTrackInfo*)>& handler) {
    VKT_ROUTINE_INFO();
    VKTWalkAlongTrackInfo& w = *pVKTWalkAlongTrackInfo;
    vktcheck(w.DocTrackN >= 0 && w.DocTrackN < vVKTMIDIFileHeaderInfo.NDocTracks__int16);
    VKTData vVKTData;
    vVKTData.VKT_InitIn_VKTData(vVKTDataBlock.GetData(), static_cast<int>(vVKTDataBlock.GetNBytes()));
    vVKTData.VKT_SetOffset(arrange_track_infos[w.DocTrackN].OffsetInFileOfTrackChunk);
    int track_end = 0;
    int track_length_in_track_header = 0;
    vktcheck(::VKT_read_track_header(&vVKTData, &track_end, &track_length_in_track_header));
    // The cursor ends with the chunk: no event of this track is read out of the next chunk.
    const int start = vVKTData.VKT_GetOffset();
    // A track header can claim more bytes than the block holds: with a claimed end of 500 in a
    // 480-byte block, the walk ends at 480.
    const int end = track_end < vVKTData.VKT_GetSize() ? track_end : vVKTData.VKT_GetSize();
    vVKTData.VKT_InitIn_VKTData(vVKTDataBlock.GetData(), end);
    vVKTData.VKT_SetOffset(start);

    w.EventN = 0;
    w.RunningStatus = 0;
    w.EventInfoOfEvent = VKTEventInfo{};
    w.StatusInfoOfEvent = VKTEventStatusInfo{};
    int dtFromStart = 0;
    for (;;) {
        // Copied before e is filled, because e refers to the same record in w. For event 0 the
        // previous records are the cleared ones set above.
        w.EventInfoOfPreviousEvent = w.EventInfoOfEvent;
        w.StatusInfoOfPreviousEvent = w.StatusInfoOfEvent;
        VKTEventInfo& e = w.EventInfoOfEvent;
        e.OffsetInFileOfdtOfEvent = vVKTData.VKT_GetOffset();
        unsigned int dt = 0;
        VKT_ReadVarLen(&vVKTData, &dt);
        e.dt = static_cast<int>(dt);
        e.OffsetInFileOfEvent = vVKTData.VKT_GetOffset();
        dtFromStart += e.dt;
        e.dtFromStart = dtFromStart;
        // A delta time with no event behind it is not handed to the handler or counted.
        if (vVKTData.VKT_GetOffset() >= vVKTData.VKT_GetSize()) {
            return false;
        }
        VKTWalkHooks hooks;
        const VKTMidiEvent m = ProcessMIDIFileEvent(&vVKTData, w.RunningStatus, hooks);
        VKTEventStatusInfo& s = w.StatusInfoOfEvent;
        s = VKTEventStatusInfo{};
        // Rests on the status copy made at the top of the loop. For a note-on 0x90, a meta event,
        // then data under running status, the third event gets 0 here while its Status is 0x90.
        s.StrictStatusBefore = w.StatusInfoOfPreviousEvent.StrictStatusAfter();
        s.Status = m.Status;
        s.IsChannel = m.Kind == VKTMidiEventKind::Channel;
        s.HasOwnStatus = m.HasOwnStatus;
        s.MetaType = m.Type;
        s.IsEndOfTrack = hooks.HitEndOfTrack;
        // Other events leave the previous offset in place, so handlers must test IsChannel before
        // using it.
        if (s.IsChannel) {
            w.OffsetInFileOfFirstDataByte = m.DataOffset;
        }
        e.OffsetInFileAfterEvent = vVKTData.VKT_GetOffset();
        // The handler runs before the end-of-track test, so it also sees that last event and can
        // stop at it.
        if (handler(&w)) {
            return true;
        }
        if (hooks.HitEndOfTrack) {
            return false;
        }
        ++w.EventN;
    }
}

bool VKTVeltrinoDoc::VKTStopAtdtFromStart(VKTWalkAlongTrackInfo* pVKTWalkAlongTrackInfo) {
    VKT_ROUTINE_INFO();
    const auto* pInfo = static_cast<const VKTStopAtdtFromStart_Info*>(pVKTWalkAlongTrackInfo->pStopAtInfo);
    // Stops at the first event at or after the target: with events at 0, 400 and 500 and a target
    // of 480, it stops at 500.
    return pVKTWalkAlongTrackInfo->EventInfoOfEvent.dtFromStart >= pInfo->dtFromStart_ToStopAt;
}

bool VKTVeltrinoDoc::VKTStopAtEventN(VKTWalkAlongTrackInfo* pVKTWalkAlongTrackInfo) {
    VKT_ROUTINE_INFO();
    const auto* pVKTStopAtEventN_Info =
        static_cast<const VKTStopAtEventN_Info*>(pVKTWalkAlongTrackInfo->pStopAtInfo);
    // EventN rises by one from 0 and the walk stops on equality, so this fails only for a negative
    // target.
    vktcheck(pVKTWalkAlongTrackInfo->EventN <= pVKTStopAtEventN_Info->EventN_ToStopAt);
    return pVKTWalkAlongTrackInfo->EventN == pVKTStopAtEventN_Info->EventN_ToStopAt;
}

bool VKTVeltrinoDoc::VKTStopAtOffsetInFileOfEvent(VKTWalkAlongTrackInfo* pVKTWalkAlongTrackInfo) {
    VKT_ROUTINE_INFO();
    const auto* pVKTStopAtOffsetInFileOfEvent_Info =
        static_cast<const VKTStopAtOffsetInFileOfEvent_Info*>(pVKTWalkAlongTrackInfo->pStopAtInfo);
    // Going past the target means that no event of this track starts there: with events at 30 and
    // 34, a target of 32 fails at 34.
    vktcheck(pVKTWalkAlongTrackInfo->EventInfoOfEvent.OffsetInFileOfEvent <=
             pVKTStopAtOffsetInFileOfEvent_Info->OffsetInFileOfEvent_ToStopAt);
    return pVKTWalkAlongTrackInfo->EventInfoOfEvent.OffsetInFileOfEvent ==
           pVKTStopAtOffsetInFileOfEvent_Info->OffsetInFileOfEvent_ToStopAt;
}

bool VKTVeltrinoDoc::VKTGetEventInDocTrack(int DesiredEventN, int DocTrackN, VKTData* pVKTData,
                                           int* pdtFromStartOfEvent) {
    VKT_ROUTINE_INFO();
    // The upper bound is the count stored by VKTRefreshTrackRecord, so it must be current. On a
    // false return neither output is written.
    if (DocTrackN < 0 || DocTrackN >= vVKTMIDIFileHeaderInfo.NDocTracks__int16 || DesiredEventN < 0 ||
        DesiredEventN >= arrange_track_infos[DocTrackN].VKTNMIDIEventsInDocTrack) {
        return false;
    }
    const VKTStopAtEventN_Info vVKTStopAtEventN_Info{DesiredEventN};
    VKTWalkAlongTrackInfo w(DocTrackN, &vVKTStopAtEventN_Info);
    if (!VKTWalkAlongTrack(&w, &VKTVeltrinoDoc::VKTStopAtEventN)) {
        return false;
    }
    pVKTData->VKT_InitIn_VKTData(vVKTDataBlock.GetData(), static_cast<int>(vVKTDataBlock.GetNBytes()));
    // The cursor is left on the delta time, which the caller must read before the event, though
    // the returned time already includes it. Unlike the walk's cursor, it runs to the end of the
    // whole block.
    pVKTData->VKT_SetOffset(w.EventInfoOfEvent.OffsetInFileOfdtOfEvent);
    *pdtFromStartOfEvent = w.EventInfoOfEvent.dtFromStart;
    return true;
}

// Rebuilds the record in one walk, starting from the chunk offset already stored in it, which must
// be right beforehand.
void VKTVeltrinoDoc::VKTRefreshTrackRecord(int DocTrackN) {
    VKT_ROUTINE_INFO();
    VKT_arrange_track_info& info = arrange_track_infos[DocTrackN];
    int NEvents = 0;
    int OffsetOfFirstNoteEvent = 0;
    int OffsetOfFirstTimedEvent = 0;
    VKTEventInfo EndOfTrack{};
    VKTWalkAlongTrackInfo w(DocTrackN, nullptr);
    VKTWalkAlongTrackBy(&w, [&](VKTWalkAlongTrackInfo* p) {
        ++NEvents;
        const VKTEventStatusInfo& s = p->StatusInfoOfEvent;
        // The mask accepts 0x80 to 0x9F, note-off and note-on of any channel: 0x93 gives 0x80, but
        // 0xB0 gives 0xA0. Zero can mean "none yet" because events lie behind the track header.
        if (OffsetOfFirstNoteEvent == 0 && s.IsChannel && (s.Status & 0xE0) == 0x80) {
            OffsetOfFirstNoteEvent = p->EventInfoOfEvent.OffsetInFileOfdtOfEvent;
        }
        if (OffsetOfFirstTimedEvent == 0 && p->EventInfoOfEvent.dtFromStart != 0) {
            OffsetOfFirstTimedEvent = p->EventInfoOfEvent.OffsetInFileOfdtOfEvent;
        }
        // Copied at each event, so that after the walk it holds the last one delivered, not a
        // half-read record.
        EndOfTrack = p->EventInfoOfEvent;
        return false;
    });
    info.VKTNMIDIEventsInDocTrack = NEvents;
    info.OffsetOfFirstNoteEvent = OffsetOfFirstNoteEvent;
    info.HasGotSomeNotes = OffsetOfFirstNoteEvent != 0;
    info.OffsetOfFirstTimedEvent = OffsetOfFirstTimedEvent;
    info.HasNonZerodtFromStart = OffsetOfFirstTimedEvent != 0;
    // Kept relative to the chunk, so it still holds when an edit in an earlier track shifts this
    // one: a delta at 1500 in a chunk at 1000 gives 500.
    info.EndOfTrackOffsetInChunk = EndOfTrack.OffsetInFileOfdtOfEvent - info.OffsetInFileOfTrackChunk;
    info.DtFromStartOfEndOfTrackEvent = EndOfTrack.dtFromStart;
    // Marks analysed from the old events no longer match the track, so they are dropped together
    // with the flag.
    info.AnalysedForScore = false;
    info.vVKTVArray_NoteOrRest_mark_info.RemoveAll();
}

int VKTVeltrinoDoc::VKTDocTrackOfOffset(int Offset) const {
    VKT_ROUTINE_INFO();
    for (int t = 0; t < vVKTMIDIFileHeaderInfo.NDocTracks__int16; ++t) {
        const VKT_arrange_track_info& info = arrange_track_infos[t];
        // The 8 bytes are the chunk's type and length, which belong to no track here. A chunk at
        // 22 with length 100 covers 30 to 129, so offset 25 gives -1.
        if (Offset >= info.OffsetInFileOfTrackChunk + 8 &&
            Offset < info.OffsetInFileOfTrackChunk + 8 + info.track_length_in_track_header) {
            return t;
        }
    }
    return -1;
}
