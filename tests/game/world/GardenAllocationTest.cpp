// The garden's growth check on a waiting patch and the turbine rotors turn without allocating
// (this binary counts every operator new).

#include <string>

#include <gtest/gtest.h>

#include "engine/prefs/PreferenceStore.h"
#include "game/world/GardenManager.h"
#include "game/world/PlantedTime.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/GameRuntime.h"

namespace {

// The patch has to stay on wait for all 22 s of the run, 120 and then 1200 frames at 60 a second,
// because a patch that grew midway would do other work than the check measured here.
TEST(GardenAllocationTest, WatchingAWaitingPatchAndTurningRotorsAllocatesNothing) {
  mvtest::GameRuntime game("mv-garden");
  engine::Runtime& runtime = game.runtime;
  // A stored status of 1 loads the patch as waiting, so the growth coroutine runs without any
  // planting.
  engine::Prefs::SetInt("Plantable1", 1);
  const std::string planted = FormatPlantedTime(runtime.GetClock().Now());
  game.Load(engine::Json::parse(R"({"objects": [
    {"id": "garden", "components": [{"type": "GardenManager", "fields": {
      "_Plantables": [{"ID": 1, "StatusIcon": "#icon", "PlantedTime": ")" + planted + R"("}],
      "_FlowerPositionPatches": [{"Positions": ["#place"]}]}}]},
    {"id": "icon"}, {"id": "a", "parent": "#icon"}, {"id": "w", "parent": "#icon"}, {"id": "d", "parent": "#icon"},
    {"id": "place"},
    {"id": "rotor1", "components": [{"type": "TurbineRotator"}]},
    {"id": "rotor2", "components": [{"type": "TurbineRotator", "fields": {"axis": [0, 0, 1]}}]}]})"),
            "garden");
  // These 2 s let loading and first-use allocations finish before the count is read.
  runtime.RunFrames(120);
  ASSERT_TRUE(GardenManager::Instance->_isPlantCoroutineRunning);

  // The counter is a running total, so only the difference between two readings says anything.
  const long before = mvtest::AllocationCount();
  runtime.RunFrames(1200);  // 20 s: six checks of the waiting patch
  EXPECT_EQ(mvtest::AllocationCount() - before, 0);
  EXPECT_EQ(GardenManager::Instance->_Plantables[0].Status, Plantable::PlantableStatus::OnWait);
  EXPECT_TRUE(runtime.GetWorld().Find("w")->ActiveSelf());
}

}  // namespace
