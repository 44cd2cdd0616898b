/*
 * Passes each component type of this folder to the registry, one line per type; a type without a
 * line is not registered here.
 */
#include "game/online/OnlineComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/online/AuthenticationManager.h"
#include "game/online/DataSaver.h"
#include "game/online/Leaderboard.h"
#include "game/online/LeaderboardEntry.h"

void RegisterOnlineComponents(engine::ComponentRegistry& registry) {
  registry.Register<AuthenticationManager>();
  registry.Register<DataSaver>();
  registry.Register<Leaderboard>();
  registry.Register<LeaderboardEntry>();
}
