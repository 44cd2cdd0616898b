/*
 * Gives components their own memory through the class's operator new and delete, which share one
 * slab allocator, or use the global heap under AddressSanitizer. Freeing passes on the same size
 * and alignment that allocation was given.
 */
#include "engine/core/ComponentMemory.h"

#include <new>

#include "engine/core/Component.h"
#include "engine/core/SlabAllocator.h"

namespace engine {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOnHeap = true;
#else
constexpr bool kOnHeap = false;
#endif

SlabAllocator& Slabs() {
  static auto* slabs = new SlabAllocator();  // outlives every static that might own a component
  return *slabs;
}

void* AllocateComponent(size_t size, size_t align) {
  // The choice is fixed at build time, so a block is never taken from one source and returned to
  // the other.
  if constexpr (kOnHeap) return SlabAllocator::HeapAllocate(size, align);
  return Slabs().Allocate(size, align);
}

void FreeComponent(void* p, size_t size, size_t align) noexcept {
  if constexpr (kOnHeap) return SlabAllocator::HeapFree(p, size, align);
  Slabs().Deallocate(p, size, align);
}

}  // namespace

const SlabAllocator* ComponentSlabs() { return kOnHeap ? nullptr : &Slabs(); }

void* Component::operator new(size_t size) { return AllocateComponent(size, __STDCPP_DEFAULT_NEW_ALIGNMENT__); }

// Chosen by the language for component types aligned more strictly than plain new guarantees.
void* Component::operator new(size_t size, std::align_val_t align) {
  return AllocateComponent(size, static_cast<size_t>(align));
}

// The destructor is virtual, so deleting through a base pointer still passes the size of the
// complete object.
void Component::operator delete(void* p, size_t size) noexcept {
  FreeComponent(p, size, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
}

void Component::operator delete(void* p, size_t size, std::align_val_t align) noexcept {
  FreeComponent(p, size, static_cast<size_t>(align));
}

}  // namespace engine
