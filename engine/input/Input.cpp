/*
 * Gathers device events as they arrive and turns them into one picture per frame. The injection
 * calls store keys, buttons, axes and fingers and note the scheme in use; Update, hooked to the
 * world's input phase, then publishes the mouse movement and the touches. From these it drives the
 * joysticks first and the player inputs last. Joysticks and players add and remove themselves in
 * the lists here, which hold plain pointers and own nothing.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/input/PlayerInput.h"
#include "engine/input/ScreenJoystick.h"
#include "engine/input/ScreenOwner.h"
#include "engine/platform/Application.h"

namespace engine {
namespace {

Vec2 ClampLength(Vec2 v) {
  float l = glm::length(v);
  return l > 1.0f ? v / l : v;
}

}  // namespace

Input::Input(World& world) : WorldService(world) {
  scheme_ = Application::IsAndroid() ? scheme::kTouch : scheme::kKeyboardMouse;
  fingers_.reserve(16);
  touches_.reserve(16);
  joysticks_.reserve(4);
  players_.reserve(4);
  hook_ = world.AddPhaseHook(FramePhase::Input, [this] { Update(); });
}

Input::~Input() {
  GetWorld().RemovePhaseHook(hook_);
  // Components that outlive this object must not reach back into its lists when they are disabled
  // later; a null pointer tells them to skip that.
  for (ScreenJoystick* j : joysticks_) j->input_ = nullptr;
  for (PlayerInput* p : players_) p->input_ = nullptr;
}

// ---- injection --------------------------------------------------------------------------------

void Input::SetKey(Key key, bool down) {
  keys_[static_cast<size_t>(key)] = down;
  UseScheme(scheme::kKeyboardMouse);
}

void Input::MouseMotion(Vec2 position, Vec2 delta) {
  mousePosition_ = position;
  // Several motions may arrive between two frames, so they add up until Update takes the sum.
  pendingMouseDelta_ += delta;
  UseScheme(scheme::kKeyboardMouse);
  if (GetMouseButton(MouseButton::Left)) FingerMove(kMouseFingerId, position);
}

void Input::SetMouseButton(MouseButton button, bool down) {
  bool& held = mouseButtons_[static_cast<size_t>(button)];
  bool was = held;
  held = down;
  // Only a real change starts or ends the mouse finger. It starts at the last known mouse
  // position, since a button event brings none.
  if (button == MouseButton::Left && down != was) {
    if (down) {
      FingerDown(kMouseFingerId, mousePosition_);
    } else {
      FingerUp(kMouseFingerId, false);
    }
  }
  UseScheme(scheme::kKeyboardMouse);
}

void Input::SetGamepadButton(GamepadButton button, bool down) {
  padButtons_[static_cast<size_t>(button)] = down;
  UseScheme(scheme::kGamepad);
}

void Input::SetGamepadAxis(GamepadAxis axis, float value) {
  padAxes_[static_cast<size_t>(axis)] = std::clamp(value, -1.0f, 1.0f);
  // Resting sticks drift a little; only a real push changes the scheme.
  if (std::abs(value) > bindings_.stickDeadZone) UseScheme(scheme::kGamepad);
}

Input::Finger* Input::FindFinger(int id) {
  for (Finger& f : fingers_)
    if (f.id == id && !f.ended && !f.canceled) return &f;
  return nullptr;
}

void Input::FingerDown(int id, Vec2 position) {
  if (Finger* f = FindFinger(id)) {
    f->position = position;  // a repeated down is a move
    return;
  }
  fingers_.push_back({id, position, position});
}

void Input::FingerMove(int id, Vec2 position) {
  if (Finger* f = FindFinger(id)) f->position = position;
}

void Input::FingerUp(int id, bool canceled) {
  if (Finger* f = FindFinger(id)) (canceled ? f->canceled : f->ended) = true;
}

void Input::TouchDown(int fingerId, Vec2 position) {
  FingerDown(fingerId, position);
  UseScheme(scheme::kTouch);
}

void Input::TouchMove(int fingerId, Vec2 position) {
  FingerMove(fingerId, position);
  UseScheme(scheme::kTouch);
}

void Input::TouchUp(int fingerId) {
  FingerUp(fingerId, false);
  UseScheme(scheme::kTouch);
}

void Input::TouchCancel(int fingerId) { FingerUp(fingerId, true); }

void Input::FocusChanged(bool focused) {
  if (!focused) {
    keys_.fill(false);
    padButtons_.fill(false);
    // The held state must be read before the buttons are cleared below. The drag is cancelled
    // rather than ended, so that losing focus doesn't look like a normal release.
    if (GetMouseButton(MouseButton::Left)) FingerUp(kMouseFingerId, true);
    mouseButtons_.fill(false);
  }
  GetWorld().SetFocus(focused);
}

// ---- the input phase --------------------------------------------------------------------------

void Input::UpdateTouches() {
  // Fingers whose end was reported last frame leave only now. A tap that goes down and up between
  // two frames reads Began in the first, Ended in the second, and is dropped in the third.
  std::erase_if(fingers_, [](const Finger& f) { return f.gone; });
  touches_.clear();
  for (Finger& f : fingers_) {
    Touch t;
    t.fingerId = f.id;
    t.position = f.position;
    if (f.began) {
      t.phase = TouchPhase::Began;
      f.began = false;
      // Movement before the first report is swallowed: the touch begins where the finger is now,
      // and later deltas count from there.
      f.lastPosition = f.position;
      touches_.push_back(t);
      continue;  // a tap within one frame ends in the next
    }
    t.deltaPosition = f.position - f.lastPosition;
    f.lastPosition = f.position;
    if (f.canceled || f.ended) {
      t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
      f.gone = true;
    } else {
      t.phase = t.deltaPosition != Vec2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
    }
    touches_.push_back(t);
  }
}

Vec2 Input::Stick(GamepadAxis x, GamepadAxis y) const {
  Vec2 v{GetGamepadAxis(x), GetGamepadAxis(y)};
  // The dead zone is round, and values beyond it are not rescaled: a push of 0.2 stays 0.2. A
  // corner push of (1, 1) is cut to about (0.71, 0.71).
  return glm::length(v) < bindings_.stickDeadZone ? Vec2(0.0f) : ClampLength(v);
}

void Input::Update() {
  // Movement that arrives from here on belongs to the next frame.
  mouseDelta_ = pendingMouseDelta_;
  pendingMouseDelta_ = Vec2(0.0f);
  UpdateTouches();
  Vec2 keys{(GetKey(Key::D) || GetKey(Key::Right) ? 1.0f : 0.0f) - (GetKey(Key::A) || GetKey(Key::Left) ? 1.0f : 0.0f),
            (GetKey(Key::W) || GetKey(Key::Up) ? 1.0f : 0.0f) - (GetKey(Key::S) || GetKey(Key::Down) ? 1.0f : 0.0f)};
  // Opposite keys cancel out, and a zero vector can't be normalized. W with D gives (0.71, 0.71),
  // so diagonals are no faster.
  if (keys != Vec2(0.0f)) keys = glm::normalize(keys);
  const bool worldHeld = ScreenOwner::AnyShown();
  if (worldHeld) keys = Vec2(0.0f);
  // An empty touch list makes a held joystick let go. The finger must then come down anew to take
  // it again.
  for (ScreenJoystick* j : joysticks_) j->Follow(worldHeld ? nullptr : touches_.data(), worldHeld ? 0 : touches_.size(), keys);

  if (players_.empty()) return;
  PlayerInput::Values v;  // at rest while a screen holds the world
  if (!worldHeld) {
    Vec2 leftStick = Stick(GamepadAxis::LeftX, GamepadAxis::LeftY);
    // The stronger of keys and stick wins, and keys win a tie; they are never added.
    v.move = glm::length(keys) >= glm::length(leftStick) ? keys : leftStick;
    Vec2 mouse = Vec2(mouseDelta_.x, 0.0f - mouseDelta_.y) * bindings_.mouseLookDegreesPerPixel;  // a resting mouse reads +0, not -0
    Vec2 right = Stick(GamepadAxis::RightX, GamepadAxis::RightY);
    Vec2 stick = Vec2(right.x, 0.0f - right.y) * bindings_.stickLookDegreesPerSecond;
    // The mouse wins in any frame in which it moved. Its value is degrees for this frame, the
    // stick's is degrees per second.
    v.look = mouse != Vec2(0.0f) ? mouse : stick;
    v.jump = GetKey(Key::Space) || GetGamepadButton(GamepadButton::South);
    v.sprint = GetKey(Key::LeftShift) || GetKey(Key::RightShift) || GetGamepadButton(GamepadButton::LeftStick);
  }
  // Receivers may enable or disable players while they hear an action.
  for (size_t i = 0; i < players_.size(); ++i) players_[i]->Fire(v);
}

}  // namespace engine
