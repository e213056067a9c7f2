// One master setting that governs N slave settings, as a master slider governs a row of track
// sliders. Moving the master rescales every slave within the range from where the slaves stood when
// the master move began, so moving the master back to its starting value restores them exactly;
// moving a slave makes the master the integer mean of all slaves. GUI thread only.
//
// The control is unusable until VKT_InitIn_VKT_MasterSlaveControl. Nothing clamps: the callers move
// sliders whose range is the control's range.
#pragma once

#include <vector>

class VKT_MasterSlaveControl {
public:
    VKT_MasterSlaveControl();
    virtual ~VKT_MasterSlaveControl();
    VKT_MasterSlaveControl(const VKT_MasterSlaveControl&) = delete;
    VKT_MasterSlaveControl& operator=(const VKT_MasterSlaveControl&) = delete;

    // Stores the four values, makes NSlaveControls slaves (dropping any earlier ones) and sets master
    // and slaves to DefaultPos. NSlaveControls may be 0: then no slave may be moved or read.
    void VKT_InitIn_VKT_MasterSlaveControl(int DefaultPos, int NSlaveControls, int RangeMin, int RangeMax);

    void VKT_MasterControlMoved(int Setting);
    // Requires 0 <= SlaveSliderN < the number of slaves (a failed check ends the program).
    void VKT_SlaveControlMoved(int SlaveSliderN, int Setting);

    int VKT_GetMasterSetting() const;
    // Requires 0 <= SlaveSliderN < the number of slaves.
    int VKT_GetSlaveSetting(int SlaveSliderN) const;

    // Master and slaves to the default; ends a master move, so the next one starts afresh.
    void VKT_SetAllToDefault();

private:
    int VKT_NSlaveSliders = 0;
    int VKT_DefaultPos = 0;
    int VKT_RangeMin = 0;
    int VKT_RangeMax = 0;
    std::vector<int> pSlaveSettingsAtStartOfMasterMove; // the slaves when the current master move began
    std::vector<int> pSlaveSettings;
    int MasterSettingAtStartOfMasterMove = 0;
    int MasterSetting = 0;
    // Set by the first master move after a reset or a slave move; cleared by either.
    bool MasterIsMoving = false;
};
