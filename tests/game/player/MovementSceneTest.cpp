// The movement scene played headless: walking by the on-screen joystick into and out of a trigger
// volume and up to a wall, stopping, and a jump, with the animator, sounds and follow camera.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/TimelineDirector.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider.h"
#include "game/player/CharacterControllerCustom.h"
#include "tests/support/HeadlessGame.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// Notes what enters and leaves the volume it sits beside.
class TriggerProbe : public engine::Component {
  MV_COMPONENT(TriggerProbe)
 public:
  std::vector<std::string> seen;

 protected:
  void OnTriggerEnter(engine::Collider& other) override {
    seen.push_back("enter " + other.GetGameObject().Name() + " " + other.GetGameObject().Tag());
  }
  void OnTriggerExit(engine::Collider& other) override { seen.push_back("exit " + other.GetGameObject().Name()); }
};

struct MovementSceneTest : mvtest::HeadlessGame {
  engine::NullAudioOutput sounds;
  CharacterControllerCustom* ccc = nullptr;
  engine::Animator* animator = nullptr;
  TriggerProbe* probe = nullptr;

  void SetUp() override {
    engine::Audio::SetOutput(&sounds);
    LoadSceneFile(std::string(MV_TEST_DIR) + "/game/scenes/movement.json");
    ccc = Get<CharacterControllerCustom>("Player");
    animator = Get<engine::Animator>("Player");
    probe = Find("Zone")->AddComponent<TriggerProbe>();
  }
  void TearDown() override { engine::Audio::SetOutput(nullptr); }
  Vec3 Player() { return Find("Player")->GetTransform().Position(); }
  // The joystick's centre on the default 1280 x 720 screen, and a push of its full radius.
  void PushLeft() {
    Runtime().Input().TouchDown(1, {192, 180});
    StepFrames(1);
    Runtime().Input().TouchMove(1, {92, 180});
  }
  size_t Played(const char* clip) {
    auto plays = sounds.Plays();
    return static_cast<size_t>(std::count_if(plays.begin(), plays.end(), [&](const engine::PlayRequest& r) {
      return r.clip && r.clip->name == clip;
    }));
  }
};

TEST_F(MovementSceneTest, WalksThroughTheVolumeToTheWallStopsAndJumps) {
  StepSeconds(0.5);
  EXPECT_TRUE(ccc->Grounded);
  EXPECT_NEAR(Player().y, 0, 0.05f);
  EXPECT_TRUE(animator->GetBool("Grounded"));
  EXPECT_EQ(animator->GetFloat("Speed"), 0);

  // Pushed left, the character turns to the camera's yaw minus 90 degrees: west, along -x.
  PushLeft();
  StepSeconds(2.0);
  EXPECT_NEAR(ccc->GetTransform().EulerAngles().y, 270, 1);
  EXPECT_NEAR(animator->GetFloat("Speed"), 2, 1e-3f);
  EXPECT_EQ(animator->GetFloat("MotionSpeed"), 1);
  EXPECT_NEAR(Player().z, 0, 1e-3f);
  EXPECT_LT(Player().x, -3);
  EXPECT_TRUE(probe->seen.empty());
  StepSeconds(1.0);
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"enter Player Player"}));
  StepSeconds(1.5);
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"enter Player Player", "exit Player"}));
  EXPECT_GT(Played("footstep1") + Played("footstep2"), 4u);
  EXPECT_EQ(Played("land"), 0u);

  // The wall's east face is at x -11.5: the capsule stops against it.
  StepSeconds(3.0);
  EXPECT_NEAR(Player().x, -11.5f + 0.28f, 0.05f);
  EXPECT_TRUE(ccc->Grounded);

  // The follow camera sits behind the camera target, looking the way it looks.
  engine::Transform& cam = Find("Main Camera")->GetTransform();
  engine::Transform& target = Find("PlayerCameraRoot")->GetTransform();
  EXPECT_NEAR(glm::length(cam.Position() - (target.Position() + target.Rotation() * Vec3(0.5f, 0, -4))), 0, 1e-3f);

  Runtime().Input().TouchUp(1);
  StepSeconds(1.0);
  EXPECT_EQ(ccc->_speed, 0);
  EXPECT_EQ(animator->GetFloat("Speed"), 0);
  const Vec3 rest = Player();

  Runtime().Input().KeyDown(engine::Key::Space);
  float top = rest.y;
  bool leftGround = false, fell = false;
  for (int frame = 0; frame < 120; ++frame) {
    StepFrames(1);
    if (frame == 5) Runtime().Input().KeyUp(engine::Key::Space);
    top = std::max(top, Player().y);
    leftGround = leftGround || !ccc->Grounded;
    fell = fell || animator->GetBool("FreeFall");
  }
  EXPECT_TRUE(leftGround);
  EXPECT_TRUE(fell);
  EXPECT_NEAR(top - rest.y, 1.2f, 0.15f);
  EXPECT_TRUE(ccc->Grounded);
  EXPECT_NEAR(Player().y, rest.y, 0.02f);
  EXPECT_EQ(Played("land"), 1u);
  EXPECT_EQ(probe->seen.size(), 2u);
}

TEST_F(MovementSceneTest, TheBoatTimelineRunsAndItsColliderFollows) {
  auto* director = Get<engine::TimelineDirector>("BoatTimeline");
  EXPECT_TRUE(director->IsPlaying());
  StepSeconds(10);
  EXPECT_NEAR(Find("Boat")->GetTransform().Position().z, 0, 0.1f);
  // A boat arriving around the player counts as solid ground only where it is now.
  Find("Player")->GetTransform().SetPosition({10, 0.6f, 0});
  StepSeconds(0.5);
  EXPECT_NEAR(Player().y, 0.5f, 0.1f) << "standing on the boat's deck";
}

}  // namespace
