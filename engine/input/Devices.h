#pragma once
// Device-neutral names for the keys, buttons and sticks the game's input actions are bound to.
// The window layer maps its own codes onto these; anything else it ignores.

#include <cstdint>

namespace engine {

enum class Key : uint8_t { W, A, S, D, Up, Down, Left, Right, Space, LeftShift, RightShift, Escape, Return, Count };

enum class MouseButton : uint8_t { Left, Right, Middle, Count };

enum class GamepadButton : uint8_t { South, East, West, North, LeftShoulder, RightShoulder, LeftStick, RightStick, Start, Back, Count };

enum class GamepadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };  // sticks: up is +y

}  // namespace engine
