/*
 * Gathers the game's registrations behind two calls: one hands the component registry to each area
 * of the game in turn, the other adds the dialogue loader to the asset store.
 */
#include "game/GameComponents.h"

#include "game/state/StateComponents.h"
#include "game/player/PlayerComponents.h"
#include "game/menu/MenuComponents.h"
#include "game/online/OnlineComponents.h"
#include "game/gameplay/GameplayComponents.h"
#include "game/hud/HudComponents.h"
#include "game/world/WorldComponents.h"
#include "game/levels/LevelComponents.h"
#include "game/hud/Script.h"

// A new area of the game needs its own call here for its components to be registered with the
// rest.
void RegisterGameComponents(engine::ComponentRegistry& registry) {
  RegisterStateComponents(registry);
  RegisterPlayerComponents(registry);
  RegisterMenuComponents(registry);
  RegisterOnlineComponents(registry);
  RegisterGameplayComponents(registry);
  RegisterHudComponents(registry);
  RegisterWorldComponents(registry);
  RegisterLevelComponents(registry);
}

void RegisterGameAssets(engine::AssetStore& assets) { RegisterDialogueLoader(assets); }
