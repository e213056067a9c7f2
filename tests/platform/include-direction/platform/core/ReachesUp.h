// A core header that includes a windows header: the direction check must refuse this tree.
#pragma once
#include "platform/windows/Wnd.h"
