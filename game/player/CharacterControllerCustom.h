/*
 * Holds the settings, running state and callbacks of one player-driven character. The settings are
 * described to the scene system, while the underscored members are worked out at run time and
 * carry smoothing, timers and fetched components from one frame to the next. It is also an
 * animation event receiver, so the clips that the movement drives can trigger its sounds.
 */
#pragma once
// Third-person movement of the player's character: walking and sprinting relative to the camera
// with smoothed speed and turning, jumping, gravity, a ground check, the orbiting camera target,
// the character's animation parameters, and footstep and landing sounds.

#include <string_view>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/PlayerInput.h"
#include "engine/input/ScreenJoystick.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Describe.h"
#include "game/player/PlayerInputs.h"

class CharacterControllerCustom : public engine::Component, public engine::AnimationEventReceiver {
  MV_COMPONENT(CharacterControllerCustom)
 public:
  float MoveSpeed = 2.0f;
  float SprintSpeed = 5.335f;
  // Approximate time in seconds to turn to a new heading; a smaller value turns faster.
  float RotationSmoothTime = 0.12f;
  // Multiplied by frame time to give the easing fraction for both the speed and the animation
  // blend.
  float SpeedChangeRate = 10.0f;
  engine::AudioClip* LandingAudioClip = nullptr;
  std::vector<engine::AudioClip*> FootstepAudioClips;
  float FootstepAudioVolume = 0.5f;
  float JumpHeight = 1.2f;
  // Signed: negative pulls down, and the jump formula relies on that.
  float Gravity = -15.0f;
  float JumpTimeout = 0.5f;
  float FallTimeout = 0.15f;
  // Starts true, so the first Update takes the grounded branch before any ground test has run.
  bool Grounded = true;
  // Subtracted from the height, so a negative value raises the test sphere.
  float GroundedOffset = -0.14f;
  float GroundedRadius = 0.28f;
  engine::LayerMask GroundLayers;
  engine::Ref<engine::GameObject> CameraTarget;
  float TopClamp = 70.0f;
  float BottomClamp = -30.0f;
  // Added to pitch after clamping, so it can carry the final angle beyond the clamps.
  float CameraAngleOverride = 0.0f;
  bool LockCameraPosition = false;
  engine::Ref<engine::ScreenJoystick> joystick;

  float _cameraTargetYaw = 0.0f;
  float _cameraTargetPitch = 0.0f;
  float _speed = 0.0f;
  float _animationBlend = 0.0f;
  float _targetRotation = 0.0f;
  // Working state of the turn smoothing, updated through each call; it must persist between
  // frames.
  float _rotationVelocity = 0.0f;
  float _verticalVelocity = 0.0f;
  float _terminalVelocity = 53.0f;
  // Seconds left, not elapsed; a jump needs this at or below zero.
  float _jumpTimeoutDelta = 0.0f;
  float _fallTimeoutDelta = 0.0f;
  int _animIDSpeed = 0;
  int _animIDGrounded = 0;
  int _animIDJump = 0;
  int _animIDFreeFall = 0;
  int _animIDMotionSpeed = 0;
  engine::Ref<engine::PlayerInput> _playerInput;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::CharacterMover> _controller;
  engine::Ref<PlayerInputs> _input;
  engine::Ref<engine::GameObject> _mainCamera;
  bool _hasAnimator = false;

  // Compared with a squared length, so look input shorter than 0.1 is ignored.
  static constexpr float _threshold = 0.01f;

  bool IsCurrentDeviceMouse() const;

  void JumpAndGravity();
  void GroundedCheck();
  void Move();
  void CameraRotation();
  void HandleTouchInput();
  void AssignAnimationIDs();
  static float ClampAngle(float lfAngle, float lfMin, float lfMax);

  // Raised by the character's animation clips.
  void OnFootstep(const engine::AnimationEvent& animationEvent);
  void OnLand(const engine::AnimationEvent& animationEvent);
  void OnAnimationEvent(const engine::AnimationEvent& animationEvent) override;

  static void Describe(engine::TypeBuilder<CharacterControllerCustom>& t);

 protected:
  void OnCreate() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  float DeltaTime() const;
  // Refreshes the animator and its flag together; changing one alone would break the guards.
  void FindAnimator();
};
