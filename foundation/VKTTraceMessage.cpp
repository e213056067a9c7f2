/*
 * Builds one line of text from a window message and passes it on to the trace sink.
 */
#include "foundation/VKTTraceMessage.h"

#include "foundation/VKTTraceSink.h"
#include "foundation/VKT_MessageName.h"

plat::String VKT_MessageTraceText(const char* prefix, const plat::MSG* message) {
    return plat::StringPrintf("%s MSG(%s - 0x%08X:hwnd, 0x%08X:message, 0x%08X:wParam, 0x%08X:lParam, )",
                              prefix, VKT_MessageName(message->message), static_cast<unsigned>(message->hwnd),
                              static_cast<unsigned>(message->message), static_cast<unsigned>(message->wParam),
                              static_cast<unsigned>(message->lParam));
}

void VKT_TraceMessage(const char* prefix, const plat::MSG* message) {
    // The line goes in as an argument of "%s", so a percent sign in the prefix is not read as a
    // format.
    VKT_TraceSink("%s", VKT_MessageTraceText(prefix, message).c_str());
}
