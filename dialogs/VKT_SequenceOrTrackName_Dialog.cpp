/*
 * Edits a name through the buffer VKTName: VKTShowRecord fills it from the record, DoDataExchange
 * moves it to and from the edit control, and VKTAcceptValues writes it back. The base works on the
 * record's time fields through the pointers it is given.
 */
#include "dialogs/VKT_SequenceOrTrackName_Dialog.h"

#include "foundation/VKTRoutineInfo.h"
#include "resources/VKTDialogIds.h"

#include "platform/windows/DataExchange.h"

// pInfo is dereferenced for the base's arguments and kept as a pointer, so it must not be null and
// must outlive the dialog's use of it.
VKT_SequenceOrTrackName_Dialog::VKT_SequenceOrTrackName_Dialog(VKT_SequenceOrTrackName_Dialog_Info* pInfo,
                                                               VKTVeltrinoDoc* pDocument, plat::Wnd* pParent)
    : VKTEventEditorDialog(kIddSequenceOrTrackName, &pInfo->dtFromStartOfEvent, &pInfo->TimeInfoMode,
                           pDocument, pParent),
      pVKTInfo(pInfo) {
    VKT_ROUTINE_INFO();
}

VKT_SequenceOrTrackName_Dialog::~VKT_SequenceOrTrackName_Dialog() {
    VKT_ROUTINE_INFO();
}

void VKT_SequenceOrTrackName_Dialog::VKTShowRecord() {
    VKT_ROUTINE_INFO();
    VKTName = pVKTInfo->SequenceOrTrackName;
}

void VKT_SequenceOrTrackName_Dialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    VKTEventEditorDialog::DoDataExchange(pDX);
    plat::DDX_Text(pDX, kIdcSequenceOrTrackNameText, VKTName);
}

bool VKT_SequenceOrTrackName_Dialog::VKTPlaceInitialFocus() {
    VKT_ROUTINE_INFO();
    GotoDlgCtrl(GetDlgItem(kIdcSequenceOrTrackNameText));
    return false;
}

bool VKT_SequenceOrTrackName_Dialog::VKTAcceptValues() {
    VKT_ROUTINE_INFO();
    pVKTInfo->SequenceOrTrackName = VKTName;
    return true;
}
