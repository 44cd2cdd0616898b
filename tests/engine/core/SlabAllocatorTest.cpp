// Slots by size: alignment, neighbours, reuse, and memory that a fill-and-empty loop gives back.

#include "engine/core/SlabAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace engine::test {
namespace {

// Distances are taken between integers, since subtracting pointers into separate objects is not
// defined.
uintptr_t Address(const void* p) { return reinterpret_cast<uintptr_t>(p); }

// In the cases below the stride is the size rounded up to a multiple of the alignment: 40 at 16
// gives 48, and 300 at 256 gives 512.
struct SizeCase {
  size_t size;
  size_t align;
  size_t stride;  // distance between two slots made one after the other; 0: from the global heap
};

class SlabAllocatorSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SlabAllocatorSizes, SlotsAreAlignedAndOneSizeLiesSideBySide) {
  const SizeCase& c = GetParam();
  SlabAllocator slabs;
  std::vector<void*> made;
  for (int i = 0; i < 3; ++i) {
    void* p = slabs.Allocate(c.size, c.align);
    EXPECT_EQ(Address(p) % c.align, 0u) << "slot " << i;
    // Under a memory checker, writing the full size would also expose a slot that is too short.
    std::memset(p, 0xab, c.size);  // the whole size is usable
    made.push_back(p);
  }
  // Slots from the heap have no promised distance, so for them only the absence of a chunk is
  // checked.
  if (c.stride) {
    EXPECT_EQ(Address(made[1]) - Address(made[0]), c.stride);
    EXPECT_EQ(Address(made[2]) - Address(made[1]), c.stride);
    EXPECT_EQ(slabs.ChunkCount(), 1u);
  } else {
    EXPECT_EQ(slabs.ChunkCount(), 0u);
  }
  // Slots go back with the same size and alignment they were requested with, heap ones included.
  for (void* p : made) slabs.Deallocate(p, c.size, c.align);
  EXPECT_EQ(slabs.LiveCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SlabAllocatorSizes,
                         ::testing::Values(SizeCase{1, 16, 16}, SizeCase{16, 16, 16}, SizeCase{40, 16, 48},
                                           SizeCase{48, 64, 64}, SizeCase{100, 128, 128}, SizeCase{300, 256, 512},
                                           SizeCase{1024, 16, 1024},
                                           // too big, or aligned beyond what a chunk offers: the heap
                                           SizeCase{1025, 16, 0}, SizeCase{64, 512, 0}, SizeCase{4096, 4096, 0}));

// The two sizes are requested in turn. If they shared a chunk, a slot of the other size would lie
// between neighbours and the distances would be larger; 200 rounds up to 208.
TEST(SlabAllocatorTest, SizesKeepToChunksOfTheirOwn) {
  SlabAllocator slabs;
  std::vector<void*> small, large;
  for (int i = 0; i < 4; ++i) {
    small.push_back(slabs.Allocate(48, 16));
    large.push_back(slabs.Allocate(200, 16));
  }
  EXPECT_EQ(slabs.ChunkCount(), 2u);
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(Address(small[i]) - Address(small[i - 1]), 48u);
    EXPECT_EQ(Address(large[i]) - Address(large[i - 1]), 208u);
  }
  for (void* p : small) slabs.Deallocate(p, 48, 16);
  for (void* p : large) slabs.Deallocate(p, 200, 16);
}

TEST(SlabAllocatorTest, AFreedSlotIsReusedBeforeAFreshOne) {
  SlabAllocator slabs;
  void* a = slabs.Allocate(64, 16);
  void* b = slabs.Allocate(64, 16);
  void* c = slabs.Allocate(64, 16);
  slabs.Deallocate(b, 64, 16);
  EXPECT_EQ(slabs.Allocate(64, 16), b);
  // With b taken again no freed slot is left, so this one comes fresh from just after c.
  EXPECT_EQ(Address(slabs.Allocate(64, 16)), Address(c) + 64);
  // Three made, one freed and two more made leave four.
  EXPECT_EQ(slabs.LiveCount(), 4u);
  (void)a;
}

