#pragma once
// The components of game/gameplay/, for scene files to name.

namespace engine {
class ComponentRegistry;
}

void RegisterGameplayComponents(engine::ComponentRegistry& registry);
