#pragma once
// The engine's own component types and asset kinds, for scene files to name.

#include "engine/scene/Asset.h"

namespace engine {

class ComponentRegistry;

void RegisterEngineComponents(ComponentRegistry& registry);
void RegisterEngineAssets(AssetStore& assets, const ComponentRegistry& registry);

}  // namespace engine
