/*
 * Formats a warning and shows it in a message box that waits for the user's answer. Both entry
 * points build the complete text first, then share ShowWarning for the caption and owner.
 */
#include "foundation/VKTWarning.h"

#include "foundation/VKTGlobals.h"
#include "platform/core/MessageBox.h"

#include <cstdarg>
#include <string>

namespace {
int ShowWarning(plat::UINT flags, const std::string& text) {
    const std::string caption = std::string(VKT_ApplicationName) + " Warning";
    // The owner is read anew for each box, with an atomic load because the calling thread may not
    // be the one that stored it.
    return plat::MessageBox(VKT_MainFrameHWND.load(std::memory_order_acquire), text.c_str(), caption.c_str(),
                            flags);
}
} // namespace

int VKT_Warning(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    const std::string text = plat::FormatV(format, args);
    va_end(args);
    return ShowWarning(plat::MB_OK | plat::MB_ICONEXCLAMATION | plat::MB_TASKMODAL, text);
}

int VKT_WarningWithButtons(plat::UINT buttonFlags, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    const std::string text = plat::FormatV(format, args);
    va_end(args);
    return ShowWarning(buttonFlags | plat::MB_ICONEXCLAMATION, text);
}
