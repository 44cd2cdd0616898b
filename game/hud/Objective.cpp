/*
 * The description is kept here and also sent to the objective line, so an ObjectiveManager must
 * exist before an objective starts.
 */
#include "game/hud/Objective.h"

#include "engine/prefs/PreferenceStore.h"
#include "game/hud/ObjectiveManager.h"
#include "game/state/PlayerPrefsKeys.h"

void Objective::StartObjective(std::string_view desc) {
  Description = desc;
  IsCompleted = false;
  ObjectiveManager::Instance->SetObjectiveText(desc);
}

// IsCompleted is not consulted: with 50 stored, two calls with 20 leave 90.
void Objective::CompleteObjective(int exp) {
  engine::Prefs::SetInt(PlayerPrefsKeys::EXP, engine::Prefs::GetInt(PlayerPrefsKeys::EXP, 0) + exp);
  IsCompleted = true;
}
