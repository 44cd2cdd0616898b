#pragma once
// The value an input action fires with: a 2-component vector (Move, Look) or a pressed state
// (Jump, Sprint).

#include "engine/core/Math.h"

namespace engine {

class InputValue {
 public:
  static InputValue Vector(Vec2 v) { return InputValue(v, false); }
  static InputValue Button(bool pressed) { return InputValue(Vec2(pressed ? 1.0f : 0.0f, 0.0f), pressed); }

  Vec2 Vector2() const { return vector_; }
  bool IsPressed() const { return pressed_; }

 private:
  InputValue(Vec2 v, bool pressed) : vector_(v), pressed_(pressed) {}
  Vec2 vector_;
  bool pressed_;
};

}  // namespace engine
