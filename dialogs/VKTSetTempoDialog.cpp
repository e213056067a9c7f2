/*
 * Edits a tempo record as a whole number of quarter notes a minute. VKTShowRecord converts the
 * stored microseconds to that number, the data exchange carries it to and from the edit field and
 * checks its range, and VKTAcceptValues converts it back.
 */
#include "dialogs/VKTSetTempoDialog.h"

#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTRoutineInfo.h"
#include "resources/VKTDialogIds.h"

#include "platform/windows/DataExchange.h"

// The record is held by pointer, so it must not be null and must outlive the dialog.
VKTSetTempoDialog::VKTSetTempoDialog(VKT_set_tempo* pSetTempo, VKTVeltrinoDoc* pDocument, plat::Wnd* pParent)
    : VKTEventEditorDialog(kIddSetTempo, &pSetTempo->time_info.dt_from_start, nullptr, pDocument, pParent),
      pVKTSetTempo(pSetTempo) {
    VKT_ROUTINE_INFO();
}

VKTSetTempoDialog::~VKTSetTempoDialog() {
    VKT_ROUTINE_INFO();
}

void VKTSetTempoDialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    VKTEventEditorDialog::DoDataExchange(pDX);
    plat::DDX_Control(pDX, kIdcSetTempoSpin, vSpin);
    plat::DDX_Text(pDX, kIdcSetTempoValue, VKTQnPerMinute);
    plat::DDV_MinMaxInt(pDX, VKTQnPerMinute, VKTSetTempoDialog_LowestTempo, VKTSetTempoDialog_HighestTempo);
}

void VKTSetTempoDialog::VKTShowRecord() {
    VKT_ROUTINE_INFO();
    // The spin is bound by the first data exchange, which the framework's initialisation has run.
    vSpin.SetRange32(VKTSetTempoDialog_LowestTempo, VKTSetTempoDialog_HighestTempo);
    VKTQnPerMinute = VKTVeltrinoDoc::VKTUsPerQn2qn_per_minute(pVKTSetTempo->basic_info.UsPerQn);
}

bool VKTSetTempoDialog::VKTAcceptValues() {
    VKT_ROUTINE_INFO();
    // A tempo of 120 corresponds to 500,000 microseconds a quarter note.
    pVKTSetTempo->basic_info.UsPerQn = VKTVeltrinoDoc::VKTqn_per_minute2UsPerQn(VKTQnPerMinute);
    return true;
}
