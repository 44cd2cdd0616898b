#pragma once
// The player's input record: what the input actions and on-screen controls last said, for the
// movement to read, and the cursor lock.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/InputValue.h"
#include "engine/input/PlayerInput.h"
#include "engine/scene/Describe.h"

class PlayerInputs : public engine::Component, public engine::InputReceiver {
  MV_COMPONENT(PlayerInputs)
 public:
  engine::Vec2 move{0.0f, 0.0f};
  engine::Vec2 look{0.0f, 0.0f};
  bool jump = false;
  bool sprint = false;
  bool analogMovement = false;
  bool cursorLocked = true;
  bool cursorInputForLook = true;

  // The input actions Move, Look, Jump and Sprint.
  void OnMove(const engine::InputValue& value);
  void OnLook(const engine::InputValue& value);
  void OnJump(const engine::InputValue& value);
  void OnSprint(const engine::InputValue& value);

  // Setters for on-screen controls.
  void MoveInput(engine::Vec2 newMoveDirection);
  void LookInput(engine::Vec2 newLookDirection);
  void JumpInput(bool newJumpState);
  void SprintInput(bool newSprintState);

  void SetCursorState(bool newState);

  void OnInputAction(std::string_view action, const engine::InputValue& value) override;

  static void Describe(engine::TypeBuilder<PlayerInputs>& t);

 protected:
  // The lock is asked for from the scene's first frame: the window's focus came long before,
  // in the start-up scene.
  void Start() override;
  // A click of the locked pointer reaches no button: a short hint says how to free it.
  void Update() override;
  void OnFocusChange(bool hasFocus) override;

 private:
  int lockedClicksSeen_ = 0;
  double hintHidesAt_ = 0.0;
};
