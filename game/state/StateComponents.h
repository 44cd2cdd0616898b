#pragma once
// The components of game/state/, for scene files to name.

namespace engine {
class ComponentRegistry;
}

void RegisterStateComponents(engine::ComponentRegistry& registry);
