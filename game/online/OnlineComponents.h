#pragma once
// The components of game/online/, for scene files to name.

namespace engine {
class ComponentRegistry;
}

void RegisterOnlineComponents(engine::ComponentRegistry& registry);
