/*
 * Reads a track chunk event by event for the listing views, which decode each event in
 * VKTListingEvent. VKTSetUp sets a view's line count and title; VKTWalk then hands a range of
 * lines to an action routine. MIDI events vary in length, and their time and running status depend
 * on earlier ones, so a line is reached only by reading forward. VKTWalk therefore keeps
 * checkpoints at intervals of kEventsPerCheckpoint events and starts from the last useful one,
 * while VKTFindEvent uses none and reads from the first event.
 */
#include "app/VKTTrackListingWalk.h"

#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTException.h"
#include "foundation/VKTRoutineInfo.h"
#include "midi/MidiFile.h"

#include <algorithm>

void VKTTrackListingWalk::VKTDropCheckpoints() {
    VKT_ROUTINE_INFO();
    Checkpoints.clear();
}

void VKTTrackListingWalk::VKTSetUp(VKTVeltrinoTextScrollView* pView, VKTVeltrinoDoc* pDoc, int DocTrackN,
                                   const char* TitlePrefix) {
    VKT_ROUTINE_INFO();
    // Dropped even if the set-up then fails, since the old checkpoints may belong to another
    // document or track.
    VKTDropCheckpoints();
    if (pDoc == nullptr || DocTrackN < 0 || DocTrackN >= pDoc->VKTGetNDocTracks__int16()) {
        pView->VKTSetNLines(0);
        return;
    }
    const VKT_arrange_track_info* info = pDoc->VKTGetAarrange_track_info(DocTrackN);
    pView->VKTSetNLines(info->VKTNMIDIEventsInDocTrack);
    plat::String title(TitlePrefix);
    // A track with a null name gets just the prefix and the full stop.
    title += info->TrackName ? info->TrackName.get() : "";
    title += ".";
    pView->VKT_SetViewTitle(title.c_str());
}

// On success the cursor stands at the delta time of event EventN and pState is as the event before
// left it. With deltas 0, 480 and 240 and EventN 2, a reader that adds up deltas leaves
// dtFromStart at 480, and pdtFromStartOfEvent gets 720. On false that output is not written,
// though cursor and state may already have moved.
bool VKTTrackListingWalk::VKTFindEvent(VKTVeltrinoDoc* pDoc, int DocTrackN, VKTTrackListingEvents* pEvents,
                                       int EventN, VKTData* pCursor, VKTTrackListingState* pState,
                                       int* pdtFromStartOfEvent) {
    VKT_ROUTINE_INFO_STATIC();
    if (pDoc == nullptr || DocTrackN < 0 || DocTrackN >= pDoc->VKTGetNDocTracks__int16() || EventN < 0) {
        return false;
    }
    const unsigned char* data = pDoc->VKTGetAData();
    const int NBytes = static_cast<int>(pDoc->VKTGetNBytes());
    const VKT_arrange_track_info* info = pDoc->VKTGetAarrange_track_info(DocTrackN);
    pCursor->VKT_InitIn_VKTData(data, NBytes);
    pCursor->VKT_SetQuiet(true);
    pCursor->VKT_SetOffset(info->OffsetInFileOfTrackChunk);
    const VKTVArray<VKT_time_signature>& TimeSignatures = *pDoc->VKTGet_varray_time_signature();
    *pState = VKTTrackListingState{};
    pState->TimeSignature = TimeSignatures.GetNUsed() > 0 ? TimeSignatures.GetAt(0) : nullptr;
    try {
        int track_end = 0;
        int track_length_in_track_header = 0;
        if (!VKT_read_track_header(pCursor, &track_end, &track_length_in_track_header)) {
            return false;
        }
        const int FirstEventOffset = pCursor->VKT_GetOffset();
        // The cursor is limited to this chunk so that a damaged event cannot read on into the next
        // one. Offsets still count from the start of the image, so the saved one stays valid.
        pCursor->VKT_InitIn_VKTData(data, std::min(track_end, NBytes));
        pCursor->VKT_SetOffset(FirstEventOffset);
        for (int n = 0; n < EventN; ++n) {
            if (pState->EndOfTrack || pCursor->VKT_GetOffset() >= pCursor->VKT_GetSize()) {
                return false;
            }
            pEvents->VKTListingEvent(n, nullptr, pCursor, pState);
        }
        if (pState->EndOfTrack || pCursor->VKT_GetOffset() >= pCursor->VKT_GetSize()) {
            return false;
        }
        const int OffsetOfdt = pCursor->VKT_GetOffset();
        unsigned int dt = 0;
        // The delta is read ahead only for the result; the cursor then goes back so that the
        // caller can read the event from its start.
        VKT_ReadVarLen(pCursor, &dt);
        pCursor->VKT_SetOffset(OffsetOfdt);
        *pdtFromStartOfEvent = static_cast<int>(static_cast<unsigned int>(pState->dtFromStart) + dt);
    } catch (const VKTException& e) {
        // Running out of bytes means that there is no such event; other errors go on to the
        // caller.
        if (e.VKT_GetCode() != VKTException::VKT_ReadPastEnd) {
            throw;
        }
        return false;
    }
    return true;
}

