// The track event list's editing: the right-click menu and its commands, the drag of a line, the
// double click and the two Diagnostics commands.
#include "app/VKTEventEditors.h"
#include "app/VKTMidiInfoView.h"
#include "app/VKTNewTrackEvent.h"
#include "app/VKTVeltrinoApp.h"
#include "dialogs/VKT_NoteVelocities_Dialog.h"
#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKTWarning.h"
#include "platform/messages/CmdTarget.h"
#include "resources/VKTCommandIds.h"

namespace {

constexpr plat::UINT kTrackEventsPopupMenu = 182;
// The logical size of "Fit view to window", stretched over the whole client area.
constexpr int kFitViewExtent = 500;

// An add of one kind: its editor opened on a record at the time shown at the insertion point, and
// on OK the event made from the record inserted at the time the editor leaves.
template <class Info>
void VKTAddFromEditor(VKTVeltrinoDoc* pDoc, VKT_ChangeType vVKT_ChangeType, int DocTrackN,
                      int LineNToInsertBefore, int dtFromStartOfEvent) {
    // The record type picks the editor here and the VKTNewEventBytes overload below, so one body
    // serves each kind. Any end of the editor but OK drops the record and leaves the document
    // untouched.
    Info vInfo(dtFromStartOfEvent);
    if (VKTRunEventEditor(&vInfo, pDoc)) {
        // Both times go along because their difference decides the place. Shown 480 and left at
        // 480, the event goes directly before LineNToInsertBefore; changed to 960, it goes in by
        // time and that line no longer matters.
        VKTInsertNewEvent(pDoc, vVKT_ChangeType, DocTrackN, LineNToInsertBefore, dtFromStartOfEvent,
                          vInfo.dtFromStartOfEvent, VKTNewEventBytes(vInfo));
    }
}

} // namespace

// Ties each menu command to its handler and to the routine that enables it. The callbacks hold a
// plain pointer to this view, so they must not be run after it is gone.
void VKTMidiInfoView::VKTRegisterEditingCommands() {
    VKT_ROUTINE_INFO();
    // The kinds of Add share one update routine, since whether an event can go in depends on the
    // clicked position and not on the kind.
    const auto add = [this](plat::UINT id, void (VKTMidiInfoView::*handler)()) {
        OnCommandId(id, [this, handler] { (this->*handler)(); });
        OnUpdateCommandId(id,
                          [this](plat::CmdUI* pCmdUI) { VKT_OnUpdateAdddeletemodifyAddSomething(pCmdUI); });
    };
    add(ID_ADDDELETEMODIFY_ADD_CONTROLCHANGE, &VKTMidiInfoView::OnAdddeletemodifyAddControlchange);
    add(ID_ADDDELETEMODIFY_ADD_KEYSIGNATURE, &VKTMidiInfoView::OnAdddeletemodifyAddKeysignature);
    add(ID_ADDDELETEMODIFY_ADD_NOTEONOFF, &VKTMidiInfoView::OnAdddeletemodifyAddNoteonoff);
    add(ID_ADDDELETEMODIFY_ADD_PROGRAMCHANGE, &VKTMidiInfoView::OnAdddeletemodifyAddProgramchange);
    add(ID_ADDDELETEMODIFY_ADD_SEQUENCEORTRACKNAME,
        &VKTMidiInfoView::OnAdddeletemodifyAddSequenceOrTrackName);
    add(ID_ADDDELETEMODIFY_ADD_TIMESIGNATURE, &VKTMidiInfoView::OnAdddeletemodifyAddTimesignature);
    add(ID_ADDDELETEMODIFY_ADD_SYSEXEVENT, &VKTMidiInfoView::OnAdddeletemodifyAddSysexEvent);
    // Delete and Modify have update routines of their own because their limits differ: the menu
    // offers Modify on the track's last event but not Delete.
    OnCommandId(ID_ADDDELETEMODIFY_DELETE, [this] { OnAdddeletemodifyDelete(); });
    OnUpdateCommandId(ID_ADDDELETEMODIFY_DELETE,
                      [this](plat::CmdUI* pCmdUI) { OnUpdateAdddeletemodifyDelete(pCmdUI); });
    OnCommandId(ID_ADDDELETEMODIFY_MODIFY, [this] { OnAdddeletemodifyModify(); });
    OnUpdateCommandId(ID_ADDDELETEMODIFY_MODIFY,
                      [this](plat::CmdUI* pCmdUI) { OnUpdateAdddeletemodifyModify(pCmdUI); });
    OnCommandId(ID_DIAGNOSTICS_ADJUSTNOTEVELOCITIES, [this] { OnDiagnosticsAdjustnotevelocities(); });
    OnUpdateCommandId(ID_DIAGNOSTICS_ADJUSTNOTEVELOCITIES,
                      [this](plat::CmdUI* pCmdUI) { OnUpdateDiagnosticsAdjustnotevelocities(pCmdUI); });
    OnCommandId(ID_DIAGNOSTICS_FITVIEWTOWINDOW, [this] { OnDiagnosticsFitviewtowindow(); });
    OnUpdateCommandId(ID_DIAGNOSTICS_FITVIEWTOWINDOW,
                      [this](plat::CmdUI* pCmdUI) { OnUpdateDiagnosticsFitviewtowindow(pCmdUI); });
}

