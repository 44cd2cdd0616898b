// The start-up bar, the menu's manager, splash and settings on small scenes of their own.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widgets.h"
#include "game/menu/LoadingBar.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/PrivacyPolicyPage.h"
#include "game/menu/Settings.h"
#include "tests/support/HeadlessGame.h"

namespace {

using engine::Prefs;

// Loads small JSON scenes holding the real start-up bar, menu manager, splash and settings
// components and steps them on a controlled clock. Preferences are normally written before a scene
// is begun, because the components read them as they start. The tests then call the components'
// public methods or let time pass, and check the stored values, the active panels and the box
// sprites. Preferences, audio output, quality level and the two URL settings live outside the
// scene, so destroying the world between table cases does not reset them.
constexpr const char* kStartupScene = R"({"objects": [
  {"id": "bar", "name": "StartupBar", "components": [{"type": "Image", "fields": {"fillAmount": 0}},
    {"type": "LoadingBar", "fields": {"Bar_Img": "#bar/Image", "waitTime": 10}}]}
]})";

// Splash starts hidden and Login shown, the reverse of what the menu's start must leave, so the
// start test can only pass if the manager really switches both.
constexpr const char* kMenuScene = R"({"objects": [
  {"id": "splash", "name": "Splash", "active": false, "components": [{"type": "SplashScreen", "fields": {
    "_homeScreen": "#home"}}]},
  {"id": "login", "name": "Login"},
  {"id": "home", "name": "Home", "active": false},
  {"id": "currency", "name": "Currency", "components": [{"type": "Text"}]},
  {"id": "english", "name": "English", "components": [{"type": "Image"}]},
  {"id": "bangla", "name": "Bangla", "components": [{"type": "Image"}]},
  {"id": "bar", "name": "Bar", "components": [{"type": "Image", "fields": {"fillAmount": 0}}]},
  {"id": "menu", "name": "Menu", "components": [{"type": "AudioSource"}, {"type": "MainMenuManager", "fields": {
    "_ButtonClick": "clip:click", "_SplashScreen": "#splash", "_LoginScreen": "#login", "_HomeScreen": "#home",
    "_CurrencyText": "#currency/Text", "_EnglishCheckBox": "#english/Image", "_BanglaCheckBox": "#bangla/Image",
    "_Check": "sprite:check", "_UnCheck": "sprite:uncheck", "_LoadingBar": "#bar/Image"}}]}
]})";

// The three box images are given no sprite, so a null sprite later means that Settings has not
// touched the box.
constexpr const char* kSettingsScene = R"({"objects": [
  {"id": "low", "name": "Low", "components": [{"type": "Image"}]},
  {"id": "medium", "name": "Medium", "components": [{"type": "Image"}]},
  {"id": "high", "name": "High", "components": [{"type": "Image"}]},
  {"id": "settings", "name": "Settings", "components": [{"type": "Settings", "fields": {
    "_CheckSprite": "sprite:check", "_UnCheckSprite": "sprite:uncheck",
    "_LowImage": "#low/Image", "_MediumImage": "#medium/Image", "_HighImage": "#high/Image"}}]}
]})";

struct MenuComponentsTest : mvtest::HeadlessGame {
  engine::NullAudioOutput sounds;

  void SetUp() override { engine::Audio::SetOutput(&sounds); }
  // These settings are static and outlive the fixture. The audio output must let go of the member
  // recorder before it is destroyed, and the URL opener may still hold a reference to a test's
  // local vector.
  void TearDown() override {
    engine::Audio::SetOutput(nullptr);
    engine::Application::SetUrlOpener(nullptr);
    engine::QualitySettings::SetQualityLevel(0);
    PrivacyPolicyPage::SetUrl("");
  }

