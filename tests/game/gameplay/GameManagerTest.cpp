// The game state manager: progress restored at start and reset after the last level, installed
// objects, currency, EXP, the shop purchase, installations and freezing the player.

#include <gtest/gtest.h>
#include <signal.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Widgets.h"
#include "game/player/CharacterControllerCustom.h"
#include "game/gameplay/GameManager.h"
#include "game/state/InventoryManager.h"
#include "game/state/PlayerPrefsKeys.h"
#include "tests/game/GameplayScene.h"
#include "tests/support/HeadlessGame.h"

namespace {

using engine::Prefs;

// Every key of the table, for checking what a reset leaves.
const std::vector<std::string_view> kAllKeys = {
    PlayerPrefsKeys::IntroPlayed, PlayerPrefsKeys::CurrentObjective, PlayerPrefsKeys::Rank, PlayerPrefsKeys::EXP,
    PlayerPrefsKeys::FirstTime, PlayerPrefsKeys::Level, PlayerPrefsKeys::SignedIn, PlayerPrefsKeys::Sound,
    PlayerPrefsKeys::ItemFlower, PlayerPrefsKeys::ItemSolarPanel, PlayerPrefsKeys::ItemWindTurbine,
    PlayerPrefsKeys::ItemBucket, PlayerPrefsKeys::ItemWater, PlayerPrefsKeys::ItemSeed,
    PlayerPrefsKeys::ItemWaterCollector, PlayerPrefsKeys::Currency, PlayerPrefsKeys::WaterCollectorsInstalled,
    PlayerPrefsKeys::SolarPanelssInstalled, PlayerPrefsKeys::WindTurbinesInstalled, PlayerPrefsKeys::UserName,
    PlayerPrefsKeys::DBUserName, PlayerPrefsKeys::Graphics, PlayerPrefsKeys::Guest, PlayerPrefsKeys::Language,
    PlayerPrefsKeys::Plantable1, PlayerPrefsKeys::Plantable2, PlayerPrefsKeys::Plantable3,
    PlayerPrefsKeys::Plantable4, PlayerPrefsKeys::Plantable5, PlayerPrefsKeys::Plantable6};

// Each test writes the progress it needs to the preference store, calls Begin to have the manager
// restore it, then compares the manager's totals, the stored keys and the objects shown. The three
// can differ on purpose, as installed counts do until they are saved, so they are checked
// separately.
struct GameManagerTest : mvtest::HeadlessGame {
  GameManager& Gm() { return *GameManager::Instance; }
  // Loads the scene over what the store holds now and runs its start.
  void Begin() {
    // The first manager created keeps the instance while it lives, so the old scene has to go
    // before the new one loads; otherwise Gm() would still give the old manager.
    World().DestroyAll();
    LoadObjects(kGameplayScene);
    StepFrames(1);
  }
  // Returns names in the order given, so a result can be compared with a plain list. It reads each
  // object's own flag, whatever its parents' are.
  std::vector<std::string> ActiveOf(std::initializer_list<const char*> names) {
    std::vector<std::string> active;
    for (const char* name : names)
      if (Find(name)->ActiveSelf()) active.push_back(name);
    return active;
  }
  std::vector<std::string> ActiveLevels() {
    return ActiveOf({"Level1", "Level2", "Level3", "Level4", "Level5", "Level6", "Level7", "Level8"});
  }
  // The shop's label comes first, then the one on the display; both must follow each change of the
  // total.
  std::vector<std::string> Labels() {
    return {Get<engine::Text>("ShopCurrency")->GetText(), Get<engine::Text>("HudCurrency")->GetText()};
  }
  // The result follows the order of kAllKeys, not the order of writing, and a key that isn't in
  // that table goes unnoticed.
  std::vector<std::string> StoredKeys() {
    std::vector<std::string> keys;
    for (auto key : kAllKeys)
      if (Prefs::HasKey(key)) keys.emplace_back(key);
    return keys;
  }
};

// Covers a store without a level, one in the middle and the last one. An absent level is played
// and stored as 1.
TEST_F(GameManagerTest, StartRestoresProgressAndActivatesTheStoredLevelTwoSecondsLater) {
  struct Case {
    int level;  // -1: absent
    const char* activated;
  } cases[] = {{-1, "Level1"}, {3, "Level3"}, {8, "Level8"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    // The previous case's start stored defaults and a level, which would hide what an absent key
    // leads to.
    Prefs::DeleteAll();
    if (c.level >= 0) Prefs::SetInt("Level", c.level);
    Prefs::SetInt("Currency", 2500);
    Prefs::SetInt("EXP", 300);
    Begin();
    EXPECT_EQ(Prefs::GetInt("Level"), c.level >= 0 ? c.level : 1);
    EXPECT_EQ(Gm().CurrentLevel(), c.level >= 0 ? c.level : 1);
    EXPECT_EQ(Gm().TotalCurrency(), 2500);
    EXPECT_EQ(Gm().TotalEXP(), 300);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"2500", "2500"}));
    EXPECT_FALSE(Gm().IsPlayerInGarden());
    // Read with -1 as the fallback, so a stored 0 is told from a key that was never written.
    for (const char* key : {"Language", "WaterCollectorsInstalled", "SolarPanelsInstalled", "WindTurbinesInstalled"})
      EXPECT_EQ(Prefs::GetInt(key, -1), 0) << key;
    // The checks at 1.9 and 2.1 seconds enclose the two-second wait.
    StepSeconds(1.9);
    EXPECT_TRUE(ActiveLevels().empty());
    StepSeconds(0.2);
    EXPECT_EQ(ActiveLevels(), std::vector<std::string>{c.activated});
  }
}

