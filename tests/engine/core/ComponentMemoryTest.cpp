// Where components live: side by side by size, aligned as their types ask, memory that scene
// reloads reuse, and a component used after its free still caught by AddressSanitizer.

#include "engine/core/ComponentMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/SlabAllocator.h"
#include "engine/core/World.h"

namespace engine::test {
namespace {

// As an integer, an address can be divided and subtracted even when the pointers belong to
// unrelated objects, where pointer subtraction has no defined result.
uintptr_t Address(const void* p) { return reinterpret_cast<uintptr_t>(p); }

struct Spinner : Component {
  MV_COMPONENT(Spinner)
 public:
  float angle = 0;

 protected:
  void Update() override { angle += 1.0f; }
};

// Much larger than Spinner through its array, so the two need slots of different sizes.
struct Still : Component {
  MV_COMPONENT(Still)
 public:
  char name[200] = {};
};

struct alignas(64) Line : Component {
  MV_COMPONENT(Line)
 public:
  float lane[4] = {};
};

struct alignas(512) Page : Component {  // beyond what a slab aligns: the global heap
  MV_COMPONENT(Page)
 public:
  float data[8] = {};
};

struct Huge : Component {  // beyond the largest slot: the global heap
  MV_COMPONENT(Huge)
 public:
  char bytes[4000] = {};
};

struct ComponentMemoryTest : ::testing::Test {
  VirtualClock clock;
  World world{clock};

  // A full scene: objects with a per-frame component, another of another size, and the types
  // that the slabs hand to the heap.
  void Build(int objects) {
    // For 5000 objects this makes 5000 Spinners, 2500 Stills and 50 each of Line, Page and Huge. A
    // multiple of 100 is also even, so those objects carry all five types.
    for (int i = 0; i < objects; ++i) {
      GameObject* o = world.CreateObject("o");
      o->AddComponent<Spinner>();
      if (i % 2 == 0) o->AddComponent<Still>();
      if (i % 100 == 0) {
        o->AddComponent<Line>();
        o->AddComponent<Page>();
        o->AddComponent<Huge>();
      }
    }
    world.Frame();
  }
};

TEST_F(ComponentMemoryTest, EachComponentIsAlignedAsItsTypeAsks) {
  GameObject* o = world.CreateObject("o");
  // Line and Page are asked for twice, because a single address can be aligned by luck. An object
  // may hold several components of one type.
  const struct {
    const Component* made;
    size_t align;
  } cases[] = {{o->AddComponent<Spinner>(), alignof(Spinner)}, {o->AddComponent<Line>(), 64},
               {o->AddComponent<Page>(), 512}, {o->AddComponent<Huge>(), alignof(Huge)},
               {o->AddComponent<Line>(), 64}, {o->AddComponent<Page>(), 512}};
  for (const auto& c : cases) EXPECT_EQ(Address(c.made) % c.align, 0u) << c.made->TypeName();
}

TEST_F(ComponentMemoryTest, ComponentsOfOneSizeLieSideBySideApartFromTheirObjects) {
  const SlabAllocator* slabs = ComponentSlabs();
  if (!slabs) GTEST_SKIP() << "components come from the global heap in this build";
  // The distances and chunk counts below assume empty slabs. A component left alive would hold a
  // slot and break the unbroken run of Spinners.
  ASSERT_EQ(slabs->LiveCount(), 0u) << "a component of an earlier test is still alive";
  std::vector<Spinner*> spinners;
  for (int i = 0; i < 1000; ++i) {
    // The objects, their long names and the Stills are allocated between one Spinner and the next,
    // so Spinners can be neighbours only if they come from memory of their own.
    GameObject* o = world.CreateObject("an object with a name too long to be kept in place");
    spinners.push_back(o->AddComponent<Spinner>());
    o->AddComponent<Still>();
  }
  // Slots are rounded up to a multiple of 16: a size of 72 would give (72 + 15) / 16 * 16 = 80.
  const size_t stride = (sizeof(Spinner) + 15) / 16 * 16;
  size_t chunks = 1;
  for (size_t i = 1; i < spinners.size(); ++i) {
    // Dividing by the chunk size gives the same number for two addresses in one chunk only because
    // chunks start at multiples of their size. Distances across a chunk border mean nothing and
    // are not compared.
    if (Address(spinners[i]) / SlabAllocator::kChunkBytes != Address(spinners[i - 1]) / SlabAllocator::kChunkBytes) {
      ++chunks;  // the next chunk of the size
      continue;
    }
    ASSERT_EQ(Address(spinners[i]) - Address(spinners[i - 1]), stride) << "spinner " << i;
  }
  // The first kMaxAlign bytes of a chunk are not available for slots. The division below rounds
  // up: with 400 slots per chunk, 1000 Spinners would need (1000 + 399) / 400 = 3 chunks.
  const size_t perChunk = (SlabAllocator::kChunkBytes - SlabAllocator::kMaxAlign) / stride;
  EXPECT_EQ(chunks, (spinners.size() + perChunk - 1) / perChunk) << "each chunk is filled before the next";
}

TEST_F(ComponentMemoryTest, ReloadingASceneHoldsTheMemoryOfOneScene) {
  const SlabAllocator* slabs = ComponentSlabs();
  if (!slabs) GTEST_SKIP() << "components come from the global heap in this build";
  ASSERT_EQ(slabs->LiveCount(), 0u) << "a component of an earlier test is still alive";
  Build(5000);
  // Taken while the scene is alive. A reload that needed even one chunk more would show that freed
  // slots are not used again.
  const size_t chunksOfOneScene = slabs->ChunkCount();
  world.DestroyAll();
  for (int reload = 0; reload < 10; ++reload) {
    Build(5000);
    EXPECT_EQ(slabs->ChunkCount(), chunksOfOneScene) << "reload " << reload;
    world.DestroyAll();
    EXPECT_EQ(slabs->LiveCount(), 0u);
  }
  // Three, because Spinner, Still and Line come from the slabs while Page and Huge go to the heap.
  EXPECT_LE(slabs->ChunkCount(), 3u) << "one spare chunk per size is kept, the rest go back";
}

#if defined(__SANITIZE_ADDRESS__)
TEST_F(ComponentMemoryTest, AComponentUsedAfterItsFreeIsReported) {
  // The death test then starts the test program anew for its child instead of going on from a
  // plain fork, which is the reliable way when other threads may be running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Spinner* s = world.CreateObject("o")->AddComponent<Spinner>();
  // Destroy alone leaves the memory in place until the end of the frame, so without the frame
  // below the access would still be valid.
  world.Destroy(&s->GetGameObject());
  world.Frame();  // frees it
  EXPECT_DEATH((void)s->Enabled(), "heap-use-after-free");
}
#endif

}  // namespace
}  // namespace engine::test
