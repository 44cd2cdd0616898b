#pragma once
// Memory for many small objects of a few sizes. Each slot size has chunks of equal slots, so
// objects of one size lie side by side, in the order they were made, apart from the rest of the
// heap. A freed slot is reused before a fresh one; a chunk left empty starts again from its first
// slot, and one empty chunk per size is kept for the next objects while further ones go back to
// the heap, so tearing a scene down and building it again does not grow the memory held.
// A chunk's slots start kMaxAlign bytes in, after its bookkeeping. Sizes above kMaxSlot and
// alignments above kMaxAlign go to the global heap.
// One thread owns an instance; it takes no lock.

#include <array>
#include <cstddef>

namespace engine {

class SlabAllocator {
 public:
  static constexpr size_t kChunkBytes = size_t{16} * 1024;
  static constexpr size_t kGranule = 16;
  static constexpr size_t kMaxSlot = 1024;
  static constexpr size_t kMaxAlign = 256;

  SlabAllocator() = default;
  // Gives every chunk back, slots still in use included.
  ~SlabAllocator();
  SlabAllocator(const SlabAllocator&) = delete;
  SlabAllocator& operator=(const SlabAllocator&) = delete;

  // Throws std::bad_alloc when the heap has no room.
  void* Allocate(size_t size, size_t align);
  // `size` and `align` are those the memory was allocated with.
  void Deallocate(void* p, size_t size, size_t align) noexcept;

  // The global heap's own calls, which take what the slabs do not.
  static void* HeapAllocate(size_t size, size_t align);
  static void HeapFree(void* p, size_t size, size_t align) noexcept;

  size_t ChunkCount() const { return chunks_; }
  size_t LiveCount() const { return live_; }

 private:
  struct Chunk;
  struct SizeClass {
    Chunk* withRoom = nullptr;  // chunks with a free or fresh slot, most recently freed into first
    Chunk* spare = nullptr;     // the one empty chunk kept
  };

  // 0 for what goes to the global heap.
  static size_t SlotSize(size_t size, size_t align);
  SizeClass& ClassOf(size_t slotSize) { return classes_[slotSize / kGranule - 1]; }
  Chunk* NewChunk(size_t slotSize);
  void Link(SizeClass& k, Chunk* c);
  void Unlink(SizeClass& k, Chunk* c);
  void Release(Chunk* c);

  std::array<SizeClass, kMaxSlot / kGranule> classes_{};
  Chunk* all_ = nullptr;  // every chunk held, for the destructor
  size_t chunks_ = 0;
  size_t live_ = 0;
};

}  // namespace engine
