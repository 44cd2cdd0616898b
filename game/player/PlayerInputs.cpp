/*
 * Keeps the latest player input in public fields and controls the cursor lock. Input actions
 * arrive through OnInputAction, which picks an On... handler by name; the handler passes the value
 * to the setter that on-screen controls call directly, so both sources write the same fields and
 * the later one wins. Start and OnFocusChange apply cursorLocked, while Update watches for clicks
 * made under the lock and shows a hint.
 */
#include "game/player/PlayerInputs.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Cursor.h"
#include "engine/platform/Toast.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/state/Language.h"
#include "game/state/PlayerPrefsKeys.h"

void PlayerInputs::OnMove(const engine::InputValue& value) { MoveInput(value.Vector2()); }

void PlayerInputs::OnLook(const engine::InputValue& value) {
  // With the flag off, look keeps its last value instead of returning to zero. LookInput itself
  // ignores the flag, so on-screen controls still work.
  if (cursorInputForLook) LookInput(value.Vector2());
}

void PlayerInputs::OnJump(const engine::InputValue& value) { JumpInput(value.IsPressed()); }

void PlayerInputs::OnSprint(const engine::InputValue& value) { SprintInput(value.IsPressed()); }

void PlayerInputs::MoveInput(engine::Vec2 newMoveDirection) { move = newMoveDirection; }
void PlayerInputs::LookInput(engine::Vec2 newLookDirection) { look = newLookDirection; }
void PlayerInputs::JumpInput(bool newJumpState) { jump = newJumpState; }
void PlayerInputs::SprintInput(bool newSprintState) { sprint = newSprintState; }

void PlayerInputs::Start() {
  SetCursorState(cursorLocked);
  // Clicks counted before this component started must not raise a hint.
  lockedClicksSeen_ = engine::Cursor::LockedClicks();
}

void PlayerInputs::Update() {
  const int clicks = engine::Cursor::LockedClicks();
  if (clicks == lockedClicksSeen_) return;
  // Recorded before the time check, so clicks made while a hint is up are used up and cannot raise
  // another one afterwards.
  lockedClicksSeen_ = clicks;
  const double now = GetGameObject().GetWorld().GetClock().UnscaledTime();
  if (now < hintHidesAt_) return;  // still shown: clicking on does not stack it
  hintHidesAt_ = now + engine::Toast::kShortSeconds;
  // The language is read for each hint, so a change made during play shows in the next one.
  engine::Toast::Show(ByLanguage(engine::Prefs::GetInt(PlayerPrefsKeys::Language, 0),
                                 "Press Esc to use the buttons with the mouse", "মাউস দিয়ে বোতাম চাপতে Esc চাপো"),
                      engine::Toast::Length::Short);
}

void PlayerInputs::OnFocusChange(bool /*hasFocus*/) { SetCursorState(cursorLocked); }

// Leaves cursorLocked as it is, so the next focus change, gained or lost, puts that field's state
// back.
void PlayerInputs::SetCursorState(bool newState) {
  engine::Cursor::SetLockState(newState ? engine::CursorLockMode::Locked : engine::CursorLockMode::None);
}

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
