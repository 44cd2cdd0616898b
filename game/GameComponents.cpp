#include "game/GameComponents.h"

#include "game/InventoryManager.h"
#include "game/Inventoryitem.h"
#include "game/RankManager.h"

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  registry.Register<InventoryManager>();
  registry.Register<Inventoryitem>();
  registry.Register<RankManager>();
}

void RegisterGameAssets(engine::AssetStore& /*assets*/) {}
