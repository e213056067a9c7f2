// Message numbers registered by name, for messages that travel between instances of the program:
// every process that registers a name gets the same number for it, in 0xC000..0xFFFF.
#pragma once

#include "platform/core/Types.h"

namespace plat {

inline constexpr UINT kFirstRegisteredMessage = 0xC000;
inline constexpr UINT kLastRegisteredMessage = 0xFFFF;

// Any thread. The number of the name: the same name gives the same number in this process and in
// every other. The number comes from the name alone; should two different names of one process
// meet on one number, the later one takes the next free number (so only the first keeps its
// number across processes). 0 for a null or empty name.
UINT RegisterWindowMessage(const char* name);

} // namespace plat
