// The player's movement and input record: joystick to move, speed and its rounding, turning,
// jump and fall timers, gravity, the camera target's angles, touch look, and step sounds.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/DecimalRound.h"
#include "engine/core/Smoothing.h"
#include "engine/input/Cursor.h"
#include "engine/platform/Application.h"
#include "game/player/CharacterControllerCustom.h"
#include "game/player/PlayerInputs.h"
#include "tests/support/HeadlessGame.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// Runs a player controller in a small headless scene and checks the fields it leaves behind, along
// with animator values, touch look and played sounds. Input comes either through the runtime's
// input object or by writing the input record directly; frames are then stepped and the results
// read. Some tests let the controller run inside the frames, while others switch it off and call
// one of its steps by hand, so that other steps do not disturb the values under test. The camera's
// yaw of 30 and the camera target's yaw of 40 differ, so an expected angle shows which of the two
// it came from.
constexpr const char* kPlayerScene = R"({"objects": [
  {"id": "cam", "name": "Main Camera", "tag": "MainCamera", "transform": {"rotation": [0, 30, 0]},
   "components": [{"type": "Camera"}]},
  {"id": "ground", "name": "Ground", "transform": {"position": [0, -0.5, 0]},
   "components": [{"type": "BoxCollider", "fields": {"size": [200, 1, 200]}}]},
  {"id": "joystick", "name": "Joystick", "components": [{"type": "ScreenJoystick", "fields": {"anchor": [0.5, 0.5], "radius": 100}}]},
  {"id": "player", "name": "Player", "tag": "Player", "layer": 8, "transform": {"position": [0, 0.02, 0]}, "components": [
    {"type": "CharacterMover", "fields": {"radius": 0.28, "height": 1.8, "center": [0, 0.93, 0]}},
    {"type": "Animator"}, {"type": "PlayerInput"}, {"type": "PlayerInputs"},
    {"type": "CharacterControllerCustom", "fields": {"GroundLayers": [0], "CameraTarget": "#target",
      "joystick": "#joystick", "FootstepAudioClips": ["clip:footstep1", "clip:footstep2"], "LandingAudioClip": "clip:land"}}]},
  {"id": "target", "name": "CameraTarget", "parent": "#player", "transform": {"position": [0, 1.375, 0], "rotation": [0, 40, 0]}}
]})";

struct PlayerMovementTest : mvtest::HeadlessGame {
  CharacterControllerCustom* ccc = nullptr;
  PlayerInputs* input = nullptr;
  engine::NullAudioOutput sounds;
  const float dt = 1.0f / 60.0f;

  void SetUp() override {
    engine::Audio::SetOutput(&sounds);
    LoadObjects(kPlayerScene);
    ccc = Get<CharacterControllerCustom>("Player");
    input = Get<PlayerInputs>("Player");
    StepFrames(1);  // start
  }
  // Both settings are made through static calls and would outlast the test, and sounds is a member
  // that dies with the fixture.
  void TearDown() override {
    engine::Audio::SetOutput(nullptr);
    engine::Application::ClearPlatformOverride();
  }
  engine::Input& In() { return Runtime().Input(); }
  // Holds the joystick at a direction (-1..1 each) with finger 1.
  void Push(Vec2 direction) {
    // The old touch is lifted and a frame stepped first, so that a second Push in the same test
    // starts a new touch instead of pressing a finger that is already down.
    In().TouchUp(1);
    StepFrames(1);
    // A direction of (0, 0.5) presses at (640, 410), half of the joystick's radius of 100. No
    // frame is stepped after the press, so callers must step one before they read move.
    In().TouchDown(1, Vec2(640, 360) + direction * 100.0f);
  }
  void Release() { In().TouchUp(1); }
  float Yaw() { return ccc->GetTransform().EulerAngles().y; }
  // Runs the steps by hand, one frame of time each, with the component itself switched off.
  void Manual() { ccc->SetEnabled(false); }
};

TEST_F(PlayerMovementTest, StartTakesTheCameraTargetsYawAndTheTimeouts) {
  // 40 is the CameraTarget's own rotation in the scene; the frame stepped in SetUp has already run
  // the start that reads it.
  EXPECT_NEAR(ccc->_cameraTargetYaw, 40, 1e-3f);
  EXPECT_EQ(ccc->_cameraTargetPitch, 0);
  EXPECT_EQ(ccc->_mainCamera.GetOrNull(), Find("Main Camera"));
  EXPECT_EQ(ccc->_animIDSpeed, engine::Animator::StringToHash("Speed"));
  EXPECT_TRUE(ccc->_hasAnimator);
}

