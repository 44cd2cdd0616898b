// A steady frame of the busy movement scene allocates nothing (this binary counts every
// operator new and every allocation of the collision library).

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/game/CollisionAllocations.h"
#include "tests/support/AllocationCounter.h"
#include "tests/game/scenes/BusyMovementScene.h"

namespace {

TEST(MovementAllocationTest, SteadyFramesOfTheBusySceneAllocateNothing) {
  mvtest::CountCollisionLibraryAllocations();
  mvtest::BusyMovementGame game;
  engine::Runtime& runtime = game.runtime;
  ASSERT_EQ(engine::PhysicsWorld::Of(runtime.GetWorld())->ColliderCount(), 1u + 7 + 100 + 20);

  for (int i = 0; i < 600; ++i) mvtest::BusyFrame(runtime);  // warm up: every path taken once
  const uint64_t stepsBefore = engine::Audio::NullOutput().PlayCount();
  const long before = mvtest::AllocationCount();
  engine::PhysicsWorld& physics = *engine::PhysicsWorld::Of(runtime.GetWorld());
  int crossings = 0;
  size_t overlaps = physics.OverlapCount();
  for (int i = 0; i < 1200; ++i) {
    mvtest::BusyFrame(runtime);
    crossings += physics.OverlapCount() != overlaps;
    overlaps = physics.OverlapCount();
  }
  EXPECT_EQ(mvtest::AllocationCount() - before, 0);
  EXPECT_GT(engine::Audio::NullOutput().PlayCount(), stepsBefore) << "the player was walking";
  EXPECT_GT(crossings, 4) << "in and out of trigger volumes";
}

}  // namespace
