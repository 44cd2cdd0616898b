/*
 * Runs an objective through a list of actions and a parallel list of markers, both indexed by a
 * counter that the caller owns. BeginSteps must come first: it has the derived class build its
 * actions, rewinds the counter and publishes the description. RunStep then performs one action per
 * call and moves the counter on.
 */
#include "game/Objective.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/ObjectiveManager.h"
#include "game/PlayerPrefsKeys.h"
#include "game/UIManager.h"

void Objective::StartObjective(std::string_view desc) {
  Description = desc;
  IsCompleted = false;
  ObjectiveManager::Instance->SetObjectiveText(desc);
}

void Objective::CompleteObjective(int exp) {
  engine::Prefs::SetInt(PlayerPrefsKeys::EXP, engine::Prefs::GetInt(PlayerPrefsKeys::EXP, 0) + exp);
  IsCompleted = true;
}

void Objective::BeginSteps(int32_t& index, std::string_view description) {
  InitializeSubobjectiveActions();
  index = 0;
  StartObjective(description);
}

void Objective::RunStep(const std::vector<engine::Action>& steps,
                        const std::vector<engine::Ref<engine::GameObject>>& markers, int32_t& index) {
  // With three steps, index 3 returns here, so a trigger repeated after the end changes nothing.
  if (index < 0 || static_cast<size_t>(index) >= steps.size()) return;
  steps[static_cast<size_t>(index)]();
  UIManager::Instance->DisableInteractionText();
  // With 3 steps and 2 markers, step 2 still runs, logs its missing marker and moves index to 3.
  if (engine::GameObject* marker = Marker(markers, index)) marker->SetActive(false);
  ++index;
  // The marker of step 0 is never shown here: the scene decides.
  if (static_cast<size_t>(index) < markers.size()) markers[static_cast<size_t>(index)]->SetActive(true);
}

engine::GameObject* Objective::Marker(const std::vector<engine::Ref<engine::GameObject>>& markers,
                                      int32_t index) const {
  if (index >= 0 && static_cast<size_t>(index) < markers.size()) return markers[static_cast<size_t>(index)].Get();
  engine::Console::Error(std::string(TypeName()) + " on '" + GetGameObject().Name() + "' has no step marker " +
                         std::to_string(index));
  return nullptr;
}
