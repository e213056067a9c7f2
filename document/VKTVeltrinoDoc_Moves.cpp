// Moving an event within a group of simultaneous events, and moving a track to another place.
#include "document/VKTEditLimits.h"
#include "document/VKTVeltrinoDoc.h"
#include "playback/VKTVeltrinoThread.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"

#include <vector>

// Moves the first event behind the last: events 3, 4, 5 become 4, 5, 3.
bool VKTVeltrinoDoc::VKT_MoveMidiEventInTrack_FirstToLast(int DocTrackN, int MidiEventNFirst,
                                                          int MidiEventNLast) {
    VKT_ROUTINE_INFO();
    return VKTMoveMidiEventInGroup(DocTrackN, MidiEventNFirst, MidiEventNLast, true);
}

// Moves the last event in front of the first: events 3, 4, 5 become 5, 3, 4.
bool VKTVeltrinoDoc::VKT_MoveMidiEventInTrack_LastToFirst(int DocTrackN, int MidiEventNFirst,
                                                          int MidiEventNLast) {
    VKT_ROUTINE_INFO();
    return VKTMoveMidiEventInGroup(DocTrackN, MidiEventNFirst, MidiEventNLast, false);
}

// Collects the events First to Last, writes their bytes anew in the changed order and puts these
// in place of the old ones. A true result also covers the cases where there was nothing to move,
// so it does not prove that the file changed.
bool VKTVeltrinoDoc::VKTMoveMidiEventInGroup(int DocTrackN, int First, int Last, bool FirstToLast) {
    VKT_ROUTINE_INFO();
    if (!VKTCanEdit()) {
        return false;
    }
    vktcheck(DocTrackN >= 0 && DocTrackN < vVKTMIDIFileHeaderInfo.NDocTracks__int16);
    const int NEvents = arrange_track_infos[DocTrackN].VKTNMIDIEventsInDocTrack;
    // Past this test the group has at least two events, which the calls of front and back below
    // rely on.
    if (First < 0 || Last >= NEvents || First >= Last) {
        return true;
    }
    struct Stored {
        VKTEventInfo info;
        VKTEventStatusInfo status;
    };
    std::vector<Stored> group;
    VKTWalkAlongTrackInfo w(DocTrackN, nullptr);
    // The walk goes one event beyond the group, so that w stands on the event that follows it when
    // the splice needs it. If Last is the final event of the track there is no such event and the
    // result is false.
    const bool reachedNext = VKTWalkAlongTrackBy(&w, [&](VKTWalkAlongTrackInfo* p) {
        if (p->EventN >= First && p->EventN <= Last) {
            group.push_back({p->EventInfoOfEvent, p->StatusInfoOfEvent});
        }
        return p->EventN == Last + 1;
    });
    // Times never fall along a track, so equal times at both ends mean equal times throughout. A
    // group spread over time is left alone, because reordering it would change when its events
    // happen.
    if (group.front().info.dtFromStart != group.back().info.dtFromStart) {
        return true;
    }
    // The final event of a track is its end mark, which has to stay last.
    if (!reachedNext) {
        return VKTRefuseChange(VKT_ReasonEndOfTrackMoved);
    }
    // Holds pointers into group, so group must not grow from here on.
    std::vector<const Stored*> order;
    if (FirstToLast) {
        for (std::size_t i = 1; i < group.size(); ++i) {
            order.push_back(&group[i]);
        }
        order.push_back(&group.front());
    } else {
        order.push_back(&group.back());
        for (std::size_t i = 0; i + 1 < group.size(); ++i) {
            order.push_back(&group[i]);
        }
    }
    // The group anew: the first event keeps the delta in front of the group, the others get 0;
    // a running-status event whose status would no longer be in force gets its status byte.
    const unsigned char* p = vVKTDataBlock.GetData();
    std::vector<unsigned char> bytes;
    // Starts from the status in force in front of the group, since another event may now come
    // first.
    unsigned char status = group.front().status.StrictStatusBefore;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Stored& e = *order[i];
        if (i > 0) {
            bytes.push_back(0x00);
        }
        // Example: 90 3C 40 00 3E 40 is a note with its own status and one that relies on it. With
        // the first moved last and B0 in force before, the result is 90 3E 40 00 90 3C 40, one
        // byte longer.
        if (e.status.IsChannel && !e.status.HasOwnStatus && e.status.Status != status) {
            bytes.push_back(e.status.Status);
        }
        bytes.insert(bytes.end(), p + e.info.OffsetInFileOfEvent, p + e.info.OffsetInFileAfterEvent);
        // Follows the status through the new order; the final value goes to the splice, because
        // the event behind the group now has a different predecessor.
        status = e.status.StrictStatusAfter();
    }
    return VKTSpliceBeforeEvent(VKTCHANGETYPE_Unknown, group.front().info.OffsetInFileOfEvent, bytes, status,
                                w, -1);
}

// ---- tracks ----

bool VKTVeltrinoDoc::VKT_MoveTrack_FirstToLast(int DocTrackNFirst, int DocTrackNLast) {
    // Builds the order as a list of old track numbers. With four tracks, moving 1 behind 3 gives
    // 0, 2, 3, 1. A range that makes no sense returns true before VKTMoveTrack asks whether
    // editing is allowed.
    VKT_ROUTINE_INFO();
    const int NTracks = vVKTMIDIFileHeaderInfo.NDocTracks__int16;
    if (DocTrackNFirst < 0 || DocTrackNLast >= NTracks || DocTrackNFirst >= DocTrackNLast) {
        return true;
    }
    std::vector<int> order;
    for (int t = 0; t < NTracks; ++t) {
        if (t != DocTrackNFirst) {
            order.push_back(t);
        }
        if (t == DocTrackNLast) {
            order.push_back(DocTrackNFirst);
        }
    }
    return VKTMoveTrack(order);
}

