#include "game/GameComponents.h"

#include "game/CharacterControllerCustom.h"
#include "game/DirectionalHintHandler.h"
#include "game/InventoryManager.h"
#include "game/Inventoryitem.h"
#include "game/MiniMapManager.h"
#include "game/PlayerInputs.h"
#include "game/RankManager.h"

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  registry.Register<InventoryManager>();
  registry.Register<Inventoryitem>();
  registry.Register<RankManager>();
  registry.Register<PlayerInputs>();
  registry.Register<CharacterControllerCustom>();
  registry.Register<MiniMapManager>();
  registry.Register<DirectionalHintHandler>();
}

void RegisterGameAssets(engine::AssetStore& /*assets*/) {}
