// What the mixer holds for each column: the column's strip.
#pragma once

#include "dialogs/VKT_MixerControl_ChildDialog.h"

class VKT_MixerControlInMixerView_Dialog {
public:
    VKT_MixerControlInMixerView_Dialog();
    virtual ~VKT_MixerControlInMixerView_Dialog();

    VKT_MixerControl_ChildDialog vVKT_MixerControl_ChildDialog;
};
