// Routines: waits, the first segment, ending with their object, several at once.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// Each routine writes what it reached into steps, mostly with the frame number, so a test can
// check in which frame it resumed as well as the order.
struct Host : Component {
  MV_COMPONENT(Host)
 public:
  std::vector<std::string> steps;
  bool flag = false;

  // The name is taken by value so that the coroutine keeps its own copy across the wait; a
  // reference to the caller's temporary would dangle after the first suspension.
  Routine Waits(std::string name, float seconds) {
    steps.push_back(name + ":begin");
    co_await Seconds(seconds);
    steps.push_back(name + ":end@" + std::to_string(GetGameObject().GetWorld().FrameNumber()));
  }
  Routine RealWait() {
    co_await RealSeconds(1.0f);
    steps.push_back("real@" + std::to_string(GetGameObject().GetWorld().FrameNumber()));
  }
  Routine Frames() {
    steps.push_back("f0");
    co_await NextFrame();
    steps.push_back("f1@" + std::to_string(GetGameObject().GetWorld().FrameNumber()));
  }
  Routine UntilFlag() {
    // The condition reads a member through this, so it may be tested only while the component
    // exists.
    co_await Until([this] { return flag; });
    steps.push_back("flag@" + std::to_string(GetGameObject().GetWorld().FrameNumber()));
  }
  Routine DeactivatesItself() {
    // Deactivation ends this routine, but a running segment cannot be interrupted, so it goes on
    // to the next co_await and is never resumed from there.
    GetGameObject().SetActive(false);
    steps.push_back("same step goes on");
    co_await NextFrame();
    steps.push_back("never");
  }
  Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("boom");
  }
};

struct Flash : Component {
  MV_COMPONENT(Flash)
 public:
  bool created = false, started = false;

 protected:
  void OnCreate() override { created = true; }
  void Start() override { started = true; }
};
// Switches another object on for a single frame. It runs on an object of its own, because
// deactivating its host would end the routine.
struct Pulse : Component {
  MV_COMPONENT(Pulse)
 public:
  Routine Run(GameObject* target) {
    target->SetActive(true);
    co_await NextFrame();
    target->SetActive(false);
  }
};
struct RoutineTest : ::testing::Test {
  // Each frame advances the clock by 0.1 seconds, the step behind the frame numbers expected
  // below.
  VirtualClock clock{0.1f};
  World world{clock};
  Host* host = world.CreateObject("host")->AddComponent<Host>();
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame();
  }
};

TEST_F(RoutineTest, FirstSegmentRunsInsideStartRoutine) {
  host->StartRoutine(host->Waits("a", 1.0f));
  EXPECT_THAT(host->steps, ElementsAre("a:begin"));
}

TEST_F(RoutineTest, ScaledSecondsCountGameTime) {
  world.Frame();  // t = 0.1
  host->StartRoutine(host->Waits("a", 0.3f));
  // The wait began at 0.1 and is due at 0.4. These two frames reach only 0.3, so the routine must
  // still be waiting.
  Frames(2);
  EXPECT_EQ(host->steps.size(), 1u);
  world.Frame();  // t = 0.4
  EXPECT_THAT(host->steps, ElementsAre("a:begin", "a:end@4"));
}

TEST_F(RoutineTest, TimeScaleSlowsScaledWaitsButNotRealOnes) {
  clock.SetTimeScale(0.5f);
  host->StartRoutine(host->Waits("scaled", 1.0f));
  host->StartRoutine(host->RealWait());
  // At half scale a frame adds 0.05 seconds of game time, so one scaled second takes 20 frames,
  // while one real second takes 10 frames of 0.1.
  Frames(20);
  EXPECT_THAT(host->steps, ElementsAre("scaled:begin", "real@10", "scaled:end@20"));
}

TEST_F(RoutineTest, ZeroSecondsAndNextFrameResumeInTheNextFrame) {
  host->StartRoutine(host->Frames());
  // A wait of zero still suspends: "zero:end" must not appear before the frame runs.
  host->StartRoutine(host->Waits("zero", 0.0f));
  world.Frame();
  EXPECT_THAT(host->steps, ElementsAre("f0", "zero:begin", "f1@1", "zero:end@1"));
}

TEST_F(RoutineTest, UntilIsTestedOncePerFrame) {
  host->StartRoutine(host->UntilFlag());
  Frames(3);
  EXPECT_TRUE(host->steps.empty());
  host->flag = true;
  world.Frame();
  EXPECT_THAT(host->steps, ElementsAre("flag@4"));
}

TEST_F(RoutineTest, DeactivationEndsRoutinesAndReactivationDoesNotResumeThem) {
  host->StartRoutine(host->Waits("a", 0.2f));
  host->StartRoutine(host->Waits("b", 0.2f));  // several at once on one component
  host->GetGameObject().SetActive(false);
  // The routines are gone as soon as the object is deactivated, with no frame in between.
  EXPECT_EQ(world.LiveRoutineCount(), 0u);
  host->GetGameObject().SetActive(true);
  // Five frames cover 0.5 seconds, well past the 0.2 second waits, so a routine that had survived
  // would have written its end.
  Frames(5);
  EXPECT_THAT(host->steps, ElementsAre("a:begin", "b:begin"));
}

TEST_F(RoutineTest, DestructionEndsRoutines) {
  host->StartRoutine(host->Frames());
  world.Destroy(&host->GetGameObject());
  EXPECT_EQ(world.LiveRoutineCount(), 0u);
}

TEST_F(RoutineTest, StopFromInsideTakesEffectAtTheNextSuspension) {
  host->StartRoutine(host->DeactivatesItself());
  EXPECT_THAT(host->steps, ElementsAre("same step goes on"));
  EXPECT_EQ(world.LiveRoutineCount(), 0u);
  host->GetGameObject().SetActive(true);
  Frames(2);
  EXPECT_THAT(host->steps, ElementsAre("same step goes on"));
}

TEST_F(RoutineTest, RoutineOnInactiveObjectIsNotStarted) {
  LogCapture log;
  host->GetGameObject().SetActive(false);
  // Calling Frames only makes the routine; its body begins in StartRoutine. As that refuses here,
  // not even "f0" is written.
  host->StartRoutine(host->Frames());
  EXPECT_TRUE(host->steps.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Coroutine couldn't be started because the game object 'host' is inactive!"));
}

TEST_F(RoutineTest, ExceptionInARoutineIsLoggedAndEndsOnlyThatRoutine) {
  LogCapture log;
  host->StartRoutine(host->Throws());
  host->StartRoutine(host->Frames());
  world.Frame();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception in Host on 'host': boom"));
  EXPECT_THAT(host->steps, ElementsAre("f0", "f1@1"));
  // One routine ended by its exception and the other by running to its end, and neither is still
  // counted.
  EXPECT_EQ(world.LiveRoutineCount(), 0u);
}

TEST_F(RoutineTest, ComponentActivatedForOneFrameHasRunCreationAndStart) {
  GameObject* panel = world.CreateObject("panel");
  panel->SetActive(false);
  Flash* flash = panel->AddComponent<Flash>();
  Pulse* pulse = world.CreateObject("pulse")->AddComponent<Pulse>();
  // The panel is switched on during this call and off again when the routine resumes in the first
  // frame. Start must therefore have run by that point, or the component would have missed it.
  pulse->StartRoutine(pulse->Run(panel));
  Frames(2);
  EXPECT_TRUE(flash->created);
  EXPECT_TRUE(flash->started);
  EXPECT_FALSE(panel->ActiveSelf());
}

}  // namespace
}  // namespace engine::test
