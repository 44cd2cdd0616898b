/*
 * Shows one inventory item's name and count in two labels. Start writes the name once and
 * subscribes UpdateItem, which reads the count afresh from the manager on each change.
 */
#include "game/Inventoryitem.h"

#include "game/InventoryManager.h"

void Inventoryitem::Start() {
  // InventoryManager::Instance must be set before this Start runs.
  InventoryManager::Instance->InjectOnInventoryChangeAction(MV_ACTION(this, Inventoryitem::UpdateItem));
  _ItemNameRef->SetText(ItemNameText(_ItemName));
  // Fills the count at once instead of waiting for the first change.
  UpdateItem();
}

void Inventoryitem::UpdateItem() {
  _ItemNoRef->SetText(std::to_string(InventoryManager::Instance->GetItemCount(_ItemName)));
}

void Inventoryitem::Describe(engine::TypeBuilder<Inventoryitem>& t) {
  t.Field("_ItemName", &Inventoryitem::_ItemName)
      .Field("_ItemDescription", &Inventoryitem::_ItemDescription)
      .Field("_IsLocked", &Inventoryitem::_IsLocked)
      .Field("_TotalNumber", &Inventoryitem::_TotalNumber)
      .Field("_ItemNameRef", &Inventoryitem::_ItemNameRef)
      .Field("_ItemNoRef", &Inventoryitem::_ItemNoRef);
}
