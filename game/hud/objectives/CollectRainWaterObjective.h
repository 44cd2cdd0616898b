#pragma once
// The bucket objective: take the buckets, then place them; a moment after the placing the
// player is held still.

#include "engine/core/Routine.h"
#include "engine/scene/Describe.h"
#include "game/hud/objectives/StepByStepObjective.h"

class CollectRainWaterObjective : public StepByStepObjective {
  MV_COMPONENT(CollectRainWaterObjective)
 public:
  void InitializeSubobjectiveActions() override;

  void TakeBuckets();
  void PlaceBuckets();
  using Objective::CompleteObjective;
  // Holds the player still; unlike CompleteObjective(exp) it awards nothing.
  void CompleteObjective();
  void UpdateObjectiveText();
  engine::Routine StartEndingDialogue();

  static void Describe(engine::TypeBuilder<CollectRainWaterObjective>& t);
};
