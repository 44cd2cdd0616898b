#pragma once
// The components of game/levels/, for scene files to name.

namespace engine {
class ComponentRegistry;
}

void RegisterLevelComponents(engine::ComponentRegistry& registry);
