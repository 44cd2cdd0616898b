/*
 * Turns joystick, jump and look input into character motion, camera target rotation and animator
 * parameters. Each Update first settles the vertical speed, then tests the ground, then moves, so
 * the jump logic works with the ground result of the frame before. LateUpdate then turns the
 * camera target from the look input. The steps share Grounded, the vertical velocity and the two
 * timers, and Start must have fetched the mover and the inputs before the first of them runs.
 * Animation clips call back by function name to play sounds.
 */
#include "game/player/CharacterControllerCustom.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/Audio.h"
#include "engine/core/DecimalRound.h"
#include "engine/core/Random.h"
#include "engine/core/Smoothing.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScreenOwner.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/scene/ComponentRegistry.h"

namespace {

// Clamping t makes a long frame land on b instead of passing it: a rate of 10 and a frame of 0.2 s
// give t = 2, used as 1.
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// A vector that counts as zero (squared length below 1e-10).
bool IsZero(engine::Vec2 v) { return glm::dot(v, v) < 1e-10f; }

// A vector too short to divide by gives zero, which is what Move gets here when the stick is at
// rest.
engine::Vec3 Normalized(engine::Vec3 v) {
  float length = glm::length(v);
  return length > 1e-5f ? v / length : engine::Vec3(0.0f);
}

}  // namespace

float CharacterControllerCustom::DeltaTime() const { return GetGameObject().GetWorld().GetClock().DeltaTime(); }

bool CharacterControllerCustom::IsCurrentDeviceMouse() const {
  // Without a player-input component there is no control scheme, so no mouse.
  const engine::PlayerInput* playerInput = _playerInput.GetOrNull();
  return playerInput && playerInput->CurrentControlScheme() == engine::scheme::kKeyboardMouse;
}

void CharacterControllerCustom::OnCreate() {
  // A camera already set is kept. Move needs one whenever the stick is deflected, because it adds
  // the camera's yaw to the heading.
  if (!_mainCamera) _mainCamera = GetGameObject().GetWorld().FindWithTag("MainCamera");
}

// Runs again on each Update, so an animator that is added or replaced later is picked up. The flag
// guards the animator calls below.
void CharacterControllerCustom::FindAnimator() {
  _animator = GetComponent<engine::Animator>();
  _hasAnimator = static_cast<bool>(_animator);
}

void CharacterControllerCustom::Start() {
  // Starting from the target's present yaw keeps the first camera update from swinging the view
  // round.
  _cameraTargetYaw = CameraTarget->GetTransform().EulerAngles().y;
  FindAnimator();
  _controller = GetComponent<engine::CharacterMover>();
  _input = GetComponent<PlayerInputs>();
  _playerInput = GetComponent<engine::PlayerInput>();
  AssignAnimationIDs();
  // Both timers start full, so with the default 0.5 s a jump is refused until the character has
  // been grounded that long.
  _jumpTimeoutDelta = JumpTimeout;
  _fallTimeoutDelta = FallTimeout;
}

void CharacterControllerCustom::Update() {
  FindAnimator();
  JumpAndGravity();
  GroundedCheck();
  Move();
}

void CharacterControllerCustom::LateUpdate() { CameraRotation(); }

void CharacterControllerCustom::AssignAnimationIDs() {
  // Hashing the names once lets the per-frame calls pass integers. The strings must match the
  // parameter names in the animator's setup.
  _animIDSpeed = engine::Animator::StringToHash("Speed");
  _animIDGrounded = engine::Animator::StringToHash("Grounded");
  _animIDJump = engine::Animator::StringToHash("Jump");
  _animIDFreeFall = engine::Animator::StringToHash("FreeFall");
  _animIDMotionSpeed = engine::Animator::StringToHash("MotionSpeed");
}

void CharacterControllerCustom::GroundedCheck() {
  engine::Vec3 position = GetTransform().Position();
  // A negative offset raises the centre: with -0.14 it lies 0.14 above the position, and a radius
  // of 0.28 then reaches 0.14 below it.
  engine::Vec3 sphere{position.x, position.y - GroundedOffset, position.z};
  engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(GetGameObject().GetWorld());
  // Without a physics world the character counts as airborne. Trigger volumes do not count as
  // ground.
  Grounded = physics && physics->CheckSphere(sphere, GroundedRadius, GroundLayers, engine::QueryTriggers::Ignore);
  if (_hasAnimator) _animator->SetBool(_animIDGrounded, Grounded);
}

