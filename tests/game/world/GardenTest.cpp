// The garden: patch keys and icons at start, the prompt at each patch, planting, growth on the
// wall clock, claiming, and a waiting patch found without a readable planting time.

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/gameplay/GameManager.h"
#include "game/world/GardenManager.h"
#include "game/state/InventoryManager.h"
#include "game/world/PlantedTime.h"
#include "tests/game/world/WorldSpotFixture.h"

namespace {

using engine::Prefs;
using Status = Plantable::PlantableStatus;
using namespace std::chrono_literals;

using mvtest::OtherSpot;

// Two patches ten metres apart on either side of x = 0, each with its three icons and two
// flower places.
constexpr const char* kGarden = R"(
  {"id": "garden", "name": "Garden", "components": [{"type": "GardenManager", "fields": {
    "_FlowerPrefab": "template:garden-flower",
    "_Plantables": [{"ID": 1, "TimeRequired": 30, "StatusIcon": "#icon0"}, {"ID": 2, "TimeRequired": 30, "StatusIcon": "#icon1"}],
    "_FlowerPositionPatches": [{"Positions": ["#place0a", "#place0b"]}, {"Positions": ["#place1a", "#place1b"]}]}}]},
  {"id": "patch0", "name": "Patch0", "transform": {"position": [-5, 0, 0]}, "components": [
    {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [3, 2, 3], "center": [0, 1, 0]}},
    {"type": "GardenTrigger", "fields": {"_PatchNumber": 0}}]},
  {"id": "place0a", "name": "Place0a", "parent": "#patch0"}, {"id": "place0b", "name": "Place0b", "parent": "#patch0"},
  {"id": "icon0", "name": "Icon0", "parent": "#patch0"},
  {"id": "icon0a", "name": "Icon0Available", "parent": "#icon0"}, {"id": "icon0w", "name": "Icon0Waiting", "parent": "#icon0"},
  {"id": "icon0d", "name": "Icon0Done", "parent": "#icon0"},
  {"id": "patch1", "name": "Patch1", "transform": {"position": [5, 0, 0]}, "components": [
    {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [3, 2, 3], "center": [0, 1, 0]}},
    {"type": "GardenTrigger", "fields": {"_PatchNumber": 1}}]},
  {"id": "place1a", "name": "Place1a", "parent": "#patch1"}, {"id": "place1b", "name": "Place1b", "parent": "#patch1"},
  {"id": "icon1", "name": "Icon1", "parent": "#patch1"},
  {"id": "icon1a", "name": "Icon1Available", "parent": "#icon1"}, {"id": "icon1w", "name": "Icon1Waiting", "parent": "#icon1"},
  {"id": "icon1d", "name": "Icon1Done", "parent": "#icon1"})";

struct GardenTest : mvtest::WorldSpotTest {
  GardenManager& Garden() { return *GardenManager::Instance; }
  InventoryManager& Inventory() { return *InventoryManager::Instance; }
  void Begin() { WorldSpotTest::Begin(kGarden); }
  void Enter(int patch) { WalkTo(patch == 0 ? -5.0f : 5.0f); }
  void Leave() { WalkTo(0); }
  // Which of the patch's icons are on: "a", "w", "d", in that order.
  std::string Icons(int patch) {
    std::string p = "Icon" + std::to_string(patch), on;
    if (Find(p + "Available")->ActiveSelf()) on += "a";
    if (Find(p + "Waiting")->ActiveSelf()) on += "w";
    if (Find(p + "Done")->ActiveSelf()) on += "d";
    return on;
  }
  size_t Flowers(int patch) {
    std::string p = "Place" + std::to_string(patch);
    return Find(p + "a")->ChildCount() + Find(p + "b")->ChildCount();
  }
  void Plant(int patch) {
    Enter(patch);
    ASSERT_EQ(PromptText(), "Plant seeds");
    Press("Prompt");
    Leave();
  }
};

