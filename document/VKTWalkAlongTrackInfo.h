// The records of the edit engine: where one event stands in the file image, the state of a walk
// along one track with the records its stop-at handlers read, and the pieces of bytes that an
// insert or a replacement is made of. Plain records; offsets are valid until the next edit.
#pragma once

#include <cstdint>

// The position of one event.
struct VKTEventInfo {
    std::int32_t dt = 0;                      // the event's delta time
    std::int32_t dtFromStart = 0;             // the sum of the deltas up to and including its own
    std::int32_t OffsetInFileOfdtOfEvent = 0; // first byte of its delta time
    std::int32_t OffsetInFileOfEvent = 0; // first byte after the delta (status, or data under running status)
    std::int32_t OffsetInFileAfterEvent = 0; // first byte after the event (the next delta)
};

// How one event is stored, as the walk read it.
struct VKTEventStatusInfo {
    // A channel event's status (its own byte, or the running status it is read under); else the
    // event's first byte (F0, F7, FF, a system byte).
    unsigned char Status = 0;
    bool IsChannel = false;
    bool HasOwnStatus = false;
    bool IsEndOfTrack = false;
    unsigned char MetaType = 0; // FF events only
    // The status in force before the event for a reader that ends running status at every event
    // that is not a channel event, as the standard does; 0 for none. A channel event stored without
    // a status byte is read alike by every reader only while this equals its Status.
    unsigned char StrictStatusBefore = 0;
    // The same after the event: its status for a channel event, else 0.
    unsigned char StrictStatusAfter() const { return IsChannel ? Status : 0; }
};

class VKTWalkAlongTrackInfo {
public:
    VKTWalkAlongTrackInfo(int TrackN, const void* pStopAt) : DocTrackN(TrackN), pStopAtInfo(pStopAt) {}

    int DocTrackN;
    const void* pStopAtInfo; // read only by the stop-at handler
    unsigned char RunningStatus = 0;
    int OffsetInFileOfFirstDataByte = 0; // of the current channel event
    int EventN = 0;                      // of the current event, from 0
    VKTEventInfo EventInfoOfPreviousEvent;
    VKTEventInfo EventInfoOfEvent;
    VKTEventStatusInfo StatusInfoOfPreviousEvent;
    VKTEventStatusInfo StatusInfoOfEvent;
};

struct VKTStopAtdtFromStart_Info {
    int dtFromStart_ToStopAt;
};
struct VKTStopAtEventN_Info {
    int EventN_ToStopAt;
};
struct VKTStopAtOffsetInFileOfEvent_Info {
    int OffsetInFileOfEvent_ToStopAt;
};
// The positions of a track's events, collected by a walk: room for NMIDIEventsInDocTrack.
struct VKTMIDIEventsInDocTrack_Info {
    int NMIDIEventsInDocTrack;
    VKTEventInfo* pEventInfos;
};

// Count bytes at Address; in an event given in pieces, a null address stands for Count written as
// a variable-length quantity.
struct VKTDataPiece {
    const void* Address;
    int Count;
};
