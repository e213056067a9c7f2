// The "Track MIDI events" window of one track: one line per event of the track's chunk in the
// document's file image, "%06i %s (dt_from_start %9i)" (the event's number, its song position and
// its time in delta ticks from the start) and the event's text. Nothing of the events is copied:
// each paint, print or Copy walks the chunk again (the shared walk with its checkpoints), so the
// lines show the image's current bytes. Until the document sets it up the view draws nothing.
//
// With extra features on it is also where single events of the track are edited: a right-click
// offers menu 182 (add before or after the clicked line, delete, modify in the event's editor), a
// line dragged onto another place reorders simultaneous events, and the Diagnostics commands set
// the track's velocities and fit the view to its window. The view never writes bytes itself: it
// asks the user through the event editors and hands the values to the document's edits, whose
// change handling rebuilds, repaints or closes this list. GUI thread only.
#pragma once

#include "app/VKTTrackListingWalk.h"
#include "app/VKTVeltrinoTextScrollView.h"
#include "foundation/VKTData.h"
#include "midi/MidiInfo.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"

class VKTVeltrinoDoc;
struct VKT_time_signature;
namespace plat {
class CmdUI;
}

class VKTMidiInfoView : public VKTVeltrinoTextScrollView, private VKTTrackListingEvents {
public:
    VKTMidiInfoView();
    ~VKTMidiInfoView() override;

    void OnInitialUpdate() override;
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

    // The track's event count as the number of lines and "Track MIDI events: <name>." as the
    // title. A track the document no longer holds gives no lines and keeps the title.
    void VKTMoreInitInVKTMidiInfoView(VKTVeltrinoDoc* pDoc, int DocTrackN);
    // The set-up again with the stored document and track (after an edit); 0.
    plat::LRESULT OnVKT_REINITIALISE(plat::WPARAM wParam, plat::LPARAM lParam);

    // One line: the cursor stands after the event's delta time; dtFromStart is the event's time.
    // The time-signature cursor is moved to the record of that time.
    void VKTGetLine(int lineN, plat::String* pCString, int dtFromStart, VKTData* pVKTData,
                    const VKT_time_signature** AAtime_signature, VKTMidiInfoView_VKTG* pVKTG);

    VKTVeltrinoDoc* VKTGetDocument() const { return pVKTVeltrinoDoc; }
    int VKTGetDocTrackN() const { return DocTrackN; }

    // ---- Editing (extra features on). Lines are events of the track as the document now holds
    // it: a line at or past the track's current event count (a list not yet rebuilt after an
    // edit) does nothing.
    void OnRButtonUp(plat::UINT nFlags, plat::Point point) override;
    void OnLButtonDown(plat::UINT nFlags, plat::Point point) override;
    void OnLButtonUp(plat::UINT nFlags, plat::Point point) override;
    void OnLButtonDblClk(plat::UINT nFlags, plat::Point point) override;
    void OnMouseMove(plat::UINT nFlags, plat::Point point) override;

    void OnAdddeletemodifyAddControlchange();
    void OnAdddeletemodifyAddKeysignature();
    void OnAdddeletemodifyAddNoteonoff();
    void OnAdddeletemodifyAddProgramchange();
    void OnAdddeletemodifyAddSequenceOrTrackName();
    void OnAdddeletemodifyAddTimesignature();
    void OnAdddeletemodifyAddSysexEvent();
    void OnAdddeletemodifyDelete();
    void OnAdddeletemodifyModify();
    void OnDiagnosticsAdjustnotevelocities();
    void OnDiagnosticsFitviewtowindow();
    void VKT_OnUpdateAdddeletemodifyAddSomething(plat::CmdUI* pCmdUI);
    void OnUpdateAdddeletemodifyDelete(plat::CmdUI* pCmdUI);
    void OnUpdateAdddeletemodifyModify(plat::CmdUI* pCmdUI);
    void OnUpdateDiagnosticsAdjustnotevelocities(plat::CmdUI* pCmdUI);
    void OnUpdateDiagnosticsFitviewtowindow(plat::CmdUI* pCmdUI);

