// Level 1 and its bucket spot: the start, the bucket check and the conversation it opens, the
// place zone, placing (and refusing to place), the closing conversation's rewards and the
// completion, once per run, in both languages.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "game/gameplay/GameManager.h"
#include "game/levels/Level1.h"
#include "game/hud/MiniMapManager.h"
#include "game/hud/TimerManager.h"
#include "tests/game/LevelFixture.h"

namespace {

using ::testing::Contains;
using ::testing::MatchesRegex;
using engine::Prefs;

// Drives level 1 in a small scene built from text, with conversations that belong to the fixture.
// Play builds the scene, hands the conversations to the inactive level and activates it;
// ToPlaceZone goes on to the point where the place zone is shown. From there a test moves the
// player into the zone and taps the prompt, which sets the buckets out and opens the closing
// conversation, whose end completes the level. The inventory's change notice, the static prompt
// action and the countdown tie these steps together, so their order matters.
constexpr engine::Vec3 kZone{10, 0.02f, 0}, kAway{1, 0.02f, -4};

// Level 1 with `spawns` spawn positions, two buckets to find (placing takes buckets from the
// inventory, not from the world), the place zone with its spot, and a second mover (a cart).
std::string Level1Scene(int spawns) {
  std::string positions, objects;
  // Builds two lists in step: quoted references for the level's field, with a comma before each
  // but the first, and the objects they refer to, each led by a comma because they follow the cart
  // in the scene. Two spawns give "#spawn1", "#spawn2" and objects at z 1 and 2.
  for (int i = 1; i <= spawns; ++i) {
    positions += std::string(i > 1 ? ", " : "") + "\"#spawn" + std::to_string(i) + "\"";
    objects += R"(, {"id": "spawn)" + std::to_string(i) + R"(", "name": "Spawn)" + std::to_string(i) +
               R"(", "parent": "#level", "transform": {"position": [20, 0, )" + std::to_string(i) + "]}}";
  }
  // The level starts inactive so that its conversations can be set first. The zone's box is 2 wide
  // around x 10 and z 0, covering x 9 to 11 and z -1 to 1: kZone lies inside it and kAway, at x 1,
  // well outside.
  return R"({"id": "level", "name": "TheLevel1", "active": false, "components": [{"type": "Level1", "fields": {
      "_LevelTime": 600, "_LevelEXP": 100, "_BucketsPlaceLocation": "#zone", "_BucketsPlaceLocationIcon": "#zoneIcon",
      "_BucketsSpawnPositions": [)" +
         positions + R"(], "BucketSimplePrefab": "template:placed-bucket",
      "_Buckets": ["#bucket1", "#bucket2"], "_BucketsIcons": ["#bucket1Icon", "#bucket2Icon"]}}]},
    {"id": "zone", "name": "Zone", "parent": "#level", "active": false, "transform": {"position": [10, 0, 0]},
     "components": [{"type": "BoxCollider", "fields": {"size": [2, 2, 2], "center": [0, 1, 0], "isTrigger": true}},
                    {"type": "BucketsHandler", "fields": {"_Level": "#level/Level1"}}]},
    {"id": "zoneIcon", "name": "ZoneIcon", "parent": "#zone"},
    {"id": "bucket1", "name": "Bucket1", "parent": "#level", "transform": {"position": [-10, 0, 5]}},
    {"id": "bucket1Icon", "name": "Bucket1Icon", "parent": "#bucket1"},
    {"id": "bucket2", "name": "Bucket2", "parent": "#level", "transform": {"position": [-10, 0, -5]}},
    {"id": "bucket2Icon", "name": "Bucket2Icon", "parent": "#bucket2"},
    {"id": "cart", "name": "Cart", "transform": {"position": [-20, 0.02, 0]},
     "components": [{"type": "CharacterMover", "fields": {"radius": 0.3, "height": 1, "center": [0, 0.5, 0]}}]})" +
         objects;
}

// The level is given the addresses of these conversations, so they must outlive it. They are
// shared by every Play within a test, which lets a test see whether an end action left on one of
// them would run again.
struct Level1Test : mvtest::LevelTest {
  Script start = Talk("Where are the buckets?"), found = Talk("Now to set them out."),
         placed = Talk("The rain will fill them."), startBn = Talk("বালতিগুলো কোথায়?"),
         foundBn = Talk("এবার সাজিয়ে রাখি।"), placedBn = Talk("বৃষ্টিতে ভরে যাবে।");

