// Phase hooks that change the hook list while they run.

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace engine::test {
namespace {

TEST(WorldHooksTest, HooksAddedOrRemovedFromInsideAHookAreSafe) {
  VirtualClock clock;
  World world{clock};
  int added = 0, self = 0;
  int selfId = 0;
  world.AddPhaseHook(FramePhase::Input, [&] {
    for (int i = 0; i < 100; ++i) world.AddPhaseHook(FramePhase::Render, [&] { ++added; });
  });
  // Big enough captures that the hook's closure lives on the heap, where freeing it early shows.
  std::array<int, 32> payload{};
  payload[31] = 1;
  selfId = world.AddPhaseHook(FramePhase::Input, [&, payload] {
    world.RemovePhaseHook(selfId);
    self += payload[31];
  });
  world.Frame();
  world.Frame();
  EXPECT_EQ(self, 1);
  EXPECT_EQ(added, 100 + 200);
}

TEST(WorldHooksTest, TheLatePassIsFollowedByItsOwnPhaseBeforeRender) {
  VirtualClock clock;
  World world{clock};
  std::vector<std::string> order;
  world.AddPhaseHook(FramePhase::Render, [&] { order.push_back("render"); });
  world.AddPhaseHook(FramePhase::AfterLate, [&] { order.push_back("after late"); });
  world.AddPhaseHook(FramePhase::AfterRoutines, [&] { order.push_back("after routines"); });
  world.Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"after routines", "after late", "render"}));
}

}  // namespace
}  // namespace engine::test
