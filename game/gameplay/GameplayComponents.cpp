/*
 * Registers the gameplay component types in a single call, so the caller needs only the registry
 * and this function.
 */
#include "game/gameplay/GameplayComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/ShopItem.h"
#include "game/gameplay/UIManager.h"

void RegisterGameplayComponents(engine::ComponentRegistry& registry) {
  registry.Register<GameManager>();
  registry.Register<ShopItem>();
  registry.Register<UIManager>();
}
