// The program-wide checks and exits. No caller survives a failed check.
//
//     vktcheck(condition);            // the condition's text, file and line are captured
//     vktcheckarray(Na, n);           // requires 0 <= n < Na
//     vktcheck_gui_thread();          // opens a function whose comment says "GUI thread"
//
// Callable on any thread; a failed check ends the process on the thread where it fails.
#pragma once

#include "platform/core/String.h"

// Returns at once when `condition` is nonzero; otherwise shows "vktcheck:\n(%s)\nis not true at\n%s:%d"
// (or breaks into an attached debugger) and ends the process abnormally: no exit handlers run.
void(vktcheck)(int condition, const char* conditionText, const char* sourceFile, int line);

// Requires 0 <= n < Na; otherwise vktfatalerror("vktcheckarray(%i:Na, %i:n, %s:file, %i:lineN)", ...).
void(vktcheckarray)(int Na, int n, const char* sourceFile, int line);

// Returns at once on the GUI thread (plat::IsGuiThread); on any other thread, or while there is no
// application, fails like vktcheck with "vktcheck:\n(called on the GUI thread)\nis not true at\n%s:%d".
void(vktcheck_gui_thread)(const char* sourceFile, int line);

// Shows "vktfatalerror " + the formatted text, breaks into a debugger (or says "No debugger"), and
// exits with code 1 through the normal exit path.
[[noreturn, gnu::format(printf, 1, 2)]] void vktfatalerror(const char* format, ...);

// Breaks into an attached debugger; without one, a non-empty text shows "No debugger".
void VKT_breakpoint(const plat::String& text = plat::String());

#define vktcheck(condition)                                                                                  \
    ((condition) ? static_cast<void>(0) : (vktcheck)(0, #condition, __FILE__, __LINE__))
#define vktcheckarray(Na, n) (vktcheckarray)((Na), (n), __FILE__, __LINE__)
#define vktcheck_gui_thread() (vktcheck_gui_thread)(__FILE__, __LINE__)
