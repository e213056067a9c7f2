// A framework file that reaches into drawing's internal/: the check must refuse it.
#pragma once
#include "platform/drawing/internal/GdiData.h"