TEST_F(PlayerMovementTest, AFullLeftJoystickFacesTheCameraYawMinusNinety) {
  Push({-1, 0});
  StepFrames(1);
  EXPECT_EQ(input->move, Vec2(-1, 0));
  // The heading is the camera's yaw plus the angle of the move: left is -90, so 30 - 90 = -60.
  EXPECT_NEAR(ccc->_targetRotation, 30 - 90, 1e-3f);
  // The target heading is set within one frame, but the body turns towards it over time, so the
  // yaw is checked after a further second.
  StepFrames(60);
  // Compared as a difference of angles, because -60 and 300 are the same yaw and the transform may
  // report either.
  EXPECT_NEAR(engine::DeltaAngle(Yaw(), -60), 0, 0.5f);
  Vec3 p = ccc->GetTransform().Position();
  EXPECT_LT(p.x, -1);  // heading -60: towards -x and +z
  EXPECT_GT(p.z, 0.5f);
}

TEST_F(PlayerMovementTest, AFullRightJoystickFacesTheCameraYawPlusNinety) {
  Push({1, 0});
  StepFrames(1);
  EXPECT_EQ(input->move, Vec2(1, 0));
  EXPECT_NEAR(ccc->_targetRotation, 30 + 90, 1e-3f);
}

TEST_F(PlayerMovementTest, AtRestTheSpeedFallsToExactlyZeroAlongTheLastHeading) {
  Push({0, 1});  // move (0, 1): straight along the camera's yaw
  StepFrames(60);
  EXPECT_FLOAT_EQ(ccc->_speed, 2.0f);
  // Kept for the comparison below: with no input the target heading must hold its last value and
  // not be worked out again from a zero move.
  const float heading = ccc->_targetRotation;
  const Vec3 before = ccc->GetTransform().Position();
  Release();
  StepFrames(2);
  EXPECT_EQ(input->move, Vec2(0, 0));
  EXPECT_GT(ccc->_speed, 0) << "slowing down";
  StepFrames(60);
  // An exact comparison, since the speed has to arrive at zero and not just come near it.
  EXPECT_EQ(ccc->_speed, 0.0f);
  EXPECT_EQ(ccc->_animationBlend, 0.0f);
  EXPECT_EQ(ccc->_targetRotation, heading);
  Vec3 slid = ccc->GetTransform().Position() - before;
  // atan2(x, z) measures yaw from +z towards +x, so a slide straight along the camera's heading
  // gives 30.
  EXPECT_NEAR(std::atan2(slid.x, slid.z) * engine::kRad2Deg, 30, 0.5f) << "kept its heading while slowing";
}

TEST_F(PlayerMovementTest, SprintNeedsInputAndSpeedKeepsThreeDecimals) {
  input->sprint = true;
  StepFrames(30);
  EXPECT_EQ(ccc->_speed, 0.0f) << "no input, no speed, sprint or not";
  Push({0, 1});
  // Push already stepped one frame with the finger up, so this is the first frame that sees the
  // move, and the speed still starts from 0.
  StepFrames(1);
  // From rest: a lerp of 0 towards 5.335 by 10/60, kept to three decimals.
  EXPECT_EQ(ccc->_speed, engine::RoundHalfEven(5.335f / 6.0f, 3));
  // 5.335 / 6 is about 0.88917, which becomes 0.889. The literal also pins the result without
  // relying on the rounding helper.
  EXPECT_EQ(ccc->_speed, 0.889f);
  StepFrames(120);
  EXPECT_FLOAT_EQ(ccc->_speed, 5.335f);
  // The walk heads along yaw 30, so only the cosine part of the speed, about 4.62, lies on z.
  EXPECT_NEAR(ccc->_controller->Velocity().z, 5.335f * std::cos(30 * engine::kDeg2Rad), 0.01f);
  auto* animator = Get<engine::Animator>("Player");
  EXPECT_NEAR(animator->GetFloat("Speed"), 5.335f, 1e-3f);
  EXPECT_EQ(animator->GetFloat("MotionSpeed"), 1.0f);
  input->analogMovement = true;
  Push({0, 0.5f});
  StepFrames(1);
  // With analogMovement on, MotionSpeed follows how far the stick is pushed, here half way.
  EXPECT_FLOAT_EQ(animator->GetFloat("MotionSpeed"), 0.5f);
}

