/*
 * Fixes glibc's mmap threshold; mallopt takes an int, so larger sizes become INT_MAX.
 */
#include <malloc.h>

#include <climits>

#include "platform/os/allocator.h"

namespace ostravik {

void MapLargeBlocksApart(size_t bytes) {
  mallopt(M_MMAP_THRESHOLD, bytes > INT_MAX ? INT_MAX : static_cast<int>(bytes));
}

}  // namespace ostravik