TEST(SlabAllocatorTest, ASlotInAFullChunkIsReusedBeforeANewChunk) {
  SlabAllocator slabs;
  std::vector<void*> made;
  while (slabs.ChunkCount() < 2) made.push_back(slabs.Allocate(512, 16));  // the first chunk is full
  void* inFirst = made.front();
  slabs.Deallocate(inFirst, 512, 16);
  // The second chunk still has fresh slots, yet the freed slot in the first is preferred.
  EXPECT_EQ(slabs.Allocate(512, 16), inFirst);
  EXPECT_EQ(slabs.ChunkCount(), 2u);
}

// A scene torn down and built again, many times: the memory held stays that of one scene, and
// each build lays its objects out from the same first slot, in the order they are made.
TEST(SlabAllocatorTest, FillAndEmptyLoopsHoldNoMoreThanOneFill) {
  SlabAllocator slabs;
  // Each fill needs 20000 * 48 = 960000 bytes, enough to spread over many chunks.
  constexpr int kObjects = 20000;
  size_t chunksOfOneFill = 0;
  void* first = nullptr;
  for (int round = 0; round < 20; ++round) {
    std::vector<void*> made;
    for (int i = 0; i < kObjects; ++i) made.push_back(slabs.Allocate(48, 16));
    if (round == 0) {
      chunksOfOneFill = slabs.ChunkCount();
      first = made.front();
    }
    ASSERT_EQ(slabs.ChunkCount(), chunksOfOneFill) << "round " << round;
    // The chunk that was kept must be used from its first slot again. The slots were freed in
    // rising order, so a plain last-freed-first list would hand them out backwards and fail here
    // and on the next line.
    EXPECT_EQ(made.front(), first);
    EXPECT_EQ(Address(made[1]) - Address(made[0]), 48u);
    for (void* p : made) slabs.Deallocate(p, 48, 16);
    EXPECT_EQ(slabs.LiveCount(), 0u);
    EXPECT_EQ(slabs.ChunkCount(), 1u) << "one empty chunk is kept, the rest go back";
  }
  // Guards the test itself: with only one or two chunks in a fill, falling back to one would prove
  // little.
  EXPECT_GT(chunksOfOneFill, 10u);
}

TEST(SlabAllocatorTest, OneObjectMadeAndFreedAtAChunkBoundaryKeepsItsChunk) {
  SlabAllocator slabs;
  std::vector<void*> made;
  while (slabs.ChunkCount() < 2) made.push_back(slabs.Allocate(1024, 16));
  void* lone = made.back();  // alone in the second chunk
  for (int i = 0; i < 100; ++i) {
    // This empties the second chunk each time. It is held in reserve, so a loop at the boundary
    // does not return and request a chunk on each step.
    slabs.Deallocate(lone, 1024, 16);
    lone = slabs.Allocate(1024, 16);
  }
  // The last slot handed out has the address of the first one, so the same chunk served the whole
  // loop.
  EXPECT_EQ(lone, made.back());
  EXPECT_EQ(slabs.ChunkCount(), 2u);
}

#if defined(__SANITIZE_ADDRESS__)
// Built only under AddressSanitizer, where touching a slot that is free or not yet handed out
// should be reported as an error.
TEST(SlabAllocatorTest, SlotsNotHandedOutArePoisoned) {
  SlabAllocator slabs;
  auto* a = static_cast<char*>(slabs.Allocate(48, 16));
  auto* b = static_cast<char*>(slabs.Allocate(48, 16));
  // The call returns the first poisoned address in the region, so null means that all 48 bytes may
  // be used.
  EXPECT_EQ(__asan_region_is_poisoned(a, 48), nullptr);
  EXPECT_TRUE(__asan_address_is_poisoned(b + 48)) << "the next fresh slot";
  slabs.Deallocate(a, 48, 16);
  EXPECT_TRUE(__asan_address_is_poisoned(a));
  // The last of the 48 bytes, checked so that poisoning covers the slot to its end.
  EXPECT_TRUE(__asan_address_is_poisoned(a + 47));
  EXPECT_EQ(slabs.Allocate(48, 16), a);
  // Reuse has to lift the poison from the whole slot, or the new owner's first access would be
  // reported.
  EXPECT_EQ(__asan_region_is_poisoned(a, 48), nullptr);
  slabs.Deallocate(a, 48, 16);
  slabs.Deallocate(b, 48, 16);
}
#endif

}  // namespace
}  // namespace engine::test
