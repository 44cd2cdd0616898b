// Installation spots and the turbine rotor.

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "game/gameplay/GameManager.h"
#include "game/state/InventoryManager.h"
#include "game/world/SolarPanelInstallationTrigger.h"
#include "game/world/TurbineRotator.h"
#include "game/world/WaterCollectorInstallationTrigger.h"
#include "game/world/WindTurbineInstallTrigger.h"
#include "tests/game/world/WorldSpotFixture.h"

namespace {

using engine::Prefs;
using engine::Vec3;

// One spot of each kind on the line z = 0, each beside its hidden model, a second solar-panel
// spot, and a cart: a mover that is not the player.
constexpr const char* kSpots = R"(
  {"id": "panelModel", "name": "PanelModel", "active": false, "transform": {"position": [-10, 0, 3]}},
  {"id": "panelSpot", "name": "SolarPanelSpot", "transform": {"position": [-10, 0, 0]}, "components": [
    {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 2, 2], "center": [0, 1, 0]}},
    {"type": "SolarPanelInstallationTrigger", "fields": {"_Transform": "#panelModel"}}]},
  {"id": "collectorModel", "name": "CollectorModel", "active": false, "transform": {"position": [0, 0, 3]}},
  {"id": "collectorSpot", "name": "WaterCollectorSpot", "transform": {"position": [0, 0, 0]}, "components": [
    {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 2, 2], "center": [0, 1, 0]}},
    {"type": "WaterCollectorInstallationTrigger", "fields": {"_Transform": "#collectorModel"}}]},
  {"id": "turbineModel", "name": "TurbineModel", "active": false, "transform": {"position": [10, 0, 3]}},
  {"id": "turbineSpot", "name": "WindTurbineSpot", "transform": {"position": [10, 0, 0]}, "components": [
    {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 2, 2], "center": [0, 1, 0]}},
    {"type": "WindTurbineInstallTrigger", "fields": {"_Transform": "#turbineModel"}}]},
  {"id": "panelModel2", "name": "PanelModel2", "active": false, "transform": {"position": [-20, 0, 3]}},
  {"id": "panelSpot2", "name": "SolarPanelSpot2", "transform": {"position": [-20, 0, 0]}, "components": [
    {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 2, 2], "center": [0, 1, 0]}},
    {"type": "SolarPanelInstallationTrigger", "fields": {"_Transform": "#panelModel2"}}]},
  {"id": "cart", "name": "Cart", "transform": {"position": [0, 0, -20]}, "components": [
    {"type": "CharacterMover", "fields": {"radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]}}]})";

// A level's check: notes the installed count it sees when the inventory changes.
class InstallCheck : public engine::Component {
  MV_COMPONENT(InstallCheck)
 public:
  // Stays -1 until the first notification, so a check that never ran cannot pass for a count of 0.
  int seen = -1;
  // Reads the count while the notification is running, which records the order of counting and
  // removing; a reading after the tap could not tell the two orders apart.
  void Check() { seen = GameManager::Instance->InstalledSolarPanels(); }
};

// Walks the player or the cart into the spots of kSpots and compares the static action slot with
// the action each spot should have stored. Begin comes first in a test, since the other helpers
// look objects up in the loaded scene.
struct InstallationSpotTest : mvtest::WorldSpotTest {
  void Begin() { WorldSpotTest::Begin(kSpots); }
  // Sets the position directly and then runs one frame, in which the trigger volumes notice the
  // change. The cart stays on the line z = 0, so x alone decides which spot it stands in.
  void MoveCart(float x) {
    Find("Cart")->GetTransform().SetPosition({x, 0, 0});
    StepFrames(1);
  }
  // The volumes reach from x = -21 to x = 11, so x = 40 is outside all of them.
  void Away() { WalkTo(40); }
  // Builds the action the named spot would store, from its own component and that component's
  // Install, for comparison with the slot. The last branch takes the component without a check, so
  // the name must belong to one of the three kinds of spot.
  engine::Action InstallOf(const char* spot) {
    engine::GameObject* o = Find(spot);
    if (auto* s = o->GetComponent<SolarPanelInstallationTrigger>()) return MV_ACTION(s, SolarPanelInstallationTrigger::Install);
    if (auto* s = o->GetComponent<WaterCollectorInstallationTrigger>())
      return MV_ACTION(s, WaterCollectorInstallationTrigger::Install);
    auto* s = o->GetComponent<WindTurbineInstallTrigger>();
    return MV_ACTION(s, WindTurbineInstallTrigger::Install);
  }
};

TEST_F(InstallationSpotTest, EachSpotOffersItsInstallationInTheLanguageReadAtStart) {
  // An absent key and 0 both give the English text. The row with language 2 shows that a value
  // other than 0 and 1 gives the Bangla text too.
  const struct {
    int language;  // -1: absent
    float at;
    const char* spot;
    const char* text;
  } cases[] = {
      {-1, -10, "SolarPanelSpot", "Install Solar Panel"},
      {0, 0, "WaterCollectorSpot", "Install Water Collector"},
      {0, 10, "WindTurbineSpot", "Install Wind Turbine"},
      {1, -10, "SolarPanelSpot", "সোলার প্যানেল ইনস্টল করুন"},
      {1, 0, "WaterCollectorSpot", "জল সংগ্রাহক ইনস্টল করুন"},
      {2, 10, "WindTurbineSpot", "'Wind Turbine' ইনস্টল করুন"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The load in the previous case stored a language, so the key has to go before the absent case
    // can be tried.
    Prefs::DeleteKey("Language");
    if (c.language >= 0) Prefs::SetInt("Language", c.language);
    // The slot is static and outlives a reload. The previous case ended with its action still
    // stored, which would fail the check that the cart leaves the slot empty.
    UIManager::_CurrentAction = {};
    Begin();
    // For the absent case max(-1, 0) is 0: the start writes the missing key with the default
    // language.
    EXPECT_EQ(Prefs::GetInt("Language", -1), std::max(c.language, 0));
    MoveCart(c.at);  // not the player: nothing happens
    EXPECT_FALSE(PromptShown());
    EXPECT_FALSE(UIManager::_CurrentAction);
    WalkTo(c.at);
    EXPECT_TRUE(PromptShown());
    EXPECT_EQ(PromptText(), c.text);
    EXPECT_EQ(UIManager::_CurrentAction, InstallOf(c.spot));
    // The player is still inside, so the cart's exit must not hide the prompt.
    MoveCart(40);
    EXPECT_TRUE(PromptShown());
  }
}

TEST_F(InstallationSpotTest, TakingThePromptHidesTheSpotShowsTheModelAndCountsBeforeTheItemGoes) {
  // Two panels, one for each panel spot: the stock goes 2, 1, 0 while the installed count goes 0,
  // 1, 2.
  Prefs::SetInt("ItemSolarPanel", 2);
  Begin();
  auto* check = World().CreateObject("Level4")->AddComponent<InstallCheck>();
  // Registered before the tap, because the notification under test is raised during the
  // installation itself.
  InventoryManager::Instance->InjectOnInventoryChangeAction(MV_ACTION(check, InstallCheck::Check));
  WalkTo(-10);
  Press("Prompt");
  EXPECT_FALSE(Find("SolarPanelSpot")->ActiveSelf());
  EXPECT_TRUE(Find("PanelModel")->ActiveSelf());
  EXPECT_FALSE(Find("PanelModel2")->ActiveSelf());
  EXPECT_EQ(GameManager::Instance->InstalledSolarPanels(), 1);
  // Were the item removed before the count was raised, the check would have seen 0 here.
  EXPECT_EQ(check->seen, 1) << "the removal's notification sees the new count";
  EXPECT_EQ(InventoryManager::Instance->SolarPanel(), 1);
  EXPECT_FALSE(PromptShown());
  // The player still stands where the spot was, so a spot left active could show its prompt again
  // in this frame.
  StepFrames(1);
  EXPECT_FALSE(PromptShown()) << "the spot does not offer itself again";

  WalkTo(-20);  // a second spot of the kind installs once more
  Press("Prompt");
  EXPECT_TRUE(Find("PanelModel2")->ActiveSelf());
  EXPECT_EQ(GameManager::Instance->InstalledSolarPanels(), 2);
  EXPECT_EQ(InventoryManager::Instance->SolarPanel(), 0);
}

TEST_F(InstallationSpotTest, WithNoneOfTheItemNothingIsInstalledAndTheSpotStays) {
  // Stock of another kind must neither allow the turbine's installation nor be spent by it, so the
  // three panels are counted again at the end.
  Prefs::SetInt("ItemSolarPanel", 3);
  Begin();
  WalkTo(10);
  Press("Prompt");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No WindTurbine in the inventory to install"));
  EXPECT_TRUE(Find("WindTurbineSpot")->ActiveSelf());
  EXPECT_FALSE(Find("TurbineModel")->ActiveSelf());
  EXPECT_EQ(GameManager::Instance->InstalledWindTurbines(), 0);
  EXPECT_EQ(InventoryManager::Instance->SolarPanel(), 3);

  // Once there is one, the same spot installs it.
  InventoryManager::Instance->ObtainItem(ItemName::WindTurbine, 1);
  // The offer is made on entry, so the player steps out and back in to get a new one.
  Away();
  WalkTo(10);
  Press("Prompt");
  EXPECT_TRUE(Find("TurbineModel")->ActiveSelf());
  EXPECT_EQ(GameManager::Instance->InstalledWindTurbines(), 1);
  EXPECT_EQ(InventoryManager::Instance->WindTurbines(), 0);
}

TEST_F(InstallationSpotTest, LeavingHidesThePromptAndTakesBackOnlyTheSpotsOwnAction) {
  // With a collector in stock, the tap after leaving would install it if the action were still in
  // the slot. The hidden model therefore proves that the slot was emptied, not that the item was
  // lacking.
  Prefs::SetInt("ItemWaterCollector", 1);
  Begin();
  WalkTo(0);
  Away();
  EXPECT_FALSE(PromptShown());
  EXPECT_EQ(PromptText(), "");
  EXPECT_FALSE(UIManager::_CurrentAction) << "no prompt elsewhere installs here";
  Press("Prompt");
  EXPECT_FALSE(Find("CollectorModel")->ActiveSelf());

  // Another spot's action stored meanwhile stays.
  WalkTo(0);
  // The panel spot's action replaces the collector's while the player stands in the collector's
  // volume. On leaving, the collector spot finds an action that is not its own and must let it
  // stay.
  engine::Action other = InstallOf("SolarPanelSpot");
  UIManager::Instance->SetCurrentAction(other);
  Away();
  EXPECT_EQ(UIManager::_CurrentAction, other);
}

struct TurbineRotatorTest : mvtest::HeadlessGame {
  // The cast to a reference throws if the runtime's clock is not a virtual one, so a wrong setup
  // fails at once.
  engine::VirtualClock& Clock() { return dynamic_cast<engine::VirtualClock&>(Runtime().GetClock()); }
};

// The expected angle is 30 degrees times 3 s times the time scale: 90 at full speed, 45 at half
// speed and 0 when paused. The axis of length 2 must still give 90, so its length does not affect
// the speed. Frames of 0.5 s reach the same 90 in six steps of 15 degrees.
TEST_F(TurbineRotatorTest, TurnsThirtyDegreesPerSecondOfGameTimeAboutItsOwnAxisAtAnyFrameRate) {
  const struct {
    const char* axis;  // scene field, or nullptr for the default
    Vec3 turnsAbout;   // in the rotor's own space
    float frameSeconds;
    float timeScale;
    float degrees;     // after 3 s of real time
  } cases[] = {
      {nullptr, {0, 1, 0}, 1.0f / 60, 1.0f, 90},
      {"[0, 0, 1]", {0, 0, 1}, 1.0f / 20, 1.0f, 90},
      {"[0, 0, 2]", {0, 0, 1}, 0.5f, 1.0f, 90},
      {"[1, 0, 0]", {1, 0, 0}, 1.0f / 60, 0.5f, 45},
      {"[0, 1, 0]", {0, 1, 0}, 1.0f / 60, 0.0f, 0},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(n);
    // Each case gets names of its own, so that Find returns this case's rotor and not an earlier
    // one.
    std::string name = "Rotor" + std::to_string(n++);
    // Without an axis the fields object is left out altogether, so the component's default
    // applies.
    std::string fields = c.axis ? std::string(R"(, "fields": {"axis": )") + c.axis + "}" : "";
    // The rotor sits turned on a hub, so its own axis is not the world's.
    LoadObjects(R"({"objects": [{"id": "hub", "name": "Hub)" + name + R"(", "transform": {"rotation": [0, 90, 30]}},
      {"id": "r", "name": ")" + name + R"(", "parent": "#hub", "transform": {"rotation": [10, 20, 0]},
       "components": [{"type": "TurbineRotator")" + fields + "}]}]}");
    engine::Transform& rotor = Find(name)->GetTransform();
    // Taken before any frame runs, because the turn is measured from this rotation.
    engine::Quat start = rotor.LocalRotation();
    // Both settings are made in every case, since the clock would otherwise keep those of the case
    // before.
    Clock().SetFrameSeconds(c.frameSeconds);
    Clock().SetTimeScale(c.timeScale);
    StepSeconds(3.0);
    // A turn about the rotor's own axis gives now = start * turn, so multiplying by the inverse of
    // start on the left leaves the turn alone. The order matters: now * inverse(start) would give
    // the axis in the hub's space.
    engine::Quat turn = glm::inverse(start) * rotor.LocalRotation();  // in the rotor's own space
    EXPECT_NEAR(glm::degrees(glm::angle(turn)), c.degrees, 0.05f);
    // A rotation of 0 degrees has no meaningful axis. For the others, a dot product near 1 also
    // fixes the direction, as a turn the opposite way would give -1.
    if (c.degrees > 0) {
      EXPECT_NEAR(glm::dot(glm::axis(turn), c.turnsAbout), 1.0f, 1e-4f);
    }
    // The finished hub is switched off together with its rotor, so that only the current case's
    // rotor turns.
    Find("Hub" + name)->SetActive(false);
  }
}

}  // namespace
