/*
 * Edits the program and channel of a program change. The program lives in a child strip and the
 * channel in a combo box filled through data exchange; VKTShowRecord loads both from the record
 * and VKTAcceptValues stores both back. The time fields are handed to the base class.
 */
#include "dialogs/VKT_ProgramChange_Dialog.h"

#include "foundation/VKTRoutineInfo.h"
#include "resources/VKTDialogIds.h"

#include "platform/windows/DataExchange.h"

// The base receives the addresses of the record's own time fields, so pInfo must not be null and
// must outlive the dialog.
VKT_ProgramChange_Dialog::VKT_ProgramChange_Dialog(VKT_ProgramChange_Dialog_Info* pInfo,
                                                   VKTVeltrinoDoc* pDocument, plat::Wnd* pParent)
    : VKTEventEditorDialog(kIddProgramChange, &pInfo->dtFromStartOfEvent, &pInfo->TimeInfoMode, pDocument,
                           pParent),
      pVKTInfo(pInfo) {
    VKT_ROUTINE_INFO();
}

VKT_ProgramChange_Dialog::~VKT_ProgramChange_Dialog() {
    VKT_ROUTINE_INFO();
}

void VKT_ProgramChange_Dialog::VKTShowRecord() {
    VKT_ROUTINE_INFO();
    // The strip is created from the placeholder's id, so the placeholder is destroyed only
    // afterwards.
    vInstrumentStrip.VKTCreateGenericChildDialog(this, kIdcProgramChangePickerPlaceholder, 0, nullptr);
    if (plat::Wnd* pPlaceholder = GetDlgItem(kIdcProgramChangePickerPlaceholder)) {
        pPlaceholder->DestroyWindow();
    }
    vInstrumentStrip.Set_VKTGrey(false);
    vInstrumentStrip.VKTSetInstrumentN(pVKTInfo->InstrumentN);
    VKTChannelIndex = pVKTInfo->ChannelN0Based;
}

void VKT_ProgramChange_Dialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    VKTEventEditorDialog::DoDataExchange(pDX);
    plat::DDX_CBIndex(pDX, kIdcProgramChangeChannel, VKTChannelIndex);
}

bool VKT_ProgramChange_Dialog::VKTAcceptValues() {
    VKT_ROUTINE_INFO();
    // The strip takes no part in this class's data exchange and is asked directly, while the
    // channel is whatever the last exchange read.
    pVKTInfo->InstrumentN = vInstrumentStrip.GetVKTInstrumentN();
    pVKTInfo->ChannelN0Based = VKTChannelIndex;
    return true;
}