// Reads the setting afresh at each call, so a change takes effect at the next command or mouse
// press. No application object counts as off.
bool VKTMidiInfoView::VKTFeaturesEnabled() {
    VKT_ROUTINE_INFO_STATIC();
    const VKTVeltrinoApp* app = VKTVeltrinoApp::VKTGetApp();
    return app != nullptr && app->VKTGetFeaturesEnabled();
}

// Asks the document each time instead of using the view's line count, which can lag behind after
// an edit. With no document or a track number out of range it gives 0, so a caller's test of "line
// < count" fails without a further check.
int VKTMidiInfoView::VKTNEventsInTrackNow() const {
    VKT_ROUTINE_INFO();
    if (pVKTVeltrinoDoc == nullptr || DocTrackN < 0 ||
        DocTrackN >= pVKTVeltrinoDoc->VKTGetNDocTracks__int16()) {
        return 0;
    }
    return pVKTVeltrinoDoc->VKTGetAarrange_track_info(DocTrackN)->VKTNMIDIEventsInDocTrack;
}

bool VKTMidiInfoView::VKTRightClickedLineIsEvent() const {
    VKT_ROUTINE_INFO();
    return VKTRightClickedLineN >= 0 && VKTRightClickedLineN < VKTGetNLines() &&
           VKTRightClickedLineN < VKTNEventsInTrackNow();
}

// ---- the mouse ----

void VKTMidiInfoView::OnRButtonUp(plat::UINT nFlags, plat::Point point) {
    VKT_ROUTINE_INFO();
    // The two members passed by address hold the clicked line and which half of it was hit. The
    // popup's update routines and commands work from them, so they keep their values until the
    // next right click.
    VKT_OnRButtonUp(nFlags, point, &VKTRightClickedLineN, &VKTRightClickedAboveCentreOfLine,
                    kTrackEventsPopupMenu);
    VKTVeltrinoTextScrollView::OnRButtonUp(nFlags, point);
}

void VKTMidiInfoView::OnLButtonDown(plat::UINT nFlags, plat::Point point) {
    VKT_ROUTINE_INFO();
    if (VKTFeaturesEnabled()) {
        int LineN = 0;
        // The half of the line is not asked for: it matters only where the line is dropped.
        VKT_CPoint2LineNAndClickedAboveCentreOfLine(point, &LineN, nullptr);
        if (LineN >= 0 && LineN < VKTGetNLines()) {
            VKTDragSourceLineN = LineN;
            VKTDragging = true;
            // With the mouse captured, the release reaches this window even when the pointer has
            // left it, so the drag does not stay open.
            SetCapture();
        }
    }
    VKTVeltrinoTextScrollView::OnLButtonDown(nFlags, point);
}

void VKTMidiInfoView::OnLButtonUp(plat::UINT nFlags, plat::Point point) {
    VKT_ROUTINE_INFO();
    if (VKTDragging) {
        // Cleared before the drop is judged, so a drop that moves nothing still ends the drag.
        VKTDragging = false;
        ReleaseCapture();
        int LineN = 0;
        bool AboveCentre = false;
        VKT_CPoint2LineNAndClickedAboveCentreOfLine(point, &LineN, &AboveCentre);
        const int s = VKTDragSourceLineN;
        const long long t = AboveCentre ? LineN : static_cast<long long>(LineN) + 1;
        // Gaps s and s + 1 lie on either side of the dragged line, so a drop there would leave the
        // order as it was and is ignored.
        const int NEvents = VKTNEventsInTrackNow();
        // Lines of a list not yet rebuilt after an edit are left alone.
        if (VKTFeaturesEnabled() && s < NEvents && t >= 0 && t <= VKTGetNLines() && t <= NEvents && t != s &&
            t != s + 1) {
            if (t <= s) {
                VKT_MoveLine_LastToFirst(static_cast<int>(t), s);
            } else {
                VKT_MoveLine_FirstToLast(s, static_cast<int>(t) - 1);
            }
        }
    }
    VKTVeltrinoTextScrollView::OnLButtonUp(nFlags, point);
}