// The lowest integer is a case of its own because taking one from it, as turning a level into an
// array index does, would overflow. The text reads as the integer 0, so it gives the same warning
// as a stored zero.
TEST_F(GameManagerTest, AStoredLevelBelowOneOrNotAnIntegerPlaysLevelOneWithOneWarning) {
  struct Case {
    const char* name;
    void (*store)();
    const char* warning;
  } cases[] = {
      {"zero", [] { Prefs::SetInt("Level", 0); }, "The stored level 0 is not a level: playing level 1"},
      {"negative", [] { Prefs::SetInt("Level", -3); }, "The stored level -3 is not a level: playing level 1"},
      {"lowest integer", [] { Prefs::SetInt("Level", INT_MIN); },
       "The stored level -2147483648 is not a level: playing level 1"},
      {"a text", [] { Prefs::SetString("Level", "three"); }, "The stored level 0 is not a level: playing level 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::DeleteAll();
    log.Clear();
    c.store();
    Begin();
    EXPECT_EQ(Gm().CurrentLevel(), 1);
    // The store is corrected too, not just the level in memory, so a later start finds a valid
    // level.
    EXPECT_EQ(Prefs::GetInt("Level"), 1);
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning), std::vector<std::string>{c.warning});
    StepSeconds(2.1);
    EXPECT_EQ(ActiveLevels(), std::vector<std::string>{"Level1"});
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "There is no object for level"));
  }
}

// A new round starts as a new install does: with the start-up scene's currency, which a round begun
// without a relaunch would otherwise never get.
TEST_F(GameManagerTest, AfterTheLastLevelProgressResetsKeepingOnlyEXPAndTheUserName) {
  // One past the eighth and last level: this is how a finished play-through is stored.
  Prefs::SetInt("Level", 9);
  Prefs::SetInt("EXP", 2700);
  Prefs::SetString("UserName", "player4908");
  for (const char* key : {"IntroPlayed", "SignedIn", "Language", "Sound", "Graphics", "Guest", "Plantable3"})
    Prefs::SetInt(key, 1);
  // Differs from the starting currency of 9999, so the labels below show that the reset replaced
  // it.
  Prefs::SetInt("Currency", 5000);
  Prefs::SetInt("ItemSeed", 20);
  // Five of each is more than the scene's 2 turbines, 3 panels and 1 collector, so all six objects
  // show.
  Prefs::SetInt("WindTurbinesInstalled", 5);
  Prefs::SetInt("SolarPanelsInstalled", 5);
  Prefs::SetInt("WaterCollectorsInstalled", 5);
  Begin();
  // The finished play-through's objects still show in this scene; the counts are back to 0.
  EXPECT_EQ(ActiveOf({"Turbine1", "Turbine2", "Panel1", "Panel2", "Panel3", "Collector1"}).size(), 6u);
  EXPECT_EQ(Gm().InstalledWindTurbines(), 0);
  EXPECT_EQ(Gm().CurrentLevel(), 1);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"9999", "9999"}));
  EXPECT_EQ(Prefs::GetInt("Currency"), 9999);
  // The reset kept EXP, UserName and Level and stored the starting currency; the later start steps (this one's and the
  // inventory's) stored their defaults again.
  EXPECT_EQ(StoredKeys(), (std::vector<std::string>{"EXP", "Level", "ItemFlower", "ItemSolarPanel", "ItemWindTurbine",
                                                    "ItemBucket", "ItemWater", "ItemSeed", "ItemWaterCollector",
                                                    "Currency", "WaterCollectorsInstalled", "SolarPanelsInstalled",
                                                    "WindTurbinesInstalled", "UserName"}));
  EXPECT_EQ(Prefs::GetInt("EXP"), 2700);
  EXPECT_EQ(Prefs::GetString("UserName"), "player4908");
  EXPECT_EQ(Prefs::GetInt("Level"), 1);
  // The 20 seeds are gone; the key exists again because the inventory stored its default of 0.
  EXPECT_EQ(Prefs::GetInt("ItemSeed"), 0);
  // The new round begins in the same scene, without a reload: the reset happens early enough for
  // the usual delayed activation to pick level 1.
  StepSeconds(2.1);
  EXPECT_EQ(ActiveLevels(), std::vector<std::string>{"Level1"});

  // The next load plays level 1 again with nothing installed shown.
  Begin();
  EXPECT_TRUE(ActiveOf({"Turbine1", "Panel1", "Collector1"}).empty());
}

