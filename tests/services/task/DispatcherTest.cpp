/*
 * Exercises the queue that brings work to the main thread. Posted work waits until something
 * drains the queue, either the test itself or, through the frame hook, the world's frame. The
 * tests cover order, throwing items, the cost of an idle drain and what shutdown does with work
 * still queued.
 */
#include "services/task/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "services/task/FrameHook.h"
#include "tests/support/AllocationCounter.h"

using namespace services;

namespace {

TEST(MainThreadDispatcher, RunsInQueueOrderAndLeavesWorkQueuedDuringDrainForTheNextDrain) {
  MainThreadDispatcher d;
  std::vector<int> order;
  d.Post([&] { order.push_back(1); });
  d.Post([&] {
    order.push_back(2);
    d.Post([&] { order.push_back(3); });
  });
  // The count covers the two items this drain ran; the third, posted by the second, stays pending.
  // Otherwise work that keeps reposting itself would never let a drain end.
  EXPECT_EQ(d.Drain(), 2u);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(d.PendingCount(), 1u);
  d.Drain();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(MainThreadDispatcher, AThrowingItemIsLoggedAndTheRestStillRuns) {
  engine::LogCapture log;
  MainThreadDispatcher d;
  bool second = false;
  d.Post([] { throw std::runtime_error("boom"); });
  d.Post([&] { second = true; });
  d.Drain();
  EXPECT_TRUE(second);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Exception: boom"));
}

TEST(MainThreadDispatcher, IdleDrainAllocatesNothing) {
  MainThreadDispatcher d;
  for (int i = 0; i < 4; ++i) d.Post([] {});
  d.Drain();  // the buffers reach their working size
  // Counting starts only after the warm-up, so across the 1000 idle drains even a single
  // allocation fails the test.
  long before = mvtest::AllocationCount();
  for (int i = 0; i < 1000; ++i) d.Drain();
  EXPECT_EQ(mvtest::AllocationCount(), before);
}

TEST(MainThreadDispatcher, ShutdownDropsQueuedWorkUnrunAndLetsGoOfWhatItHolds) {
  auto executors = std::make_shared<Executors>(1);
  std::weak_ptr<Executors> alive = executors;
  bool ran = false;
  // As a pending continuation does: the work keeps the executors that queue it.
  executors->MainThread().Post([&ran, keep = executors] { ran = true; });
  // The queued item holds the executors that own its queue, a cycle that would keep both alive.
  // Dropping the item breaks it, so the reset below releases the last reference.
  executors->Shutdown();
  EXPECT_EQ(executors->MainThread().PendingCount(), 0u);
  executors.reset();
  EXPECT_TRUE(alive.expired());
  EXPECT_FALSE(ran);
}

TEST(FrameHook, DrainsOnceEachFrameInTheAfterRoutinesPhase) {
  auto executors = std::make_shared<Executors>(1);
  engine::VirtualClock clock;
  engine::World world(clock);
  InstallFrameHook(world, executors);
  int runs = 0;
  executors->MainThread().Post([&] { ++runs; });
  EXPECT_EQ(runs, 0);
  world.Frame();
  EXPECT_EQ(runs, 1);
  world.Frame();  // an idle frame
  EXPECT_EQ(runs, 1);
  executors->Shutdown();
}

}  // namespace
