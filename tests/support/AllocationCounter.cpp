#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocations{0};
}

// In a file of their own, so no caller sees both halves inlined (GCC then warns of a mismatch).
void* operator new(std::size_t n) {
  if (void* p = mvtest::CountedMalloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace mvtest {

long AllocationCount() { return g_allocations.load(); }

void* CountedMalloc(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n);
}

void CountedFree(void* p) { std::free(p); }

}  // namespace mvtest