TEST_F(GardenTest, StartStoresMissingKeysAndShowsTheIconOfEachStoredStatus) {
  const struct {
    int stored;  // -1: absent
    int language;
    Status status;
    const char* icons;
  } cases[] = {{-1, -1, Status::Available, "a"}, {0, 0, Status::Available, "a"}, {2, 1, Status::Done, "d"},
               {7, 2, static_cast<Status>(7), ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    Prefs::DeleteAll();
    if (c.stored >= 0) Prefs::SetInt("Plantable2", c.stored);
    if (c.language >= 0) Prefs::SetInt("Language", c.language);
    Begin();
    EXPECT_EQ(Prefs::GetInt("Plantable1", -1), 0);
    EXPECT_EQ(Prefs::GetInt("Plantable2", -1), std::max(c.stored, 0));
    EXPECT_EQ(Prefs::GetInt("Language", -1), std::max(c.language, 0));
    EXPECT_EQ(Garden()._Plantables[1].Status, c.status);
    EXPECT_EQ(Icons(0), "a");
    EXPECT_EQ(Icons(1), c.icons);
    EXPECT_FALSE(Garden()._isPlantCoroutineRunning);
  }
}

TEST_F(GardenTest, EachStatusHasItsPromptAndActionInEitherLanguage) {
  const struct {
    int stored;
    int language;
    const char* text;
    bool claims;  // else plants
  } cases[] = {
      {0, 0, "Plant seeds", false}, {0, 1, "বীজ রোপণ করুন", false}, {7, 0, "Plant seeds", false},
      {2, 0, "Get flowers", true},  {2, 3, "ফুল পান", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Prefs::SetInt("Plantable1", c.stored);
    Prefs::SetInt("Language", c.language);
    Begin();
    Enter(0);
    EXPECT_TRUE(PromptShown());
    EXPECT_EQ(PromptText(), c.text);
    EXPECT_EQ(UIManager::_CurrentAction, c.claims ? MV_ACTION(&Garden(), GardenManager::ClaimFlowers)
                                                   : MV_ACTION(&Garden(), GardenManager::PlantSeeds));
    Leave();
    EXPECT_FALSE(PromptShown());
    EXPECT_EQ(PromptText(), "");
    EXPECT_FALSE(UIManager::_CurrentAction);
  }
}

TEST_F(GardenTest, PlantingTakesTwentySeedsAndShowsTheWaitingIconAtOnce) {
  Prefs::SetInt("ItemSeed", 19);
  Begin();
  Enter(0);
  Press("Prompt");
  EXPECT_TRUE(log.Contains("No seeds to plant"));
  EXPECT_EQ(Garden()._Plantables[0].Status, Status::Available);
  EXPECT_EQ(Inventory()._Seeds, 19);
  EXPECT_FALSE(Garden()._isPlantCoroutineRunning);

  Inventory().ObtainItem(ItemName::Seed, 1);
  Leave();
  Enter(0);
  Press("Prompt");
  EXPECT_FALSE(PromptShown());
  EXPECT_EQ(Inventory()._Seeds, 0);
  EXPECT_EQ(Prefs::GetInt("ItemSeed"), 0);
  EXPECT_EQ(Garden()._Plantables[0].Status, Status::OnWait);
  EXPECT_EQ(Icons(0), "w");
  EXPECT_EQ(Garden()._Plantables[0].PlantedTime, FormatPlantedTime(Clock().Now()));
  EXPECT_TRUE(Garden()._isPlantCoroutineRunning);
  EXPECT_EQ(Prefs::GetInt("Plantable1"), 0) << "statuses live in memory only";

  // Back in the volume: "Wait", and a tap on it runs nothing, whatever another spot left behind.
  auto* other = World().CreateObject("Other")->AddComponent<OtherSpot>();
  Leave();
  UIManager::Instance->SetCurrentAction(MV_ACTION(other, OtherSpot::Act));
  Prefs::SetInt("Language", 1);  // read at start only
  Enter(0);
  EXPECT_EQ(PromptText(), "Wait");
  EXPECT_FALSE(UIManager::_CurrentAction);
  Press("Prompt");
  EXPECT_EQ(other->runs, 0);
  EXPECT_FALSE(PromptShown());
}

TEST_F(GardenTest, PatchesGrowOnTheWallClockAtTheirOwnTimesAndAreClaimedForFlowersAndCurrency) {
  // Half-second frames put every planting and every check on a known moment.
  Clock().SetFrameSeconds(0.5f);
  Prefs::SetInt("ItemSeed", 40);
  Prefs::SetInt("Currency", 100);
  Begin();
  Enter(0);
  StepFrames(1);
  Press("Prompt");  // at 1.5 s, written as 1 s; the checks come at 1.5 s + 3 s n
  Leave();
  StepSeconds(10);
  Enter(1);
  Press("Prompt");  // at 12.5 s, written as 12 s
  Leave();
  ASSERT_DOUBLE_EQ(Clock().UnscaledTime(), 13.0);
  // The app sits in the background: the wall clock runs on, game time does not.
  Clock().AdvanceWallClock(15s);
  StepSeconds(3);  // 16.0 s; the check at 13.5 s found 27.5 s since the written time
  EXPECT_EQ(Icons(0), "w");
  StepFrames(1);   // the check at 16.5 s: 30.5 s since the written time, 30 s since the planting
  EXPECT_EQ(Icons(0), "d");
  EXPECT_EQ(Flowers(0), 2u);
  EXPECT_EQ(Icons(1), "w");

  // Standing in a patch while it grows still shows "Wait" until the player steps out and back.
  Enter(1);
  StepSeconds(10.5);  // 27.5 s
  EXPECT_EQ(Icons(1), "w");
  StepFrames(2);      // the check at 28.5 s
  EXPECT_EQ(Icons(1), "d");
  EXPECT_EQ(Flowers(1), 2u);
  EXPECT_EQ(PromptText(), "Wait");
  Leave();
  Enter(1);
  EXPECT_EQ(PromptText(), "Get flowers");

  // The flowers come first, so the level's check sees them; then the models go and the currency comes.
  auto* check = World().CreateObject("FlowerCheck")->AddComponent<OtherSpot>();
  Inventory().InjectOnInventoryChangeAction(MV_ACTION(check, OtherSpot::Act));
  Press("Prompt");
  EXPECT_EQ(check->runs, 1);
  EXPECT_EQ(Inventory()._Flowers, 20);
  EXPECT_EQ(Prefs::GetInt("ItemFlower"), 20);
  EXPECT_EQ(GameManager::Instance->TotalCurrency(), 150);
  EXPECT_EQ(Prefs::GetInt("Currency"), 150);
  EXPECT_EQ(Icons(1), "a");
  StepFrames(1);
  EXPECT_EQ(Flowers(1), 0u);
  EXPECT_EQ(Flowers(0), 2u);
  Leave();

  Enter(0);
  Press("Prompt");
  EXPECT_EQ(Inventory()._Flowers, 40);
  EXPECT_EQ(GameManager::Instance->TotalCurrency(), 200);
  EXPECT_TRUE(Garden()._isPlantCoroutineRunning) << "it watches the garden until the scene ends";
}

TEST_F(GardenTest, AReloadForgetsWhatWasPlantedAndTheOldGardensActionNeverRuns) {
  Prefs::SetInt("ItemSeed", 40);
  Begin();
  Plant(0);
  Enter(1);  // "Plant seeds" of the old garden waits in the slot across the reload
  Begin();
  EXPECT_EQ(Garden()._Plantables[0].Status, Status::Available);
  EXPECT_EQ(Icons(0), "a");
  EXPECT_FALSE(Garden()._isPlantCoroutineRunning);
  EXPECT_EQ(Inventory()._Seeds, 20) << "the seeds stay spent";
  Press("Prompt");
  EXPECT_EQ(Inventory()._Seeds, 20);
  EXPECT_EQ(Icons(1), "a");
}

TEST_F(GardenTest, AWaitingPatchWithoutAReadablePlantingTimeWaitsFromWhenItIsFound) {
  // Nothing of the game stores a waiting status; an old or edited store may.
  Prefs::SetInt("Plantable1", 1);
  Prefs::SetInt("Plantable2", 1);
  std::string garden = kGarden;  // the second patch's planting time set in the scene, unreadable
  garden.replace(garden.find(R"("ID": 2, )"), 9, R"("ID": 2, "PlantedTime": "yesterday", )");
  WorldSpotTest::Begin(garden);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "Garden patch 0 (ID 1) is waiting without a readable planting time (\"\"); its wait starts now"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "Garden patch 1 (ID 2) is waiting without a readable planting time (\"yesterday\"); its wait "
                           "starts now"));
  EXPECT_EQ(Garden()._Plantables[0].PlantedTime, FormatPlantedTime(Clock().Now()));
  EXPECT_EQ(Icons(0), "w");
  StepSeconds(28);
  EXPECT_EQ(Icons(0), "w");
  StepSeconds(6);
  EXPECT_EQ(Icons(0), "d");
  EXPECT_EQ(Icons(1), "d");
  int reports = 0;
  for (const auto& line : log.Texts(engine::LogLevel::Warning)) reports += line.rfind("Garden patch", 0) == 0;
  EXPECT_EQ(reports, 2) << "each is reported once";
}

TEST_F(GardenTest, APatchFoundGrownAtStartIsClaimedWithoutModelsToRemove) {
  Prefs::SetInt("Plantable2", 2);
  Begin();
  Enter(1);
  Press("Prompt");
  EXPECT_EQ(Inventory()._Flowers, 20);
  EXPECT_EQ(GameManager::Instance->TotalCurrency(), 50);
  EXPECT_EQ(Icons(1), "a");
}

}  // namespace
