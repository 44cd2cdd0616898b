#include "engine/core/SlabAllocator.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <new>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace engine {
namespace {

// Under AddressSanitizer a slot that is not handed out is poisoned: touching it is reported.
void Poison(void* p, size_t n) {
#if defined(__SANITIZE_ADDRESS__)
  ASAN_POISON_MEMORY_REGION(p, n);
#else
  (void)p;
  (void)n;
#endif
}

void Unpoison(void* p, size_t n) {
#if defined(__SANITIZE_ADDRESS__)
  ASAN_UNPOISON_MEMORY_REGION(p, n);
#else
  (void)p;
  (void)n;
#endif
}

bool OverAligned(size_t align) { return align > __STDCPP_DEFAULT_NEW_ALIGNMENT__; }

}  // namespace

struct SlabAllocator::Chunk {
  struct FreeSlot {
    FreeSlot* next;
  };
  // Slots start one maximal alignment into the chunk, and a slot's size is a multiple of every
  // alignment it serves, so each slot is aligned as its objects need.
  static constexpr size_t kFirstSlot = kMaxAlign;

  FreeSlot* free = nullptr;
  char* fresh = nullptr;  // the first slot not handed out since the chunk was last empty
  char* end = nullptr;    // past the last whole slot
  size_t slotSize = 0;
  size_t live = 0;  // a chunk in use is on its class's withRoom list exactly when it is not Full()
  Chunk* prev = nullptr;
  Chunk* next = nullptr;
  Chunk* allPrev = nullptr;
  Chunk* allNext = nullptr;

  char* First() { return reinterpret_cast<char*>(this) + kFirstSlot; }
  bool Full() const { return !free && fresh == end; }
  void Reset() {
    free = nullptr;
    fresh = First();
    Poison(fresh, static_cast<size_t>(end - fresh));
  }
  // Chunks are aligned to their size: the chunk of a slot is found from its address alone.
  static Chunk* Of(void* p) {
    return reinterpret_cast<Chunk*>(reinterpret_cast<uintptr_t>(p) & ~(uintptr_t{kChunkBytes} - 1));
  }
};

void* SlabAllocator::HeapAllocate(size_t size, size_t align) {
  return OverAligned(align) ? ::operator new(size, std::align_val_t{align}) : ::operator new(size);
}

void SlabAllocator::HeapFree(void* p, size_t size, size_t align) noexcept {
  if (OverAligned(align)) {
    ::operator delete(p, size, std::align_val_t{align});
  } else {
    ::operator delete(p, size);
  }
}

SlabAllocator::~SlabAllocator() {
  while (all_) Release(all_);
}

size_t SlabAllocator::SlotSize(size_t size, size_t align) {
  if (align > kMaxAlign || size > kMaxSlot) return 0;
  size_t step = std::max(align, kGranule);
  size_t slot = (std::max<size_t>(size, 1) + step - 1) / step * step;
  return slot <= kMaxSlot ? slot : 0;
}

void* SlabAllocator::Allocate(size_t size, size_t align) {
  size_t slot = SlotSize(size, align);
  if (slot == 0) return HeapAllocate(size, align);
  SizeClass& k = ClassOf(slot);
  Chunk* c = k.withRoom;
  if (!c) {
    c = k.spare ? std::exchange(k.spare, nullptr) : NewChunk(slot);
    Link(k, c);
  }
  void* p;
  if (c->free) {
    Unpoison(c->free, slot);
    p = c->free;
    c->free = c->free->next;
  } else {
    p = c->fresh;
    c->fresh += slot;
    Unpoison(p, slot);
  }
  ++c->live;
  ++live_;
  if (c->Full()) Unlink(k, c);
  return p;
}

void SlabAllocator::Deallocate(void* p, size_t size, size_t align) noexcept {
  size_t slot = SlotSize(size, align);
  if (slot == 0) {
    HeapFree(p, size, align);
    return;
  }
  Chunk* c = Chunk::Of(p);
  assert(c->slotSize == slot);
  SizeClass& k = ClassOf(slot);
  const bool wasFull = c->Full();
  --live_;
  if (--c->live == 0) {
    if (!wasFull) Unlink(k, c);
    if (k.spare) {
      Release(c);
    } else {
      // Started again from its first slot, the next objects lie in the order they are made.
      c->Reset();
      k.spare = c;
    }
    return;
  }
  c->free = new (p) Chunk::FreeSlot{c->free};
  Poison(p, slot);
  if (wasFull) Link(k, c);
}

SlabAllocator::Chunk* SlabAllocator::NewChunk(size_t slotSize) {
  static_assert(sizeof(Chunk) <= Chunk::kFirstSlot);
  auto* c = new (::operator new(kChunkBytes, std::align_val_t{kChunkBytes})) Chunk{};
  c->slotSize = slotSize;
  c->end = c->First() + (kChunkBytes - Chunk::kFirstSlot) / slotSize * slotSize;
  c->Reset();
  c->allNext = all_;
  if (all_) all_->allPrev = c;
  all_ = c;
  ++chunks_;
  return c;
}

void SlabAllocator::Link(SizeClass& k, Chunk* c) {
  c->prev = nullptr;
  c->next = k.withRoom;
  if (k.withRoom) k.withRoom->prev = c;
  k.withRoom = c;
}

void SlabAllocator::Unlink(SizeClass& k, Chunk* c) {
  if (c->prev) {
    c->prev->next = c->next;
  } else {
    k.withRoom = c->next;
  }
  if (c->next) c->next->prev = c->prev;
  c->prev = c->next = nullptr;
}

void SlabAllocator::Release(Chunk* c) {
  if (c->allPrev) {
    c->allPrev->allNext = c->allNext;
  } else {
    all_ = c->allNext;
  }
  if (c->allNext) c->allNext->allPrev = c->allPrev;
  --chunks_;
  Unpoison(c, kChunkBytes);
  ::operator delete(c, kChunkBytes, std::align_val_t{kChunkBytes});
}

}  // namespace engine
