#pragma once
// An item lying in the world: walking into it offers it through the item prompt, and taking the
// prompt adds one to the inventory and removes the item from the scene.

#include "engine/core/Component.h"
#include "engine/scene/Describe.h"
#include "game/state/ItemName.h"

class ItemHandler : public engine::Component {
  MV_COMPONENT(ItemHandler)
 public:
  ItemName _ItemName = ItemName::Bucket;

  void IsObtained();

  static void Describe(engine::TypeBuilder<ItemHandler>& t);

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};
