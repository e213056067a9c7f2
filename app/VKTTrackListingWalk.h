// The walk shared by the three listings of one track's events (the track event list, the simple
// listing and the listing in hex): from the track chunk's first delta time, one line per event, up
// to the end-of-track event, the chunk's end (clamped to the file image) or an event that would
// cross that end. Such an event gives one last line, "Event cut off by the end of the track chunk
// at 0x%08X" with the offset of its delta time. The cursor is quiet: a damaged track never shows a box while
// it is painted.
//
// Every 256 events the walk keeps the walker's state (offset, dt from start, running status,
// time-signature record), so a paint starts at the checkpoint below its first line and steps to
// that line without building text. No line text is kept. The checkpoints describe one image: the
// owner drops them when it is set up again; the walk drops them when the view has been frozen or
// unfrozen since they were taken (an edit changes the image only inside a change scope, which
// does both) and when the image's address or size has changed. A track the document no longer
// holds, or a chunk header that cannot be read, gives no lines. GUI thread only.
#pragma once

#include "app/VKTVeltrinoTextScrollView.h"
#include "foundation/VKTData.h"
#include "platform/core/String.h"

#include <vector>

class VKTVeltrinoDoc;
struct VKT_time_signature;

// What the walk carries from one event to the next.
struct VKTTrackListingState {
    int dtFromStart = 0;
    unsigned char RunningStatus = 0;
    bool EndOfTrack = false;
    // Into the document's time-signature list; the first record at the start of a walk.
    const VKT_time_signature* TimeSignature = nullptr;
};

// One listing's part of the walk.
class VKTTrackListingEvents {
public:
    virtual ~VKTTrackListingEvents() = default;
    // Reads one event, its delta time first, from the cursor: updates the state (dt from start,
    // running status, end of track) and, when pLine is not null, builds the event's line there
    // (invisible: only steps over it). A read outside the chunk throws VKTException code 0.
    virtual void VKTListingEvent(int LineN, plat::String* pLine, VKTData* pVKTData,
                                 VKTTrackListingState* pState) = 0;
};

class VKTTrackListingWalk {
public:
    // Events between two checkpoints.
    static constexpr int kEventsPerCheckpoint = 256;

    // Hands the lines FirstLineN..LastLineN of the track (fewer when the walk ends first) to the
    // view's action routine, in order.
    void VKTWalk(VKTVeltrinoDoc* pDoc, int DocTrackN, VKTTrackListingEvents* pEvents, int FirstLineN,
                 int LastLineN, VKTVeltrinoTextScrollView* pView, VKTTextScrollView::ActionRoutine action,
                 void* pData);
    void VKTDropCheckpoints();
    // Sets the view up afresh as a listing of the track: no checkpoints, one line per event the
    // analysis counted, and the title TitlePrefix + the track's name + "."; no lines, and the
    // title kept, when the document holds no such track.
    void VKTSetUp(VKTVeltrinoTextScrollView* pView, VKTVeltrinoDoc* pDoc, int DocTrackN,
                  const char* TitlePrefix);
    int VKTGetNCheckpoints() const { return static_cast<int>(Checkpoints.size()); }
    // Event EventN of the track for an edit: *pCursor, quiet and bounded by the chunk (clamped to
    // the image), at the event's delta time; *pState as the walk stands before the event (the
    // running status in force there); *pdtFromStartOfEvent its time. False when the track has no
    // such event (it ends, or its chunk is cut, first).
    static bool VKTFindEvent(VKTVeltrinoDoc* pDoc, int DocTrackN, VKTTrackListingEvents* pEvents, int EventN,
                             VKTData* pCursor, VKTTrackListingState* pState, int* pdtFromStartOfEvent);

private:
    struct Checkpoint {
        int Offset;
        int dtFromStart;
        unsigned char RunningStatus;
        int TimeSignatureN;
    };
    std::vector<Checkpoint> Checkpoints;
    // The image the checkpoints were taken on.
    const unsigned char* CheckpointsData = nullptr;
    int CheckpointsNBytes = -1;
    // The view's count of freezes and unfreezes when the checkpoints were taken.
    int CheckpointsNFreezeChanges = 0;
};
