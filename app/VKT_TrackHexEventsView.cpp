/*
 * Lists a track's MIDI events one per line: number, file offset, time from the start, then the
 * bytes of the delta time and of the event in hex. The walk object goes through the track, and
 * VKTListingEvent handles one event, either writing its line or only stepping over it. Both ways
 * run the same event parser, which moves the data position and updates the running status. What
 * must last from one event to the next travels in VKTTrackListingState; the view's own record is
 * only working space for the current event.
 */
#include "app/VKT_TrackHexEventsView.h"

#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "midi/MidiFile.h"
#include "midi/ProcessMIDIFileEvent.h"

namespace {

// Every hook takes its default (the event's data skipped) but the end of track, which ends the
// listing's walk (at FF 2F, and at a data byte without a running status).
struct TrackHexEventsHooks : VKTMidiEventHooks<TrackHexEventsHooks> {
    explicit TrackHexEventsHooks(VKT_TrackHexEventsView_VKTG* pVKTG) : pVKTG(pVKTG) { VKT_ROUTINE_INFO(); }
    void VKTOnEndOfTrack(const VKTMidiEvent&) {
        VKT_ROUTINE_INFO();
        pVKTG->VKTEndOfTrack = true;
    }
    VKT_TrackHexEventsView_VKTG* pVKTG;
};

// " %02X" for each of the bytes from..to of the image, at most kMaxBytesShown, then " ...".
void VKTAppendHexBytes(plat::String* pCString, const unsigned char* data, int from, int to) {
    // An empty range adds nothing, and the dots appear only when bytes were left out.
    const int shown = to - from > VKT_TrackHexEventsView::kMaxBytesShown
                          ? VKT_TrackHexEventsView::kMaxBytesShown
                          : to - from;
    for (int i = 0; i < shown; ++i) {
        pCString->AppendFormat(" %02X", data[from + i]);
    }
    if (shown < to - from) {
        *pCString += " ...";
    }
}

} // namespace

// The flag and the string are not used: the caller makes the text from the data offsets before and
// after this call. What counts here is that the position moves past the event and that pVKTG gets
// the new running status and end mark.
void VKTProcessMIDIFileEventForVKT_TrackHexEventsView(bool, plat::String*, VKTData* pVKTData,
                                                      VKT_TrackHexEventsView_VKTG* pVKTG) {
    TrackHexEventsHooks hooks(pVKTG);
    ProcessMIDIFileEvent(pVKTData, pVKTG->VKTRunningStatus, hooks);
}

VKT_TrackHexEventsView::VKT_TrackHexEventsView() {
    VKT_ROUTINE_INFO();
}

VKT_TrackHexEventsView::~VKT_TrackHexEventsView() {
    VKT_ROUTINE_INFO();
}

void VKT_TrackHexEventsView::OnInitialUpdate() {
    VKT_ROUTINE_INFO();
    VKTVeltrinoTextScrollView::OnInitialUpdate();
}

plat::LRESULT VKT_TrackHexEventsView::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                                 plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    if (message == VKT_REINITIALISE) {
        return OnVKT_REINITIALISE(wParam, lParam);
    }
    return VKTVeltrinoTextScrollView::WindowProc(message, wParam, lParam);
}

void VKT_TrackHexEventsView::VKTMoreInitInVKT_TrackHexEventsView(VKTVeltrinoDoc* pDoc, int TrackN) {
    VKT_ROUTINE_INFO();
    // Remembered for VKT_REINITIALISE, which sets up the same track again.
    pVKTVeltrinoDoc = pDoc;
    DocTrackN = TrackN;
    vVKTTrackListingWalk.VKTSetUp(this, pDoc, TrackN, "Track MIDI events in hex: ");
}

plat::LRESULT VKT_TrackHexEventsView::OnVKT_REINITIALISE(plat::WPARAM, plat::LPARAM) {
    VKT_ROUTINE_INFO();
    VKTMoreInitInVKT_TrackHexEventsView(pVKTVeltrinoDoc, DocTrackN);
    return 0;
}

void VKT_TrackHexEventsView::Derived_VKTProcessLines(ActionRoutine action, void* pData, int FirstLineN,
                                                     int LastLineN) {
    VKT_ROUTINE_INFO();
    vVKTTrackListingWalk.VKTWalk(pVKTVeltrinoDoc, DocTrackN, this, FirstLineN, LastLineN, this, action,
                                 pData);
}

