#pragma once

namespace engine {

class ComponentRegistry;

// The on-screen joystick and the player-input component.
void RegisterInputComponents(ComponentRegistry& registry);

}  // namespace engine
