// Level 2 and its two spots: the boat spot offering the trip either way to whoever steps onto the
// boat, the garden entrance showing the garden help once a scene and handing its skip to level 2,
// and the flower goal counted from that skip, completed once.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "game/gameplay/GameManager.h"
#include "game/levels/Level2.h"
#include "game/hud/TimerManager.h"
#include "tests/game/LevelFixture.h"

namespace {

using engine::Prefs;
using engine::Vec3;

// The small scene's boat waits at (3, 0, 21); the trip lands the player at (-2, 0, 40) and the boat
// at (-3, 0, 30). The spot rides on the boat; the entrance stands between landing and garden.
constexpr Vec3 kOnBoat{3, 0.02f, 21}, kVillage{1, 0.02f, -4}, kOnBoatInGarden{-3, 0.02f, 30},
    kEntrance{-2, 0.02f, 45}, kGarden{-2, 0.02f, 50};

// TheLevel2 starts inactive, so a test can fill in its dialogues before the level runs. The
// entrance's box covers x -4 to 0 and z 44 to 46: kEntrance at z 45 is inside it, kGarden at z 50
// beyond it. Cart has a mover but no tag, and waits at x -20, outside both boxes.
constexpr const char* kLevel2Scene = R"(
  {"id": "level", "name": "TheLevel2", "active": false, "components": [{"type": "Level2", "fields": {
    "_LevelTime": 600, "_LevelEXP": 150}}]},
  {"id": "boatSpot", "name": "BoatSpot", "parent": "#boat", "components": [
    {"type": "BoxCollider", "fields": {"size": [3, 2, 3], "center": [0, 1, 0], "isTrigger": true}},
    {"type": "BoatTrigger"}]},
  {"id": "entrance", "name": "GardenEntrance", "transform": {"position": [-2, 0, 45]}, "components": [
    {"type": "BoxCollider", "fields": {"size": [4, 2, 2], "center": [0, 1, 0], "isTrigger": true}},
    {"type": "GardenEnterTrigger", "fields": {"_MapIcon": "#entranceIcon", "_GardenHelp": "#helpEnglish",
                                              "_GardenHelpBANGLA": "#helpBangla"}}]},
  {"id": "entranceIcon", "name": "GardenEntranceIcon", "transform": {"position": [-2, 0, 45]}},
  {"id": "helpEnglish", "name": "GardenHelp", "active": false},
  {"id": "helpBangla", "name": "GardenHelpBangla", "active": false},
  {"id": "cart", "name": "Cart", "transform": {"position": [-20, 0.02, 0]},
   "components": [{"type": "CharacterMover", "fields": {"radius": 0.3, "height": 1, "center": [0, 0.5, 0]}}]})";

// The two conversations belong to the fixture because the level only gets pointers to them, and a
// test may begin several scenes in a row.
struct Level2Test : mvtest::LevelTest {
  Script start = Talk("Let us go to the garden."), startBn = Talk("চলো বাগানে যাই।");

  GameManager& Gm() { return *GameManager::Instance; }
  // The scene; with `level` level 2 runs, past its start conversation.
  void Play(bool level = true) {
    Begin(kLevel2Scene);
    // Set while the level is still inactive: activating it opens the conversation straight away.
    Get<Level2>("TheLevel2")->_StartDialogue = &start;
    Get<Level2>("TheLevel2")->_StartDialogueBANGLA = &startBn;
    // Without the level there is no opening conversation and no trip pending from it, so what a
    // test then finds pending comes from the spots.
    if (!level) return;
    Activate("TheLevel2");
    EndTalk();
  }
  // The skip button of the garden help.
  void Skip() { UIManager::Instance->SkipHelp(); }
  // Puts flowers straight into the inventory, with no planting; the count may be 0.
  void Claim(int flowers) { Inventory().ObtainItem(ItemName::Flower, flowers); }
  // Names the action a tap on the prompt would run, without running it.
  std::string_view Pending() { return UIManager::_CurrentAction.MethodName(); }
};

