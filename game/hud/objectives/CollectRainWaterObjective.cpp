/*
 * Supplies two steps to the base class, which runs one per call and moves the index only after the
 * step returns, so CurrentMarker inside a step gives that step's own marker. The second step also
 * starts a routine that waits and then stops the player's movement.
 */
#include "game/hud/objectives/CollectRainWaterObjective.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/gameplay/GameManager.h"
#include "game/state/PrettyDebug.h"

using Self = CollectRainWaterObjective;

// The order here is the order of play and must match that of _SubObjectiveGOs: index 0 takes,
// index 1 places.
void Self::InitializeSubobjectiveActions() {
  _subObjectiveActions = {MV_ACTION(this, CollectRainWaterObjective::TakeBuckets),
                          MV_ACTION(this, CollectRainWaterObjective::PlaceBuckets)};
}

void Self::TakeBuckets() {
  PrettyDebug::Log("Took buckets", PrettyColor::Green, false, false);
  if (engine::GameObject* marker = CurrentMarker()) marker->SetActive(false);
}

void Self::PlaceBuckets() {
  PrettyDebug::Log("Buckets placed", PrettyColor::Blue, false, false);
  if (engine::GameObject* marker = CurrentMarker()) {
    if (auto* mesh = marker->GetComponent<engine::MeshRenderer>()) mesh->SetEnabled(false);
    for (size_t i = 0; i < 2 && i < marker->ChildCount(); ++i) marker->Child(i)->SetActive(true);
  }
  // The wait of 1.5 seconds sits in a routine so that this step returns and the base can finish
  // advancing meanwhile.
  StartRoutine(StartEndingDialogue());
}

// Leaves IsCompleted as it was, unlike the overload that takes exp.
void Self::CompleteObjective() { GameManager::Instance->DisablePlayerMovement(); }

void Self::UpdateObjectiveText() {}

engine::Routine Self::StartEndingDialogue() {
  co_await engine::Seconds(1.5f);
  CompleteObjective();
}

void Self::Describe(engine::TypeBuilder<Self>& t) {
  MV_FIELDS(t, _exp, _currentObjective, _currentTask, _SubObjectiveGOs);
  MV_OPERATIONS(t, ExecuteCurrentSubobjective, EndObjective, UpdateObjectiveText);
}