TEST_F(PlayerMovementTest, AJumpStartsAtSixMetresPerSecond) {
  Manual();
  ccc->Grounded = true;
  // With the wait already used up, the first call may jump.
  ccc->_jumpTimeoutDelta = 0;
  input->jump = true;
  StepFrames(1);
  ccc->JumpAndGravity();
  // The launch speed and one frame of gravity are applied in the same call: 6 - 15/60 = 5.75.
  EXPECT_NEAR(ccc->_verticalVelocity, 6.0f - 15.0f * dt, 1e-5f);
  EXPECT_TRUE(Get<engine::Animator>("Player")->GetBool("Jump"));
}

TEST_F(PlayerMovementTest, OnTheGroundAJumpWaitsForTheTimeoutInTheAirItIsCleared) {
  Manual();
  ccc->Grounded = false;
  input->jump = true;
  StepFrames(1);
  ccc->JumpAndGravity();
  EXPECT_FALSE(input->jump) << "a jump set in the air is cleared";
  // Time in the air sets the wait back to its full half second, so it has to run down again after
  // landing.
  EXPECT_EQ(ccc->_jumpTimeoutDelta, 0.5f);

  ccc->Grounded = true;  // landed
  // Starts below zero, so a positive speed in the loop can only come from a jump.
  ccc->_verticalVelocity = -1;
  input->jump = true;
  int jumpedAt = -1;
  for (int frame = 1; frame <= 40 && jumpedAt < 0; ++frame) {
    StepFrames(1);
    ccc->JumpAndGravity();
    if (ccc->_verticalVelocity > 0) jumpedAt = frame;
    EXPECT_TRUE(input->jump) << "kept while waiting";
  }
  // Half a second is 30 frames of 1/60, and the jump comes on the call after the wait has run out.
  // The tolerance of one frame absorbs float error in the countdown.
  EXPECT_NEAR(jumpedAt, 31, 1) << "after half a second on the ground";
}

TEST_F(PlayerMovementTest, GroundedFallingSpeedIsPressedToMinusTwoBeforeGravity) {
  Manual();
  ccc->Grounded = true;
  ccc->_verticalVelocity = -9;
  StepFrames(1);
  ccc->JumpAndGravity();
  // The -9 is first replaced by -2, then one frame of gravity is added: -2 - 0.25 = -2.25.
  EXPECT_NEAR(ccc->_verticalVelocity, -2.0f - 15.0f * dt, 1e-5f);
}

TEST_F(PlayerMovementTest, FreeFallOnlyAfterTheFallTimeout) {
  Manual();
  auto* animator = Get<engine::Animator>("Player");
  ccc->Grounded = false;
  for (int frame = 1; frame <= 9; ++frame) {  // 0.15 s: a step down
    StepFrames(1);
    ccc->JumpAndGravity();
  }
  EXPECT_FALSE(animator->GetBool("FreeFall"));
  // Calls 10 and 11 bring the fall to about 0.18 s. The flag is not checked between them, so the
  // switch may come on either one.
  StepFrames(1);
  ccc->JumpAndGravity();
  StepFrames(1);
  ccc->JumpAndGravity();
  EXPECT_TRUE(animator->GetBool("FreeFall"));
}

TEST_F(PlayerMovementTest, TheGroundCheckUsesItsSphereAndLayers) {
  // The player is placed 0.02 above the ground, so a few frames let it settle.
  StepFrames(5);
  EXPECT_TRUE(ccc->Grounded);
  EXPECT_TRUE(Get<engine::Animator>("Player")->GetBool("Grounded"));
  ccc->GroundLayers = engine::LayerMask::Of({8});  // only the player's own layer
  ccc->GroundedCheck();
  EXPECT_TRUE(ccc->Grounded) << "its own capsule counts when its layer is listed";
  // No object in the scene is given layer 3, so the sphere finds nothing to stand on.
  ccc->GroundLayers = engine::LayerMask::Of({3});
  ccc->GroundedCheck();
  EXPECT_FALSE(ccc->Grounded);
}

