/*
 * Turns named input actions into stored values: OnInputAction picks a handler by name, the handler
 * reads a vector or a pressed state, and a setter overwrites the matching field. Nothing is
 * queued, so a field holds just the latest value accepted. The cursor lock is applied at start and
 * again on focus changes.
 */
#include "game/PlayerInputs.h"

#include "engine/input/Cursor.h"
#include "engine/scene/ComponentRegistry.h"

void PlayerInputs::OnMove(const engine::InputValue& value) { MoveInput(value.Vector2()); }

void PlayerInputs::OnLook(const engine::InputValue& value) {
  // While cursorInputForLook is false, look keeps its last value instead of dropping to zero.
  if (cursorInputForLook) LookInput(value.Vector2());
}

void PlayerInputs::OnJump(const engine::InputValue& value) { JumpInput(value.IsPressed()); }

void PlayerInputs::OnSprint(const engine::InputValue& value) { SprintInput(value.IsPressed()); }

void PlayerInputs::MoveInput(engine::Vec2 newMoveDirection) { move = newMoveDirection; }
void PlayerInputs::LookInput(engine::Vec2 newLookDirection) { look = newLookDirection; }
void PlayerInputs::JumpInput(bool newJumpState) { jump = newJumpState; }
void PlayerInputs::SprintInput(bool newSprintState) { sprint = newSprintState; }

void PlayerInputs::Start() { SetCursorState(cursorLocked); }

void PlayerInputs::OnFocusChange(bool /*hasFocus*/) { SetCursorState(cursorLocked); }

void PlayerInputs::SetCursorState(bool newState) {
  engine::Cursor::SetLockState(newState ? engine::CursorLockMode::Locked : engine::CursorLockMode::None);
}

// A name that matches no branch leaves the fields as they were.
void PlayerInputs::OnInputAction(std::string_view action, const engine::InputValue& value) {
  if (action == engine::action::kMove) {
    OnMove(value);
  } else if (action == engine::action::kLook) {
    OnLook(value);
  } else if (action == engine::action::kJump) {
    OnJump(value);
  } else if (action == engine::action::kSprint) {
    OnSprint(value);
  }
}

void PlayerInputs::Describe(engine::TypeBuilder<PlayerInputs>& t) {
  MV_FIELDS(t, move, look, jump, sprint, analogMovement, cursorLocked, cursorInputForLook);
}
