#pragma once
// The components of game/world/, for scene files to name.

namespace engine {
class ComponentRegistry;
}

void RegisterWorldComponents(engine::ComponentRegistry& registry);