TEST_F(PlayerMovementTest, TheLookThresholdAndTheClamps) {
  Manual();
  StepFrames(1);
  // Each row starts from its own yaw and pitch, and look is added as it stands. The pitch is held
  // to -30..70, so 60 + 25 = 85 ends at 70; the yaw moves back by one turn, so 350 + 20 = 370 ends
  // at 10.
  struct Case {
    float yaw, pitch;
    Vec2 look;
    float yawAfter, pitchAfter;
  } cases[] = {
      {10, 0, {0.0994987f, 0}, 10, 0},      // squared length 0.0099: no turn
      {10, 0, {0.1f, 0}, 10.1f, 0},         // 0.01 turns (mouse: no time factor)
      {0, 60, {0, 25}, 0, 70},              // top clamp
      {0, -20, {0, -25}, 0, -30},           // bottom clamp
      {350, 0, {20, 0}, 10, 0},             // wrapped once past 360
      {-350, 0, {-20, 0}, -10, 0},
      {800, 0, {0, 0}, 440, 0},             // once only
  };
  for (const Case& c : cases) {
    ccc->_cameraTargetYaw = c.yaw;
    ccc->_cameraTargetPitch = c.pitch;
    input->look = c.look;
    ccc->CameraRotation();
    EXPECT_NEAR(ccc->_cameraTargetYaw, c.yawAfter, 1e-4f) << c.yaw << " + " << c.look.x;
    EXPECT_NEAR(ccc->_cameraTargetPitch, c.pitchAfter, 1e-4f);
  }
  ccc->LockCameraPosition = true;
  input->look = {5, 5};
  ccc->_cameraTargetPitch = 0;
  ccc->CameraRotation();
  EXPECT_EQ(ccc->_cameraTargetPitch, 0);
  // The override is added to the target's transform only: _cameraTargetPitch stays 0 while the
  // object tilts to 10. It applies even with the camera position locked.
  ccc->CameraAngleOverride = 10;
  ccc->CameraRotation();
  EXPECT_NEAR(Find("CameraTarget")->GetTransform().EulerAngles().x, 10, 1e-3f);
}

TEST_F(PlayerMovementTest, ClampAngleWrapsOnceThenClamps) {
  // -370 + 360 = -10. The wide limits keep the clamp out of the way, so the first two checks show
  // the wrap alone; 730 - 360 = 370 is not wrapped again.
  EXPECT_EQ(CharacterControllerCustom::ClampAngle(-370, -1000, 1000), -10);
  EXPECT_EQ(CharacterControllerCustom::ClampAngle(730, -1000, 1000), 370);
  EXPECT_EQ(CharacterControllerCustom::ClampAngle(80, -30, 70), 70);
  EXPECT_EQ(CharacterControllerCustom::ClampAngle(-31, -30, 70), -30);
}

TEST_F(PlayerMovementTest, OnAndroidASingleMovingTouchTurnsTheCamera) {
  engine::Application::SetPlatformOverride(engine::RuntimePlatform::Android);
  // Well outside the joystick's radius of 100 around (640, 360), so this finger only looks.
  In().TouchDown(5, {1000, 600});
  StepFrames(1);
  const float yaw = ccc->_cameraTargetYaw;
  In().TouchMove(5, {1030, 590});
  StepFrames(1);
  EXPECT_EQ(input->look, Vec2(30, -10));
  // A drag of 30 in one frame turns the yaw by 30/60 = 0.5 degrees.
  EXPECT_NEAR(ccc->_cameraTargetYaw, yaw + 30 * dt, 1e-4f) << "times the frame time: a touch is no mouse";
  StepFrames(1);
  EXPECT_EQ(input->look, Vec2(0, 0)) << "resting finger";

  In().TouchDown(6, Vec2(640, 360));  // a second finger, on the joystick
  In().TouchMove(5, {1060, 590});
  StepFrames(1);
  EXPECT_EQ(input->look, Vec2(0, 0)) << "two touches do not turn";
  In().TouchUp(5);
  // Finger 6 has to be the only touch left, and at rest, before its drag is measured.
  StepFrames(2);
  In().TouchMove(6, {700, 360});  // dragging the joystick alone turns the camera too
  StepFrames(1);
  EXPECT_EQ(input->look, Vec2(60, 0));
  EXPECT_GT(input->move.x, 0);  // dragged right: walks right
}

