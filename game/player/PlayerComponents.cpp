/*
 * Registers the player's movement controller and input record with the registry it is given, one
 * Register call per component type.
 */
#include "game/player/PlayerComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/player/CharacterControllerCustom.h"
#include "game/player/PlayerInputs.h"

void RegisterPlayerComponents(engine::ComponentRegistry& registry) {
  registry.Register<CharacterControllerCustom>();
  registry.Register<PlayerInputs>();
}
