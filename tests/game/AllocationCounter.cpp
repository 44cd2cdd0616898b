/*
 * Replaces the binary's global operator new and delete, and can hook Bullet's aligned allocator,
 * so that both routes add to one atomic counter.
 */
#include "tests/game/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

namespace {
std::atomic<long> g_allocations{0};

void* CountedAlloc(size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n);
}
void CountedFree(void* p) { std::free(p); }
}  // namespace

void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // A zero-byte request asks for one byte, since malloc(0) may return null and would then be
  // mistaken for exhausted memory.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace mvtest {

long AllocationCount() { return g_allocations.load(); }

void CountCollisionLibraryAllocations() { btAlignedAllocSetCustom(CountedAlloc, CountedFree); }

}  // namespace mvtest