  // Loads the objects and runs their start.
  void Begin(const char* scene) {
    LoadObjects(scene);
    // One frame is enough for the start code to run; a test that must change a field before that
    // calls LoadObjects itself.
    StepFrames(1);
  }
  MainMenuManager& Menu() { return *MainMenuManager::Instance; }
  const engine::Sprite* Check() { return Runtime().Assets().Get<engine::Sprite>("check"); }
  const engine::Sprite* UnCheck() { return Runtime().Assets().Get<engine::Sprite>("uncheck"); }
  const engine::Sprite* Box(std::string_view name) { return Get<engine::Image>(name)->GetSprite(); }
  int Active() { return Runtime().Scenes().ActiveSceneBuildIndex(); }
};

// ---- start-up scene -----------------------------------------------------------------------------

TEST_F(MenuComponentsTest, StartupBarFillsOverItsWaitTimeThenLoadsTheMenuOnce) {
  Prefs::SetInt("Currency", 120);
  Begin(kStartupScene);
  EXPECT_EQ(Prefs::GetInt("Currency"), 9999);
  auto* bar = Get<LoadingBar>("StartupBar");
  // Half of the 10 s wait gives a fill of 0.5; the tolerance of 0.01 allows for 0.1 s, which
  // covers the frame Begin has already run.
  StepSeconds(5.0);
  EXPECT_NEAR(Get<engine::Image>("StartupBar")->FillAmount(), 0.5f, 0.01f);
  // Stepping single frames stops the test in the very frame the bar fills, so the flag can be seen
  // unset before it and set in it.
  while (Get<engine::Image>("StartupBar")->FillAmount() < 1.0f) {
    EXPECT_FALSE(bar->OneTimeCheck);
    StepFrames(1);
  }
  EXPECT_NEAR(World().GetClock().Time(), 10.0, 0.05);
  EXPECT_TRUE(bar->OneTimeCheck);  // asked for in the frame it filled
  // The load is only requested in the filling frame; the scene changes during the next step, which
  // also removes the bar object.
  EXPECT_NE(Active(), 1);
  StepFrames(1);
  EXPECT_EQ(Active(), 1);
  EXPECT_EQ(World().Find("StartupBar", true), nullptr);

  // The next launch replaces whatever was earned or spent.
  Prefs::SetInt("Currency", 4);
  Begin(kStartupScene);
  EXPECT_EQ(Prefs::GetInt("Currency"), 9999);
}

TEST_F(MenuComponentsTest, StartupBarWithoutAWaitTimeIsFullAtOnce) {
  auto objects = LoadObjects(kStartupScene);
  // The field has to change between loading and the first frame. Begin would already have run a
  // frame with the scene's 10 s wait.
  objects[0]->GetComponent<LoadingBar>()->waitTime = 0.0f;
  StepFrames(1);
  EXPECT_EQ(Get<engine::Image>("StartupBar")->FillAmount(), 1.0f);
  StepFrames(1);
  EXPECT_EQ(Active(), 1);
}

// ---- menu ----------------------------------------------------------------------------------------