TEST_F(Level2Test, StartsWithItsConversationThenSendsThePlayerToTheBoatWithTheTripPending) {
  struct Case {
    int language;
    std::string talk, banner, toBoat, inGarden;
  } cases[] = {{0, "Let us go to the garden.", "Level 2", "Go to the boat", "Go in the garden"},
               {1, "চলো বাগানে যাই।", "স্তর ২", "নৌকায় যান", "বাগানে যান"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    Prefs::SetInt("Language", c.language);
    Play(false);
    Activate("TheLevel2");
    EXPECT_EQ(Speaking(), c.talk);
    // The tolerance allows for the countdown having already run for a few frames.
    EXPECT_NEAR(TimerManager::Instance->timeRemaining, 600.0f, 0.1f);
    EndTalk();
    EXPECT_EQ(TextOf("Banner"), c.banner);
    EXPECT_EQ(Objective(), c.toBoat);
    // The level's own trip, a different method from the boat spot's SpawnPlayerToGarden. Only this
    // one moves the objective on to the garden.
    EXPECT_EQ(Pending(), "SpawnToGarden");
    EXPECT_EQ(PromptText(), "(hidden)") << "offered with no prompt of its own";

    // Taken by a tap on a prompt that some spot shows without an action of its own.
    UIManager::Instance->UpdateInteractionText("Talk");
    TapPrompt();
    EXPECT_TRUE(Gm().IsPlayerInGarden());
    EXPECT_EQ(Objective(), c.inGarden);
  }
}

// Each case tries the spot twice: first with the untagged cart, to see the offer come and go, then
// with the player, who takes the trip.
TEST_F(Level2Test, TheBoatSpotOffersTheTripEitherWayToAnyColliderAndWithdrawsItOnExit) {
  struct Case {
    int language;
    bool inGarden;
    std::string prompt, trip;
  } cases[] = {{0, false, "Go to garden in boat", "SpawnPlayerToGarden"},
               {0, true, "Go back to village in boat", "SpawnPlayerToVillage"},
               {1, false, "নৌকায় বাগানে যান", "SpawnPlayerToGarden"},
               {1, true, "নৌকায় গ্রামে ফিরে যাই", "SpawnPlayerToVillage"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prompt);
    Prefs::SetInt("Language", c.language);
    Play(false);
    // For the way back the boat has to be on the garden side first, so the player crosses and the
    // crossing gets 3.1 seconds to finish.
    if (c.inGarden) {
      Gm().SpawnPlayerToGarden();
      StepSeconds(3.1);
    }
    const Vec3 spot = c.inGarden ? kOnBoatInGarden : kOnBoat;
    Find("Cart")->GetTransform().SetPosition(spot);
    StepFrames(1);
    EXPECT_EQ(PromptText(), c.prompt) << "no tag test";
    EXPECT_EQ(Pending(), c.trip);
    Find("Cart")->GetTransform().SetPosition({-20, 0.02f, 0});
    StepFrames(1);
    EXPECT_EQ(PromptText(), "(hidden)");
    // Leaving clears the action as well as hiding the prompt, so a later tap cannot start a trip
    // from afar.
    EXPECT_FALSE(UIManager::_CurrentAction);

    PlayerAt(spot);
    TapPrompt();
    // The trip changes sides at the tap itself: no frame is stepped before this check.
    EXPECT_EQ(Gm().IsPlayerInGarden(), !c.inGarden);
  }
}

// The level and the boat spot share one action slot. Stepping on overwrites the level's trip, and
// stepping off empties the slot instead of putting that trip back.
TEST_F(Level2Test, WalkingOntoTheBoatReplacesThePendingTripAndWalkingOffWithoutATapLeavesNoneForTheLevel) {
  Play();
  PlayerAt(kOnBoat);
  EXPECT_EQ(Pending(), "SpawnPlayerToGarden");
  PlayerAt(kVillage);
  EXPECT_FALSE(UIManager::_CurrentAction);
  EXPECT_EQ(PromptText(), "(hidden)");

  PlayerAt(kOnBoat);
  TapPrompt();
  EXPECT_TRUE(Gm().IsPlayerInGarden());
  EXPECT_EQ(Find("Player")->GetTransform().Position(), Find("GardenSpawn")->GetTransform().Position());
  EXPECT_EQ(Objective(), "Go to the boat") << "the boat spot's own trip";
  StepSeconds(3.1);
  PlayerAt(kOnBoatInGarden);
  EXPECT_EQ(PromptText(), "Go back to village in boat") << "the spot crossed with the boat";
}

// The stored 2 shows that Bangla is not tied to the value 1.
TEST_F(Level2Test, TheGardenEntranceShowsTheHelpOfTheLanguageStoredAtEntryOnceAScene) {
  struct Case {
    int language;
    const char* shown;
    const char* hidden;
  } cases[] = {{0, "GardenHelp", "GardenHelpBangla"}, {1, "GardenHelpBangla", "GardenHelp"},
               {2, "GardenHelpBangla", "GardenHelp"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // Clears what the previous case stored; IntroPlayed has to be set again because it goes with
    // the rest.
    Prefs::DeleteAll();
    Prefs::SetInt("IntroPlayed", 1);
    Play();
    Prefs::SetInt("Language", c.language);  // after every start: read at entry
    PlayerAt(kEntrance);
    EXPECT_TRUE(Active(c.shown));
    EXPECT_FALSE(Active(c.hidden));
    EXPECT_FALSE(Active("GardenEntranceIcon"));
    EXPECT_EQ(UIManager::_CurrentSkipAction.MethodName(), "TutorialComplete");

    PlayerAt(kGarden);
    EXPECT_FALSE(Active("GardenEntrance")) << "gone once the player has walked through";
    // Hidden by hand, so that a second showing would be noticed.
    Find(c.shown)->SetActive(false);  // closed
    PlayerAt(kEntrance);
    EXPECT_FALSE(Active(c.shown)) << "no second showing";
  }
}

TEST_F(Level2Test, OutsideLevel2TheGardenHelpIsShownButTheSkipKeepsWhatItHeld) {
  // Puts a known action in the skip slot, so the checks can tell whether the entrance replaced it.
  auto held = [] {
    UIManager* ui = UIManager::Instance.Get();
    ui->SetSkipAction(MV_ACTION(ui, UIManager::DisableHelpText));
  };
  // Level 2 ran in an earlier scene: its script went with that scene.
  Play();
  Play(false);
  held();
  PlayerAt(kEntrance);
  EXPECT_TRUE(Active("GardenHelp"));
  EXPECT_EQ(UIManager::_CurrentSkipAction.MethodName(), "DisableHelpText");
  // Level 2 has ended in this scene.
  Play();
  Get<Level2>("TheLevel2")->CompleteLevel();
  // Waits past the three seconds after which a completed level is switched off.
  StepSeconds(3.1);
  held();
  PlayerAt(kEntrance);
  EXPECT_EQ(UIManager::_CurrentSkipAction.MethodName(), "DisableHelpText");
}

// The goal is counted from the number held at the skip: 35 before and 20 more make 55, and 55 - 35
// = 20 completes, while 40 held before and none gained counts as 0.
TEST_F(Level2Test, TwentyFlowersGainedSinceTheHelpsSkipCompleteTheLevelOnce) {
  struct Case {
    const char* name;
    int before, gained;
    bool skipped, completes;
  } cases[] = {{"exactly 20 since the skip", 35, 20, true, true},
               {"19 since the skip", 0, 19, true, false},
               {"flowers held before the skip do not count", 40, 0, true, false},
               {"no skip, no check", 0, 40, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::DeleteAll();
    Prefs::SetInt("IntroPlayed", 1);
    Play();
    // Must come before the skip, which fixes the starting count.
    Claim(c.before);
    PlayerAt(kEntrance);
    if (c.skipped) Skip();
    Claim(c.gained);
    // The 150 is the scene's _LevelEXP; water and seeds start at 0 here, so the amounts below are
    // the completion's reward alone.
    EXPECT_EQ(GameManager::Instance->TotalEXP(), c.completes ? 150 : 0);
    EXPECT_EQ(Inventory().Water(), c.completes ? 60 : 0);
    EXPECT_EQ(Inventory().Seeds(), c.completes ? 200 : 0);
    EXPECT_EQ(TextOf("Banner"), c.completes ? "Level 2 complete" : "Level 2");
  }
}

TEST_F(Level2Test, ASecondSkipPressSubscribesNoSecondCheckAndTheCompletionShowsTheScreenThreeSecondsLater) {
  Play();
  PlayerAt(kEntrance);
  Skip();
  Skip();
  // A second subscription would run the check twice for each gain.
  EXPECT_EQ(Inventory()._InjectedAction.Count(), 1u);
  Claim(20);
  // Brings the gain to 40, past the goal again; EXP and water must stay at one reward.
  Claim(20);
  EXPECT_EQ(GameManager::Instance->TotalEXP(), 150);
  EXPECT_EQ(Inventory().Water(), 60);
  // The timer stops at completion, not when the screen appears.
  EXPECT_FALSE(TimerManager::Instance->timerRunning);
  // 2.9 and then 3.1 seconds bracket the three-second delay.
  StepSeconds(2.9);
  EXPECT_FALSE(Active("LevelCompleteScreen"));
  StepSeconds(0.2);
  EXPECT_TRUE(Active("LevelCompleteScreen"));
  EXPECT_FALSE(Active("TheLevel2"));
}

}  // namespace