  // Looked up by name at each call, because every Play sets up the scene anew and a kept reference
  // would go stale.
  Level1& Level() { return *Get<Level1>("TheLevel1"); }
  // The scene with level 1 activated; its start conversation plays.
  void Play(int spawns = 9) {
    // The conversations are assigned between building the scene and activating the level, since
    // activation already plays the start conversation in the stored language.
    Begin(Level1Scene(spawns));
    Level1& level = Level();
    level._SelfDialogueStart = &start;
    level._SelfDialogueAterGettingBuckets = &found;
    level._AfterPlacingBucketsDialogue = &placed;
    level._SelfDialogueStartBANGLA = &startBn;
    level._SelfDialogueAterGettingBucketsBANGLA = &foundBn;
    level._AfterPlacingBucketsDialogueBANGLA = &placedBn;
    Activate("TheLevel1");
  }
  // From the start to the place zone shown, with `buckets` in the inventory.
  void ToPlaceZone(int buckets = 9) {
    // The first EndTalk closes the start conversation and the second the one opened by the
    // buckets. With nine spawn positions, fewer than nine buckets would not open it and the zone
    // would stay hidden.
    Play();
    EndTalk();
    Inventory().ObtainItem(ItemName::Bucket, buckets);
    EndTalk();
  }
  // Counts the children of the nine spawn objects, as placed buckets are parented to them. It
  // needs a scene with all nine, because each one is looked up and used directly.
  int Placed() {
    int placedBuckets = 0;
    for (int i = 1; i <= 9; ++i) placedBuckets += static_cast<int>(Find("Spawn" + std::to_string(i))->ChildCount());
    return placedBuckets;
  }
  MiniMapManager& Minimap() { return *MiniMapManager::Instance; }
};

