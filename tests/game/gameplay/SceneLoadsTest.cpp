// Reloads and scene changes behind the loading bar, from the gameplay scene and from the menu:
// the bar rises with time while the loaded scene is held, and a load that fails tells the player
// and leaves the current scene running.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/platform/Toast.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Widgets.h"
#include "game/gameplay/GameManager.h"
#include "game/menu/MainMenuManager.h"
#include "tests/game/GameplayScene.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::Prefs;

constexpr const char* kMenuObjects = R"({"objects": [
  {"id": "splash", "name": "Splash"}, {"id": "login", "name": "Login"}, {"id": "home", "name": "Home"},
  {"id": "loading", "name": "MenuLoading"},
  {"id": "currency", "name": "Currency", "components": [{"type": "Text"}]},
  {"id": "english", "name": "English", "components": [{"type": "Image"}]},
  {"id": "bangla", "name": "Bangla", "components": [{"type": "Image"}]},
  {"id": "bar", "name": "MenuBar", "components": [{"type": "Image", "fields": {"fillAmount": 0}}]},
  {"id": "menu", "name": "Menu", "components": [{"type": "MainMenuManager", "fields": {
    "_SplashScreen": "#splash", "_LoginScreen": "#login", "_HomeScreen": "#home", "_LoadingScreen": "#loading",
    "_CurrencyText": "#currency/Text", "_EnglishCheckBox": "#english/Image", "_BanglaCheckBox": "#bangla/Image",
    "_LoadingBar": "#bar/Image"}}]}
]})";

// Each case starts a load from an object set laid over the scene of `from`.
struct Load {
  const char* what;
  const char* objects;
  int from;
  std::function<void()> start;
  int to;
  const char* bar;
};

std::vector<Load> Loads() {
  return {
      {"menu Play", kMenuObjects, 1, [] { MainMenuManager::Instance->LoadGameplay(); }, 2, "MenuBar"},
      {"next level", kGameplayScene, 1, [] { GameManager::Instance->NextLevel(); }, 1, "Bar"},
      {"replay", kGameplayScene, 1, [] { GameManager::Instance->ReplayLevel(); }, 1, "Bar"},
      {"home", kGameplayScene, 2, [] { GameManager::Instance->GoToHome(); }, 1, "Bar"},
  };
}

// The game's content with scenes of a single marker object each ("Scene0" to "Scene2"), which
// a test can spoil.
struct TestContent {
  mvtest::TempDir dir{"mv-content"};
  TestContent() {
    for (const char* folder : {"templates", "sprites", "sounds"})
      fs::copy(fs::path(MV_CONTENT_DIR) / folder, dir.Path() / folder, fs::copy_options::recursive);
    fs::create_directories(dir.Path() / "scenes");
    for (int index : {0, 1, 2}) Mend(index);
  }
  fs::path File(int index) const { return dir.Path() / "scenes" / (std::to_string(index) + "-scene.json"); }
  void Mend(int index) const {
    std::ofstream(File(index)) << R"({"objects": [{"id": "s", "name": "Scene)" << index << R"("}]})";
  }
  void Spoil(int index) const {
    std::ofstream(File(index)) << R"({"objects": [{"id": "x", "components": [{"type": "NoSuchComponent"}]}]})";
  }
};

struct SceneLoadsTest : TestContent, mvtest::HeadlessGame {
  SceneLoadsTest() : HeadlessGame(dir.Path()) {}
  int Active() { return Runtime().Scenes().ActiveSceneBuildIndex(); }
  void Begin(const Load& load) {
    LoadScene(load.from);
    LoadObjects(load.objects);
    StepFrames(1);
  }
};