TEST_F(MenuComponentsTest, MenuStartShowsTheSplashAndTheStoredSettingsOrStoresTheDefaults) {
  // A value of -1 leaves the key out, and the start must then store sound 1, currency 0 and
  // language 0. Language 2 stays stored as 2 but is drawn as Bengali, so the boxes treat anything
  // other than 0 here as Bengali.
  struct Case {
    const char* what;
    int sound, currency, language;  // -1: absent
    const char* label;
    bool bengali;
  } cases[] = {
      {"empty store", -1, -1, -1, "0", false},
      {"stored values", 0, 9999, 1, "9999", true},
      {"a language the game never stores", 1, 50, 2, "50", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, a key written by the previous case would still be there for a case that needs
    // it absent.
    Prefs::DeleteAll();
    if (c.sound >= 0) Prefs::SetInt("Sound", c.sound);
    if (c.currency >= 0) Prefs::SetInt("Currency", c.currency);
    if (c.language >= 0) Prefs::SetInt("Language", c.language);
    // The previous case's objects have the same names, so they must go before Find and Get can be
    // sure to reach the new scene.
    World().DestroyAll();
    Begin(kMenuScene);
    EXPECT_TRUE(Find("Splash")->ActiveSelf());
    EXPECT_FALSE(Find("Login")->ActiveSelf());
    EXPECT_FALSE(Find("Home")->ActiveSelf());
    EXPECT_EQ(Get<engine::Text>("Currency")->GetText(), c.label);
    // The fallback of -1 tells a key that was never written from one stored as 0.
    EXPECT_EQ(Prefs::GetInt("Sound", -1), c.sound >= 0 ? c.sound : 1);
    EXPECT_EQ(Prefs::GetInt("Currency", -1), c.currency >= 0 ? c.currency : 0);
    EXPECT_EQ(Prefs::GetInt("Language", -1), c.language >= 0 ? c.language : 0);
    EXPECT_EQ(Box("English"), c.bengali ? UnCheck() : Check());
    EXPECT_EQ(Box("Bangla"), c.bengali ? Check() : UnCheck());
  }
}

TEST_F(MenuComponentsTest, SplashGivesWayToTheHomePanelAfterTwoSeconds) {
  Begin(kMenuScene);
  // With Begin's frame this is still just under the 2 s limit, and the further 0.2 s passes it, so
  // the switch is pinned to a narrow window.
  StepSeconds(1.9);
  EXPECT_TRUE(Find("Splash")->ActiveSelf());
  EXPECT_FALSE(Find("Home")->ActiveSelf());
  StepSeconds(0.2);
  EXPECT_FALSE(Find("Splash")->ActiveSelf());
  EXPECT_TRUE(Find("Home")->ActiveSelf());
}

TEST_F(MenuComponentsTest, LanguageButtonsSwitchTheStoredLanguageAndTheBoxesOnlyOnAChange) {
  // Only a press on the language already stored counts as no change. The unknown value 2 differs
  // from both, so either button replaces it: English writes 0 and Bengali writes 1.
  struct Case {
    int stored;
    bool bangla;  // the Bengali button, else the English one
    int expect;
    bool written;
  } cases[] = {
      {0, false, 0, false}, {0, true, 1, true}, {1, true, 1, false},
      {1, false, 0, true},  {2, false, 0, true}, {2, true, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("stored " + std::to_string(c.stored) + (c.bangla ? ", Bengali" : ", English"));
    Prefs::SetInt("Language", c.stored);
    World().DestroyAll();
    Begin(kMenuScene);
    // Taken after Begin because the menu's start stores missing defaults, which would also move
    // the revision and look like a write by the button.
    const uint64_t before = Prefs::Revision();
    c.bangla ? Menu().BanglaLanguageClicked() : Menu().EnglishLanguageClicked();
    EXPECT_EQ(Prefs::GetInt("Language"), c.expect);
    // The stored number alone could not show a needless rewrite of the same value; the revision is
    // there to catch that.
    EXPECT_EQ(Prefs::Revision() != before, c.written);
    EXPECT_EQ(Box("English"), c.expect == 0 ? Check() : UnCheck());
    EXPECT_EQ(Box("Bangla"), c.expect == 0 ? UnCheck() : Check());
  }
}

TEST_F(MenuComponentsTest, SoundButtonTogglesTheSettingAndThePlayClickFollowsIt) {
  const engine::AudioClip* click = Runtime().Assets().Get<engine::AudioClip>("click");
  // An absent setting becomes 1 at the start, so one press gives 0 and a second gives 1 again.
  struct Case {
    int stored;  // -1: absent
    int presses;
    int expect;
  } cases[] = {{-1, 0, 1}, {-1, 1, 0}, {-1, 2, 1}, {0, 0, 0}, {0, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE("stored " + std::to_string(c.stored) + ", " + std::to_string(c.presses) + " presses");
    Prefs::DeleteAll();
    if (c.stored >= 0) Prefs::SetInt("Sound", c.stored);
    World().DestroyAll();
    Begin(kMenuScene);
    for (int i = 0; i < c.presses; ++i) Menu().SoundClick();
    EXPECT_EQ(Prefs::GetInt("Sound"), c.expect);
    // Drops whatever was recorded during the start and the toggling, so the count below belongs to
    // PlayButtonClick alone.
    sounds.Clear();
    Menu().PlayButtonClick();
    const std::vector<engine::PlayRequest> plays = sounds.Plays();
    // The click is sent to the output once with the setting at 1 and not at all with it at 0.
    ASSERT_EQ(plays.size(), c.expect == 1 ? 1u : 0u);
    for (const auto& play : plays) EXPECT_EQ(play.clip, click);
  }
}

TEST_F(MenuComponentsTest, GuestModeStoresTheFlagAndGoToHomeSwapsTheLoginForHome) {
  Begin(kMenuScene);
  // The menu's start has hidden the login panel, so it is shown again to make its closing by
  // GoToHome visible.
  Find("Login")->SetActive(true);
  Menu().GuestMode();
  EXPECT_EQ(Prefs::GetInt("Guest"), 1);
  Menu().GoToHome();
  EXPECT_FALSE(Find("Login")->ActiveSelf());
  EXPECT_TRUE(Find("Home")->ActiveSelf());
}

// ---- settings ------------------------------------------------------------------------------------

TEST_F(MenuComponentsTest, GraphicsQualityIsStoredCheckedAndApplied) {
  Begin(kSettingsScene);
  auto& settings = *Get<Settings>("Settings");
  // The order of the cases matters: 5 and -1 are stored as given but leave the boxes alone, so
  // Medium stays checked from the case with level 1. The platform clamps them, 5 to 2 and -1 to 0.
  struct Case {
    int level;
    const char* checked;  // the box left checked
    int applied;          // what the platform keeps (it clamps into its range)
    bool invalid;
  } cases[] = {
      {0, "Low", 0, false}, {2, "High", 2, false}, {1, "Medium", 1, false}, {5, "Medium", 2, true}, {-1, "Medium", 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    // An error left from an earlier invalid level would otherwise make a valid one look rejected.
    log.Clear();
    settings.ChangeGraphicsSettings(c.level);
    EXPECT_EQ(Prefs::GetInt("Graphics"), c.level);
    EXPECT_EQ(static_cast<int>(settings._qualityLevel), c.level);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.applied);
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, "Invalid input"), c.invalid);
    for (const char* box : {"Low", "Medium", "High"})
      EXPECT_EQ(Box(box), std::string_view(box) == c.checked ? Check() : UnCheck()) << box;
  }
}

TEST_F(MenuComponentsTest, SettingsStartAppliesTheStoredQualityOrStoresLowAndTouchesNothing) {
  // Level 1 differs from the default of 0, so the test would notice if the start applied Low
  // instead of merely storing it.
  engine::QualitySettings::SetQualityLevel(1);
  Begin(kSettingsScene);
  EXPECT_EQ(Prefs::GetInt("Graphics", -1), 0);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
  for (const char* box : {"Low", "Medium", "High"}) EXPECT_EQ(Box(box), nullptr) << box;

  World().DestroyAll();
  // With a value already stored, the start takes the other path: it applies the level and sets the
  // boxes.
  Prefs::SetInt("Graphics", 2);
  Begin(kSettingsScene);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
  EXPECT_EQ(Box("High"), Check());
  EXPECT_EQ(Box("Low"), UnCheck());
}

TEST_F(MenuComponentsTest, PrivacyPolicyOpensTheConfiguredAddressOrTheGamesOwn) {
  std::vector<std::string> opened;
  // The opener records the address in place of a real browser and returns true to report it as
  // opened.
  engine::Application::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  Begin(kSettingsScene);
  auto& settings = *Get<Settings>("Settings");
  settings.PrivacyPolicy();
  PrivacyPolicyPage::SetUrl("https://example.org/privacy");
  settings.PrivacyPolicy();
  // An empty address removes the configured one, so the third call must fall back to the game's
  // own.
  PrivacyPolicyPage::SetUrl("");
  settings.PrivacyPolicy();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://monsoon-village.example/privacy", "https://example.org/privacy",
                                              "https://monsoon-village.example/privacy"}));
}

}  // namespace