// A data folder that the test and the fresh process of its death test name alike.
std::filesystem::path SharedDataDir(size_t index) {
  // The running binary's path is the same in both processes, where a process id or a random name
  // would differ. Hashing it also keeps builds at different paths apart, and the index keeps the
  // cases apart.
  const std::string binary = std::filesystem::read_symlink("/proc/self/exe").string();
  return std::filesystem::path(::testing::TempDir()) /
         ("mv-reset-kill-" + std::to_string(std::hash<std::string>{}(binary)) + "-" + std::to_string(index));
}

// Kills the game right after a chosen write and opens the folder again as the next start would. A
// death after any of the batch's own keys must leave the finished play-through whole, while one at
// the first write after the batch must find the reset complete. Splitting the batch, or moving a
// write out of it, would let a half-done reset be found.
TEST_F(GameManagerTest, AGameKilledDuringTheResetFindsTheFinishedPlayThroughOrTheFreshOne) {
  // The game dies in a fresh process: a forked one would inherit the locks of this one's threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* killAt;  // the key whose write the game dies right after ("" for deleting every key)
    bool reset;          // what the next start finds: the reset done, or not begun
  };
  // The first write after the batch: the installed count, which the reset deleted.
  const Case cases[] = {{"", false},       {"EXP", false},      {"UserName", false},
                        {"Level", false},  {"Currency", false}, {"WaterCollectorsInstalled", true}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(std::string("killed after the write of \"") + c.killAt + "\"");
    const std::filesystem::path dir = SharedDataDir(i);
    // The fresh process runs the test from its top up to the death statement, so this set-up runs
    // there too and has to begin from an empty folder each time.
    std::filesystem::remove_all(dir);
    {
      // Lives in a block of its own, so this store is closed before the game that is to die opens
      // the same folder.
      engine::PreferenceStore played(dir);
      for (const char* key : {"IntroPlayed", "Language", "Sound"}) played.SetInt(key, 1);
      played.SetInt("Level", 9);
      played.SetInt("EXP", 2700);
      played.SetString("UserName", "player4908");
      played.SetInt("Currency", 5000);
      played.SetInt("WaterCollectorsInstalled", 5);
    }
    // SIGKILL can't be caught, so no destructor or late write gets a chance to complete the data.
    // If the awaited key is never written, the statement runs to its end and the check fails, so a
    // case can't pass by missing its moment.
    EXPECT_EXIT(
        {
          engine::PreferenceStore store(dir);
          engine::PreferenceStore::SetCurrent(&store);
          store.SetAfterWrite([&](std::string_view key) {
            if (key == c.killAt) raise(SIGKILL);
          });
          Begin();
        },
        ::testing::KilledBySignal(SIGKILL), "");
    {
      engine::PreferenceStore next(dir);
      EXPECT_EQ(next.GetInt("EXP"), 2700);
      EXPECT_EQ(next.GetString("UserName"), "player4908");
      // Level and Sound are judged together: 9 with Sound is the old state, 1 without it the new
      // one. A mixture fails, whichever half came first.
      EXPECT_EQ(next.GetInt("Level"), c.reset ? 1 : 9);
      EXPECT_EQ(next.HasKey("Sound"), !c.reset);
    }
    std::filesystem::remove_all(dir);
  }
}

