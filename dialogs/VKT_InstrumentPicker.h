// The object picker of the 128 General MIDI programs, in their 16 families, shown by name alone.
// A choice is posted to the parent as VKTINSTRUMENTPICKER_USERCHOOSESINSTRUMENTN (0, program).
// Grey, it fills its background with the button face and goes on opening its menu and reporting
// choices. GUI thread only.
#pragma once

#include "dialogs/VKT_ObjectPicker.h"

class VKT_InstrumentPicker : public VKT_ObjectPicker {
public:
    VKT_InstrumentPicker();
    ~VKT_InstrumentPicker() override;

    void VKT_InstrumentPicker_Init(int InstrumentN);
    int GetVKTInstrumentN() const { return GetVKT_ObjectN(); }
    void SetVKTInstrumentN(int InstrumentN) { SetVKT_ObjectN(InstrumentN); }
    void Set_VKTGrey(bool Grey);
    bool Get_VKTGrey() const { return VKT_Grey; }

protected:
    void Derived_VKT_ObjectNChosen(int ObjectN) override;
    plat::Brush* Derived_VKT_GetpCBrush() override;

private:
    bool VKT_Grey = false;
};
