/*
 * Registers the inventory, its cards and the rank keeper with the given registry, one Register
 * call per component type.
 */
#include "game/state/StateComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/state/InventoryManager.h"
#include "game/state/Inventoryitem.h"
#include "game/state/RankManager.h"

void RegisterStateComponents(engine::ComponentRegistry& registry) {
  registry.Register<InventoryManager>();
  registry.Register<Inventoryitem>();
  registry.Register<RankManager>();
}
