#include "engine/runtime/EngineComponents.h"

#include "engine/scene/Template.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widgets.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) { RegisterUiComponents(registry); }

void RegisterEngineAssets(AssetStore& assets, const ComponentRegistry& registry) {
  RegisterTemplateLoader(assets, registry);
  RegisterSpriteLoader(assets);
}

}  // namespace engine
