/*
 * Runs the modal editors for single events, and the time dialog, for callers that hold only a
 * record. Overload resolution picks the editor from the record's type, and each overload names its
 * dialog class to RunOn, which builds the dialog, runs it and turns the result into a bool. A new
 * event type needs a record type of its own and one more overload.
 */
#include "app/VKTEventEditors.h"

#include "dialogs/VKTKeySignatureDialog.h"
#include "dialogs/VKTNoteOnOffDialog.h"
#include "dialogs/VKTSetTempoDialog.h"
#include "dialogs/VKTTimeInfoDialog.h"
#include "dialogs/VKTTimeSignatureDialog.h"
#include "dialogs/VKT_ControlChange_Dialog.h"
#include "dialogs/VKT_ProgramChange_Dialog.h"
#include "dialogs/VKT_SequenceOrTrackName_Dialog.h"
#include "dialogs/VKT_SysexEvent_Dialog.h"
#include "foundation/VKTRoutineInfo.h"
#include "platform/windows/Dialog.h"

namespace {

// Record is deduced from the pointer, so callers name only the dialog class. That class needs a
// constructor taking record, document and parent, in that order. The dialog is a local object and
// is gone on return; results reach the caller only through pRecord.
template <class Dialog, class Record> bool RunOn(Record* pRecord, VKTVeltrinoDoc* pDoc) {
    VKT_ROUTINE_INFO_STATIC();
    Dialog dialog(pRecord, pDoc, nullptr);
    return dialog.DoModal() == plat::IDOK;
}

} // namespace

bool VKTRunEventEditor(VKTNoteOnOffDialog_Info* pRecord, VKTVeltrinoDoc* pDoc) {
    VKT_ROUTINE_INFO_STATIC();
    return RunOn<VKTNoteOnOffDialog>(pRecord, pDoc);
}

bool VKTRunEventEditor(VKT_ControlChange_Dialog_Info* pRecord, VKTVeltrinoDoc* pDoc) {
    VKT_ROUTINE_INFO_STATIC();
    return RunOn<VKT_ControlChange_Dialog>(pRecord, pDoc);
}

bool VKTRunEventEditor(VKT_ProgramChange_Dialog_Info* pRecord, VKTVeltrinoDoc* pDoc) {
    VKT_ROUTINE_INFO_STATIC();
    return RunOn<VKT_ProgramChange_Dialog>(pRecord, pDoc);
}

bool VKTRunEventEditor(VKT_SequenceOrTrackName_Dialog_Info* pRecord, VKTVeltrinoDoc* pDoc) {
    VKT_ROUTINE_INFO_STATIC();
    return RunOn<VKT_SequenceOrTrackName_Dialog>(pRecord, pDoc);
}

bool VKTRunEventEditor(VKT_SysexEvent_Dialog_Info* pRecord, VKTVeltrinoDoc* pDoc) {
    VKT_ROUTINE_INFO_STATIC();
    return RunOn<VKT_SysexEvent_Dialog>(pRecord, pDoc);
}

bool VKTRunEventEditor(VKT_key_signature* pRecord, VKTVeltrinoDoc* pDoc) {
    VKT_ROUTINE_INFO_STATIC();
    return RunOn<VKTKeySignatureDialog>(pRecord, pDoc);
}

bool VKTRunEventEditor(VKT_set_tempo* pRecord, VKTVeltrinoDoc* pDoc) {
    VKT_ROUTINE_INFO_STATIC();
    return RunOn<VKTSetTempoDialog>(pRecord, pDoc);
}

bool VKTRunEventEditor(VKT_time_signature* pRecord, VKTVeltrinoDoc* pDoc) {
    VKT_ROUTINE_INFO_STATIC();
    return RunOn<VKTTimeSignatureDialog>(pRecord, pDoc);
}

bool VKTRunTimeDialog(int* pdtFromStart, VKTVeltrinoDoc* pDoc, int FirstdtFromStart, int LastdtFromStart) {
    VKT_ROUTINE_INFO_STATIC();
    // Built directly because this constructor does not fit RunOn: the parent comes second, the
    // document third, and the two time limits follow.
    VKTTimeInfoDialog dialog(pdtFromStart, nullptr, pDoc, FirstdtFromStart, LastdtFromStart, nullptr);
    return dialog.DoModal() == plat::IDOK;
}
