/*
 * Lists one track's MIDI events by decoding the track's bytes each time lines are wanted.
 * VKTMoreInitInVKTMidiInfoView has to run first, as it stores the document and track that later
 * walks and VKT_REINITIALISE use. The walk calls VKTListingEvent, which decodes one event and
 * passes time, running status and end of track on through the state record.
 */
#include "app/VKTMidiInfoView.h"

#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "midi/MidiCalculations.h"
#include "midi/MidiFile.h"

VKTMidiInfoView::VKTMidiInfoView() {
    VKT_ROUTINE_INFO();
    VKTRegisterEditingCommands();
}

VKTMidiInfoView::~VKTMidiInfoView() {
    VKT_ROUTINE_INFO();
}

void VKTMidiInfoView::OnInitialUpdate() {
    VKT_ROUTINE_INFO();
    VKTVeltrinoTextScrollView::OnInitialUpdate();
}

plat::LRESULT VKTMidiInfoView::WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    if (message == VKT_REINITIALISE) {
        return OnVKT_REINITIALISE(wParam, lParam);
    }
    return VKTVeltrinoTextScrollView::WindowProc(message, wParam, lParam);
}

void VKTMidiInfoView::VKTMoreInitInVKTMidiInfoView(VKTVeltrinoDoc* pDoc, int TrackN) {
    VKT_ROUTINE_INFO();
    pVKTVeltrinoDoc = pDoc;
    DocTrackN = TrackN;
    vVKTTrackListingWalk.VKTSetUp(this, pDoc, TrackN, "Track MIDI events: ");
}

plat::LRESULT VKTMidiInfoView::OnVKT_REINITIALISE(plat::WPARAM, plat::LPARAM) {
    VKT_ROUTINE_INFO();
    VKTMoreInitInVKTMidiInfoView(pVKTVeltrinoDoc, DocTrackN);
    return 0;
}

void VKTMidiInfoView::Derived_VKTProcessLines(ActionRoutine action, void* pData, int FirstLineN,
                                              int LastLineN) {
    VKT_ROUTINE_INFO();
    vVKTTrackListingWalk.VKTWalk(pVKTVeltrinoDoc, DocTrackN, this, FirstLineN, LastLineN, this, action,
                                 pData);
}

void VKTMidiInfoView::Derived_VKTDrawView(plat::DC* pDC, int TopLineN, int BottomLineN, int YForTopLineN) {
    VKT_ROUTINE_INFO();
    // VKTGetLine dereferences the document without a test, so nothing is drawn before set-up has
    // stored one.
    if (pVKTVeltrinoDoc != nullptr) {
        VKTDrawLines(pDC, TopLineN, BottomLineN, YForTopLineN);
    }
}

// Entered with the cursor at an event's delta time. With 480 ticks so far, delta bytes 0x83 0x60
// give 3 * 128 + 96 = 480, so the event's time becomes 960.
void VKTMidiInfoView::VKTListingEvent(int LineN, plat::String* pLine, VKTData* pVKTData,
                                      VKTTrackListingState* pState) {
    VKT_ROUTINE_INFO();
    unsigned int dt = 0;
    VKT_ReadVarLenNumber(pVKTData, &dt);
    // Wraps as the 32-bit total of a damaged file would; the position text takes a negative as 0.
    pState->dtFromStart = static_cast<int>(static_cast<unsigned int>(pState->dtFromStart) + dt);
    // The scratch record is reused for successive events, so it takes the running status from the
    // walk's state, and the end flag is cleared lest an earlier event's end carry over.
    vVKTMidiInfoView_VKTG.VKTRunningStatus = pState->RunningStatus;
    vVKTMidiInfoView_VKTG.VKTEndOfTrack = false;
    if (pLine != nullptr && pState->TimeSignature != nullptr) {
        VKTGetLine(LineN, pLine, pState->dtFromStart, pVKTData, &pState->TimeSignature,
                   &vVKTMidiInfoView_VKTG);
    } else {
        // Even when no text is wanted the event is decoded, because the next one depends on the
        // running status it leaves.
        VKTProcessMIDIFileEventForMidiInfoView(false, pLine, pVKTData, &vVKTMidiInfoView_VKTG);
    }
    pState->RunningStatus = vVKTMidiInfoView_VKTG.VKTRunningStatus;
    pState->EndOfTrack = vVKTMidiInfoView_VKTG.VKTEndOfTrack;
}

void VKTMidiInfoView::VKTGetLine(int lineN, plat::String* pCString, int dtFromStart, VKTData* pVKTData,
                                 const VKT_time_signature** AAtime_signature, VKTMidiInfoView_VKTG* pVKTG) {
    VKT_ROUTINE_INFO();
    plat::String position;
    VKT_dtFromStart2CString(&position, dtFromStart, *pVKTVeltrinoDoc->VKTGet_varray_time_signature(),
                            AAtime_signature);
    pCString->Format("%06i %s (dt_from_start %9i)", lineN, position.c_str(), dtFromStart);
    // Comes after Format, which replaces the whole string; the event's text has to follow that
    // head.
    VKTProcessMIDIFileEventForMidiInfoView(true, pCString, pVKTData, pVKTG);
}
