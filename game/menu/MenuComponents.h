#pragma once
// The components of game/menu/, for scene files to name.

namespace engine {
class ComponentRegistry;
}

void RegisterMenuComponents(engine::ComponentRegistry& registry);
