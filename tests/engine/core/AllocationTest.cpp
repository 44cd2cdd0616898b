// The frame loop allocates nothing in steady state.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/StderrTo.h"

namespace engine::test {
namespace {

// Work for each part of a frame: an update, a transform written late, an event with a listener,
// and a routine that passes through three kinds of wait. The routine and the listener run only
// where a test attaches them.
struct Busy : Component {
  MV_COMPONENT(Busy)
 public:
  Event changed;
  int ticks = 0;
  Routine Loop() {
    for (;;) {
      co_await Seconds(0.05f);
      changed.Invoke();
      // Cannot wait forever: while the routine is held here, Update still adds one to ticks in
      // each frame, so an odd count turns even.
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
  // Taken after the warm-up, so what the first frames set up is not counted, while a single
  // allocation in the next 300 frames fails the test.
  long before = mvtest::AllocationCount();
  for (int i = 0; i < 300; ++i) world.Frame();
  EXPECT_EQ(mvtest::AllocationCount() - before, 0);
}

// Switches the next object's component off and on in turn, and its object in and out of the scene.
struct Toggler : Component {
  MV_COMPONENT(Toggler)
 public:
  Busy* other = nullptr;
  int frame = 0;

 protected:
  void Update() override {
    ++frame;
    // Enabled flips on frames 1, 3, 5 and so on, activity on 3, 6, 9, so frame 3 does both. Six
    // frames hold three flips of the one and two of the other, and the whole pattern repeats after
    // twelve.
    if (frame % 2) other->SetEnabled(!other->Enabled());
    if (frame % 3 == 0) other->GetGameObject().SetActive(!other->GetGameObject().ActiveSelf());
  }
};

TEST(AllocationTest, ComponentsSwitchedOnAndOffEachFrameAllocateNothing) {
  VirtualClock clock;
  World world(clock);
  for (int i = 0; i < 100; ++i) {
    auto* t = world.CreateObject("t")->AddComponent<Toggler>();
    t->other = world.CreateObject("o")->AddComponent<Busy>();
  }
  for (int i = 0; i < 10; ++i) world.Frame();
  long before = mvtest::AllocationCount();
  for (int i = 0; i < 300; ++i) world.Frame();
  EXPECT_EQ(mvtest::AllocationCount() - before, 0);
}

TEST(AllocationTest, ConsoleLinesToStandardErrorAllocateNothing) {
  int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(null, 0);
  {
    // Its scope ends before the descriptor is closed below, so standard error is not left on a
    // closed one.
    mvtest::StderrTo redirect(null);
    Console::Log("first line");  // starts the writer: its buffer and its thread
    Console::Flush();
    long before = mvtest::AllocationCount();
    for (int i = 0; i < 2000; ++i) Console::Warning("a line of a frame");
    // Waits for the queued lines, so that the count below is read after they have been written and
    // not while they are still pending.
    Console::Flush();
    EXPECT_EQ(mvtest::AllocationCount() - before, 0);
  }
  close(null);
}

}  // namespace
}  // namespace engine::test
