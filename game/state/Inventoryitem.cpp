/*
 * Fills an inventory card's name and count, and subscribes UpdateItem to the inventory's change
 * event to keep the count current. InventoryManager::Instance must be set before Start runs.
 */
#include "game/state/Inventoryitem.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/state/InventoryManager.h"

void Inventoryitem::Start() {
  InventoryManager::Instance->InjectOnInventoryChangeAction(MV_ACTION(this, Inventoryitem::UpdateItem));
  _ItemNameRef->SetText(ItemNameText(_ItemName));
  // The event reports later changes only, so the first count is fetched here.
  UpdateItem();
}

void Inventoryitem::UpdateItem() {
  _ItemNoRef->SetText(std::to_string(InventoryManager::Instance->GetItemCount(_ItemName)));
}

void Inventoryitem::Describe(engine::TypeBuilder<Inventoryitem>& t) {
  MV_FIELDS(t, _ItemName, _ItemDescription, _IsLocked, _TotalNumber, _ItemNameRef, _ItemNoRef);
}
