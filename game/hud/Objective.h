#pragma once
// An objective: its description goes to the objective line when it starts; each call of
// ExecuteCurrentSubobjective (from a widget or an animation event) runs its next step.

#include <string>
#include <string_view>

#include "engine/core/Component.h"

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
};
