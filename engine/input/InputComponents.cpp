/*
 * Registers the input components with the registry, so that code holding only the registry needs
 * none of their headers.
 */
#include "engine/input/InputComponents.h"

#include "engine/input/PlayerInput.h"
#include "engine/input/ScreenJoystick.h"
#include "engine/input/ScreenOwner.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterInputComponents(ComponentRegistry& registry) {
  registry.Register<ScreenJoystick>();
  registry.Register<PlayerInput>();
  registry.Register<ScreenOwner>();
}

}  // namespace engine