    // The event of a line, 0 <= LineN < number of lines.
    void VKTDelete(int LineN);
    void VKTModify(int LineN);
    using AddRoutine = void (VKTMidiInfoView::*)(int LineNToInsertBefore, int dtFromStartOfEvent);
    void VKT_AddEvent(AddRoutine routine);
    void VKT_AddControlchange(int LineNToInsertBefore, int dtFromStartOfEvent);
    void VKT_AddNoteonoff(int LineNToInsertBefore, int dtFromStartOfEvent);
    void VKT_AddProgramchange(int LineNToInsertBefore, int dtFromStartOfEvent);
    void VKT_AddSequenceOrTrackName(int LineNToInsertBefore, int dtFromStartOfEvent);
    void VKT_AddSysexEvent(int LineNToInsertBefore, int dtFromStartOfEvent);
    // The right-clicked line when the click was in its upper half, else the line after it.
    int VKT_GetLineNToInsertBefore();
    void VKT_MoveLine_FirstToLast(int FirstLineN, int LastLineN);
    void VKT_MoveLine_LastToFirst(int FirstLineN, int LastLineN);
    void VKT_AdjustNoteVelocities();

    // The event dispatch: the cursor stands at the delta time of event LineN, read under the
    // running status in force there; each kind goes to its modifier, and what cannot be edited
    // here gets "Failed to modify Midi event".
    void VKTMaybeModifyEvent(VKTData* pVKTData, int DocTrackN, int LineN, int dtFromStartOfEvent,
                             unsigned char RunningStatus);
    void VKTMaybeModifyNoteOnOffEvent(int OffsetInFileOfdtOfEvent, int OffsetInFileOfEvent, VKTData* pVKTData,
                                      unsigned char FirstDataByte, unsigned char StatusByte,
                                      int dtFromStartOfEvent);
    void VKTMaybeModifyControlChangeEvent(int OffsetInFileOfdtOfEvent, int OffsetInFileOfEvent,
                                          VKTData* pVKTData, unsigned char FirstDataByte,
                                          unsigned char StatusByte, int dtFromStartOfEvent);
    void VKTMaybeModifyProgramChangeEvent(int OffsetInFileOfdtOfEvent, int OffsetInFileOfEvent,
                                          VKTData* pVKTData, unsigned char FirstDataByte,
                                          unsigned char StatusByte, int dtFromStartOfEvent);
    void VKTMaybeModifySysexEvent(int OffsetInFileOfdtOfEvent, int OffsetInFileOfEvent, VKTData* pVKTData,
                                  int DocTrackN, int LineN, int dtFromStartOfEvent, int length);
    void VKTMaybeModifySequenceOrTrackNameEvent(int OffsetInFileOfdtOfEvent, int OffsetInFileOfEvent,
                                                VKTData* pVKTData, int DocTrackN, int LineN,
                                                int dtFromStartOfEvent, const unsigned char* pText,
                                                int length);
    // True when the end of track was moved.
    bool VKTMaybeModifyEndOfTrackEvent(int OffsetInFileOfdtOfEvent, int OffsetInFileOfEvent,
                                       VKTData* pVKTData, int DocTrackN, int LineN, int dtFromStartOfEvent,
                                       int length);
    void VKTMaybeModifyKeySignatureEvent(int OffsetInFileOfEvent, VKTData* pVKTData, int sf, int mi);
    void VKTMaybeModifyTextEvent();

    int VKTGetRightClickedLineN() const { return VKTRightClickedLineN; }
    bool VKTGetRightClickedAboveCentreOfLine() const { return VKTRightClickedAboveCentreOfLine; }
    bool VKTIsDragging() const { return VKTDragging; }

protected:
    void Derived_VKTProcessLines(ActionRoutine action, void* pData, int FirstLineN, int LastLineN) override;
    void Derived_VKTDrawView(plat::DC* pDC, int TopLineN, int BottomLineN, int YForTopLineN) override;

private:
    void VKTListingEvent(int LineN, plat::String* pLine, VKTData* pVKTData,
                         VKTTrackListingState* pState) override;

    void VKTRegisterEditingCommands();
    static bool VKTFeaturesEnabled();
    // The latest time the end of track may be moved to: one dt before bar 10000, beat 1, as far as
    // an int holds it (INT_MAX - 1), and never before Earliest.
    int VKTLatestEndOfTrack(int Earliest) const;
    // The track's current event count (0 without a document or track): what an edit may address.
    int VKTNEventsInTrackNow() const;
    // Whether the right-clicked line is an event of the track as it stands.
    bool VKTRightClickedLineIsEvent() const;

    int DocTrackN = 0;
    VKTVeltrinoDoc* pVKTVeltrinoDoc = nullptr;
    int VKTRightClickedLineN = 0;
    bool VKTRightClickedAboveCentreOfLine = false;
    int VKTDragSourceLineN = 0;
    bool VKTDragging = false;
    VKTMidiInfoView_VKTG vVKTMidiInfoView_VKTG;
    VKTTrackListingWalk vVKTTrackListingWalk;
};
