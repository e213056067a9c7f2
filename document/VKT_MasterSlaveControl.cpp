/*
 * Ties one master value to a row of slave values in both directions. The first master move takes a
 * snapshot of all settings, and the moves that follow compute the slaves from that snapshot, not
 * from their present values, so rounding does not pile up over a long drag. A slave move or a
 * reset ends the series, and the next master move takes a new snapshot.
 */
#include "document/VKT_MasterSlaveControl.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "platform/core/Arithmetic.h"

#include <cstdint>

VKT_MasterSlaveControl::VKT_MasterSlaveControl() {
    VKT_ROUTINE_INFO();
}

VKT_MasterSlaveControl::~VKT_MasterSlaveControl() {
    VKT_ROUTINE_INFO();
}

void VKT_MasterSlaveControl::VKT_InitIn_VKT_MasterSlaveControl(int DefaultPos, int NSlaveControls,
                                                               int RangeMin, int RangeMax) {
    VKT_ROUTINE_INFO();
    vktcheck(NSlaveControls >= 0);
    VKT_DefaultPos = DefaultPos;
    VKT_NSlaveSliders = NSlaveControls;
    VKT_RangeMin = RangeMin;
    VKT_RangeMax = RangeMax;
    // Both lists need their new, equal length before the reset below, which walks them with one
    // index.
    pSlaveSettingsAtStartOfMasterMove.assign(static_cast<std::size_t>(NSlaveControls), 0);
    pSlaveSettings.assign(static_cast<std::size_t>(NSlaveControls), 0);
    VKT_SetAllToDefault();
}

void VKT_MasterSlaveControl::VKT_MasterControlMoved(int Setting) {
    VKT_ROUTINE_INFO();
    if (!MasterIsMoving) {
        MasterIsMoving = true;
        // Has to be taken before MasterSetting is overwritten below.
        MasterSettingAtStartOfMasterMove = MasterSetting;
        pSlaveSettingsAtStartOfMasterMove = pSlaveSettings;
    }
    MasterSetting = Setting;
    const int min = VKT_RangeMin;
    const int max = VKT_RangeMax;
    const int M0 = MasterSettingAtStartOfMasterMove;
    for (int i = 0; i < VKT_NSlaveSliders; ++i) {
        const int S0 = pSlaveSettingsAtStartOfMasterMove[static_cast<std::size_t>(i)];
        int& slave = pSlaveSettings[static_cast<std::size_t>(i)];
        // With a range of 0 to 384, a master going from 100 to 242 takes a slave at 200 to 384 -
        // 184 * 142 / 284 = 292; going down to 50 takes it to 200 * 50 / 100 = 100. While Setting
        // stays within the range, the divisor used is not 0, as the master had room to move that
        // way.
        if (Setting > M0) {
            // Each slave's gap to the top shrinks in the proportion the master's gap shrank.
            slave = max - plat::MulDiv(max - S0, max - Setting, max - M0);
        } else if (Setting == M0) {
            slave = S0;
        } else {
            // Each slave's distance from the bottom shrinks in the master's proportion.
            slave = min + plat::MulDiv(S0 - min, Setting - min, M0 - min);
        }
    }
}

void VKT_MasterSlaveControl::VKT_SlaveControlMoved(int SlaveSliderN, int Setting) {
    VKT_ROUTINE_INFO();
    vktcheck(SlaveSliderN >= 0 && SlaveSliderN < VKT_NSlaveSliders);
    MasterIsMoving = false;
    pSlaveSettings[static_cast<std::size_t>(SlaveSliderN)] = Setting;
    std::int64_t sum = 0;
    for (const int slave : pSlaveSettings) {
        sum += slave;
    }
    // The index check above implies at least one slave, so the divisor is not 0. Slaves at 100,
    // 200 and 200 give 500 / 3, cut to 166.
    MasterSetting = static_cast<int>(sum / VKT_NSlaveSliders);
}

int VKT_MasterSlaveControl::VKT_GetMasterSetting() const {
    VKT_ROUTINE_INFO();
    return MasterSetting;
}

int VKT_MasterSlaveControl::VKT_GetSlaveSetting(int SlaveSliderN) const {
    VKT_ROUTINE_INFO();
    vktcheck(SlaveSliderN >= 0 && SlaveSliderN < VKT_NSlaveSliders);
    return pSlaveSettings[static_cast<std::size_t>(SlaveSliderN)];
}

void VKT_MasterSlaveControl::VKT_SetAllToDefault() {
    VKT_ROUTINE_INFO();
    for (std::size_t i = 0; i < pSlaveSettings.size(); ++i) {
        pSlaveSettingsAtStartOfMasterMove[i] = VKT_DefaultPos;
        pSlaveSettings[i] = VKT_DefaultPos;
    }
    MasterSettingAtStartOfMasterMove = VKT_DefaultPos;
    MasterSetting = VKT_DefaultPos;
    MasterIsMoving = false;
}