void VKT_TrackHexEventsView::Derived_VKTDrawView(plat::DC* pDC, int TopLineN, int BottomLineN,
                                                 int YForTopLineN) {
    VKT_ROUTINE_INFO();
    if (pVKTVeltrinoDoc != nullptr) {
        VKTDrawLines(pDC, TopLineN, BottomLineN, YForTopLineN);
    }
}

void VKT_TrackHexEventsView::VKTListingEvent(int LineN, plat::String* pLine, VKTData* pVKTData,
                                             VKTTrackListingState* pState) {
    VKT_ROUTINE_INFO();
    // Cleared for each event, since the hook only ever sets it.
    vVKT_TrackHexEventsView_VKTG.VKTEndOfTrack = false;
    // Running status and time come from the caller's state, not from the previous call, so that a
    // walk can go on from a saved state in the middle of a track.
    vVKT_TrackHexEventsView_VKTG.VKTRunningStatus = pState->RunningStatus;
    vVKT_TrackHexEventsView_VKTG.VKTdtFromStart = pState->dtFromStart;
    if (pLine != nullptr) {
        VKTGetLine(LineN, pLine, pVKTData, &vVKT_TrackHexEventsView_VKTG);
    } else {
        // No text is wanted, but the delta time and the event must still be read: the next event's
        // position, running status and time depend on them. Keep this branch in step with
        // VKTGetLine.
        unsigned int dt = 0;
        VKT_ReadVarLenNumber(pVKTData, &dt);
        // Added as unsigned, because a signed sum that overflows is undefined in C++.
        vVKT_TrackHexEventsView_VKTG.VKTdtFromStart =
            static_cast<int>(static_cast<unsigned int>(vVKT_TrackHexEventsView_VKTG.VKTdtFromStart) + dt);
        VKTProcessMIDIFileEventForVKT_TrackHexEventsView(false, nullptr, pVKTData,
                                                         &vVKT_TrackHexEventsView_VKTG);
    }
    // Handed back only after the event has been read, so the state now describes the point just
    // behind it.
    pState->RunningStatus = vVKT_TrackHexEventsView_VKTG.VKTRunningStatus;
    pState->EndOfTrack = vVKT_TrackHexEventsView_VKTG.VKTEndOfTrack;
    pState->dtFromStart = vVKT_TrackHexEventsView_VKTG.VKTdtFromStart;
}

void VKT_TrackHexEventsView::VKTGetLine(int lineN, plat::String* pCString, VKTData* pVKTData,
                                        VKT_TrackHexEventsView_VKTG* pVKTG) {
    VKT_ROUTINE_INFO();
    // The start of the data, not the current position; the offsets taken below are indexes from
    // here.
    const unsigned char* data = pVKTData->VKT_GetData();
    const int OffsetOfdt = pVKTData->VKT_GetOffset();
    unsigned int dt = 0;
    VKT_ReadVarLenNumber(pVKTData, &dt);
    pVKTG->VKTdtFromStart = static_cast<int>(static_cast<unsigned int>(pVKTG->VKTdtFromStart) + dt);
    pCString->Format("%06i    %08X %9i", lineN, static_cast<unsigned int>(OffsetOfdt), pVKTG->VKTdtFromStart);

    const int OffsetOfEvent = pVKTData->VKT_GetOffset();
    // Three blanks, the width of one " %02X", for each delta-time column not needed. They go in
    // front, so the delta time is right-aligned and the event bytes start in the same column on
    // each line.
    for (int column = OffsetOfEvent - OffsetOfdt; column < kDeltaTimeColumns; ++column) {
        *pCString += "   ";
    }
    VKTAppendHexBytes(pCString, data, OffsetOfdt, OffsetOfEvent);

    // Must run between the two offset readings: it adds no text, but moves the position to the end
    // of the event.
    VKTProcessMIDIFileEventForVKT_TrackHexEventsView(true, pCString, pVKTData, pVKTG);
    *pCString += "  ";
    const int OffsetAfterEvent = pVKTData->VKT_GetOffset();
    // The length test comes first so that no byte is read for an event that took none. A first
    // byte below 0x80 is data: after 90 3C 40, an event stored as 3E 40 is shown with a blank
    // column, which puts 3E under 3C.
    if (OffsetAfterEvent > OffsetOfEvent && data[OffsetOfEvent] < 0x80) {
        *pCString += "   "; // in place of the status byte of the running status
    }
    VKTAppendHexBytes(pCString, data, OffsetOfEvent, OffsetAfterEvent);
}