// The mirror case: with four tracks, moving 3 in front of 1 gives 0, 3, 1, 2.
bool VKTVeltrinoDoc::VKT_MoveTrack_LastToFirst(int DocTrackNFirst, int DocTrackNLast) {
    VKT_ROUTINE_INFO();
    const int NTracks = vVKTMIDIFileHeaderInfo.NDocTracks__int16;
    if (DocTrackNFirst < 0 || DocTrackNLast >= NTracks || DocTrackNFirst >= DocTrackNLast) {
        return true;
    }
    std::vector<int> order;
    for (int t = 0; t < NTracks; ++t) {
        if (t == DocTrackNFirst) {
            order.push_back(DocTrackNLast);
        }
        if (t != DocTrackNLast) {
            order.push_back(t);
        }
    }
    return VKTMoveTrack(order);
}

// A standard MIDI header chunk takes 14 bytes: 4 for its tag, 4 for its length and 6 of data. The
// offset is advanced so that the track copies can follow directly.
void VKTVeltrinoDoc::VKT_CopyMidiFileHeader(VKTDataBlock* pNewVKTDataBlock, int* pTargetOffset) {
    VKT_ROUTINE_INFO();
    pNewVKTDataBlock->Write(vVKTDataBlock.GetData(), 14, static_cast<plat::DWORD>(*pTargetOffset));
    *pTargetOffset += 14;
}

void VKTVeltrinoDoc::VKT_CopyDocTrack(VKTDataBlock* pNewVKTDataBlock, int* pTargetOffset, int DocTrackN) {
    VKT_ROUTINE_INFO();
    const VKT_arrange_track_info& info = arrange_track_infos[DocTrackN];
    // The stored length counts the data alone; the 8 bytes are the chunk's tag and length field.
    const int NBytes = 8 + info.track_length_in_track_header;
    pNewVKTDataBlock->Write(vVKTDataBlock.GetData() + info.OffsetInFileOfTrackChunk,
                            static_cast<plat::DWORD>(NBytes), static_cast<plat::DWORD>(*pTargetOffset));
    *pTargetOffset += NBytes;
}

// NewOrder[k] is the old number of the track that goes to place k. It must name every track
// exactly once, because the new image is given the size of the old one.
bool VKTVeltrinoDoc::VKTMoveTrack(const std::vector<int>& NewOrder) {
    VKT_ROUTINE_INFO();
    if (!VKTCanEdit()) {
        return false;
    }
    const int NTracks = vVKTMIDIFileHeaderInfo.NDocTracks__int16;
    // The track chunks must follow the header and each other; a chunk of another kind between them
    // would be lost or moved with the wrong track.
    int expected = 14;
    for (int t = 0; t < NTracks; ++t) {
        // With track lengths 100 and 50 the chunks must start at 14 and 122, and the tracks end at
        // 180.
        if (arrange_track_infos[t].OffsetInFileOfTrackChunk != expected) {
            return VKTRefuseChange(VKT_ReasonChunkBetweenTracks);
        }
        expected += 8 + arrange_track_infos[t].track_length_in_track_header;
    }
    const int EndOfTracks = expected;
    // Created after the last possible refusal and before the image is replaced, and it lives until
    // the records are up to date.
    VKT_ChangesInfo vVKT_ChangesInfo(this, VKTCHANGETYPE_TracksMoved);
    VKTDataBlock NewVKTDataBlock;
    NewVKTDataBlock.AllocateBlock(vVKTDataBlock.GetNBytes());
    int TargetOffset = 0;
    VKT_CopyMidiFileHeader(&NewVKTDataBlock, &TargetOffset);
    for (int t : NewOrder) {
        VKT_CopyDocTrack(&NewVKTDataBlock, &TargetOffset, t);
    }
    // Whatever follows the last track stays at the end.
    const int NTrailing = static_cast<int>(vVKTDataBlock.GetNBytes()) - EndOfTracks;
    NewVKTDataBlock.Write(vVKTDataBlock.GetData() + EndOfTracks, static_cast<plat::DWORD>(NTrailing),
                          static_cast<plat::DWORD>(TargetOffset));
    TargetOffset += NTrailing;
    // The same chunks in another order must fill the block exactly.
    vktcheck(static_cast<plat::DWORD>(TargetOffset) == NewVKTDataBlock.GetNBytes());
    // The lengths are gathered in the new order before the loop below overwrites the records they
    // come from. For order 1, 0 and lengths 100 and 50 this gives 50 and 100, and chunk offsets 14
    // and 72.
    std::vector<int> lengths;
    for (int t : NewOrder) {
        lengths.push_back(arrange_track_infos[t].track_length_in_track_header);
    }
    // The old image is the source of all the copies above, so it is replaced only when they are
    // done.
    VKTTakeOverNewImage(&NewVKTDataBlock);
    // Record t describes chunk t again, for the edits that may follow inside the same change.
    int offset = 14;
    for (int t = 0; t < NTracks; ++t) {
        arrange_track_infos[t].OffsetInFileOfTrackChunk = offset;
        arrange_track_infos[t].track_length_in_track_header = lengths[static_cast<std::size_t>(t)];
        offset += 8 + lengths[static_cast<std::size_t>(t)];
        // Comes after the offset and length are set, as these say where the chunk now lies.
        VKTRefreshTrackRecord(t);
    }
    return true;
}