TEST_F(SceneLoadsTest, TheBarRisesWithTimeAndTheLoadedSceneWaitsUntilItIsFull) {
  Prefs::SetInt("Level", 4);
  for (const Load& load : Loads()) {
    SCOPED_TRACE(load.what);
    Begin(load);
    engine::Image* bar = Get<engine::Image>(load.bar);
    const double started = World().GetClock().Time();
    load.start();
    int frames = 0;
    // The load is staged and held at 0.9 from the next frame on; the scene stays until the bar is full.
    while (bar->FillAmount() < 1.0f) {
      ASSERT_LT(++frames, 200);
      EXPECT_NEAR(bar->FillAmount(), World().GetClock().Time() - started + 1.0 / 60, 0.001);
      StepFrames(1);
      ASSERT_NE(World().Find("Scene" + std::to_string(load.from), true), nullptr) << "replaced before the bar was full";
    }
    EXPECT_NEAR(World().GetClock().Time() - started, 0.9, 0.02);
    StepFrames(1);  // full for one frame, then activation is allowed
    ASSERT_NE(World().Find(load.bar, true), nullptr);
    StepFrames(1);
    EXPECT_EQ(World().Find(load.bar, true), nullptr);
    EXPECT_NE(World().Find("Scene" + std::to_string(load.to), true), nullptr);
    EXPECT_EQ(Active(), load.to);
  }
  // NextLevel stored the next level at once; the reloads kept it; home marked the player signed in.
  EXPECT_EQ(Prefs::GetInt("Level"), 5);
  EXPECT_EQ(Prefs::GetInt("SignedIn"), 1);
}

TEST_F(SceneLoadsTest, NextLevelStoresTheLevelAfterTheStoredOneAndShowsTheLoadingScreen) {
  for (int stored : {-1, 1, 8}) {
    SCOPED_TRACE(stored);
    Begin(Loads()[1]);
    if (stored < 0)
      Prefs::DeleteKey("Level");
    else
      Prefs::SetInt("Level", stored);
    GameManager::Instance->NextLevel();
    EXPECT_TRUE(Find("Loading")->ActiveSelf());
    EXPECT_EQ(Prefs::GetInt("Level"), stored >= 0 ? stored + 1 : 1);
  }
}

TEST_F(SceneLoadsTest, GoingHomeMarksThePlayerSignedInBeforeTheMenuHasLoaded) {
  Begin(Loads()[3]);
  GameManager::Instance->GoToHome();
  EXPECT_EQ(Prefs::GetInt("SignedIn"), 1);
  EXPECT_EQ(Active(), 2);
}

TEST_F(SceneLoadsTest, AFailedLoadTellsThePlayerPutsBackWhatItChangedAndTheSceneGoesOn) {
  struct Case {
    Load load;
    const char* panel;  // the loading panel, shown by the load or by the Play button
    int level;          // "Level" after the failure
  } cases[] = {{Loads()[0], "MenuLoading", 5}, {Loads()[1], "Loading", 5}, {Loads()[3], "Loading", 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.load.what);
    Prefs::SetInt("Level", 5);
    Begin(c.load);
    Spoil(c.load.to);
    engine::Toast::Clear();
    log.Clear();
    Find(c.panel)->SetActive(true);
    c.load.start();
    StepSeconds(2.0);
    EXPECT_EQ(Active(), c.load.from);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Scene " + std::to_string(c.load.to) + " could not be loaded; the current scene goes on"));
    ASSERT_EQ(engine::Toast::History().size(), 1u);
    EXPECT_EQ(engine::Toast::History()[0].text, "Loading failed. Please try again.");
    EXPECT_FALSE(Find(c.panel)->ActiveSelf());
    EXPECT_EQ(Get<engine::Image>(c.load.bar)->FillAmount(), 0.0f);
    EXPECT_EQ(Prefs::GetInt("Level"), c.level);
    // The scene still runs, and a second try behaves the same.
    c.load.start();
    StepSeconds(2.0);
    EXPECT_EQ(engine::Toast::History().size(), 2u);
    EXPECT_EQ(Prefs::GetInt("Level"), c.level);
    Mend(c.load.to);
  }
}

TEST_F(SceneLoadsTest, TheFailureMessageFollowsTheLanguage) {
  Prefs::SetInt("Language", 1);
  Begin(Loads()[3]);
  Spoil(1);
  engine::Toast::Clear();
  GameManager::Instance->GoToHome();
  StepSeconds(2.0);
  ASSERT_EQ(engine::Toast::History().size(), 1u);
  EXPECT_EQ(engine::Toast::History()[0].text, "লোড করা যায়নি। আবার চেষ্টা করুন।");
  EXPECT_EQ(engine::Toast::History()[0].length, engine::Toast::Length::Long);
}

}  // namespace
