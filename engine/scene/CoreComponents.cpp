/*
 * Adds the camera types to a registry; a scene that names an unregistered type fails to load.
 */
#include "engine/scene/CoreComponents.h"

#include "engine/core/Camera.h"
#include "engine/core/FollowCamera.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterCoreComponents(ComponentRegistry& registry) {
  registry.Register<Camera>();
  registry.Register<FollowCamera>();
}

}  // namespace engine
