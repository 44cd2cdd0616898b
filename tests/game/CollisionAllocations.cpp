/*
 * Swaps Bullet's allocate and free functions as a pair, so later blocks match.
 */
#include "tests/game/CollisionAllocations.h"

#include <LinearMath/btAlignedAllocator.h>

#include "tests/support/AllocationCounter.h"

namespace mvtest {
void CountCollisionLibraryAllocations() { btAlignedAllocSetCustom(CountedMalloc, CountedFree); }
}  // namespace mvtest
