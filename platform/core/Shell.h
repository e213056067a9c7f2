// Handing things to the desktop: opening a file or address with the user's chosen program, and
// starting an outside program. GUI thread only.
#pragma once

#include "platform/core/String.h"

#include <functional>
#include <vector>

namespace plat {

// "open": the file (a path) or address (with a scheme, e.g. "https://...") in the desktop's
// program for it. "properties": the desktop has no properties sheet; the folder that holds the
// file is opened instead. False when the desktop refuses or the verb is another.
bool ShellExecute(const char* verb, const String& fileOrAddress);

// Starts `program` (found on PATH when it has no '/') with its arguments, detached from this
// process (its own session; nobody waits for it). It inherits descriptors 0, 1 and 2 only. False, with the
// reason in *error when given, when it cannot be started.
bool StartProgram(const String& program, const std::vector<String>& arguments, String* error = nullptr);

// Test interface: a handler that receives every shell request instead of the desktop (verb and the
// address it would open); returns its answer. An empty function restores the desktop.
using ShellHandler = std::function<bool(const String& verb, const String& address)>;
void SetShellHandlerForTesting(ShellHandler handler);

} // namespace plat
