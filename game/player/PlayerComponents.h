#pragma once
// The components of game/player/, for scene files to name.

namespace engine {
class ComponentRegistry;
}

void RegisterPlayerComponents(engine::ComponentRegistry& registry);
