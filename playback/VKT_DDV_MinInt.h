// A data check for integer fields of the program's dialogs: a value below its minimum fails the
// exchange with the program's own message. GUI thread only.
#pragma once

#include "platform/windows/DataExchange.h"

// Only while saving and validating, when Value < Minimum: the control ControlId is prepared, the
// box "Please enter an integer greater than or equal to <Minimum>." (exclamation icon) is shown
// and the exchange fails (UpdateData answers false; the focus is on the control). A value equal to
// the minimum passes.
void VKT_DDV_MinInt(plat::DataExchange* pDX, int ControlId, int Value, int Minimum);
