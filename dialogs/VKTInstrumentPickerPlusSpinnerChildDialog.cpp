/*
 * Keeps a picker and a spinner on the same program number, whichever of the two the user works. A
 * spinner step arrives as a notification and is applied to both controls; a pick arrives as a
 * message and is copied to the spinner. Either way the number is then posted on to the parent.
 * VKTSetInstrumentN sets both controls without that post, so a parent may call it while it handles
 * a choice without starting a loop.
 */
#include "dialogs/VKTInstrumentPickerPlusSpinnerChildDialog.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTPlaceMarkerRect.h"
#include "foundation/VKTRoutineInfo.h"
#include "resources/VKTDialogIds.h"

#include "platform/windows/DataExchange.h"
#include "platform/windows/WindowStyles.h"

#include <algorithm>

VKTInstrumentPickerPlusSpinnerChildDialog::VKTInstrumentPickerPlusSpinnerChildDialog() {
    VKT_ROUTINE_INFO();
}

VKTInstrumentPickerPlusSpinnerChildDialog::~VKTInstrumentPickerPlusSpinnerChildDialog() {
    VKT_ROUTINE_INFO();
}

plat::UINT VKTInstrumentPickerPlusSpinnerChildDialog::VKTGetDialogID() {
    VKT_ROUTINE_INFO();
    return kIddInstrumentPickerPlusSpinner;
}

void VKTInstrumentPickerPlusSpinnerChildDialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    VKTGenericChildDialog::DoDataExchange(pDX);
    plat::DDX_Control(pDX, kIdcInstrumentPickerSpinner, vSpinner);
}

bool VKTInstrumentPickerPlusSpinnerChildDialog::OnInitDialog() {
    VKT_ROUTINE_INFO();
    VKTGenericChildDialog::OnInitDialog();
    {
        // The picker takes over the place of a placeholder in the dialog template, so the
        // rectangle has to be read before the placeholder is destroyed.
        const VKTPlaceMarkerRect PickerRect(this, kIdcInstrumentPickerPlaceholder);
        vktcheck(
            vPicker.VKT_Create(plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_TABSTOP, PickerRect, this, 0));
    }
    if (plat::Wnd* pPlaceholder = GetDlgItem(kIdcInstrumentPickerPlaceholder)) {
        pPlaceholder->DestroyWindow();
    }
    vPicker.VKT_InstrumentPicker_Init(0);
    // Inverted, so that the up arrow lowers the number.
    vSpinner.SetRange(127, 0);
    UpdateData(false);
    return true;
}

// Sets both controls, as neither follows the other by itself. The number is passed on as given:
// the clamp to 0 to 127 is applied to spinner steps, not here.
void VKTInstrumentPickerPlusSpinnerChildDialog::VKTSetInstrumentN(int InstrumentN) {
    VKT_ROUTINE_INFO();
    vPicker.SetVKTInstrumentN(InstrumentN);
    vSpinner.SetPos(InstrumentN);
}

void VKTInstrumentPickerPlusSpinnerChildDialog::Set_VKTGrey(bool Grey) {
    VKT_ROUTINE_INFO();
    vPicker.Set_VKTGrey(Grey);
}

bool VKTInstrumentPickerPlusSpinnerChildDialog::OnNotify(plat::WPARAM wParam, plat::LPARAM lParam,
                                                         plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    auto* header = reinterpret_cast<plat::NMHDR*>(lParam);
    // The id is tested as well as the code, so an up-down notification from another control still
    // reaches the base class.
    if (header != nullptr && header->code == plat::UDN_DELTAPOS &&
        header->idFrom == static_cast<plat::UINT>(kIdcInstrumentPickerSpinner)) {
        OnDeltaposInstrumentpickerSpinner(reinterpret_cast<plat::NMUPDOWN*>(lParam), pResult);
        return true;
    }
    return VKTGenericChildDialog::OnNotify(wParam, lParam, pResult);
}

bool VKTInstrumentPickerPlusSpinnerChildDialog::OnMessage(plat::UINT message, plat::WPARAM wParam,
                                                          plat::LPARAM lParam, plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    if (message == VKTINSTRUMENTPICKER_USERCHOOSESINSTRUMENTN) {
        OnVKTINSTRUMENTPICKER_USERCHOOSESINSTRUMENTN(static_cast<int>(lParam));
        *pResult = 0;
        return true;
    }
    return VKTGenericChildDialog::OnMessage(message, wParam, lParam, pResult);
}

void VKTInstrumentPickerPlusSpinnerChildDialog::OnDeltaposInstrumentpickerSpinner(plat::NMUPDOWN* pNMUpDown,
                                                                                  plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    // The notification comes before the control moves, so the new number is the present position
    // plus the proposed change. At 127 a change of 1 gives 128, which is clamped back to 127; the
    // parent is still told, with the same number.
    const int InstrumentN = std::clamp(vSpinner.GetPos() + pNMUpDown->iDelta, 0, 127);
    vPicker.SetVKTInstrumentN(InstrumentN);
    vSpinner.SetPos(InstrumentN);
    VKT_PostToParent(VKTINSTRUMENTPICKER_USERCHOOSESINSTRUMENTN, InstrumentN);
    // The position comes from here only: the control does not move itself.
    *pResult = 1;
}

void VKTInstrumentPickerPlusSpinnerChildDialog::OnVKTINSTRUMENTPICKER_USERCHOOSESINSTRUMENTN(
    int InstrumentN) {
    VKT_ROUTINE_INFO();
    // The message reports a choice made in the picker, so the spinner is the one to bring into
    // line. Without this the next arrow press would step from the old number.
    vSpinner.SetPos(InstrumentN);
    VKT_PostToParent(VKTINSTRUMENTPICKER_USERCHOOSESINSTRUMENTN, InstrumentN);
}
