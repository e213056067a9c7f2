/*
 * Edits one control change record by way of plain members. VKTShowRecord copies the record into
 * them and puts the controller picker where the template has its placeholder, DoDataExchange moves
 * channel and value between members and controls, and the picker's message changes the controller
 * member. VKTAcceptValues copies all three back, so the record keeps its old channel, controller
 * and value until then.
 */
#include "dialogs/VKT_ControlChange_Dialog.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTPlaceMarkerRect.h"
#include "foundation/VKTRoutineInfo.h"
#include "resources/VKTDialogIds.h"

#include "platform/windows/DataExchange.h"
#include "platform/windows/WindowStyles.h"

// The record is kept by pointer and written later, so pInfo must not be null and must outlive the
// dialog.
VKT_ControlChange_Dialog::VKT_ControlChange_Dialog(VKT_ControlChange_Dialog_Info* pInfo,
                                                   VKTVeltrinoDoc* pDocument, plat::Wnd* pParent)
    : VKTEventEditorDialog(kIddControlChange, &pInfo->dtFromStartOfEvent, &pInfo->TimeInfoMode, pDocument,
                           pParent),
      pVKTInfo(pInfo) {
    VKT_ROUTINE_INFO();
}

VKT_ControlChange_Dialog::~VKT_ControlChange_Dialog() {
    VKT_ROUTINE_INFO();
}

void VKT_ControlChange_Dialog::VKTShowRecord() {
    VKT_ROUTINE_INFO();
    VKTChannelIndex = pVKTInfo->ChannelN0Based;
    VKTControllerN = pVKTInfo->ControllerN;
    VKTValue = pVKTInfo->Value;
    {
        // Measured while the placeholder still exists, as the picker takes over its rectangle.
        const VKTPlaceMarkerRect PickerRect(this, kIdcControlChangePickerPlaceholder);
        vktcheck(vControllerPicker.VKT_Create(plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_TABSTOP,
                                              PickerRect, this, 0));
    }
    if (plat::Wnd* pPlaceholder = GetDlgItem(kIdcControlChangePickerPlaceholder)) {
        pPlaceholder->DestroyWindow();
    }
    vControllerPicker.VKT_ControllerPicker_Init(VKTControllerN);
}

void VKT_ControlChange_Dialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    VKTEventEditorDialog::DoDataExchange(pDX);
    plat::DDX_CBIndex(pDX, kIdcControlChangeChannel, VKTChannelIndex);
    plat::DDX_Text(pDX, kIdcControlChangeValue, VKTValue);
    // Stands right after the value's exchange, so that it checks the number just read: 127 passes,
    // 128 is refused.
    plat::DDV_MinMaxInt(pDX, VKTValue, 0, 127);
}

bool VKT_ControlChange_Dialog::OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                         plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    if (message == VKTCONTROLLERPICKER_USERHASCHOSENCONTROLLERN) {
        *pResult = OnVKTCONTROLLERPICKER_USERHASCHOSENCONTROLLERN(wParam, lParam);
        return true;
    }
    return VKTEventEditorDialog::OnMessage(message, wParam, lParam, pResult);
}

plat::LRESULT
VKT_ControlChange_Dialog::OnVKTCONTROLLERPICKER_USERHASCHOSENCONTROLLERN(plat::WPARAM /*wParam*/,
                                                                         plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    // The picker sends the controller number in lParam and 0 in wParam.
    VKTControllerN = static_cast<int>(lParam);
    return 0;
}

bool VKT_ControlChange_Dialog::VKTAcceptValues() {
    VKT_ROUTINE_INFO();
    // The value's range check belongs to DoDataExchange; here the members are copied as they
    // stand.
    pVKTInfo->ChannelN0Based = VKTChannelIndex;
    pVKTInfo->ControllerN = VKTControllerN;
    pVKTInfo->Value = VKTValue;
    return true;
}
