/*
 * Declares an objective on top of the `Objective` base, overriding its hooks for setting up the
 * steps, running the current one and ending. Its state is a list of step actions, a list of game
 * objects and a step index that starts at 0.
 */
#pragma once
// The neighbour objective: one step, talking to the neighbour.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Describe.h"
#include "game/Objective.h"

class ConvinceNeighborsForRainWater : public Objective {
  MV_COMPONENT(ConvinceNeighborsForRainWater)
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

  void TalkToNeighbor();

  static void Describe(engine::TypeBuilder<ConvinceNeighborsForRainWater>& t);

 protected:
  void Start() override;
};
