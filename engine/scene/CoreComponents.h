#pragma once

namespace engine {

class ComponentRegistry;

// The components that live in engine/core (cameras and the follow rig).
void RegisterCoreComponents(ComponentRegistry& registry);

}  // namespace engine
