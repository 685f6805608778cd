// Counts the process's heap allocations, so a benchmark can show that a draw makes none.
#pragma once

#include <cstdint>

namespace ostravik::bench {

uint64_t AllocationCount();

}  // namespace ostravik::bench
