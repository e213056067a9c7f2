// The object picker of the 128 controller numbers, in 9 groups, each shown with its number. A
// choice is posted to the parent as VKTCONTROLLERPICKER_USERHASCHOSENCONTROLLERN (0, controller).
// GUI thread only.
#pragma once

#include "dialogs/VKT_ObjectPicker.h"

class VKT_ControllerPicker : public VKT_ObjectPicker {
public:
    VKT_ControllerPicker();
    ~VKT_ControllerPicker() override;

    void VKT_ControllerPicker_Init(int ControllerN);

protected:
    void Derived_VKT_ObjectNChosen(int ObjectN) override;
};