void VKTMidiInfoView::OnLButtonDblClk(plat::UINT nFlags, plat::Point point) {
    VKT_ROUTINE_INFO();
    VKT_Warning("NYI");
    VKTVeltrinoTextScrollView::OnLButtonDblClk(nFlags, point);
}

void VKTMidiInfoView::OnMouseMove(plat::UINT nFlags, plat::Point point) {
    VKT_ROUTINE_INFO();
    VKTVeltrinoTextScrollView::OnMouseMove(nFlags, point);
}

// Line numbers serve directly as event numbers. The document pointer is not tested here:
// OnLButtonUp calls this only when the source line is below the event count, which is 0 without a
// document.
void VKTMidiInfoView::VKT_MoveLine_FirstToLast(int FirstLineN, int LastLineN) {
    VKT_ROUTINE_INFO();
    pVKTVeltrinoDoc->VKT_MoveMidiEventInTrack_FirstToLast(DocTrackN, FirstLineN, LastLineN);
}

void VKTMidiInfoView::VKT_MoveLine_LastToFirst(int FirstLineN, int LastLineN) {
    VKT_ROUTINE_INFO();
    pVKTVeltrinoDoc->VKT_MoveMidiEventInTrack_LastToFirst(DocTrackN, FirstLineN, LastLineN);
}

// ---- the popup's update routines ----

void VKTMidiInfoView::VKT_OnUpdateAdddeletemodifyAddSomething(plat::CmdUI* pCmdUI) {
    VKT_ROUTINE_INFO();
    pCmdUI->Enable(VKTRightClickedLineIsEvent() && VKT_GetLineNToInsertBefore() < VKTNEventsInTrackNow());
}

void VKTMidiInfoView::OnUpdateAdddeletemodifyDelete(plat::CmdUI* pCmdUI) {
    VKT_ROUTINE_INFO();
    pCmdUI->Enable(VKTRightClickedLineIsEvent() && VKTRightClickedLineN < VKTNEventsInTrackNow() - 1);
}

void VKTMidiInfoView::OnUpdateAdddeletemodifyModify(plat::CmdUI* pCmdUI) {
    VKT_ROUTINE_INFO();
    pCmdUI->Enable(VKTRightClickedLineIsEvent());
}

void VKTMidiInfoView::OnUpdateDiagnosticsAdjustnotevelocities(plat::CmdUI* pCmdUI) {
    VKT_ROUTINE_INFO();
    // No clicked line is needed, since the command works on the whole track.
    pCmdUI->Enable(VKTFeaturesEnabled());
}

void VKTMidiInfoView::OnUpdateDiagnosticsFitviewtowindow(plat::CmdUI* pCmdUI) {
    VKT_ROUTINE_INFO();
    pCmdUI->Enable(true);
}

// ---- the popup's commands ----

void VKTMidiInfoView::OnAdddeletemodifyAddControlchange() {
    VKT_ROUTINE_INFO();
    // Only the routine for the kind is chosen here; VKT_AddEvent makes the tests and works out the
    // position and the time.
    VKT_AddEvent(&VKTMidiInfoView::VKT_AddControlchange);
}

void VKTMidiInfoView::OnAdddeletemodifyAddKeysignature() {
    VKT_ROUTINE_INFO();
    if (VKTFeaturesEnabled()) {
        VKT_Warning("NYI");
    }
}

void VKTMidiInfoView::OnAdddeletemodifyAddNoteonoff() {
    VKT_ROUTINE_INFO();
    VKT_AddEvent(&VKTMidiInfoView::VKT_AddNoteonoff);
}

void VKTMidiInfoView::OnAdddeletemodifyAddProgramchange() {
    VKT_ROUTINE_INFO();
    VKT_AddEvent(&VKTMidiInfoView::VKT_AddProgramchange);
}

void VKTMidiInfoView::OnAdddeletemodifyAddSequenceOrTrackName() {
    VKT_ROUTINE_INFO();
    VKT_AddEvent(&VKTMidiInfoView::VKT_AddSequenceOrTrackName);
}

void VKTMidiInfoView::OnAdddeletemodifyAddTimesignature() {
    VKT_ROUTINE_INFO();
    if (VKTFeaturesEnabled()) {
        VKT_Warning("NYI");
    }
}

