// The frame loop allocates nothing in steady state. This binary counts every operator new.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Event.h"
#include "engine/core/World.h"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace engine::test {
namespace {

struct Busy : Component {
  MV_COMPONENT(Busy)
 public:
  Event changed;
  int ticks = 0;
  Routine Loop() {
    for (;;) {
      co_await Seconds(0.05f);
      changed.Invoke();
      co_await Until([this] { return ticks % 2 == 0; });
      co_await NextFrame();
    }
  }
  void Tick() { ++ticks; }

 protected:
  void Update() override { ++ticks; }
  void LateUpdate() override { GetTransform().SetLocalPosition({static_cast<float>(ticks), 0, 0}); }
};

TEST(AllocationTest, SteadyStateFramesAllocateNothing) {
  VirtualClock clock;
  World world(clock);
  for (int i = 0; i < 200; ++i) {
    GameObject* o = world.CreateObject("o");
    auto* b = o->AddComponent<Busy>();
    b->changed.Add(MV_ACTION(b, Busy::Tick));
    b->StartRoutine(b->Loop());
    if (i % 3 == 0) world.CreateObject("child", o);
  }
  for (int i = 0; i < 10; ++i) world.Frame();  // warm up: starts, first waits
  long before = g_allocations.load();
  for (int i = 0; i < 300; ++i) world.Frame();
  EXPECT_EQ(g_allocations.load() - before, 0);
}

}  // namespace
}  // namespace engine::test
