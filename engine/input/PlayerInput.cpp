/*
 * Turns each frame's input values into actions for the components on the same object. While
 * enabled it sits in the list of its world's Input, which calls Fire once per frame; Fire compares
 * with the previous values and passes only the changes to Send.
 */
#include "engine/input/PlayerInput.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

std::string_view PlayerInput::CurrentControlScheme() const {
  // While disabled the pointer is null, so the world is asked instead.
  const Input* input = input_ ? input_ : Input::Of(GetGameObject().GetWorld());
  return input ? input->CurrentControlScheme() : std::string_view();
}

void PlayerInput::OnEnable() {
  input_ = Input::Of(GetGameObject().GetWorld());
  if (!input_) {
    Console::Error("No input in this world: the player input on '" + GetGameObject().Name() + "' fires nothing");
    return;
  }
  // Starting from rest means that a key already held fires at the next Fire.
  last_ = Values{};
  input_->players_.push_back(this);
}

void PlayerInput::OnDisable() {
  if (input_) std::erase(input_->players_, this);
  input_ = nullptr;
}

void PlayerInput::Fire(const Values& now) {
  Values before = last_;
  // Stored before sending, because a receiver may re-enable this component and so reset the stored
  // values. Holding W sends (0, 1) once, then (0, 0) on release.
  last_ = now;
  if (now.move != before.move) Send(action::kMove, InputValue::Vector(now.move));
  if (now.look != before.look) Send(action::kLook, InputValue::Vector(now.look));
  if (now.jump != before.jump) Send(action::kJump, InputValue::Button(now.jump));
  if (now.sprint != before.sprint) Send(action::kSprint, InputValue::Button(now.sprint));
}

void PlayerInput::Send(std::string_view name, const InputValue& value) {
  GameObject& o = GetGameObject();
  // Count and state are checked at each step, so a receiver that disables this component stops the
  // rest.
  for (size_t i = 0; i < o.ComponentCount() && IsActiveAndEnabled(); ++i) {
    Component* c = o.ComponentAt(i);
    if (!c->IsAlive()) continue;
    if (auto* receiver = dynamic_cast<InputReceiver*>(c)) Guarded(c, [&] { receiver->OnInputAction(name, value); });
  }
}

}  // namespace engine
