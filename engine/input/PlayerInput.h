#pragma once
// The player-input component: each frame's input phase it fires the input actions Move, Look,
// Jump and Sprint on the InputReceiver components of its object. A Move or Look action fires
// when its vector changes (back to zero included); Jump and Sprint fire when pressed and when
// let go. It also tells which control scheme is in use.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/InputValue.h"

namespace engine {

class Input;

namespace action {
inline constexpr std::string_view kMove = "Move";
inline constexpr std::string_view kLook = "Look";
inline constexpr std::string_view kJump = "Jump";
inline constexpr std::string_view kSprint = "Sprint";
}  // namespace action

// What a component implements to hear the input actions of a PlayerInput on its object.
class InputReceiver {
 public:
  virtual void OnInputAction(std::string_view action, const InputValue& value) = 0;

 protected:
  ~InputReceiver() = default;
};

class PlayerInput : public Component {
  MV_COMPONENT(PlayerInput)
 public:
  // The current control scheme's name, or empty without input.
  std::string_view CurrentControlScheme() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Input;
  struct Values {
    Vec2 move{0.0f, 0.0f};
    Vec2 look{0.0f, 0.0f};
    bool jump = false;
    bool sprint = false;
  };
  void Fire(const Values& now);
  void Send(std::string_view action, const InputValue& value);

  Input* input_ = nullptr;
  Values last_;
};

}  // namespace engine
