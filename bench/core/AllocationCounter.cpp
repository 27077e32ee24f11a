// The counting operator new and delete of this benchmark program.
#include "tests/support/CountingAllocator.h"

#include "bench/core/AllocationCounter.h"

int64_t bench::AllocationCount() {
    return test::AllocationCount();
}
