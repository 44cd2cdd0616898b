#pragma once

namespace engine {

class ComponentRegistry;

// The animator and the timeline director.
void RegisterAnimComponents(ComponentRegistry& registry);

}  // namespace engine
