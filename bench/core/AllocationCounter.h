#pragma once
#include <cstdint>

namespace bench {

/// Every operator new of this program so far (the benchmarks report allocations per frame with it).
int64_t AllocationCount();

}  // namespace bench
