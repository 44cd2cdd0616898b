// The animator: parameters by name and identifier, footsteps from the locomotion blend, landing.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine::test {
namespace {

// Steps an Animator through a small World on a fixed 0.02 s clock and checks its parameters, the
// events its clips raise and the state it is in. The fixture puts the animator and an event log on
// one object; each frame may raise events, and the log keeps them for the tests to count. A test
// sets parameters first and then calls Run, since events come only from the frames stepped
// afterwards.
struct EventLog : Component, AnimationEventReceiver {
  MV_COMPONENT(EventLog)
 public:
  struct Seen {
    std::string function, clip;
    float weight;
  };
  std::vector<Seen> seen;
  void OnAnimationEvent(const AnimationEvent& e) override {
    // Copied into owned strings, so an entry stays readable after the event itself is gone.
    seen.push_back({std::string(e.functionName), std::string(e.clipName), e.clipWeight});
  }
};

struct AnimatorTest : ::testing::Test {
  VirtualClock clock{0.02f};
  World world{clock};
  GameObject* character = world.CreateObject("character");
  Animator* animator = character->AddComponent<Animator>();
  EventLog* log = character->AddComponent<EventLog>();

  void Run(float seconds) {
    // The added 0.5 rounds to the nearest frame: a quotient that lands just under 100 for 2 s
    // would otherwise be cut to 99.
    for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) world.Frame();
  }
};

TEST_F(AnimatorTest, ParametersAreReachedByNameOrByIdentifier) {
  const int speed = Animator::StringToHash("Speed");
  EXPECT_EQ(speed, Animator::StringToHash(std::string("Spe") + "ed"));
  EXPECT_NE(speed, Animator::StringToHash("MotionSpeed"));
  animator->SetFloat(speed, 3.5f);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 3.5f);
  animator->SetBool("Jump", true);
  EXPECT_TRUE(animator->GetBool(Animator::StringToHash("Jump")));
  EXPECT_TRUE(animator->GetBool("Grounded")) << "starts on the ground";
  EXPECT_FLOAT_EQ(animator->GetFloat("MotionSpeed"), 1.0f);

  // Capturing starts here, so the exact list below holds just the warnings of these three calls.
  LogCapture lines;
  animator->SetFloat("Sped", 1);
  animator->SetBool("Speed", true);
  animator->SetFloat(12345, 1);
  EXPECT_EQ(lines.Texts(LogLevel::Warning),
            (std::vector<std::string>{"Parameter 'Sped' does not exist.", "Parameter 'Speed' is not a bool.",
                                      "Parameter hash 12345 does not exist."}));
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 3.5f);
}

TEST_F(AnimatorTest, FootstepsCarryTheWeightOfTheClipThatRaisedThem) {
  animator->SetFloat("Speed", 0);
  Run(2);
  EXPECT_TRUE(log->seen.empty()) << "idle raises nothing";

  animator->SetFloat("Speed", 2);  // all walk: two steps per one-second cycle
  Run(2);
  ASSERT_EQ(log->seen.size(), 4u);
  for (const auto& s : log->seen) {
    EXPECT_EQ(s.function, "OnFootstep");
    EXPECT_EQ(s.clip, "Walk");
    EXPECT_FLOAT_EQ(s.weight, 1.0f);
  }

  // Walk is full at 2 and run at 5.335. Speed 1 is halfway from idle to walk, so walk weighs 0.5
  // and the idle half raises nothing; 3.6675 is halfway from walk to run, 0.5 each; 7 lies past
  // the run speed and stays at run 1.
  struct Case {
    float speed;
    float walk, run;
  } cases[] = {{1.0f, 0.5f, 0.0f}, {(2.0f + 5.335f) / 2, 0.5f, 0.5f}, {7.0f, 0.0f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    // Steps of the case before carry other weights and would fail this one's check.
    log->seen.clear();
    animator->SetFloat("Speed", c.speed);
    Run(3);
    ASSERT_FALSE(log->seen.empty());
    for (const auto& s : log->seen) EXPECT_FLOAT_EQ(s.weight, s.clip == "Walk" ? c.walk : c.run);
    EXPECT_NEAR(animator->IdleWeight() + animator->WalkWeight() + animator->RunWeight(), 1.0f, 1e-6f);
  }
}

TEST_F(AnimatorTest, MotionSpeedScalesTheCycle) {
  animator->SetFloat("Speed", 2);
  // At half speed the one-second cycle takes two, so 2 s hold one cycle and its two steps.
  animator->SetFloat("MotionSpeed", 0.5f);
  Run(2);
  EXPECT_EQ(log->seen.size(), 2u);
  log->seen.clear();
  animator->SetFloat("MotionSpeed", 0);
  Run(2);
  EXPECT_TRUE(log->seen.empty());
}

TEST_F(AnimatorTest, LandingAfterTheAirRaisesOneLandEvent) {
  // Speed is not set in this test, so no footsteps mix with the landings in the log.
  animator->SetBool("Grounded", false);  // a short drop: neither jump nor free fall
  Run(0.1f);
  animator->SetBool("Grounded", true);
  Run(0.5f);
  EXPECT_TRUE(log->seen.empty());

  animator->SetBool("Grounded", false);
  animator->SetBool("FreeFall", true);
  Run(0.5f);
  EXPECT_EQ(animator->CurrentState(), Animator::State::InAir);
  animator->SetBool("FreeFall", false);
  animator->SetBool("Grounded", true);
  Run(1);
  ASSERT_EQ(log->seen.size(), 1u);
  EXPECT_EQ(log->seen[0].function, "OnLand");
  EXPECT_FLOAT_EQ(log->seen[0].weight, 1.0f);
  EXPECT_EQ(animator->CurrentState(), Animator::State::Locomotion);
}

TEST_F(AnimatorTest, ADisabledAnimatorRaisesNothing) {
  // A walking speed, which gives four steps in 2 s when enabled, so the empty log comes from the
  // disabling.
  animator->SetFloat("Speed", 2);
  animator->SetEnabled(false);
  Run(2);
  EXPECT_TRUE(log->seen.empty());
}

}  // namespace
}  // namespace engine::test
