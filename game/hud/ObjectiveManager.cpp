/*
 * Passes goal texts on to a Text widget and keeps a single action slot: setting an action replaces
 * the one before, and running it leaves it in the slot to run again.
 */
#include "game/hud/ObjectiveManager.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Widgets.h"
#include "game/hud/Objective.h"

void ObjectiveManager::OnCreate() {
  // A manager already held in Instance keeps its place; a later one does not take over.
  if (!Instance) Instance = this;
}

void ObjectiveManager::SetObjectiveText(std::string_view text) { _ObjectiveText->SetText(text); }

void ObjectiveManager::SetCurrentObjective(const engine::Action& action) { _CurrentObjective = action; }

void ObjectiveManager::UpdateObjectiveStatus() { _CurrentObjective(); }

void ObjectiveManager::HandleSubobjectiveExecution() {}

void ObjectiveManager::Complete(int) {}

void ObjectiveManager::Describe(engine::TypeBuilder<ObjectiveManager>& t) {
  MV_FIELDS(t, _ObjectiveText, _AllObjectives);
  MV_OPERATIONS(t, UpdateObjectiveStatus, HandleSubobjectiveExecution, Complete);
}