// A stored count shows that many objects from the front of the array: 2 panels show Panel1 and
// Panel2 but not Panel3. A count beyond the array shows the whole array, and a negative one shows
// nothing.
TEST_F(GameManagerTest, InstalledObjectsAreShownByTheStoredCountsInArrayOrder) {
  struct Case {
    int turbines, panels, collectors;  // stored; arrays hold 2, 3 and 1
    std::vector<std::string> shown;
  } cases[] = {
      {0, 0, 0, {}},
      {1, 2, 1, {"Turbine1", "Panel1", "Panel2", "Collector1"}},
      {5, -1, 3, {"Turbine1", "Turbine2", "Collector1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.turbines);
    Prefs::SetInt("WindTurbinesInstalled", c.turbines);
    Prefs::SetInt("SolarPanelsInstalled", c.panels);
    Prefs::SetInt("WaterCollectorsInstalled", c.collectors);
    log.Clear();
    Begin();
    EXPECT_EQ(ActiveOf({"Turbine1", "Turbine2", "Panel1", "Panel2", "Panel3", "Collector1"}), c.shown);
    // The counts keep the stored value, not the number shown: 5 turbines stay 5 though two objects
    // exist, and -1 panels stay -1.
    EXPECT_EQ(Gm().InstalledWindTurbines(), c.turbines);
    EXPECT_EQ(Gm().InstalledSolarPanels(), c.panels);
    EXPECT_EQ(Gm().InstalledWaterCollectors(), c.collectors);
  }
}

// The cases build on each other, as the scene is loaded once: 100 + 50 = 150, then 150 + 0 = 150,
// then 150 - 30 = 120. Their order therefore matters.
TEST_F(GameManagerTest, AddCurrencyAddsStoresAndShowsEvenAnAmountItReportsAsInvalid) {
  Prefs::SetInt("Currency", 100);
  Begin();
  struct Case {
    int amount;
    int total;
    const char* error;
  } cases[] = {{50, 150, nullptr}, {0, 150, "Invalid currency number: 0"}, {-30, 120, "Invalid currency number: -30"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    log.Clear();
    Gm().AddCurrency(c.amount);
    EXPECT_EQ(Gm().TotalCurrency(), c.total);
    EXPECT_EQ(Prefs::GetInt("Currency"), c.total);
    EXPECT_EQ(Labels(), std::vector<std::string>(2, std::to_string(c.total)));
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{});
  }
}

// Zero and negative amounts change nothing and log one error. At INT_MAX the total stays where it
// is instead of wrapping to a negative number, and that still counts as a valid gain.
TEST_F(GameManagerTest, AddEXPAddsAndStoresPositiveAmountsOnly) {
  struct Case {
    int stored;
    int amount;
    int total;
    bool uploads;
  } cases[] = {{300, 100, 400, true}, {300, 0, 300, false}, {300, -5, 300, false}, {INT_MAX, 100, INT_MAX, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    Prefs::SetInt("EXP", c.stored);
    Begin();
    // Cleared after the start, so that its messages don't count as the call's.
    log.Clear();
    Gm().AddEXP(c.amount);
    EXPECT_EQ(Gm().TotalEXP(), c.total);
    EXPECT_EQ(Prefs::GetInt("EXP"), c.total);
    // The log line with the user name stands for the upload, which a refused amount must not
    // begin.
    EXPECT_EQ(log.Contains("Username: "), c.uploads);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), c.uploads ? 0u : 1u);
  }
}

// 1000 is exactly the price and leaves 0, while 999 is one short and changes nothing.
TEST_F(GameManagerTest, BuyingObtainsTheItemBeforeTakingThePriceAndNeedsEnoughCurrency) {
  struct Case {
    int currency;
    bool bought;
  } cases[] = {{1000, true}, {2500, true}, {999, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.currency);
    Prefs::DeleteAll();
    Prefs::SetInt("Currency", c.currency);
    Begin();
    EXPECT_EQ(Get<engine::Text>("Price")->GetText(), "1000");
    std::vector<int> seen;  // the total while the inventory tells its listeners
    // The listener runs while the item is being added, so it records which of the two steps came
    // first. With 2500 it must see 2500, and the total is 1500 only after the press is done.
    InventoryManager::Instance->_InjectedAction.Add(
        engine::Action::FromFunction([&] { seen.push_back(Gm().TotalCurrency()); }));
    log.Clear();
    Press("Buy");
    const int left = c.bought ? c.currency - 1000 : c.currency;
    EXPECT_EQ(Gm().TotalCurrency(), left);
    EXPECT_EQ(Prefs::GetInt("Currency"), left);
    EXPECT_EQ(Labels(), std::vector<std::string>(2, std::to_string(left)));
    EXPECT_EQ(InventoryManager::Instance->SolarPanel(), c.bought ? 1 : 0);
    EXPECT_EQ(seen, c.bought ? std::vector<int>{c.currency} : std::vector<int>{});
    EXPECT_EQ(log.Contains("Not enough currency to buy this item: SolarPanel"), !c.bought);
  }
}

// The object shown is the one handed in, not the next in its array: Panel2 appears although Panel1
// is still hidden. Held items go from 1 to 0 and from 3 to 2, while 0 stays 0 and the installation
// is counted all the same.
TEST_F(GameManagerTest, InstallsCountRemoveTheItemAndRevealTheObjectWhateverTheInventoryHolds) {
  using Install = void (GameManager::*)(engine::Transform&);
  struct Case {
    Install install;
    const char* object;
    const char* itemKey;
    const char* savedKey;
    int held;
  } cases[] = {
      {&GameManager::InstallWaterCollector, "Collector1", "ItemWaterCollector", "WaterCollectorsInstalled", 1},
      {&GameManager::InstallSolarPanel, "Panel2", "ItemSolarPanel", "SolarPanelsInstalled", 0},
      {&GameManager::InstallWindTurbine, "Turbine1", "ItemWindTurbine", "WindTurbinesInstalled", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.object);
    Prefs::DeleteAll();
    // Stored before Begin, because the inventory takes its amounts from the store at its start.
    Prefs::SetInt(c.itemKey, c.held);
    Begin();
    (Gm().*c.install)(Find(c.object)->GetTransform());
    EXPECT_TRUE(Find(c.object)->ActiveSelf());
    EXPECT_EQ(Prefs::GetInt(c.itemKey), c.held > 0 ? c.held - 1 : 0);
    EXPECT_EQ(Prefs::GetInt(c.savedKey), 0);  // counted in memory until the level completes
    // Until this call the store still holds 0, so an installation in a level that isn't completed
    // is not kept.
    Gm().SaveInstalledData();
    EXPECT_EQ(Prefs::GetInt(c.savedKey), 1);
  }
}

TEST_F(GameManagerTest, FreezingStandsThePlayerIdleHidesTheCameraAndDisablesTheController) {
  Begin();
  auto* animator = Get<engine::Animator>("Player");
  auto* controller = Get<CharacterControllerCustom>("Player");
  // Sets a player running in mid-jump, so that each value checked below has to be changed by the
  // freeze.
  animator->SetFloat("Speed", 4.0f);
  animator->SetFloat("MotionSpeed", 1.0f);
  animator->SetBool("Jump", true);
  animator->SetBool("Grounded", false);
  Gm().DisablePlayerMovement();
  EXPECT_EQ(animator->GetFloat("Speed"), 0.0f);
  EXPECT_EQ(animator->GetFloat("MotionSpeed"), 0.0f);
  EXPECT_FALSE(animator->GetBool("Jump"));
  EXPECT_TRUE(animator->GetBool("Grounded"));
  EXPECT_FALSE(Find("PlayerFollowCamera")->ActiveSelf());
  EXPECT_FALSE(controller->Enabled());
  // Undoes the camera and controller parts; a caller that freezes the player has to pair it with
  // this call.
  Gm().EnablePlayerMovement();
  EXPECT_TRUE(Find("PlayerFollowCamera")->ActiveSelf());
  EXPECT_TRUE(controller->Enabled());
}

TEST_F(GameManagerTest, TheFirstGameManagerCreatedKeepsTheInstance) {
  Begin();
  GameManager* first = &Gm();
  // Created while the first one lives, so it must leave the instance alone.
  World().CreateObject("Second")->AddComponent<GameManager>();
  EXPECT_EQ(GameManager::Instance.GetOrNull(), first);
  World().DestroyAll();
  // The instance empties with its manager, which lets the next scene's manager take it.
  EXPECT_FALSE(GameManager::Instance);
}

}  // namespace
