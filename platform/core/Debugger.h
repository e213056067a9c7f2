// The debugger as diagnostics use it.
#pragma once

namespace plat {

// True when a tracer (debugger) is attached to this process (TracerPid in /proc/self/status).
bool IsDebuggerPresent();
// Stops in an attached debugger (SIGTRAP). Without one, SIGTRAP would end the process, so callers
// ask IsDebuggerPresent first.
void DebugBreak();

} // namespace plat
