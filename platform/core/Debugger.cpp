/*
 * Looks for a tracer in the process status and raises the trap signal.
 */
#include "platform/core/Debugger.h"

#include <csignal>
#include <fstream>
#include <string>

namespace plat {

bool IsDebuggerPresent() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("TracerPid:", 0) == 0) {
            // Skips the ten characters of "TracerPid:"; 0 means no tracer.
            return std::stoi(line.substr(10)) != 0;
        }
    }
    return false;
}

void DebugBreak() {
    std::raise(SIGTRAP);
}

} // namespace plat
