#pragma once

namespace mvtest {
// Routes the collision library's allocations through the allocation counter; call before it allocates.
void CountCollisionLibraryAllocations();
}
