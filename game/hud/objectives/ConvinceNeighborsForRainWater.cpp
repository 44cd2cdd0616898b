/*
 * The step and the override around it only write to the log; the prompt, the marker and the step
 * index are left to the base class.
 */
#include "game/hud/objectives/ConvinceNeighborsForRainWater.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"

using Self = ConvinceNeighborsForRainWater;

void Self::InitializeSubobjectiveActions() {
  _subObjectiveActions = {MV_ACTION(this, ConvinceNeighborsForRainWater::TalkToNeighbor)};
}

// Logs on every call, even once the single step has run and the base returns without doing
// anything.
void Self::ExecuteCurrentSubobjective() {
  engine::Console::Log("Talking to neighbor");
  StepByStepObjective::ExecuteCurrentSubobjective();
}

void Self::TalkToNeighbor() { engine::Console::Log("Talk to neighbor function"); }

void Self::Describe(engine::TypeBuilder<Self>& t) {
  MV_FIELDS(t, _exp, _currentObjective, _currentTask, _SubObjectiveGOs);
  MV_OPERATIONS(t, ExecuteCurrentSubobjective, EndObjective);
}
