/*
 * Adds the two render component types, MeshRenderer and RenderSettings, to the registry that the
 * caller passes in.
 */
#include "engine/render/RenderComponents.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& registry) {
  registry.Register<MeshRenderer>();
  registry.Register<RenderSettings>();
}

}  // namespace engine