void CharacterControllerCustom::JumpAndGravity() {
  const float dt = DeltaTime();
  if (Grounded) {
    _fallTimeoutDelta = FallTimeout;
    if (_hasAnimator) {
      _animator->SetBool(_animIDJump, false);
      _animator->SetBool(_animIDFreeFall, false);
    }
    // A small downward speed, rather than zero, keeps the character pressed to the ground and
    // stops gravity from building up while it stands.
    if (_verticalVelocity < 0.0f) _verticalVelocity = -2.0f;
    if (_input->jump && _jumpTimeoutDelta <= 0.0f) {
      // The take-off speed that just reaches JumpHeight, v = sqrt(2gh): 1.2 and -15 give sqrt(36)
      // = 6. Gravity must be negative, or a positive height puts a negative number under the root.
      _verticalVelocity = std::sqrt(JumpHeight * -2.0f * Gravity);
      if (_hasAnimator) _animator->SetBool(_animIDJump, true);
    }
    if (_jumpTimeoutDelta >= 0.0f) _jumpTimeoutDelta -= dt;
  } else {
    // Refilled while airborne and counted down only on the ground, so the wait before the next
    // jump starts at landing.
    _jumpTimeoutDelta = JumpTimeout;
    // The free-fall animation waits until this timer has run out, so a short drop such as a step
    // does not start it.
    if (_fallTimeoutDelta >= 0.0f) {
      _fallTimeoutDelta -= dt;
    } else if (_hasAnimator) {
      _animator->SetBool(_animIDFreeFall, true);
    }
    // A jump pressed in the air is dropped here; otherwise it would fire after landing.
    _input->jump = false;
  }
  if (_verticalVelocity < _terminalVelocity) _verticalVelocity += Gravity * dt;
}

void CharacterControllerCustom::Move() {
  const float dt = DeltaTime();
  PlayerInputs& input = *_input;
  // The joystick overwrites whatever move value the input component held.
  input.move = joystick->Direction();

  float targetSpeed = input.sprint ? SprintSpeed : MoveSpeed;
  if (IsZero(input.move)) targetSpeed = 0.0f;

  // Starts from the mover's real speed, not the last requested one, so a character stopped by an
  // obstacle speeds up again from there.
  engine::Vec3 velocity = _controller->Velocity();
  const float currentHorizontalSpeed = glm::length(engine::Vec3(velocity.x, 0.0f, velocity.z));
  const float speedOffset = 0.1f;
  const float inputMagnitude = input.analogMovement ? glm::length(input.move) : 1.0f;

  // Outside a band of 0.1 around the target the speed eases: from 0 towards 2 at 60 frames per
  // second, t is 1/6 and the first step gives 0.333. Inside the band it snaps, since easing alone
  // would only creep closer.
  if (currentHorizontalSpeed < targetSpeed - speedOffset || currentHorizontalSpeed > targetSpeed + speedOffset) {
    _speed = Lerp(currentHorizontalSpeed, targetSpeed * inputMagnitude, dt * SpeedChangeRate);
    _speed = engine::RoundHalfEven(_speed, 3);
  } else {
    _speed = targetSpeed;
  }

  _animationBlend = Lerp(_animationBlend, targetSpeed, dt * SpeedChangeRate);
  // Cuts off the long tail of the easing so that the blend reaches exactly zero at rest.
  if (_animationBlend < 0.01f) _animationBlend = 0.0f;

  const engine::Vec3 inputDirection = Normalized({input.move.x, 0.0f, input.move.y});
  if (!IsZero(input.move)) {
    // The angle is measured from forward, so a stick pushed right gives 90 degrees; with the
    // camera at yaw 30 the heading becomes 120.
    _targetRotation = std::atan2(inputDirection.x, inputDirection.z) * engine::kRad2Deg +
                      _mainCamera->GetTransform().EulerAngles().y;
    float yaw = engine::SmoothDampAngle(GetTransform().EulerAngles().y, _targetRotation, _rotationVelocity,
                                        RotationSmoothTime, dt);
    GetTransform().SetRotation(engine::QuatFromEuler(0.0f, yaw, 0.0f));
  }

  // Uses the target heading, not the smoothed yaw, so travel changes direction at once while the
  // body turns. With the stick released the last heading remains, and the character slows down
  // along it.
  const engine::Vec3 targetDirection = engine::QuatFromEuler(0.0f, _targetRotation, 0.0f) * engine::kForward;
  _controller->Move(Normalized(targetDirection) * (_speed * dt) + engine::Vec3(0.0f, _verticalVelocity, 0.0f) * dt);

  if (_hasAnimator) {
    _animator->SetFloat(_animIDSpeed, _animationBlend);
    _animator->SetFloat(_animIDMotionSpeed, inputMagnitude);
  }
}

