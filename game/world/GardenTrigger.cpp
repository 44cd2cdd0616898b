/*
 * Entry passes the patch index to the GardenManager singleton, which decides what to offer; exit
 * hides the prompt and empties the action slot. Colliders not tagged "Player" are ignored in both.
 */
#include "game/world/GardenTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/world/GardenManager.h"
#include "game/gameplay/UIManager.h"

void GardenTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.GetGameObject().CompareTag("Player")) return;
  GardenManager::Instance->OnTrigger(_PatchNumber);
}

void GardenTrigger::OnTriggerExit(engine::Collider& other) {
  if (!other.GetGameObject().CompareTag("Player")) return;
  UIManager::Instance->DisableInteractionText();
  UIManager::Instance->SetCurrentAction(nullptr);
}

void GardenTrigger::Describe(engine::TypeBuilder<GardenTrigger>& t) { MV_FIELDS(t, _PatchNumber); }
