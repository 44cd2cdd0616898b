#pragma once
// The input of one world: the state of keyboard, mouse, gamepad and touch screen, fed through
// the injection calls below (by the window layer, or by tests), and turned once per frame, in the
// input phase, into touches, on-screen joystick values and the input actions Move, Look, Jump and
// Sprint that PlayerInput components hand to their objects.
//
// Control schemes: "KeyboardMouse" (keyboard and mouse), "Gamepad", "Touch". The current one is
// the scheme of the device used last; it starts as "Touch" on Android and "KeyboardMouse"
// elsewhere. A mouse drag also counts as a touch (finger kMouseFingerId), so the on-screen
// controls work with a mouse; it still belongs to the "KeyboardMouse" scheme.

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/WorldService.h"
#include "engine/input/Devices.h"
#include "engine/input/Touch.h"

namespace engine {

class ScreenJoystick;
class PlayerInput;
class World;

// How devices make the four actions.
struct InputBindings {
  float mouseLookDegreesPerPixel = 0.1f;  // Look from the mouse, applied per frame
  float stickLookDegreesPerSecond = 180.0f;  // Look from the right stick; the reader scales by time
  float stickDeadZone = 0.125f;
  // Move: W A S D and the arrow keys, or the left stick. Look: the mouse or the right stick,
  // upwards looking up. Jump: Space or the gamepad's south button. Sprint: a Shift key or
  // pressing the left stick.
};

namespace scheme {
inline constexpr std::string_view kKeyboardMouse = "KeyboardMouse";
inline constexpr std::string_view kGamepad = "Gamepad";
inline constexpr std::string_view kTouch = "Touch";
}  // namespace scheme

class Input : public WorldService<Input> {
 public:
  explicit Input(World& world);
  ~Input();

  // ---- injection --------------------------------------------------------------------------
  void KeyDown(Key key) { SetKey(key, true); }
  void KeyUp(Key key) { SetKey(key, false); }
  // Position in screen pixels; delta the relative motion since the last event.
  void MouseMotion(Vec2 position, Vec2 delta);
  void SetMouseButton(MouseButton button, bool down);
  void SetGamepadButton(GamepadButton button, bool down);
  void SetGamepadAxis(GamepadAxis axis, float value);  // sticks -1..1, triggers 0..1
  void TouchDown(int fingerId, Vec2 position);
  void TouchMove(int fingerId, Vec2 position);
  void TouchUp(int fingerId);
  void TouchCancel(int fingerId);
  // The application gained or lost focus: held keys and buttons are let go when it is lost, and
  // every component hears it.
  void FocusChanged(bool focused);

  // ---- state as of this frame's input phase -----------------------------------------------
  bool GetKey(Key key) const { return keys_[static_cast<size_t>(key)]; }
  bool GetMouseButton(MouseButton b) const { return mouseButtons_[static_cast<size_t>(b)]; }
  Vec2 MousePosition() const { return mousePosition_; }
  Vec2 MouseDelta() const { return mouseDelta_; }  // movement over the last frame
  bool GetGamepadButton(GamepadButton b) const { return padButtons_[static_cast<size_t>(b)]; }
  float GetGamepadAxis(GamepadAxis a) const { return padAxes_[static_cast<size_t>(a)]; }
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
  std::string_view CurrentControlScheme() const { return scheme_; }

  InputBindings& Bindings() { return bindings_; }

  // The input phase; the world runs it each frame.
  void Update();

 private:
  friend class ScreenJoystick;
  friend class PlayerInput;

  struct Finger {
    int id;
    Vec2 position;
    Vec2 lastPosition;  // as of the previous frame
    bool began = true;  // not yet reported
    bool ended = false;
    bool canceled = false;
    bool gone = false;  // its end was reported
  };

  void SetKey(Key key, bool down);
  Finger* FindFinger(int id);
  void FingerDown(int id, Vec2 position);
  void FingerMove(int id, Vec2 position);
  void FingerUp(int id, bool canceled);
  void UpdateTouches();
  Vec2 Stick(GamepadAxis x, GamepadAxis y) const;
  void UseScheme(std::string_view s) { scheme_ = s; }

  InputBindings bindings_;
  std::array<bool, static_cast<size_t>(Key::Count)> keys_{};
  std::array<bool, static_cast<size_t>(MouseButton::Count)> mouseButtons_{};
  std::array<bool, static_cast<size_t>(GamepadButton::Count)> padButtons_{};
  std::array<float, static_cast<size_t>(GamepadAxis::Count)> padAxes_{};
  Vec2 mousePosition_{0.0f, 0.0f};
  Vec2 mouseDelta_{0.0f, 0.0f};
  Vec2 pendingMouseDelta_{0.0f, 0.0f};
  std::vector<Finger> fingers_;
  std::vector<Touch> touches_;
  std::string_view scheme_;
  std::vector<ScreenJoystick*> joysticks_;
  std::vector<PlayerInput*> players_;
  int hook_ = 0;
};

}  // namespace engine