void VKTMidiInfoView::OnAdddeletemodifyAddSysexEvent() {
    VKT_ROUTINE_INFO();
    VKT_AddEvent(&VKTMidiInfoView::VKT_AddSysexEvent);
}

void VKTMidiInfoView::OnAdddeletemodifyDelete() {
    VKT_ROUTINE_INFO();
    // Tested again when the command runs, against the event count of that moment, since the
    // remembered click may be older than the list.
    if (VKTRightClickedLineIsEvent()) {
        VKTDelete(VKTRightClickedLineN);
    }
}

void VKTMidiInfoView::OnAdddeletemodifyModify() {
    VKT_ROUTINE_INFO();
    if (VKTRightClickedLineIsEvent()) {
        VKTModify(VKTRightClickedLineN);
    }
}

void VKTMidiInfoView::OnDiagnosticsAdjustnotevelocities() {
    VKT_ROUTINE_INFO();
    if (VKTFeaturesEnabled()) {
        VKT_AdjustNoteVelocities();
    }
}

void VKTMidiInfoView::OnDiagnosticsFitviewtowindow() {
    VKT_ROUTINE_INFO();
    if (VKTFeaturesEnabled()) {
        // The frame lays itself out whenever its size changes; the view only changes its mode.
        SetScaleToFitSize(plat::Size{kFitViewExtent, kFitViewExtent});
        // The change of scale moves everything drawn, so the whole client area is erased and
        // painted anew.
        Invalidate(true);
    }
}

// ---- the operations ----

int VKTMidiInfoView::VKT_GetLineNToInsertBefore() {
    VKT_ROUTINE_INFO();
    vktcheck(VKTRightClickedAboveCentreOfLine == true || VKTRightClickedAboveCentreOfLine == false);
    const int LineNToInsertBefore =
        VKTRightClickedAboveCentreOfLine ? VKTRightClickedLineN : VKTRightClickedLineN + 1;
    const int VKTNLines = VKTGetNLines();
    // The upper bound is included, since a click below the centre of the last line gives the
    // position after it. Callers must still compare the result with the track's event count before
    // reading an event there.
    vktcheck(LineNToInsertBefore >= 0 && LineNToInsertBefore <= VKTNLines);
    return LineNToInsertBefore;
}

void VKTMidiInfoView::VKTDelete(int LineN) {
    VKT_ROUTINE_INFO();
    if (!VKTFeaturesEnabled()) {
        return;
    }
    const int VKTNLines = VKTGetNLines();
    // A line outside the list is a caller's error and fails the check, whereas a line that is
    // shown but no longer has an event is an ordinary case and returns quietly below.
    vktcheck(LineN >= 0 && LineN < VKTNLines);
    if (LineN >= VKTNEventsInTrackNow()) {
        return;
    }
    // A change of no particular kind: the document closes its views but the arrange view and the
    // score play controls, this list among them (the engine names the change by the event alone).
    VKT_ChangesInfo vVKT_ChangesInfo(pVKTVeltrinoDoc, VKTCHANGETYPE_Unknown);
    // The event number comes before the track number here, the reverse of the order in the
    // document's move calls.
    pVKTVeltrinoDoc->VKTDeleteEventInDocTrack(VKTCHANGETYPE_Unknown, LineN, DocTrackN);
}

void VKTMidiInfoView::VKTModify(int LineN) {
    VKT_ROUTINE_INFO();
    if (!VKTFeaturesEnabled()) {
        return;
    }
    const int VKTNLines = VKTGetNLines();
    vktcheck(LineN >= 0 && LineN < VKTNLines);
    if (LineN >= VKTNEventsInTrackNow()) {
        return;
    }
    // The event is found by walking the track's listing, not by a direct lookup, because the walk
    // also yields the running status in force at that line.
    VKTData cursor;
    VKTTrackListingState state;
    int dtFromStartOfEvent = 0;
    if (!VKTTrackListingWalk::VKTFindEvent(pVKTVeltrinoDoc, DocTrackN, this, LineN, &cursor, &state,
                                           &dtFromStartOfEvent)) {
        VKT_Warning("Failed to modify Midi event");
        return;
    }
    // A MIDI event may leave out its status byte and take the one before it, so its bytes can be
    // read correctly only together with this running status.
    VKTMaybeModifyEvent(&cursor, DocTrackN, LineN, dtFromStartOfEvent, state.RunningStatus);
}

