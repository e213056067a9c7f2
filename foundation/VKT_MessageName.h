// The name of a window message number, for the message trace.
#pragma once

#include "platform/core/Types.h"

// The standard name of a window message, common-control notification code, framework message or
// one of the program's own messages; any other number as "0x%04X", written into one static buffer
// that the next such call overwrites (GUI thread only for those numbers; a named number's text is
// constant and may be taken on any thread).
const char* VKT_MessageName(plat::UINT message);
