/*
 * Lists one track's MIDI events as text, one line per event, without storing the lines. The set-up
 * gives the walk the document and track; each later request for lines makes the walk read through
 * the track chunk and call back VKTListingEvent for the events it passes. Running status and the
 * end-of-track flag are copied between the walk's state and the view's own record around each
 * event. VKT_REINITIALISE repeats the set-up with the stored document and track.
 */
#include "app/VKTSimpleTrackMidiInfoView.h"

#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "midi/MidiFile.h"

VKTSimpleTrackMidiInfoView::VKTSimpleTrackMidiInfoView() {
    VKT_ROUTINE_INFO();
}

VKTSimpleTrackMidiInfoView::~VKTSimpleTrackMidiInfoView() {
    VKT_ROUTINE_INFO();
}

void VKTSimpleTrackMidiInfoView::OnInitialUpdate() {
    VKT_ROUTINE_INFO();
    VKTVeltrinoTextScrollView::OnInitialUpdate();
}

plat::LRESULT VKTSimpleTrackMidiInfoView::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                                     plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    if (message == VKT_REINITIALISE) {
        return OnVKT_REINITIALISE(wParam, lParam);
    }
    return VKTVeltrinoTextScrollView::WindowProc(message, wParam, lParam);
}

void VKTSimpleTrackMidiInfoView::VKTMoreInitInVKTSimpleTrackMidiInfoView(VKTVeltrinoDoc* pDoc, int TrackN) {
    VKT_ROUTINE_INFO();
    pVKTVeltrinoDoc = pDoc;
    DocTrackN = TrackN;
    vVKTTrackListingWalk.VKTSetUp(this, pDoc, TrackN, "Simple Track MIDI Info: ");
}

plat::LRESULT VKTSimpleTrackMidiInfoView::OnVKT_REINITIALISE(plat::WPARAM, plat::LPARAM) {
    VKT_ROUTINE_INFO();
    VKTMoreInitInVKTSimpleTrackMidiInfoView(pVKTVeltrinoDoc, DocTrackN);
    return 0;
}

void VKTSimpleTrackMidiInfoView::Derived_VKTProcessLines(ActionRoutine action, void* pData, int FirstLineN,
                                                         int LastLineN) {
    VKT_ROUTINE_INFO();
    // The view is passed twice, first as the reader of events and then as the object the action
    // routine is called on.
    vVKTTrackListingWalk.VKTWalk(pVKTVeltrinoDoc, DocTrackN, this, FirstLineN, LastLineN, this, action,
                                 pData);
}

void VKTSimpleTrackMidiInfoView::Derived_VKTDrawView(plat::DC* pDC, int TopLineN, int BottomLineN,
                                                     int YForTopLineN) {
    VKT_ROUTINE_INFO();
    if (pVKTVeltrinoDoc != nullptr) {
        VKTDrawLines(pDC, TopLineN, BottomLineN, YForTopLineN);
    }
}

// Reads one event, starting at its delta time. A null pLine means that no text is wanted, but the
// event is still processed so that time and running status are right for the next one.
void VKTSimpleTrackMidiInfoView::VKTListingEvent(int, plat::String* pLine, VKTData* pVKTData,
                                                 VKTTrackListingState* pState) {
    VKT_ROUTINE_INFO();
    unsigned int dt = 0;
    VKT_ReadVarLenNumber(pVKTData, &dt);
    // The sum is made unsigned because signed overflow is undefined; 480 plus a delta of 120 gives
    // 600.
    pState->dtFromStart = static_cast<int>(static_cast<unsigned int>(pState->dtFromStart) + dt);
    vVKTMidiInfoView_VKTG.VKTRunningStatus = pState->RunningStatus;
    // The record is reused from event to event, so a flag left from an earlier walk would
    // otherwise end this one.
    vVKTMidiInfoView_VKTG.VKTEndOfTrack = false;
    vVKTMidiInfoView_VKTG.VKTTextForm = TextFormLines;
    if (pLine != nullptr) {
        VKTGetLine(pLine, static_cast<int>(dt), pVKTData, &vVKTMidiInfoView_VKTG);
    } else {
        VKTProcessMIDIFileEventForMidiInfoView(false, pLine, pVKTData, &vVKTMidiInfoView_VKTG);
    }
    pState->RunningStatus = vVKTMidiInfoView_VKTG.VKTRunningStatus;
    pState->EndOfTrack = vVKTMidiInfoView_VKTG.VKTEndOfTrack;
}

void VKTSimpleTrackMidiInfoView::VKTGetLine(plat::String* pCString, int dt, VKTData* pVKTData,
                                            VKTMidiInfoView_VKTG* pVKTG) {
    VKT_ROUTINE_INFO();
    // Format replaces the string's content, so it comes before the event's text. A delta of 480
    // gives "v0x000001E0 (dt       480)".
    pCString->Format("v0x%08X (dt %9i)", static_cast<unsigned int>(dt), dt);
    VKTProcessMIDIFileEventForMidiInfoView(true, pCString, pVKTData, pVKTG);
}
