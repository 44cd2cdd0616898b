// Boat trips across the river and back, the intro on the first play of an install, the one-frame
// activation of the leaderboard panel, and skipping a timeline.

#include <gtest/gtest.h>

#include "engine/anim/TimelineDirector.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/player/CharacterControllerCustom.h"
#include "game/gameplay/GameManager.h"
#include "game/online/Leaderboard.h"
#include "game/hud/TimelineSkipper.h"
#include "tests/game/GameplayScene.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/PressCounter.h"

namespace {

using engine::Prefs;
using engine::Vec3;

// Plays the small gameplay scene through whole trips, intros and timelines, stepping time and
// reading the outcome from object places, active flags and the player's controller. Preferences
// outlive a reload of the scene, so a second Begin within a test acts as the next start of the
// same install. Tests that aren't about the intro store IntroPlayed before Begin, since the start
// reads it. The skipping test loads a scene of its own instead.
struct BoatAndIntroTest : mvtest::HeadlessGame {
  // Registered before loading, because the skipping test's scene names this component by its type.
  BoatAndIntroTest() { Runtime().Registry().Register<mvtest::PressCounter>(); }
  GameManager& Gm() { return *GameManager::Instance; }
  void Begin() {
    World().DestroyAll();
    LoadObjects(kGameplayScene);
    StepFrames(1);
  }
  Vec3 At(const char* name) { return Find(name)->GetTransform().Position(); }
  // A disabled controller is taken as the sign of a frozen player.
  bool Frozen() { return !Get<CharacterControllerCustom>("Player")->Enabled(); }
};

TEST_F(BoatAndIntroTest, TripsFreezeThePlayerForThreeSecondsAndTheWayBackRestoresBothPlaces) {
  Prefs::SetInt("IntroPlayed", 1);  // its end would hand the controls back
  Begin();
  auto* timeline = Get<engine::TimelineDirector>("BoatTimeline");
  // The second round shows that a whole trip leaves nothing behind: the places are recorded anew
  // and there is still one stop handler.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // Copied before the trip moves both, to compare with after the way back.
    const Vec3 player = At("Player"), boat = At("Boat");
    Gm().SpawnPlayerToGarden();
    EXPECT_TRUE(Gm().IsPlayerInGarden());
    EXPECT_EQ(At("Player"), At("GardenSpawn"));
    EXPECT_EQ(At("Boat"), At("BoatSpawn"));
    EXPECT_TRUE(Find("BoatTimeline")->ActiveSelf());
    StepSeconds(2.95);
    EXPECT_TRUE(Frozen());
    // 2.95 and then 0.1 seconds put the checks at both sides of the three-second mark.
    StepSeconds(0.1);
    EXPECT_FALSE(Frozen());
    EXPECT_FALSE(Find("BoatTimeline")->ActiveSelf()) << "hidden when its director stopped";

    Gm().SpawnPlayerToVillage();
    EXPECT_FALSE(Gm().IsPlayerInGarden());
    EXPECT_EQ(At("Player"), player);
    EXPECT_EQ(At("Boat"), boat);
    EXPECT_TRUE(Frozen());
    StepSeconds(3.05);
    EXPECT_FALSE(Frozen());
    EXPECT_FALSE(Find("BoatTimeline")->ActiveSelf());
    EXPECT_EQ(timeline->Stopped().Count(), 1u) << "one stop handler however many trips";
  }
}

TEST_F(BoatAndIntroTest, TheIntroPlaysOnTheFirstStartOfAnInstallOnly) {
  Begin();
  EXPECT_TRUE(Find("Intro")->ActiveSelf());
  EXPECT_EQ(Prefs::GetInt("IntroPlayed", -1), 1);
  // Its end signal hands the player over and ends it.
  Gm().DisablePlayerMovement();
  StepSeconds(1.6);
  EXPECT_FALSE(Find("Intro")->ActiveSelf());
  EXPECT_FALSE(Find("BeginText")->ActiveSelf());
  EXPECT_TRUE(Find("PlayerFollowCamera")->ActiveSelf());
  // The controls were taken away by hand before the intro ended, so an enabled controller shows
  // that the end signal gave them back.
  EXPECT_FALSE(Frozen());

  // Same store, new scene: the key written by the first start keeps the intro from playing.
  Begin();
  EXPECT_FALSE(Find("Intro")->ActiveSelf());
  EXPECT_TRUE(Find("BeginText")->ActiveSelf());
}

TEST_F(BoatAndIntroTest, ReachedDestinationEndsTheIntroEvenWhenItWasNotPlaying) {
  Prefs::SetInt("IntroPlayed", 1);
  Begin();
  auto* intro = Get<engine::TimelineDirector>("Intro");
  int stops = 0;
  // Added after the start has run, so it counts just the stop that ReachedDestination causes.
  intro->Stopped().Add(engine::Action::FromFunction([&] { ++stops; }));
  Gm().ReachedDestination();
  EXPECT_FALSE(Find("Intro")->ActiveSelf());
  EXPECT_EQ(stops, 1) << "played on the activation, stopped on the deactivation";
}

TEST_F(BoatAndIntroTest, TheLeaderboardPanelIsActiveForOneFrameSoItsInstanceExists) {
  World().DestroyAll();
  // Loaded without Begin, whose frame would already have hidden the panel before the first check.
  LoadObjects(kGameplayScene);
  EXPECT_TRUE(Find("Board")->ActiveSelf());
  StepFrames(1);
  EXPECT_FALSE(Find("Board")->ActiveSelf());
  EXPECT_TRUE(log.Contains("Starting leaderboard")) << "its start ran in that frame";
  // The instance still refers to the panel after it was hidden.
  EXPECT_EQ(Leaderboard::Instance.GetOrNull(), Get<Leaderboard>("Board"));
}

TEST_F(BoatAndIntroTest, SkippingJumpsATimelineToItsEndOnce) {
  LoadObjects(R"({"objects": [
    {"id": "door", "name": "Door", "active": false},
    {"id": "cut", "name": "Cutscene", "components": [{"type": "TimelineDirector", "fields": {
      "duration": 10, "activations": [{"target": "#door", "start": 8, "end": 10}],
      "signals": [{"time": 9, "call": [{"target": "#counter/PressCounter", "call": "Count"}]}]}}]},
    {"id": "counter", "name": "Counter", "components": [{"type": "PressCounter"}]},
    {"id": "skip", "name": "Skip", "components": [{"type": "TimelineSkipper", "fields": {
      "_PlayableDirector": "#cut/TimelineDirector"}}]}
  ]})");
  // At 1 of 10 seconds, both the door's span from 8 and the signal at 9 lie ahead, so the skip has
  // to jump over them.
  StepSeconds(1.0);
  // A reference, so the later checks read the counter's current value.
  const int& presses = Get<mvtest::PressCounter>("Counter")->presses;
  auto* skipper = Get<TimelineSkipper>("Skip");
  skipper->SkipTimeline();
  EXPECT_TRUE(Find("Door")->ActiveSelf()) << "the end state";
  EXPECT_EQ(presses, 1) << "the signals it jumped over";
  EXPECT_FALSE(Find("Cutscene")->ActiveSelf());
  // A second skip must neither fire the signal at 9 again nor bring the cutscene back.
  skipper->SkipTimeline();  // already at its end
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(Find("Door")->ActiveSelf());
  EXPECT_FALSE(Find("Cutscene")->ActiveSelf());
}

}  // namespace
