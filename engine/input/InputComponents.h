#pragma once

namespace engine {

class ComponentRegistry;

// The on-screen joystick, the player-input component and the screen owner.
void RegisterInputComponents(ComponentRegistry& registry);

}  // namespace engine