void VKTTrackListingWalk::VKTWalk(VKTVeltrinoDoc* pDoc, int DocTrackN, VKTTrackListingEvents* pEvents,
                                  int FirstLineN, int LastLineN, VKTVeltrinoTextScrollView* pView,
                                  VKTTextScrollView::ActionRoutine action, void* pData) {
    VKT_ROUTINE_INFO();
    if (pDoc == nullptr || DocTrackN < 0 || DocTrackN >= pDoc->VKTGetNDocTracks__int16() ||
        LastLineN < FirstLineN) {
        return;
    }
    const unsigned char* data = pDoc->VKTGetAData();
    const int NBytes = static_cast<int>(pDoc->VKTGetNBytes());
    // Checkpoints hold for one image only. The freeze count is compared too because content can
    // change while address and size stay the same.
    if (data != CheckpointsData || NBytes != CheckpointsNBytes ||
        pView->VKT_GetNFreezeChanges() != CheckpointsNFreezeChanges) {
        Checkpoints.clear();
        CheckpointsData = data;
        CheckpointsNBytes = NBytes;
        CheckpointsNFreezeChanges = pView->VKT_GetNFreezeChanges();
    }
    const VKT_arrange_track_info* info = pDoc->VKTGetAarrange_track_info(DocTrackN);

    VKTData cursor;
    cursor.VKT_InitIn_VKTData(data, NBytes);
    cursor.VKT_SetQuiet(true);
    cursor.VKT_SetOffset(info->OffsetInFileOfTrackChunk);
    int track_end = 0;
    int track_length_in_track_header = 0;
    bool HeaderRead = false;
    try {
        HeaderRead = VKT_read_track_header(&cursor, &track_end, &track_length_in_track_header);
    } catch (const VKTException&) {
        // An unreadable header is treated like a rejected one: the walk ends without handing over
        // a line.
        HeaderRead = false;
    }
    if (!HeaderRead) {
        return;
    }
    const int FirstEventOffset = cursor.VKT_GetOffset();
    // The cursor ends where the chunk ends, or the image when the header claims more.
    const int ChunkEnd = std::min(track_end, NBytes);
    cursor.VKT_InitIn_VKTData(data, ChunkEnd);

    const VKTVArray<VKT_time_signature>& TimeSignatures = *pDoc->VKTGet_varray_time_signature();
    const int NTimeSignatures = TimeSignatures.GetNUsed();
    const VKT_time_signature* FirstTimeSignature = NTimeSignatures > 0 ? TimeSignatures.GetAt(0) : nullptr;

    // The first checkpoint is the first event, so a different offset shows that the rest were made
    // for another chunk position.
    if (!Checkpoints.empty() && Checkpoints.front().Offset != FirstEventOffset) {
        Checkpoints.clear();
    }
    if (Checkpoints.empty()) {
        // Event 0 starts at time 0 with no running status and the first time signature. This entry
        // also keeps the list from being empty, which the index below relies on.
        Checkpoints.push_back(Checkpoint{FirstEventOffset, 0, 0, 0});
    }
    const int k =
        std::min(std::max(FirstLineN, 0) / kEventsPerCheckpoint, static_cast<int>(Checkpoints.size()) - 1);
    // The push_back in the loop may move the vector's storage, so this reference must not be used
    // after the loop starts.
    const Checkpoint& start = Checkpoints[static_cast<std::size_t>(k)];
    cursor.VKT_SetOffset(start.Offset);
    VKTTrackListingState state;
    state.dtFromStart = start.dtFromStart;
    state.RunningStatus = start.RunningStatus;
    // The checkpoint stores an index, not a pointer, and it is clamped in case the list has become
    // shorter.
    state.TimeSignature = FirstTimeSignature != nullptr
                              ? FirstTimeSignature + std::min(start.TimeSignatureN, NTimeSignatures - 1)
                              : nullptr;

    plat::String line;
    for (int LineN = k * kEventsPerCheckpoint; LineN <= LastLineN && !state.EndOfTrack; ++LineN) {
        // Only the next checkpoint in sequence is added, so entry n describes the state before
        // event n * kEventsPerCheckpoint, and reading past existing ones adds no duplicates.
        if (LineN % kEventsPerCheckpoint == 0 &&
            LineN / kEventsPerCheckpoint == static_cast<int>(Checkpoints.size())) {
            const int TimeSignatureN = state.TimeSignature != nullptr
                                           ? static_cast<int>(state.TimeSignature - FirstTimeSignature)
                                           : 0;
            Checkpoints.push_back(
                Checkpoint{cursor.VKT_GetOffset(), state.dtFromStart, state.RunningStatus, TimeSignatureN});
        }
        const int OffsetOfdt = cursor.VKT_GetOffset();
        // Ends the listing of a chunk whose bytes run out without an end-of-track event.
        if (OffsetOfdt >= ChunkEnd) {
            break;
        }
        // Events between the checkpoint and FirstLineN are read for their effect on the state and
        // produce no text.
        const bool visible = LineN >= FirstLineN;
        line.clear();
        try {
            pEvents->VKTListingEvent(LineN, visible ? &line : nullptr, &cursor, &state);
        } catch (const VKTException& e) {
            if (e.VKT_GetCode() != VKTException::VKT_ReadPastEnd) {
                throw;
            }
            // The cut-off event still gets a line, showing the offset where its delta time starts.
            if (visible) {
                (pView->*action)(plat::StringPrintf("Event cut off by the end of the track chunk at 0x%08X",
                                                    static_cast<unsigned>(OffsetOfdt)),
                                 LineN, pData);
            }
            // The next event's start is unknown after a failed read, so the walk cannot go on.
            return;
        }
        if (visible) {
            (pView->*action)(line, LineN, pData);
        }
    }
}
