/*
 * Shows four velocities in edit fields and hands them to the caller once all of them are within
 * range. Values move both ways through DoDataExchange, and OnOK runs it in the reading direction
 * with UpdateData(true). The init method must have supplied the record before OK is pressed.
 */
#include "dialogs/VKT_NoteVelocities_Dialog.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "platform/windows/DataExchange.h"
#include "resources/VKTDialogIds.h"

namespace {

constexpr int kMaxVelocity = 127;

} // namespace

VKT_NoteVelocities_Dialog::VKT_NoteVelocities_Dialog(plat::Wnd* pParent)
    : VKT_GenericModalDialog(kIddNoteVelocities, pParent) {
    VKT_ROUTINE_INFO();
}

void VKT_NoteVelocities_Dialog::VKTInit_VKT_NoteVelocities_Dialog(VKT_NoteVelocities_Dialog_Info* pInfo) {
    VKT_ROUTINE_INFO();
    pVKT_NoteVelocities_Dialog_Info = pInfo;
}

void VKT_NoteVelocities_Dialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    VKT_GenericModalDialog::DoDataExchange(pDX);
    plat::DDX_Text(pDX, kIdcNoteVelocitiesOnStart, NoteVelocities_On_Start);
    // Each range check directly follows the exchange of its own field, so a failure, on 128 for
    // example, concerns the edit just read.
    plat::DDV_MinMaxInt(pDX, NoteVelocities_On_Start, 0, kMaxVelocity);
    plat::DDX_Text(pDX, kIdcNoteVelocitiesOnEnd, NoteVelocities_On_End);
    plat::DDV_MinMaxInt(pDX, NoteVelocities_On_End, 0, kMaxVelocity);
    plat::DDX_Text(pDX, kIdcNoteVelocitiesOffStart, NoteVelocities_Off_Start);
    plat::DDV_MinMaxInt(pDX, NoteVelocities_Off_Start, 0, kMaxVelocity);
    plat::DDX_Text(pDX, kIdcNoteVelocitiesOffEnd, NoteVelocities_Off_End);
    plat::DDV_MinMaxInt(pDX, NoteVelocities_Off_End, 0, kMaxVelocity);
}

void VKT_NoteVelocities_Dialog::OnOK() {
    VKT_ROUTINE_INFO();
    // A failed read or check returns before the first write, so the record receives four checked
    // values or none, and EndDialog is not reached.
    if (!UpdateData(true)) {
        return;
    }
    vktcheck(pVKT_NoteVelocities_Dialog_Info != nullptr);
    pVKT_NoteVelocities_Dialog_Info->NoteVelocities_On_Start = NoteVelocities_On_Start;
    pVKT_NoteVelocities_Dialog_Info->NoteVelocities_On_End = NoteVelocities_On_End;
    pVKT_NoteVelocities_Dialog_Info->NoteVelocities_Off_Start = NoteVelocities_Off_Start;
    pVKT_NoteVelocities_Dialog_Info->NoteVelocities_Off_End = NoteVelocities_Off_End;
    EndDialog(plat::IDOK);
}
