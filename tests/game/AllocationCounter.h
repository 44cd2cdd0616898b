#pragma once
// Counts the allocations of the binary it is linked into: every operator new, and every block
// the collision library takes. Only for binaries of their own.

namespace mvtest {

long AllocationCount();
// Routes the collision library's allocations through the counter; call before it allocates.
void CountCollisionLibraryAllocations();

}  // namespace mvtest
