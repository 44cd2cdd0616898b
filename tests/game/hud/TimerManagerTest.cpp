// The level countdown: its display for every time a level can be given, the per-frame count
// down driven by a level script, the run-out that fails the level once, stop and restart.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "engine/core/Clock.h"
#include "game/hud/TimerManager.h"
#include "tests/game/HudFixture.h"

namespace {

// What each level script does with the countdown every frame.
class LevelStandIn : public engine::Component {
  MV_COMPONENT(LevelStandIn)
 protected:
  void Update() override { TimerManager::Instance->UpdateTimer(); }
};

struct TimerManagerTest : mvtest::HudTest {
  TimerManager& Timer() { return *TimerManager::Instance; }
  void StartLevel() { World().CreateObject("Level")->AddComponent<LevelStandIn>(); }
  void SetFrameSeconds(float s) { dynamic_cast<engine::VirtualClock&>(Runtime().GetClock()).SetFrameSeconds(s); }
  std::string Display() { return TextOf("TimerText"); }
};

TEST_F(TimerManagerTest, ShowsWholeMinutesAndSecondsLeftForAnyTime) {
  const struct {
    float seconds;
    const char* text;
  } cases[] = {
      {90, "01:30"},
      {6000, "100:00"},
      {59.9f, "00:59"},
      {60, "01:00"},
      {119.99999f, "01:59"},
      {3599.999f, "59:59"},
      {599999, "9999:59"},
      {31536000, "525600:00"},
      {2147483647.0f, "35791394:08"},
      {FLT_MAX, "5671372443975480996861736391408615424:00"},
      {0.001f, "00:00"},
      {FLT_TRUE_MIN, "00:00"},
      {0, "00:00"},
      {-0.0f, "00:00"},
      // Before the first frame fails such a level, nothing below zero is shown.
      {-5, "00:00"},
      {-6000, "00:00"},
      {NAN, "00:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    Timer().StartTimer(c.seconds);
    EXPECT_EQ(Display(), c.text);
    EXPECT_TRUE(Active("TimerPanel"));
  }
}

TEST_F(TimerManagerTest, CountsDownEachFrameAndFailsTheLevelOnceWhenItRunsOut) {
  Timer().StartTimer(2);
  StartLevel();
  StepSeconds(1.5);
  EXPECT_EQ(Display(), "00:00") << "the final second shows 00:00 while the level runs";
  EXPECT_TRUE(Timer().timerRunning);
  EXPECT_FALSE(Active("LevelFail"));
  StepSeconds(0.6);
  EXPECT_TRUE(Active("LevelFail"));
  EXPECT_FALSE(Timer().timerRunning);
  EXPECT_EQ(Timer().timeRemaining, 0.0f);
  EXPECT_TRUE(Active("TimerPanel")) << "the panel stays with 00:00";

  // The level script goes on calling: no second fail, no redraw.
  Find("LevelFail")->SetActive(false);
  const uint64_t revision = Get<engine::Text>("TimerText")->Revision();
  StepSeconds(1.0);
  EXPECT_FALSE(Active("LevelFail"));
  EXPECT_EQ(Get<engine::Text>("TimerText")->Revision(), revision);
}

TEST_F(TimerManagerTest, AFrameThatReachesExactlyZeroOrALevelWithNoTimeFails) {
  SetFrameSeconds(0.25f);
  const struct {
    float levelTime;
    int framesToFail;
  } cases[] = {{0.5f, 2}, {0.0f, 1}, {-3.0f, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.levelTime);
    LoadHud();
    Timer().StartTimer(c.levelTime);
    StartLevel();
    StepFrames(c.framesToFail - 1);
    EXPECT_FALSE(Active("LevelFail"));
    StepFrames(1);
    EXPECT_TRUE(Active("LevelFail"));
    EXPECT_EQ(Display(), "00:00");
  }
}

TEST_F(TimerManagerTest, StopHidesThePanelAndAStartAfterItShowsButDoesNotCount) {
  Timer().StartTimer(300);
  StartLevel();
  StepSeconds(1.0);
  Timer().StartTimer(90);  // a second start counts from the new time, the panel stays
  EXPECT_EQ(Display(), "01:30");
  EXPECT_TRUE(Active("TimerPanel"));
  StepSeconds(0.5);
  EXPECT_EQ(Display(), "01:29");

  Timer().StopTimer();
  EXPECT_FALSE(Active("TimerPanel"));
  EXPECT_EQ(Display(), "00:00");
  Timer().StartTimer(120);
  StepSeconds(5.0);
  EXPECT_EQ(Display(), "02:00");
  EXPECT_TRUE(Active("TimerPanel"));
  EXPECT_FALSE(Active("LevelFail"));
}

}  // namespace
