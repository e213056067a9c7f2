// An instrument picker with a spinner at its right that steps through the programs (the up arrow
// lowers the number, clamped to 0 to 127). A choice by either is posted to the parent as
// VKTINSTRUMENTPICKER_USERCHOOSESINSTRUMENTN (the strip's id, the program); setting the program by
// code posts nothing. Grey greys the picker only. GUI thread only.
#pragma once

#include "dialogs/VKT_InstrumentPicker.h"
#include "foundation/VKTGenericChildDialog.h"

#include "platform/windows/SpinButtonCtrl.h"

class VKTInstrumentPickerPlusSpinnerChildDialog : public VKTGenericChildDialog {
public:
    VKTInstrumentPickerPlusSpinnerChildDialog();
    ~VKTInstrumentPickerPlusSpinnerChildDialog() override;

    plat::UINT VKTGetDialogID() override;

    int GetVKTInstrumentN() const { return vPicker.GetVKTInstrumentN(); }
    void VKTSetInstrumentN(int InstrumentN);
    void Set_VKTGrey(bool Grey);

    VKT_InstrumentPicker* VKTGetPicker() { return &vPicker; }
    plat::SpinButtonCtrl* VKTGetSpinner() { return &vSpinner; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange* pDX) override;
    bool OnNotify(plat::WPARAM wParam, plat::LPARAM lParam, plat::LRESULT* pResult) override;
    bool OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                   plat::LRESULT* pResult) override;
    void OnDeltaposInstrumentpickerSpinner(plat::NMUPDOWN* pNMUpDown, plat::LRESULT* pResult);
    void OnVKTINSTRUMENTPICKER_USERCHOOSESINSTRUMENTN(int InstrumentN);

private:
    plat::SpinButtonCtrl vSpinner;
    VKT_InstrumentPicker vPicker;
};
