// The message trace: one line per message, handed to the trace sink, which discards it.
#pragma once

#include "platform/core/String.h"
#include "platform/messages/Messages.h"

// "%s MSG(%s - 0x%08X:hwnd, 0x%08X:message, 0x%08X:wParam, 0x%08X:lParam, )" of the prefix, the
// message's name and its four fields (the parameters' low 32 bits).
plat::String VKT_MessageTraceText(const char* prefix, const plat::MSG* message);

// Formats the trace line and hands it to the trace sink: no visible effect. GUI thread (the name
// of an unnamed number lives in one static buffer).
void VKT_TraceMessage(const char* prefix, const plat::MSG* message);
