// Qt key codes to virtual-key codes (0 for keys the program never names).
#pragma once

#include "platform/core/Types.h"

namespace plat::internal {

UINT VirtualKeyOf(int qtKey);

} // namespace plat::internal
