// Levels 1 to 3 played in the gameplay scene as a person plays them: the player stepping into the
// places the level sends them to (or walking there with the keys), prompts taken with the confirm
// key or a tap, conversations advanced with their continue button, the help's buttons tapped.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Widgets.h"
#include "game/gameplay/GameManager.h"
#include "game/state/InventoryManager.h"
#include "game/hud/MiniMapManager.h"
#include "game/gameplay/UIManager.h"
#include "game/levels/WaterCollectorLearningTrigger.h"
#include "tests/game/LevelFixture.h"
#include "tests/support/HeadlessGame.h"

namespace {

using engine::Key;
using engine::Prefs;
using engine::Vec3;
using namespace std::chrono_literals;

struct LevelsSceneTest : mvtest::HeadlessGame {
  engine::NullAudioOutput sounds;

  void SetUp() override {
    engine::Audio::SetOutput(&sounds);
    UIManager::_CurrentAction = {};
    UIManager::_CurrentSkipAction = {};
    mvtest::LevelTest::ForgetLessons();
    Prefs::SetInt("IntroPlayed", 1);
  }
  void TearDown() override {
    engine::Audio::SetOutput(nullptr);
    // The levels play through without a console error.
    auto errors = log.Texts(engine::LogLevel::Error);
    std::erase(errors, "Hosted services are not available: the game runs without a services runtime");
    EXPECT_THAT(errors, ::testing::IsEmpty());
  }
  // The stored level's scene, once the level has come and its opening conversation is over.
  void Play(int level) {
    Prefs::SetInt("Level", level);
    LoadScene(2);
    StepSeconds(2.1);
    ASSERT_TRUE(Find("Level" + std::to_string(level))->ActiveSelf());
    ASSERT_TRUE(Shown("DialogueBox"));
    FinishConversation();
  }
  Vec3 At(std::string_view object) { return Find(object)->GetTransform().Position(); }
  Vec3 Player() { return At("Player"); }
  // Where the player stands next (a step into a place), on the ground.
  void StepInto(Vec3 place) {
    Find("Player")->GetTransform().SetPosition({place.x, 0.05f, place.z});
    StepFrames(3);
  }
  void StepInto(std::string_view object) { StepInto(At(object)); }
  // Holds the key until `done` holds (at most 10 s), then lets go and lets the player stop.
  void WalkUntil(Key key, const std::function<bool()>& done) {
    Runtime().Input().KeyDown(key);
    for (int frame = 0; frame < 600 && !done(); ++frame) StepFrames(1);
    Runtime().Input().KeyUp(key);
    StepFrames(20);
    ASSERT_TRUE(done()) << "walking did not get there; the player is at " << Player().x << ", " << Player().z;
  }
  std::string Prompt() { return Shown("InteractionPrompt") ? TextOf("InteractionPrompt") : "(none)"; }
  std::string Objective() { return TextOf("ObjectiveText"); }
  InventoryManager& Inventory() { return *InventoryManager::Instance; }
  engine::VirtualClock& Clock() { return dynamic_cast<engine::VirtualClock&>(Runtime().GetClock()); }
  // The completion: its banner, and three seconds later the level-complete screen, whose Next
  // button stores the next level and loads the scene again.
  void Completes(int level, const std::string& banner) {
    EXPECT_TRUE(Shown("Banner"));
    EXPECT_EQ(TextOf("Banner"), banner);
    StepSeconds(3.1);
    EXPECT_FALSE(Find("Level" + std::to_string(level))->ActiveSelf());
    ASSERT_TRUE(Shown("LevelComplete"));
    ASSERT_TRUE(Tap("NextButton"));
    StepSeconds(1.5);
    EXPECT_EQ(Prefs::GetInt("Level"), level + 1);
    EXPECT_EQ(Runtime().Scenes().ActiveSceneBuildIndex(), 2);
  }
};

TEST_F(LevelsSceneTest, Level1NineBucketsFoundAndSetOutToTheLevelCompleteScreen) {
  Play(1);
  EXPECT_EQ(Objective(), "Find 9 buckets");
  EXPECT_EQ(MiniMapManager::Instance->_TargetObjects.size(), 9u);
  EXPECT_FALSE(Find("BucketsPlaceLocation")->ActiveSelf());

  // The first by the keys: it lies east of where the player starts.
  WalkUntil(Key::D, [&] { return Player().x > At("Bucket1").x - 0.5f; });
  WalkUntil(Key::W, [&] { return Shown("ItemPrompt"); });
  EXPECT_EQ(TextOf("ItemPrompt"), "Obtain Bucket");
  EXPECT_TRUE(Tap("ItemPrompt"));
  for (int n = 2; n <= 9; ++n) {
    SCOPED_TRACE(n);
    StepInto("Bucket" + std::to_string(n));
    ASSERT_TRUE(Shown("ItemPrompt"));
    EXPECT_TRUE(PressConfirmKey());
  }
  EXPECT_EQ(Inventory().Buckets(), 9);
  EXPECT_TRUE(Shown("DialogueBox")) << "all found";
  FinishConversation();
  EXPECT_EQ(Objective(), "Place buckets");
  EXPECT_TRUE(Find("BucketsPlaceMarker")->ActiveInHierarchy());

  StepInto("BucketsPlaceLocation");
  EXPECT_EQ(Prompt(), "Place buckets");
  EXPECT_TRUE(PressConfirmKey());
  EXPECT_EQ(Find("BucketSpawn5")->Child(0)->Name(), "PlacedBucket");
  EXPECT_EQ(Inventory().Buckets(), 0);
  EXPECT_EQ(Inventory().Water(), 60);
  EXPECT_EQ(Inventory().Seeds(), 200);
  EXPECT_FALSE(Find("BucketsPlaceLocation")->ActiveSelf());
  FinishConversation();
  EXPECT_EQ(Prefs::GetInt("EXP"), 100);
  Completes(1, "Level 1 complete");
}

TEST_F(LevelsSceneTest, Level2ByBoatToTheGardenItsHelpSkippedFlowersGrownAndClaimedAndBack) {
  Prefs::SetInt("ItemSeed", 200);
  Play(2);
  EXPECT_EQ(Objective(), "Go to the boat");
  StepInto("VillageDock");
  EXPECT_EQ(Prompt(), "Go to garden in boat");
  const Vec3 tookBoat = Player();
  EXPECT_TRUE(PressConfirmKey());
  EXPECT_TRUE(Shown("CrossingText"));
  StepSeconds(3.1);
  EXPECT_TRUE(GameManager::Instance->IsPlayerInGarden());
  EXPECT_EQ(Prompt(), "(none)") << "landed clear of the boat's spot";

  // In through the gate: the help, whose skip hands the task over.
  WalkUntil(Key::W, [&] { return Shown("GardenHelp"); });
  EXPECT_FALSE(Find("GardenEntranceIcon")->ActiveSelf());
  EXPECT_EQ(TextOf("GardenHelpText").rfind("Welcome to the garden!", 0), 0u);
  EXPECT_TRUE(Tap("GardenHelpSkipButton"));
  EXPECT_FALSE(Shown("GardenHelp"));

  StepInto("GardenPatch2");
  EXPECT_EQ(Prompt(), "Plant seeds");
  EXPECT_TRUE(PressConfirmKey());
  EXPECT_EQ(Inventory().Seeds(), 180);
  Clock().AdvanceWallClock(31s);  // the game was put away for half a minute
  StepSeconds(3.1);
  StepInto("GardenPatch1");
  StepInto("GardenPatch2");
  EXPECT_EQ(Prompt(), "Get flowers");
  EXPECT_TRUE(Tap("InteractionPrompt"));
  EXPECT_EQ(Inventory().Flowers(), 20);
  EXPECT_EQ(Inventory().Water(), 60);
  EXPECT_EQ(Inventory().Seeds(), 380);
  EXPECT_EQ(Prefs::GetInt("EXP"), 150);
  EXPECT_EQ(TextOf("Banner"), "Level 2 complete");

  // Back across: the spot crossed with the boat.
  StepInto("GardenDock");
  EXPECT_EQ(Prompt(), "Go back to village in boat");
  EXPECT_TRUE(PressConfirmKey());
  EXPECT_FALSE(GameManager::Instance->IsPlayerInGarden());
  EXPECT_LT(glm::distance(Player(), tookBoat), 0.1f);
  StepSeconds(0.2);
  Completes(2, "Level 2 complete");
}

TEST_F(LevelsSceneTest, Level3SixLessonsTheBlackScreenTheFreeCollectorAndItsInstallation) {
  Play(3);
  EXPECT_EQ(Objective(), "Go to location on map");
  EXPECT_TRUE(Find("DisassembledWaterCollector")->ActiveSelf());
  StepInto("DisassembledWaterCollector");
  EXPECT_TRUE(Shown("HelpText"));
  EXPECT_EQ(Objective(), "Learn about each part");

  const char* parts[] = {"Catcher", "RawWaterDrums", "Pipes", "Filter", "FilteredWaterContainer", "Platform"};
  for (const char* part : parts) {
    SCOPED_TRACE(part);
    StepInto(part);
    EXPECT_EQ(Prompt(), "Show information");
    EXPECT_TRUE(PressConfirmKey());
    EXPECT_NE(Prompt(), "Show information") << "the part's text";
    if (std::string(part) == "Platform") break;
    EXPECT_TRUE(PressConfirmKey());
    EXPECT_EQ(Prompt(), "(none)");
  }
  EXPECT_TRUE(Shown("BlackScreen"));
  EXPECT_EQ(TextOf("BlackScreenText"), "Unlocked water collector");
  StepSeconds(3.05);
  EXPECT_FALSE(Shown("BlackScreen"));
  EXPECT_EQ(Objective(), "Install rain water collector");
  EXPECT_FALSE(Find("DisassembledWaterCollector")->ActiveSelf());
  EXPECT_EQ(Inventory().WaterCollectors(), 1);
  EXPECT_TRUE(Shown("HelpText"));
  EXPECT_TRUE(Find("WaterCollectorSpot1")->ActiveSelf());
  EXPECT_EQ(MiniMapManager::Instance->_TargetObjects.size(), 1u);

  StepInto("WaterCollectorSpot1");
  EXPECT_EQ(Prompt(), "Install Water Collector");
  EXPECT_TRUE(PressConfirmKey());
  EXPECT_TRUE(Find("WaterCollector1")->ActiveSelf());
  EXPECT_EQ(Inventory().WaterCollectors(), 0);
  EXPECT_EQ(Prefs::GetInt("WaterCollectorsInstalled"), 1);
  EXPECT_EQ(Prefs::GetInt("EXP"), 200);
  EXPECT_EQ(Inventory().Seeds(), 100);
  Completes(3, "Level 3 complete");
}

}  // namespace