void CharacterControllerCustom::CameraRotation() {
  // Must come before look is read, because it overwrites that value.
  if (engine::Application::IsAndroid()) HandleTouchInput();
  const engine::Vec2 look = _input->look;
  if (glm::dot(look, look) >= _threshold && !LockCameraPosition) {
    // A mouse delta is already the movement of one frame, so scaling it by frame time would make
    // turning depend on the frame rate.
    const float deltaTimeMultiplier = IsCurrentDeviceMouse() ? 1.0f : DeltaTime();
    _cameraTargetYaw += look.x * deltaTimeMultiplier;
    _cameraTargetPitch += look.y * deltaTimeMultiplier;
  }
  // These limits leave yaw unbounded, so only the wrap by one turn applies; pitch is held between
  // BottomClamp and TopClamp.
  _cameraTargetYaw = ClampAngle(_cameraTargetYaw, std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max());
  _cameraTargetPitch = ClampAngle(_cameraTargetPitch, BottomClamp, TopClamp);
  CameraTarget->GetTransform().SetRotation(
      engine::QuatFromEuler(_cameraTargetPitch + CameraAngleOverride, _cameraTargetYaw, 0.0f));
}

void CharacterControllerCustom::HandleTouchInput() {
  const engine::Input* touches = engine::Input::Of(GetGameObject().GetWorld());
  PlayerInputs& input = *_input;
  // Only a single moving finger turns the camera. In other cases look is zeroed, so an old delta
  // does not keep it turning.
  if (touches && !engine::ScreenOwner::AnyShown() && touches->TouchCount() == 1 &&
      touches->GetTouch(0).phase == engine::TouchPhase::Moved) {
    input.look = touches->GetTouch(0).deltaPosition;
  } else {
    input.look = engine::Vec2(0.0f);
  }
}

// Takes off at most one turn per call, then clamps: 365 becomes 5 and -370 becomes -10, while
// exactly 360 stays.
float CharacterControllerCustom::ClampAngle(float lfAngle, float lfMin, float lfMax) {
  if (lfAngle < -360.0f) lfAngle += 360.0f;
  if (lfAngle > 360.0f) lfAngle -= 360.0f;
  return std::clamp(lfAngle, lfMin, lfMax);
}

void CharacterControllerCustom::OnFootstep(const engine::AnimationEvent& animationEvent) {
  // While clips blend, only one weighted above half is heard, which avoids doubled steps. The
  // empty check protects the indexing below.
  if (animationEvent.clipWeight > 0.5f && !FootstepAudioClips.empty()) {
    int index = engine::Random::Range(0, static_cast<int>(FootstepAudioClips.size()));
    engine::Audio::PlayClipAtPoint(FootstepAudioClips[static_cast<size_t>(index)],
                                   GetTransform().TransformPoint(_controller->center), FootstepAudioVolume);
  }
}

void CharacterControllerCustom::OnLand(const engine::AnimationEvent& animationEvent) {
  if (animationEvent.clipWeight > 0.5f)
    engine::Audio::PlayClipAtPoint(LandingAudioClip, GetTransform().TransformPoint(_controller->center),
                                   FootstepAudioVolume);
}

// Matches the names set in the animation clips; events with other names are ignored.
void CharacterControllerCustom::OnAnimationEvent(const engine::AnimationEvent& animationEvent) {
  if (animationEvent.functionName == "OnFootstep") {
    OnFootstep(animationEvent);
  } else if (animationEvent.functionName == "OnLand") {
    OnLand(animationEvent);
  }
}

void CharacterControllerCustom::Describe(engine::TypeBuilder<CharacterControllerCustom>& t) {
  MV_FIELDS(t, MoveSpeed, SprintSpeed, RotationSmoothTime, SpeedChangeRate, LandingAudioClip,
             FootstepAudioClips, FootstepAudioVolume, JumpHeight, Gravity, JumpTimeout, FallTimeout,
             Grounded, GroundedOffset, GroundedRadius, GroundLayers, CameraTarget, TopClamp, BottomClamp,
             CameraAngleOverride, LockCameraPosition, joystick);
}
