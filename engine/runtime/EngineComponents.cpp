/*
 * Gathers the registration calls of the engine's modules in two functions, one for component types
 * and one for asset loaders. Runtime calls both while it is being built, components first.
 */
#include "engine/runtime/EngineComponents.h"

#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioComponents.h"
#include "engine/input/InputComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/CoreComponents.h"
#include "engine/scene/Template.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widgets.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
  RegisterCoreComponents(registry);
  RegisterUiComponents(registry);
  RegisterRenderComponents(registry);
  RegisterPhysicsComponents(registry);
  RegisterInputComponents(registry);
  RegisterAnimComponents(registry);
  RegisterAudioComponents(registry);
}

// An asset kind has to be registered before it is first requested, as AssetStore throws for a kind
// without a loader. The template loader is also given the component registry.
void RegisterEngineAssets(AssetStore& assets, const ComponentRegistry& registry) {
  RegisterTemplateLoader(assets, registry);
  RegisterSpriteLoader(assets);
  RegisterAudioClipLoader(assets);
}

}  // namespace engine
