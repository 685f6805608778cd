#include "platform/os/allocator.h"

namespace ostravik {

// The heap serves large blocks from their own virtual memory already.
void MapLargeBlocksApart(size_t) {}

}  // namespace ostravik
