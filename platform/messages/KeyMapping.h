// Qt key codes to virtual-key codes, for every path that turns a Qt key event into a key message
// (the application's pre-dispatch hook, the views, the windows' pre-translation), so that a key
// is the same virtual key whichever window has the focus. 0 for keys the program never names.
#pragma once

#include "platform/core/Types.h"

namespace plat::internal {

UINT VirtualKeyOf(int qtKey);

} // namespace plat::internal