TEST_F(Level1Test, StartsWithItsConversationThenAsksForNineBucketsMarkedOnTheMinimap) {
  struct Case {
    int language;
    std::string talk, banner, objective, nextTalk, placeObjective, prompt, completeBanner;
  } cases[] = {
      {0, "Where are the buckets?", "Level 1", "Find 9 buckets", "Now to set them out.", "Place buckets",
       "Place buckets", "Level 1 complete"},
      {1, "বালতিগুলো কোথায়?", "স্তর ১", "৯টি বালতি খুঁজুন", "এবার সাজিয়ে রাখি।", "বালতি রাখুন", "বালতি রাখুন",
       "স্তর ১ সম্পূর্ণ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    Prefs::SetInt("Language", c.language);
    Play();
    EXPECT_TRUE(Active("TimerPanel"));
    // The tolerance allows for the frames that have already counted down since the activation.
    EXPECT_NEAR(TimerManager::Instance->timeRemaining, 600.0f, 0.1f) << "counting down from the level's time";
    EXPECT_EQ(Speaking(), c.talk);
    EXPECT_EQ(Objective(), "");

    EndTalk();
    EXPECT_EQ(TextOf("Banner"), c.banner);
    EXPECT_EQ(Objective(), c.objective);
    // The two buckets become targets when the start conversation ends, each paired by index with
    // its icon.
    ASSERT_EQ(Minimap()._TargetObjects.size(), 2u);
    EXPECT_EQ(Minimap()._TargetObjects[1].GetOrNull(), Find("Bucket2"));
    EXPECT_EQ(Minimap()._IconObjects[1].GetOrNull(), Find("Bucket2Icon"));
    EXPECT_TRUE(Minimap()._Tracking);

    Inventory().ObtainItem(ItemName::Bucket, 9);
    EXPECT_EQ(Speaking(), c.nextTalk);
    EndTalk();
    EXPECT_EQ(Objective(), c.placeObjective);
    PlayerAt(kZone);
    EXPECT_EQ(PromptText(), c.prompt);
    TapPrompt();
    EndTalk();
    EXPECT_EQ(TextOf("Banner"), c.completeBanner);
  }
}

TEST_F(Level1Test, TheBucketConversationOpensOnceTheSpawnPositionsCountIsHeldAndAgainAtEachChangeUntilItEnds) {
  // Two sentences let the test stop in the middle of the conversation. The level holds a pointer
  // to this object, so a change made before Play is what it plays.
  found.dialogues = {{"Me", {"Now to set them out.", "Over to the square."}}};
  Play();
  EndTalk();
  Inventory().ObtainItem(ItemName::Bucket, 8);
  EXPECT_EQ(Speaking(), "(none)") << "eight of nine";
  Inventory().ObtainItem(ItemName::Bucket, 1);
  EXPECT_EQ(Speaking(), "Now to set them out.");
  EXPECT_FALSE(Active("Zone"));

  // A change while it plays opens it again from its first block.
  StepSeconds(0.6);
  Press("Continue");
  EXPECT_EQ(Speaking(), "Over to the square.");
  StepSeconds(0.6);
  // Water is enough to trigger the check: it runs at any inventory change and still finds nine
  // buckets held.
  Inventory().ObtainItem(ItemName::Water, 1);
  EXPECT_EQ(Speaking(), "Now to set them out.");

  StepSeconds(0.6);
  Press("Continue");
  EndTalk();
  EXPECT_EQ(Speaking(), "(none)");
  EXPECT_EQ(Objective(), "Place buckets");
  EXPECT_TRUE(Active("Zone"));
  ASSERT_EQ(Minimap()._TargetObjects.size(), 3u) << "added to the buckets' targets";
  EXPECT_EQ(Minimap()._TargetObjects[2].GetOrNull(), Find("Zone"));
  EXPECT_EQ(Minimap()._IconObjects[2].GetOrNull(), Find("ZoneIcon"));
  // A tenth bucket still meets the count, so silence here shows that the check has been removed
  // and not that it failed.
  Inventory().ObtainItem(ItemName::Bucket, 1);
  EXPECT_EQ(Speaking(), "(none)") << "the check is no longer subscribed";
}

TEST_F(Level1Test, FewerSpawnPositionsShowThePlaceZoneSoonerButPlacingStillTakesNine) {
  // The check compares the buckets held with the number of spawn positions, so three open the
  // conversation here. Placing has its own fixed requirement of nine, and refusing takes no bucket
  // away.
  Play(3);
  EndTalk();
  Inventory().ObtainItem(ItemName::Bucket, 3);
  EndTalk();
  EXPECT_TRUE(Active("Zone"));
  PlayerAt(kZone);
  TapPrompt();
  EXPECT_TRUE(log.Contains("Not enough buckets"));
  EXPECT_EQ(Inventory().Buckets(), 3);
  EXPECT_TRUE(Active("Zone"));
  EXPECT_EQ(Speaking(), "(none)");
  EXPECT_EQ(PromptText(), "(hidden)") << "the tap took it; offered again on the next entry";
}

TEST_F(Level1Test, PlacingSetsOneBucketOutPerSpawnPositionAndGivesTheRewardsAsTheClosingConversationBegins) {
  struct Case {
    // Placing uses up nine whatever is held, so 12 leaves 3.
    int held, left;
  } cases[] = {{9, 0}, {12, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    // Wipes what the previous case stored, such as its buckets and rewards. That also removes the
    // intro flag, which has to be set again before the scene starts.
    Prefs::DeleteAll();
    Prefs::SetInt("IntroPlayed", 1);
    ToPlaceZone(c.held);
    PlayerAt(kZone);
    EXPECT_EQ(PromptText(), "Place buckets");
    // Empties the log so that the nine removals counted below come from the placing alone.
    log.Clear();
    TapPrompt();
    EXPECT_EQ(Placed(), 9);
    EXPECT_EQ(Find("Spawn9")->Child(0)->Name(), "PlacedBucket");
    EXPECT_EQ(Inventory().Buckets(), c.left);
    EXPECT_FALSE(Active("Zone"));
    EXPECT_FALSE(Minimap()._Tracking);
    EXPECT_EQ(PromptText(), "(hidden)");
    EXPECT_EQ(log.Count("Item removed: Bucket"), 9u);
    // The line number in the message is matched as any digits, so edits to the level's source do
    // not break this check.
    EXPECT_THAT(log.Texts(), Contains(MatchesRegex(R"(\[Level1\.cpp:[0-9]+\] Place buckets<color=green>Place buckets</color>)")));
    EXPECT_EQ(Speaking(), "The rain will fill them.");
    EXPECT_EQ(Inventory().Water(), 60);
    EXPECT_EQ(Inventory().Seeds(), 200);
    // Water and seeds arrive as the closing conversation opens, but experience waits for its end.
    EXPECT_EQ(GameManager::Instance->TotalEXP(), 0);
  }
}

TEST_F(Level1Test, TheClosingConversationsEndCompletesTheLevelOnceAndThreeSecondsLaterTheScreenShows) {
  ToPlaceZone();
  PlayerAt(kZone);
  TapPrompt();
  EndTalk();
  EXPECT_EQ(TextOf("Banner"), "Level 1 complete");
  EXPECT_EQ(GameManager::Instance->TotalEXP(), 100);
  EXPECT_EQ(Prefs::GetInt("EXP"), 100);
  EXPECT_FALSE(TimerManager::Instance->timerRunning);
  EXPECT_EQ(Inventory().Water(), 60) << "no rewards at completion";
  // The two steps sit on either side of the three-second delay: at 2.9 the level is still active,
  // at 3.1 it has given way to the screen.
  StepSeconds(2.9);
  EXPECT_TRUE(Active("TheLevel1"));
  EXPECT_FALSE(Active("LevelCompleteScreen"));
  StepSeconds(0.2);
  EXPECT_FALSE(Active("TheLevel1"));
  EXPECT_TRUE(Active("LevelCompleteScreen"));

  // Played again in the same run, with the same conversations: each end action runs once.
  Play();
  // If the first run's end actions were still attached to the shared conversations, they would
  // fire again here and push the experience past 100 + 100 = 200.
  EndTalk();
  Inventory().ObtainItem(ItemName::Bucket, 9);
  EndTalk();
  PlayerAt(kZone);
  TapPrompt();
  EndTalk();
  EXPECT_EQ(GameManager::Instance->TotalEXP(), 200);
}

TEST_F(Level1Test, ACountdownRunOutDuringTheClosingConversationLeavesItsRewardsAndItsEndStillCompletes) {
  ToPlaceZone();
  PlayerAt(kZone);
  TapPrompt();
  // Shortens the countdown, which is still running during the closing conversation, so that
  // stepping 0.6 seconds takes it past zero.
  TimerManager::Instance->timeRemaining = 0.5f;
  StepSeconds(0.6);
  EXPECT_TRUE(Active("LevelFailScreen"));
  EXPECT_EQ(Inventory().Seeds(), 200);
  // Closing the conversation still runs its end action after the level has failed, so the
  // experience is granted and the completion screen follows.
  Press("Continue");
  EXPECT_EQ(GameManager::Instance->TotalEXP(), 100);
  StepSeconds(3.1);
  EXPECT_TRUE(Active("LevelCompleteScreen"));
}

TEST_F(Level1Test, TheBucketSpotOffersPlacingToThePlayerAloneAndWithdrawsItOnExit) {
  ToPlaceZone();
  log.Clear();
  // The cart can move and enter the trigger like the player does, which makes it a real test of
  // the spot telling the two apart.
  Find("Cart")->GetTransform().SetPosition(kZone);
  StepFrames(1);
  EXPECT_EQ(PromptText(), "(hidden)") << "not the player";
  EXPECT_FALSE(UIManager::_CurrentAction);

  PlayerAt(kZone);
  // Entering the zone fills the static action slot with the level's placing method; the prompt's
  // tap runs whatever that slot holds.
  EXPECT_EQ(UIManager::_CurrentAction.MethodName(), "PlaceBuckets");
  PlayerAt(kAway);
  EXPECT_EQ(PromptText(), "(hidden)");
  EXPECT_FALSE(UIManager::_CurrentAction) << "leaving without a tap empties the slot";
  // The slot is empty by now, so the tap does nothing and all nine buckets are still held.
  TapPrompt();
  EXPECT_EQ(Inventory().Buckets(), 9) << "nothing left to run";
}

}  // namespace
