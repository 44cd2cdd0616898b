#pragma once
// The neighbour objective: one step, talking to the neighbour.

#include "engine/scene/Describe.h"
#include "game/hud/objectives/StepByStepObjective.h"

class ConvinceNeighborsForRainWater : public StepByStepObjective {
  MV_COMPONENT(ConvinceNeighborsForRainWater)
 public:
  void InitializeSubobjectiveActions() override;
  void ExecuteCurrentSubobjective() override;

  void TalkToNeighbor();

  static void Describe(engine::TypeBuilder<ConvinceNeighborsForRainWater>& t);
};
