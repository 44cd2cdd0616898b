/*
 * Offers a world item while a "Player" collider is inside its trigger. Entry gives the UI the item
 * name and an action bound to IsObtained, which does the pick-up.
 */
#include "game/world/ItemHandler.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/state/InventoryManager.h"
#include "game/gameplay/UIManager.h"

void ItemHandler::OnTriggerEnter(engine::Collider& other) {
  if (!other.GetGameObject().CompareTag("Player")) return;
  UIManager::Instance->EnableItemInteractionText(_ItemName, MV_ACTION(this, ItemHandler::IsObtained));
}

// The item action stays in its slot; the next pick-up entered replaces it.
void ItemHandler::OnTriggerExit(engine::Collider& other) {
  if (!other.GetGameObject().CompareTag("Player")) return;
  UIManager::Instance->DisableItemInteractionText();
}

void ItemHandler::IsObtained() {
  UIManager::Instance->DisableInteractionText();
  InventoryManager::Instance->ObtainItem(_ItemName, 1);
  // The object is deactivated, not destroyed, and only after the item has been added to the
  // inventory.
  GetGameObject().SetActive(false);
}

void ItemHandler::Describe(engine::TypeBuilder<ItemHandler>& t) { MV_FIELDS(t, _ItemName); }
