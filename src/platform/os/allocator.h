// How the C library's allocator treats the kit's large, long-lived blocks.
#pragma once

#include <cstddef>

namespace ostravik {

// Blocks of at least `bytes` get memory mapped on their own and go back to
// the system when freed (glibc's threshold otherwise moves up, and freed
// decoder buffers fragment the heap). Windows' heap does this by itself.
void MapLargeBlocksApart(size_t bytes);

}  // namespace ostravik
