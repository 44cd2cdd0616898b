#pragma once
// Everything of the game that scene files can name: component types and asset kinds.

#include "engine/scene/Asset.h"
#include "engine/scene/Describe.h"

void RegisterGameComponents(engine::ComponentRegistry& registry);
void RegisterGameAssets(engine::AssetStore& assets);
