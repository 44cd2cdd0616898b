#pragma once
// Counts the allocations of the binary it is linked into, by replacing operator new. Link it
// only into test binaries of their own.

#include <cstddef>

namespace mvtest {

long AllocationCount();
// For libraries with allocation hooks of their own: allocate and free through the counter.
void* CountedMalloc(std::size_t n);
void CountedFree(void* p);

}  // namespace mvtest
