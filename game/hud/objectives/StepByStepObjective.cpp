/*
 * Runs a list of actions by index: Start has the derived class fill the list and shows the goal,
 * then each execution runs one action and advances. An index equal to the list's size means that
 * every step has run.
 */
#include "game/hud/objectives/StepByStepObjective.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/gameplay/UIManager.h"

void StepByStepObjective::Start() {
  InitializeSubobjectiveActions();
  _subObjectiveIndex = 0;
  StartObjective(_currentObjective);
}

void StepByStepObjective::ExecuteCurrentSubobjective() {
  if (_subObjectiveIndex < 0 || static_cast<size_t>(_subObjectiveIndex) >= _subObjectiveActions.size()) return;
  // Runs before the index moves, because the action may ask for CurrentMarker. With two steps the
  // index goes 0, 1, 2, and a third call returns at the range check.
  _subObjectiveActions[static_cast<size_t>(_subObjectiveIndex)]();
  UIManager::Instance->DisableInteractionText();
  if (engine::GameObject* marker = CurrentMarker()) marker->SetActive(false);
  ++_subObjectiveIndex;
  if (static_cast<size_t>(_subObjectiveIndex) < _SubObjectiveGOs.size())
    _SubObjectiveGOs[static_cast<size_t>(_subObjectiveIndex)]->SetActive(true);
}

// Destroys the whole game object, along with any other components on it.
void StepByStepObjective::EndObjective() { GetGameObject().GetWorld().Destroy(&GetGameObject()); }

engine::GameObject* StepByStepObjective::CurrentMarker() const {
  const int32_t i = _subObjectiveIndex;
  if (i >= 0 && static_cast<size_t>(i) < _SubObjectiveGOs.size()) return _SubObjectiveGOs[static_cast<size_t>(i)].Get();
  engine::Console::Error(std::string(TypeName()) + " on '" + GetGameObject().Name() + "' has no step marker " +
                         std::to_string(i));
  return nullptr;
}
