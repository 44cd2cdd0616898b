/*
 * Turns a finger, or the movement keys, into a joystick value. Input calls Follow once per frame
 * with that frame's touches; the joystick remembers the id of the finger that took it and follows
 * that finger, even outside the circle, until it lifts.
 */
#include "engine/input/ScreenJoystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

Vec2 ScreenJoystick::CenterPixels() const {
  return {anchor.x * static_cast<float>(Screen::Width()), anchor.y * static_cast<float>(Screen::Height())};
}

bool ScreenJoystick::Contains(Vec2 p) const { return glm::length(p - CenterPixels()) <= radius; }

void ScreenJoystick::OnEnable() {
  input_ = Input::Of(GetGameObject().GetWorld());
  if (!input_) {
    Console::Error("No input in this world: the joystick on '" + GetGameObject().Name() + "' stays at rest");
    return;
  }
  input_->joysticks_.push_back(this);
}

void ScreenJoystick::OnDisable() {
  if (input_) std::erase(input_->joysticks_, this);
  input_ = nullptr;
  Release();
}

void ScreenJoystick::Release() {
  held_ = false;
  value_ = Vec2(0.0f);
}

Vec2 ScreenJoystick::ToOwnAxes(Vec2 offset) const {
  if (rotation == 0.0f) return offset;
  float c = std::cos(rotation * kDeg2Rad), s = std::sin(rotation * kDeg2Rad);
  // Turns the offset back by the widget's rotation: at 90 degrees, a push up the screen (0, 1)
  // becomes (1, 0), purely horizontal.
  return {c * offset.x + s * offset.y, -s * offset.x + c * offset.y};
}

void ScreenJoystick::Follow(const Touch* touches, size_t count, Vec2 keys) {
  const Touch* mine = nullptr;
  if (held_) {
    for (size_t i = 0; i < count; ++i)
      if (touches[i].fingerId == finger_) mine = &touches[i];
    // A finger missing from the list counts as lifted. Another finger or the keys can take over in
    // this same call.
    if (!mine || mine->phase == TouchPhase::Ended || mine->phase == TouchPhase::Canceled) {
      Release();
      mine = nullptr;
    }
  }
  if (!held_) {
    for (size_t i = 0; i < count && !mine; ++i)
      if (touches[i].phase == TouchPhase::Began && Contains(touches[i].position)) mine = &touches[i];
    if (!mine) {
      value_ = ToOwnAxes(keys);
      return;
    }
    held_ = true;
    finger_ = mine->fingerId;
  }
  // The floor of 1 avoids dividing by a zero radius. With radius 150, a finger 75 pixels right
  // gives 0.5, and one 300 pixels right is cut from 2 to 1.
  Vec2 offset = ToOwnAxes((mine->position - CenterPixels()) / std::max(radius, 1.0f));
  float length = glm::length(offset);
  if (length > 1.0f) offset /= length;
  value_ = length < deadZone ? Vec2(0.0f) : offset;
}

}  // namespace engine