TEST_F(PlayerMovementTest, FootstepsAboveHalfWeightPlayARandomClipAtTheMoverCentre) {
  ccc->GetTransform().SetPosition({3, 0.02f, 4});
  ccc->OnFootstep({"OnFootstep", "Walk", 0.5f});
  ccc->OnLand({"OnLand", "JumpLand", 0.5f});
  // The weight must be greater than 0.5, not equal to it.
  EXPECT_EQ(sounds.PlayCount(), 0u) << "exactly half plays nothing";
  // With an even pick between two clips, 20 plays would miss one of them about once in 500,000
  // runs.
  for (int i = 0; i < 20; ++i) ccc->OnFootstep({"OnFootstep", "Walk", 0.6f});
  ccc->OnAnimationEvent({"OnLand", "JumpLand", 1.0f});
  auto plays = sounds.Plays();
  // An assertion that stops the test, because the checks below index up to plays[20].
  ASSERT_EQ(plays.size(), 21u);
  bool first = false, second = false;
  for (int i = 0; i < 20; ++i) {
    first = first || plays[i].clip == ccc->FootstepAudioClips[0];
    second = second || plays[i].clip == ccc->FootstepAudioClips[1];
    EXPECT_FLOAT_EQ(plays[i].volume, 0.5f);
    // The sound is placed at the mover's centre: 0.02 + 0.93 = 0.95 above the origin.
    EXPECT_NEAR(glm::length(plays[i].position - Vec3(3, 0.95f, 4)), 0, 1e-4f);
  }
  EXPECT_TRUE(first && second);
  EXPECT_EQ(plays[20].clip, ccc->LandingAudioClip);
}

TEST_F(PlayerMovementTest, ADisabledControllerRunsNoStepAndKeepsItsState) {
  Push({0, 1});
  StepFrames(10);
  ccc->SetEnabled(false);
  const Vec3 at = ccc->GetTransform().Position();
  const float speed = ccc->_speed, yaw = ccc->_cameraTargetYaw;
  StepFrames(30);
  EXPECT_EQ(ccc->GetTransform().Position(), at);
  EXPECT_EQ(ccc->_speed, speed);
  EXPECT_EQ(ccc->_cameraTargetYaw, yaw);
  ccc->GetTransform().SetPosition({20, 0.02f, 20});  // a boat trip moves it meanwhile
  ccc->SetEnabled(true);
  StepFrames(1);
  // The joystick is still held, so one frame of walking may shift x slightly; a position
  // remembered from before the move would miss by far more.
  EXPECT_NEAR(ccc->GetTransform().Position().x, 20, 0.2f);
}

TEST_F(PlayerMovementTest, TheInputRecordTakesActionsAndSetsTheCursorLock) {
  In().KeyDown(engine::Key::Space);
  In().KeyDown(engine::Key::LeftShift);
  In().SetGamepadAxis(engine::GamepadAxis::LeftY, 1.0f);
  In().MouseMotion({0, 0}, {10, 0});
  StepFrames(1);
  EXPECT_TRUE(input->jump) << "set by the Jump action; it waits for the jump timeout";
  EXPECT_TRUE(input->sprint);
  // A mouse movement of 10 arrives as a look of 1.
  EXPECT_NEAR(input->look.x, 1.0f, 1e-6f);
  EXPECT_EQ(input->move, Vec2(0, 0)) << "the joystick overwrites move each step";

  input->cursorInputForLook = false;
  // cursorInputForLook gates OnLook, so the mouse's value stays; LookInput below writes look
  // regardless of it.
  input->OnLook(engine::InputValue::Vector({5, 5}));
  EXPECT_NEAR(input->look.x, 1.0f, 1e-6f);
  input->LookInput({2, 3});
  EXPECT_EQ(input->look, Vec2(2, 3));

  input->cursorLocked = true;
  In().FocusChanged(false);  // lost or gained, the lock follows cursorLocked
  EXPECT_EQ(engine::Cursor::LockState(), engine::CursorLockMode::Locked);
  input->cursorLocked = false;
  In().FocusChanged(true);
  EXPECT_EQ(engine::Cursor::LockState(), engine::CursorLockMode::None);
  input->SetCursorState(true);
  EXPECT_EQ(engine::Cursor::LockState(), engine::CursorLockMode::Locked);
  // The lock state is static, so it is put back for the tests that follow.
  engine::Cursor::SetLockState(engine::CursorLockMode::None);

  // The stick goes back to rest so that W is the only source of the move below.
  In().SetGamepadAxis(engine::GamepadAxis::LeftY, 0.0f);
  In().KeyDown(engine::Key::W);  // the movement keys reach it through the joystick
  StepFrames(1);
  EXPECT_EQ(input->move, Vec2(0, 1));
  In().KeyUp(engine::Key::W);
}

}  // namespace
