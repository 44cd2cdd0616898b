#pragma once
// The bucket objective: take the buckets, then place them; a moment after the placing the
// player is held still.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/scene/Describe.h"
#include "game/Objective.h"

class CollectRainWaterObjective : public Objective {
  MV_COMPONENT(CollectRainWaterObjective)
 public:
  int32_t _exp = 0;
  std::string _currentObjective;
  std::string _currentTask;
  std::vector<engine::Ref<engine::GameObject>> _SubObjectiveGOs;
  int32_t _subObjectiveIndex = 0;
  std::vector<engine::Action> _subObjectiveActions;

  void InitializeSubobjectiveActions() override;
  void ExecuteCurrentSubobjective() override;
  void EndObjective() override;

  void TakeBuckets();
  void PlaceBuckets();
  using Objective::CompleteObjective;
  // Holds the player still; unlike CompleteObjective(exp) it awards nothing.
  void CompleteObjective();
  void UpdateObjectiveText();
  engine::Routine StartEndingDialogue();

  static void Describe(engine::TypeBuilder<CollectRainWaterObjective>& t);

 protected:
  void Start() override;
};
