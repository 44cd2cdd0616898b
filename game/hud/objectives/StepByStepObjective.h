#pragma once
// What the two step-by-step objectives share: their scene fields, and the running of one step
// per call of ExecuteCurrentSubobjective with the step markers moved on. Each objective fixes its
// own list of steps.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/hud/Objective.h"

class StepByStepObjective : public Objective {
 public:
  int32_t _exp = 0;
  std::string _currentObjective;
  std::string _currentTask;
  // One marker per step, in step order.
  std::vector<engine::Ref<engine::GameObject>> _SubObjectiveGOs;
  int32_t _subObjectiveIndex = 0;
  std::vector<engine::Action> _subObjectiveActions;

  // Runs the current step (none once every step has run), hides the prompt and the step's
  // marker, and shows the next step's marker; the marker of step 0 is the scene's to show.
  void ExecuteCurrentSubobjective() override;
  void EndObjective() override;

 protected:
  void Start() override;
  // The current step's marker, or nullptr (logged) when the scene gave fewer markers than steps.
  engine::GameObject* CurrentMarker() const;
};
