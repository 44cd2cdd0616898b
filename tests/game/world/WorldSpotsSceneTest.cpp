// The gameplay scene's garden, installation spots and pick-ups played as a person does: walking
// with the keys into a spot and taking its prompt with the confirm key or a tap.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Widgets.h"
#include "game/gameplay/GameManager.h"
#include "game/world/GardenManager.h"
#include "game/world/GardenTrigger.h"
#include "game/state/InventoryManager.h"
#include "game/world/SolarPanelInstallationTrigger.h"
#include "game/world/TurbineRotator.h"
#include "game/gameplay/UIManager.h"
#include "game/world/WaterCollectorInstallationTrigger.h"
#include "game/world/WindTurbineInstallTrigger.h"
#include "tests/support/HeadlessGame.h"

namespace {

using engine::Key;
using engine::Prefs;
using engine::Vec3;
using namespace std::chrono_literals;

struct WorldSpotsSceneTest : mvtest::HeadlessGame {
  engine::NullAudioOutput sounds;

  void SetUp() override {
    engine::Audio::SetOutput(&sounds);
    UIManager::_CurrentAction = {};
    UIManager::_CurrentItemAction = {};
    Prefs::SetInt("IntroPlayed", 1);  // the intro would hold the view
  }
  void TearDown() override { engine::Audio::SetOutput(nullptr); }
  // The scene, once level 1 has come (two seconds in) and its opening conversation, which holds
  // the player still, is over.
  void Begin() {
    LoadScene(2);
    StepSeconds(2.1);
    FinishConversation();
  }
  Vec3 Player() { return Find("Player")->GetTransform().Position(); }
  // Holds the key until `done` holds (at most `seconds`), then lets go and lets the player stop.
  void WalkUntil(Key key, const std::function<bool()>& done, double seconds = 15) {
    engine::Input& input = Runtime().Input();
    input.KeyDown(key);
    for (int frame = 0; frame < seconds * 60 && !done(); ++frame) StepFrames(1);
    input.KeyUp(key);
    StepFrames(20);
    ASSERT_TRUE(done()) << "walking did not get there; the player is at " << Player().x << ", " << Player().z;
  }
  engine::VirtualClock& Clock() { return dynamic_cast<engine::VirtualClock&>(Runtime().GetClock()); }
};

// What the garden and the spots rely on the scene for.
TEST_F(WorldSpotsSceneTest, TheGardenAndTheSpotsAreBuiltAsTheyNeed) {
  Begin();
  GardenManager& garden = *GardenManager::Instance;
  ASSERT_EQ(garden._Plantables.size(), 6u);
  ASSERT_EQ(garden._FlowerPositionPatches.size(), 6u);
  std::set<int> ids, patchNumbers;
  for (size_t i = 0; i < garden._Plantables.size(); ++i) {
    SCOPED_TRACE(i);
    ids.insert(garden._Plantables[i].ID);
    EXPECT_EQ(garden._Plantables[i].StatusIcon->ChildCount(), 3u);
    EXPECT_FALSE(garden._FlowerPositionPatches[i].Positions.empty());
    for (const auto& place : garden._FlowerPositionPatches[i].Positions) EXPECT_EQ(place->ChildCount(), 0u);
  }
  EXPECT_EQ(ids, (std::set<int>{1, 2, 3, 4, 5, 6})) << "the keys Plantable1 to Plantable6";
  for (size_t i = 0; i < World().ObjectCount(); ++i)
    if (auto* trigger = World().ObjectAt(i)->GetComponent<GardenTrigger>()) patchNumbers.insert(trigger->_PatchNumber);
  EXPECT_EQ(patchNumbers, (std::set<int>{0, 1, 2, 3, 4, 5}));

  // Five spots of each kind, hidden, each revealing a hidden model of its own that is not under it:
  // the one the game state manager shows for that count after a reload.
  using Models = std::vector<engine::Ref<engine::GameObject>> GameManager::*;
  const struct {
    const char* kind;
    std::function<engine::Transform*(engine::GameObject*)> model;
    Models shown;
  } kinds[] = {
      {"SolarPanel", [](engine::GameObject* o) { return o->GetComponent<SolarPanelInstallationTrigger>()->_Transform.Get(); },
       &GameManager::_SolarPanels},
      {"WaterCollector",
       [](engine::GameObject* o) { return o->GetComponent<WaterCollectorInstallationTrigger>()->_Transform.Get(); },
       &GameManager::_WaterCollectors},
      {"WindTurbine", [](engine::GameObject* o) { return o->GetComponent<WindTurbineInstallTrigger>()->_Transform.Get(); },
       &GameManager::_WindTurbines},
  };
  for (const auto& k : kinds)
    for (int n = 1; n <= 5; ++n) {
      std::string kind = k.kind, spotName = kind + "Spot" + std::to_string(n);
      SCOPED_TRACE(spotName);
      engine::GameObject* spot = Find(spotName);
      engine::GameObject& model = k.model(spot)->GetGameObject();
      EXPECT_FALSE(spot->ActiveSelf());
      EXPECT_EQ(&model, ((*GameManager::Instance).*k.shown).at(static_cast<size_t>(n - 1)).Get());
      EXPECT_FALSE(model.ActiveSelf());
      for (engine::GameObject* o = &model; o; o = o->Parent()) EXPECT_NE(o, spot);
      if (kind == "WindTurbine") {
        EXPECT_NE(Find("Rotor" + std::to_string(n))->GetComponent<TurbineRotator>(), nullptr);
      }
    }
}

TEST_F(WorldSpotsSceneTest, PlantGrowAndClaimInTheGardenAcrossTheRiver) {
  Prefs::SetInt("ItemSeed", 20);
  Prefs::SetInt("Currency", 0);
  Begin();
  GameManager::Instance->SpawnPlayerToGarden();  // what level 2's boat spot offers
  StepSeconds(3.1);                              // the crossing
  // In through the way in, then west into the second patch.
  WalkUntil(Key::W, [&] { return Player().z > 39; });
  WalkUntil(Key::A, [&] { return Shown("InteractionPrompt"); });
  EXPECT_EQ(TextOf("InteractionPrompt"), "Plant seeds");
  EXPECT_TRUE(Find("GardenPatch2Available")->ActiveSelf());
  EXPECT_TRUE(PressConfirmKey());
  EXPECT_EQ(InventoryManager::Instance->Seeds(), 0);
  EXPECT_TRUE(Find("GardenPatch2Waiting")->ActiveSelf());
  EXPECT_FALSE(Find("GardenPatch2Available")->ActiveSelf());

  Clock().AdvanceWallClock(31s);  // the game was put away for half a minute
  StepSeconds(3.1);
  EXPECT_TRUE(Find("GardenPatch2Done")->ActiveSelf());
  EXPECT_EQ(Find("GardenPatch2Place1")->ChildCount(), 1u) << "flowers grew";

  // The prompt came with the entry: out of the patch and back in for the next one.
  WalkUntil(Key::D, [&] { return Player().x > 3; });
  WalkUntil(Key::A, [&] { return Shown("InteractionPrompt"); });
  EXPECT_EQ(TextOf("InteractionPrompt"), "Get flowers");
  EXPECT_TRUE(Tap("InteractionPrompt"));
  EXPECT_EQ(InventoryManager::Instance->Flowers(), 20);
  EXPECT_EQ(GameManager::Instance->TotalCurrency(), 50);
  EXPECT_EQ(TextOf("GameplayCurrencyText"), "50");
  StepFrames(1);
  EXPECT_EQ(Find("GardenPatch2Place1")->ChildCount(), 0u);
  EXPECT_TRUE(Find("GardenPatch2Available")->ActiveSelf());
}

TEST_F(WorldSpotsSceneTest, InstallAtASpotAndTheModelAndTheCountStay) {
  Prefs::SetInt("ItemSolarPanel", 1);
  Begin();
  Find("SolarPanelSpot1")->SetActive(true);  // what level 4 does when it asks for the installation
  WalkUntil(Key::W, [&] { return Player().z > 7.7f; });
  WalkUntil(Key::A, [&] { return Shown("InteractionPrompt"); });
  EXPECT_EQ(TextOf("InteractionPrompt"), "Install Solar Panel");
  EXPECT_TRUE(PressConfirmKey());
  EXPECT_FALSE(Find("SolarPanelSpot1")->ActiveSelf());
  EXPECT_TRUE(Find("SolarPanel1")->ActiveSelf());
  EXPECT_FALSE(Find("SolarPanel2")->ActiveSelf());
  EXPECT_EQ(GameManager::Instance->InstalledSolarPanels(), 1);
  EXPECT_EQ(InventoryManager::Instance->SolarPanel(), 0);
  StepFrames(5);
  EXPECT_FALSE(Shown("InteractionPrompt"));

  // The level's completion keeps the count; the next load shows the same model, and an installed
  // turbine's rotor turns.
  GameManager::Instance->SaveInstalledData();
  Prefs::SetInt("WindTurbinesInstalled", 1);
  Begin();
  EXPECT_TRUE(Find("SolarPanel1")->ActiveSelf());
  EXPECT_FALSE(Find("SolarPanel2")->ActiveSelf());
  EXPECT_TRUE(Find("WindTurbine1")->ActiveSelf());
  engine::Transform& rotor = Find("Rotor1")->GetTransform();
  engine::Quat before = rotor.LocalRotation();
  StepSeconds(1);
  EXPECT_NEAR(glm::degrees(glm::angle(glm::inverse(before) * rotor.LocalRotation())), 30.0f, 0.5f);
}

TEST_F(WorldSpotsSceneTest, PickABucketUpThroughTheItemPrompt) {
  Begin();  // level 1 has come, with its buckets
  ASSERT_TRUE(Find("Bucket1")->ActiveInHierarchy());
  WalkUntil(Key::D, [&] { return Player().x > 4; });
  WalkUntil(Key::W, [&] { return Shown("ItemPrompt"); });
  EXPECT_EQ(TextOf("ItemPrompt"), "Obtain Bucket");
  EXPECT_TRUE(Tap("ItemPrompt"));
  EXPECT_EQ(InventoryManager::Instance->Buckets(), 1);
  EXPECT_EQ(Prefs::GetInt("ItemBucket"), 1);
  EXPECT_FALSE(Find("Bucket1")->ActiveSelf());
  EXPECT_FALSE(Shown("ItemPrompt"));
}

}  // namespace
