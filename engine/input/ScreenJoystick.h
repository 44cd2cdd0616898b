#pragma once
// An on-screen joystick with a fixed base: a finger that comes down inside its circle takes it,
// and the finger's offset from the centre, over the radius, gives Horizontal and Vertical in
// -1..1 (the offset's length is held to 1), along the widget's own axes, which turn with
// `rotation`. Lifting the finger, or hiding or disabling the joystick, returns it to rest. While
// no finger holds it, the movement keys push it as a finger would (right arrow = pushed right on
// the screen), so keyboard players move through the same axes. The renderer draws it from these
// fields.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/Touch.h"

namespace engine {

class Input;

class ScreenJoystick : public Component {
  MV_COMPONENT(ScreenJoystick)
 public:
  Vec2 anchor{0.15f, 0.25f};  // centre, as a fraction of the screen's width and height
  float radius = 150.0f;      // pixels
  float deadZone = 0.0f;      // offsets shorter than this fraction of the radius count as rest
  float rotation = 0.0f;      // the widget's turn on the screen, degrees counter-clockwise

  template <class B>
  static void Describe(B& t) {
    t.Field("anchor", &ScreenJoystick::anchor)
        .Field("radius", &ScreenJoystick::radius)
        .Field("deadZone", &ScreenJoystick::deadZone)
        .Field("rotation", &ScreenJoystick::rotation);
  }

  float Horizontal() const { return value_.x; }
  float Vertical() const { return value_.y; }
  Vec2 Direction() const { return value_; }
  bool IsHeld() const { return held_; }

  Vec2 CenterPixels() const;
  bool Contains(Vec2 screenPoint) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Input;
  // keys: the movement keys' direction on the screen, used while no finger holds the joystick.
  void Follow(const Touch* touches, size_t count, Vec2 keys);
  Vec2 ToOwnAxes(Vec2 screenOffset) const;
  void Release();

  Input* input_ = nullptr;
  bool held_ = false;
  int finger_ = 0;
  Vec2 value_{0.0f, 0.0f};
};

}  // namespace engine
