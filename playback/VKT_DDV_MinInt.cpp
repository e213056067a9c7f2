/*
 * Checks a dialog's integer field against a lower bound during data exchange, and does nothing
 * while the exchange is only filling the controls.
 */
#include "playback/VKT_DDV_MinInt.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"

#include "platform/core/String.h"

#include <string>

void VKT_DDV_MinInt(plat::DataExchange* pDX, int ControlId, int Value, int Minimum) {
    VKT_ROUTINE_INFO_STATIC();
    vktcheck(pDX != nullptr);
    if (!pDX->m_bSaveAndValidate || Value >= Minimum) {
        return;
    }
    // Prepared before the failure, so the focus ends up on the offending control.
    pDX->PrepareEditCtrl(ControlId);
    const std::string Text =
        plat::StringPrintf("Please enter an integer greater than or equal to %d.", Minimum);
    plat::DataExchangeMessage(pDX, Text.c_str());
    pDX->Fail();
}
