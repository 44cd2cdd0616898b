#pragma once
// A step-by-step objective: its description goes to the objective line when it starts, and each
// call of ExecuteCurrentSubobjective (from a widget or an animation event) runs its next step and
// moves the step markers on.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class Objective : public engine::Component {
 public:
  // Scene files name the base class where any objective will do.
  static constexpr std::string_view kTypeName = "Objective";

  std::string Description;
  bool IsCompleted = false;

  virtual void InitializeSubobjectiveActions() = 0;
  virtual void EndObjective() = 0;
  virtual void ExecuteCurrentSubobjective() = 0;

  void StartObjective(std::string_view desc);
  // Adds exp to the stored EXP, past the game state manager and the leaderboard.
  void CompleteObjective(int exp);

 protected:
  // At start: builds the steps, goes to the first, shows the description.
  void BeginSteps(int32_t& index, std::string_view description);
  // Runs step `index` (none once every step has run), hides the prompt and the step's marker,
  // and shows the next step's marker.
  void RunStep(const std::vector<engine::Action>& steps, const std::vector<engine::Ref<engine::GameObject>>& markers,
               int32_t& index);
  // The marker of step `index`, or nullptr (logged) when the scene gave fewer markers than steps.
  engine::GameObject* Marker(const std::vector<engine::Ref<engine::GameObject>>& markers, int32_t index) const;
};
