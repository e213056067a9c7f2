// Blocks of bytes for images of any size (a file read whole, its copies). A block of kLargeBytes or
// more is memory that the system maps for it alone, on huge pages where the system gives them, with
// every page faulted in before the block is returned, so that the first write into it (a file's read)
// runs at the speed of the copy instead of stopping at every page. Smaller blocks come from the
// heap. Always anonymous memory: nothing of a block depends on a file, whatever happens to the file
// later. Any thread.
#pragma once

#include "platform/core/Types.h"

#include <cstddef>

namespace plat {

inline constexpr std::size_t kLargeBytes = std::size_t{2} << 20;

// n bytes, their contents unspecified; never null (n may be 0). std::bad_alloc when there is no room.
BYTE* AllocateBytes(std::size_t n);
// Gives back a block from AllocateBytes; n is the count it was made with. Null is ignored.
void FreeBytes(BYTE* p, std::size_t n);

} // namespace plat
