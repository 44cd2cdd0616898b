#include "engine/input/InputComponents.h"

#include "engine/input/PlayerInput.h"
#include "engine/input/ScreenJoystick.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterInputComponents(ComponentRegistry& registry) {
  registry.Register<ScreenJoystick>();
  registry.Register<PlayerInput>();
}

}  // namespace engine
