#pragma once

namespace engine {

class ComponentRegistry;

// Colliders and the character mover.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
