/*
 * Reports failed checks and ends the process in one of two ways. vktcheck, which the GUI thread
 * check also uses, aborts; vktcheckarray goes through vktfatalerror, which leaves by std::exit and
 * so runs the exit handlers.
 */
#include "foundation/VKTCheck.h"

#include "foundation/VKTGlobals.h"
#include "platform/core/Debugger.h"
#include "platform/core/MessageBox.h"
#include "platform/messages/Thread.h"

#include <cstdarg>
#include <cstdlib>

// The parentheses round the name keep the macro of the same name from expanding here.
void(vktcheck)(int condition, const char* conditionText, const char* sourceFile, int line) {
    if (condition) {
        return;
    }
    const std::string text =
        plat::StringPrintf("vktcheck:\n(%s)\nis not true at\n%s:%d", conditionText, sourceFile, line);
    // Continuing from the debugger still leads to the abort below.
    if (plat::IsDebuggerPresent()) {
        plat::DebugBreak();
    } else {
        plat::MessageBox(plat::NullHWND, text.c_str(), VKT_ApplicationName,
                         plat::MB_OK | plat::MB_ICONSTOP | plat::MB_SYSTEMMODAL | plat::MB_TOPMOST |
                             plat::MB_SETFOREGROUND);
    }
    // Abnormal end: no exit code path, no static destructors, no atexit handlers.
    std::abort();
}

void(vktcheck_gui_thread)(const char* sourceFile, int line) {
    (vktcheck)(plat::IsGuiThread(), "called on the GUI thread", sourceFile, line);
}

void(vktcheckarray)(int Na, int n, const char* sourceFile, int line) {
    // With Na = 4 the indexes 0 to 3 pass and 4 fails; with Na = 0 every index fails.
    if (n >= 0 && n < Na) {
        return;
    }
    vktfatalerror("vktcheckarray(%i:Na, %i:n, %s:file, %i:lineN)", Na, n, sourceFile, line);
}

void vktfatalerror(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    const plat::String text("vktfatalerror " + plat::FormatV(format, args));
    va_end(args);
    plat::MessageBox(VKT_MainFrameHWND.load(std::memory_order_acquire), text.c_str(), VKT_ApplicationName,
                     plat::MB_OK | plat::MB_ICONSTOP | plat::MB_TASKMODAL);
    // The text has its prefix and is not empty, so without a debugger a second box follows the
    // first.
    VKT_breakpoint(text);
    std::exit(1);
}

void VKT_breakpoint(const plat::String& text) {
    if (plat::IsDebuggerPresent()) {
        plat::DebugBreak();
        return;
    }
    if (!text.IsEmpty()) {
        plat::MessageBox(VKT_MainFrameHWND.load(std::memory_order_acquire), "No debugger",
                         VKT_ApplicationName, plat::MB_OK | plat::MB_ICONSTOP | plat::MB_TASKMODAL);
    }
}