// The common path of the Adds: it tests the setting and the click, finds the insertion position
// and its time, then calls the routine of the kind with both.
void VKTMidiInfoView::VKT_AddEvent(AddRoutine routine) {
    VKT_ROUTINE_INFO();
    if (!VKTFeaturesEnabled() || !VKTRightClickedLineIsEvent()) {
        return;
    }
    const int LineNToInsertBefore = VKT_GetLineNToInsertBefore();
    // The position after the last event passes the check in VKT_GetLineNToInsertBefore, but no
    // event stands there to take a time from.
    if (LineNToInsertBefore >= VKTNEventsInTrackNow()) {
        return;
    }
    // The lookup is made for the time of the event at the insertion point, on which the editor
    // opens; the cursor is not used further.
    VKTData cursor;
    int dtFromStartOfEvent = 0;
    vktcheck(
        pVKTVeltrinoDoc->VKTGetEventInDocTrack(LineNToInsertBefore, DocTrackN, &cursor, &dtFromStartOfEvent));
    (this->*routine)(LineNToInsertBefore, dtFromStartOfEvent);
}

// The record type and the change type are given separately and must name the same kind: the first
// decides the editor and the bytes, the second how the document is told of the change.
void VKTMidiInfoView::VKT_AddControlchange(int LineNToInsertBefore, int dtFromStartOfEvent) {
    VKT_ROUTINE_INFO();
    VKTAddFromEditor<VKT_ControlChange_Dialog_Info>(pVKTVeltrinoDoc, VKTCHANGETYPE_ControlChange, DocTrackN,
                                                    LineNToInsertBefore, dtFromStartOfEvent);
}

void VKTMidiInfoView::VKT_AddNoteonoff(int LineNToInsertBefore, int dtFromStartOfEvent) {
    VKT_ROUTINE_INFO();
    VKTAddFromEditor<VKTNoteOnOffDialog_Info>(pVKTVeltrinoDoc, VKTCHANGETYPE_NoteOnOff, DocTrackN,
                                              LineNToInsertBefore, dtFromStartOfEvent);
}

void VKTMidiInfoView::VKT_AddProgramchange(int LineNToInsertBefore, int dtFromStartOfEvent) {
    VKT_ROUTINE_INFO();
    VKTAddFromEditor<VKT_ProgramChange_Dialog_Info>(pVKTVeltrinoDoc, VKTCHANGETYPE_ProgramChange, DocTrackN,
                                                    LineNToInsertBefore, dtFromStartOfEvent);
}

void VKTMidiInfoView::VKT_AddSequenceOrTrackName(int LineNToInsertBefore, int dtFromStartOfEvent) {
    VKT_ROUTINE_INFO();
    VKTAddFromEditor<VKT_SequenceOrTrackName_Dialog_Info>(pVKTVeltrinoDoc, VKTCHANGETYPE_TrackName, DocTrackN,
                                                          LineNToInsertBefore, dtFromStartOfEvent);
}

void VKTMidiInfoView::VKT_AddSysexEvent(int LineNToInsertBefore, int dtFromStartOfEvent) {
    VKT_ROUTINE_INFO();
    // Sysex events go in under the unknown change type, as deletions do, unlike the other kinds
    // added here.
    VKTAddFromEditor<VKT_SysexEvent_Dialog_Info>(pVKTVeltrinoDoc, VKTCHANGETYPE_Unknown, DocTrackN,
                                                 LineNToInsertBefore, dtFromStartOfEvent);
}

void VKTMidiInfoView::VKT_AdjustNoteVelocities() {
    VKT_ROUTINE_INFO();
    // This command does not pass through the tests of a clicked event, so the document and the
    // track number are checked here before use.
    if (pVKTVeltrinoDoc == nullptr || DocTrackN < 0 ||
        DocTrackN >= pVKTVeltrinoDoc->VKTGetNDocTracks__int16()) {
        return;
    }
    VKT_NoteVelocities_Dialog_Info vInfo{};
    VKT_NoteVelocities_Dialog vVKT_NoteVelocities_Dialog(nullptr);
    // The dialog is given the address of vInfo and its values are read from there after it closes,
    // so vInfo is declared first and outlives it.
    vVKT_NoteVelocities_Dialog.VKTInit_VKT_NoteVelocities_Dialog(&vInfo);
    // Only OK applies the two starting velocities, on and off, to the track; any other result
    // changes nothing.
    if (vVKT_NoteVelocities_Dialog.DoModal() == plat::IDOK) {
        pVKTVeltrinoDoc->VKT_AdjustNoteVelocities(DocTrackN, vInfo.NoteVelocities_On_Start,
                                                  vInfo.NoteVelocities_Off_Start);
    }
}
