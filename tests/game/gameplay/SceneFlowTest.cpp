// The game's own scenes played from the start: the start-up bar, the menu, Play, the intro, the
// boat and the end of the last level, with taps on the widgets as they are laid out and keys.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/ComponentMemory.h"
#include "engine/core/SlabAllocator.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Toast.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/PointerPanel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widgets.h"
#include "game/gameplay/GameManager.h"
#include "tests/support/HeadlessGame.h"

namespace {

using engine::Prefs;
using engine::Vec3;

// Drives the real scenes by stepping simulated time and tapping widgets, then checks the active
// scene, the widgets and the stored preferences. Build index 0 is the start-up scene, 1 the menu
// and 2 the gameplay scene; a test either goes through Launch or loads scene 2 directly, with its
// preferences set first because the scene reads them as it starts. The waits sit just to either
// side of a delay, so 2.9 s and 3.1 s bracket one of 3 s.
struct SceneFlowTest : mvtest::HeadlessGame {
  engine::NullAudioOutput sounds;

  // The audio system holds a pointer to a member of this fixture, so TearDown has to take it out
  // before the fixture is destroyed.
  void SetUp() override { engine::Audio::SetOutput(&sounds); }
  void TearDown() override {
    engine::Audio::SetOutput(nullptr);
    // The quality level is global state, so a level chosen in one test would otherwise carry over
    // into the next.
    engine::QualitySettings::SetQualityLevel(0);
  }
  int Active() { return Runtime().Scenes().ActiveSceneBuildIndex(); }
  // Launches the game as a player does and waits for the menu's home panel.
  void Launch() {
    // The bar needs 3 s and the splash 2 s, and each wait adds 0.1 s for the change of scene or
    // panel. A failed ASSERT returns from Launch only; the calling test carries on after it.
    LoadScene(0);
    StepSeconds(3.1);
    ASSERT_EQ(Active(), 1);
    StepSeconds(2.1);
    ASSERT_TRUE(Shown("Home"));
  }
  // The caption is the Text on the button's first child, so the button must exist and keep that
  // child in first place; nothing here checks for null.
  std::string Caption(std::string_view button) {
    return Find(button)->Child(0)->GetComponent<engine::Text>()->GetText();
  }
  // Box and Check are compared as pointers: a box counts as ticked only when its image uses the
  // very sprite object that the asset store returns for "check".
  const engine::Sprite* Box(std::string_view name) { return Get<engine::Image>(name)->GetSprite(); }
  const engine::Sprite* Check() { return Runtime().Assets().Get<engine::Sprite>("check"); }
  Vec3 Player() { return Find("Player")->GetTransform().Position(); }
};

TEST_F(SceneFlowTest, TheStartUpBarFillsThenTheMenuShowsItsSplashAndTwoSecondsLaterHome) {
  // This amount must not reach the menu, which shows 9999 after a start through scene 0. The shop
  // test loads scene 2 directly and keeps the amount it stored.
  Prefs::SetInt("Currency", 40);
  LoadScene(0);
  // Half of the bar's 3 s. The next two waits bring the total to 2.9 s, still in scene 0, and then
  // 3.1 s, with the menu active.
  StepSeconds(1.5);
  EXPECT_NEAR(Get<engine::Image>("LoadingBar")->FillAmount(), 0.5f, 0.02f);
  StepSeconds(1.4);
  EXPECT_EQ(Active(), 0);
  StepSeconds(0.2);
  ASSERT_EQ(Active(), 1);
  EXPECT_TRUE(Shown("Splash"));
  EXPECT_FALSE(Shown("Login"));
  StepSeconds(1.9);
  EXPECT_TRUE(Shown("Splash"));
  StepSeconds(0.2);
  EXPECT_FALSE(Shown("Splash"));
  EXPECT_TRUE(Shown("Home"));
  EXPECT_EQ(Get<engine::Text>("CurrencyText")->GetText(), "9999");
  EXPECT_TRUE(engine::PointerPanel::AnyShown()) << "the pointer is free to click the menu";
}

TEST_F(SceneFlowTest, LanguageAndGraphicsQualityChosenInTheMenuOutlastARestart) {
  Launch();
  Tap("BanglaButton");
  StepFrames(1);  // captions follow at their next frame
  EXPECT_EQ(Caption("PlayButton"), "খেলুন");
  Tap("SettingsButton");
  Tap("HighQualityButton");
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
  Tap("CloseSettingsButton");
  EXPECT_FALSE(Shown("SettingsPanel"));

  // On the device's store, and applied again when the game starts anew.
  engine::PreferenceStore disk(DataDir());
  // The values come from a second store opened on the same directory, which shows that they were
  // written out and not just held in memory by the running game.
  EXPECT_EQ(disk.GetInt("Language"), 1);
  EXPECT_EQ(disk.GetInt("Graphics"), 2);
  // Puts the level back by hand, so that the 2 seen after the second launch can come only from the
  // stored preference.
  engine::QualitySettings::SetQualityLevel(0);
  Launch();
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
  EXPECT_EQ(Box("BanglaCheckBox"), Check());
  EXPECT_EQ(Box("HighCheckBox"), Check());
  EXPECT_EQ(Caption("PlayButton"), "খেলুন");
  Tap("EnglishButton");
  StepFrames(1);
  EXPECT_EQ(Caption("PlayButton"), "Play");
}

// With no browser to start, the privacy button shows the page's address, in the menu's language.
TEST_F(SceneFlowTest, ThePrivacyButtonWithNoBrowserShowsTheAddress) {
  // An opener that returns false stands for a device that could not open the page.
  engine::Application::SetUrlOpener([](const std::string&) { return false; });
  struct Case {
    const char* language;
    std::string notice;
  } cases[] = {{"EnglishButton", "Open this page in a browser: https://monsoon-village.example/privacy"},
               {"BanglaButton", "এই পাতাটি ব্রাউজারে খোলো: https://monsoon-village.example/privacy"}};
  Launch();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    // Empties the history so that the single entry expected below belongs to this language's tap.
    engine::Toast::Clear();
    Tap(c.language);
    Tap("SettingsButton");
    ASSERT_TRUE(Tap("PrivacyButton"));
    ASSERT_EQ(engine::Toast::History().size(), 1u);
    EXPECT_EQ(engine::Toast::History().front().text, c.notice);
    Tap("CloseSettingsButton");
  }
  engine::Application::SetUrlOpener(nullptr);
}

TEST_F(SceneFlowTest, PlayLoadsTheGameplaySceneBehindTheBarWhichWaitsForTheLoadedScene) {
  Launch();
  ASSERT_TRUE(Tap("PlayButton"));
  EXPECT_EQ(sounds.PlayCount(), 1u) << "the click";
  EXPECT_TRUE(Shown("LoadingScreen"));
  int frames = 0;
  while (Get<engine::Image>("LoadingBar")->FillAmount() < 1.0f) {
    // Bounds the loop at 120 frames, 2 s at 60 frames a second, so a bar that never fills fails
    // the test instead of hanging it.
    ASSERT_LT(++frames, 120);
    StepFrames(1);
    ASSERT_EQ(Active(), 1);  // staged and held from the first of these frames on
  }
  // 0.9 s at 60 frames a second is 54 frames; fewer would mean that the bar had jumped ahead of
  // time.
  EXPECT_GE(frames, 54);  // the bar took its 0.9 s
  // The full bar stays for one frame, and the held scene takes over on the next.
  StepFrames(2);
  EXPECT_EQ(Active(), 2);
  EXPECT_TRUE(Shown("GameplayCurrencyText"));
  EXPECT_EQ(Get<engine::Text>("GameplayCurrencyText")->GetText(), "9999");
}

TEST_F(SceneFlowTest, TheIntroPlaysOnTheFirstStartOfAnInstallAndEndsBeforeTheFirstLevel) {
  LoadScene(2);
  StepFrames(1);
  EXPECT_TRUE(Shown("BeginAdventureText"));
  EXPECT_EQ(Get<engine::Text>("BeginAdventureText")->GetText(), "Begin your adventure");
  EXPECT_TRUE(engine::PointerPanel::AnyShown()) << "its skip button can be clicked";
  // Together with the first frame this is about 1.87 s: the intro is over but the level has not
  // started. The 0.2 s wait below passes 2 s, when Level1 becomes active.
  StepSeconds(1.85);
  EXPECT_FALSE(Shown("BeginAdventureText"));
  EXPECT_FALSE(engine::PointerPanel::AnyShown()) << "mouse look again";
  EXPECT_FALSE(Find("IntroCinematic")->ActiveSelf());
  EXPECT_FALSE(Find("Level1")->ActiveSelf());
  StepSeconds(0.2);
  EXPECT_TRUE(Find("Level1")->ActiveSelf());

  // The same preferences are still in force, so this load counts as a later start and the intro is
  // already off after one frame.
  LoadScene(2);
  StepFrames(1);
  EXPECT_FALSE(Find("IntroCinematic")->ActiveSelf());
  EXPECT_FALSE(Shown("BeginAdventureText"));
}

TEST_F(SceneFlowTest, TheIntroSpeaksTheStoredLanguageAndItsSkipButtonEndsIt) {
  Prefs::SetInt("Language", 1);
  LoadScene(2);
  StepFrames(1);
  EXPECT_EQ(Get<engine::Text>("BeginAdventureText")->GetText(), "আপনার অভিযান শুরু করুন");
  ASSERT_TRUE(Tap("SkipIntroButton"));
  // No frame is stepped after the tap, so the skip has to take effect within the click itself.
  EXPECT_FALSE(Find("IntroCinematic")->ActiveSelf());
  EXPECT_FALSE(Find("BeginAdventureText")->ActiveSelf());
}

TEST_F(SceneFlowTest, TheShopSellsAtItsPricesWhileTheCurrencyLasts) {
  Prefs::SetInt("IntroPlayed", 1);
  // Enough for one collector at 1500 but not two: 2000 - 1500 leaves 500, and the second tap must
  // change neither the balance nor the item count of 1.
  Prefs::SetInt("Currency", 2000);
  LoadScene(2);
  StepFrames(2);
  ASSERT_TRUE(Tap("ShopButton"));
  StepFrames(1);  // the entries start when the panel first shows
  EXPECT_TRUE(engine::PointerPanel::AnyShown());
  EXPECT_EQ(Get<engine::Text>("SolarPanelPrice")->GetText(), "1000");
  EXPECT_EQ(Get<engine::Text>("WaterCollectorPrice")->GetText(), "1500");
  Tap("WaterCollectorBuyButton");
  Tap("WaterCollectorBuyButton");  // 500 left: refused
  EXPECT_EQ(Get<engine::Text>("ShopCurrencyText")->GetText(), "500");
  EXPECT_EQ(Get<engine::Text>("GameplayCurrencyText")->GetText(), "500");
  EXPECT_EQ(Prefs::GetInt("ItemWaterCollector"), 1);
  Tap("CloseShopButton");
  EXPECT_FALSE(Shown("Shop"));
}

TEST_F(SceneFlowTest, TheBoatTakesThePlayerAcrossAndBackWithTheControlsOffForTheCrossing) {
  Prefs::SetInt("IntroPlayed", 1);
  LoadScene(2);
  StepSeconds(2.1);
  FinishConversation();  // level 1's opening, which holds the player still
  // Both positions are kept to be compared exactly after the return trip, so coming back must
  // restore them and not merely land nearby.
  const Vec3 start = Player(), boat = Find("Boat")->GetTransform().Position();
  engine::Input& input = Runtime().Input();
  // The boat's spot (it comes with level 2) offers the trip; here the manager is asked directly.
  GameManager::Instance->SpawnPlayerToGarden();
  const Vec3 landed = Player();
  EXPECT_GT(landed.z, 28.0f) << "on the garden bank";
  EXPECT_TRUE(Shown("CrossingText"));
  // The key goes down only after the landing spot was read and stays down past the end of the
  // crossing, so the same input is first ignored and then obeyed.
  input.KeyDown(engine::Key::W);
  StepSeconds(2.9);
  EXPECT_LT(glm::distance(Player(), landed), 0.05f) << "no walking during the crossing";
  // That makes 3.9 s since landing. With controls back after about 3 s, some 0.9 s of walking has
  // to cover more than 0.5 along z.
  StepSeconds(1.0);
  EXPECT_GT(Player().z, landed.z + 0.5f) << "walking again";
  input.KeyUp(engine::Key::W);
  EXPECT_FALSE(Shown("CrossingText"));

  GameManager::Instance->SpawnPlayerToVillage();
  // Checked before any frame is stepped: the move happens in the call, and only the crossing
  // display and its hold on the controls take time.
  EXPECT_EQ(Player(), start);
  EXPECT_EQ(Find("Boat")->GetTransform().Position(), boat);
  StepSeconds(3.1);
  EXPECT_FALSE(GameManager::Instance->IsPlayerInGarden());
}

TEST_F(SceneFlowTest, NextLevelAfterTheLastLevelResetsProgressKeepingEXPAndTheUserName) {
  Prefs::SetInt("IntroPlayed", 1);
  // Level 8 is the last one, so NextLevel takes the reset path here instead of storing 9.
  Prefs::SetInt("Level", 8);
  Prefs::SetInt("EXP", 2700);
  Prefs::SetString("UserName", "player4908");
  Prefs::SetInt("Language", 1);
  Prefs::SetInt("SignedIn", 1);
  Prefs::SetInt("SolarPanelsInstalled", 5);
  LoadScene(2);
  StepSeconds(2.1);
  EXPECT_TRUE(Find("Level8")->ActiveSelf());
  EXPECT_TRUE(Find("SolarPanel5")->ActiveSelf());
  // The level-complete screen's Next button.
  GameManager::Instance->NextLevel();
  EXPECT_TRUE(Shown("LoadingScreen"));
  // Covers the 0.9 s bar and the frames needed to activate the scene. The index is 2 before and
  // after, so the checks on preferences and texts are what show the new round.
  StepSeconds(1.2);
  ASSERT_EQ(Active(), 2);
  EXPECT_EQ(Prefs::GetInt("Level"), 1);
  EXPECT_EQ(Prefs::GetInt("EXP"), 2700);
  EXPECT_EQ(Prefs::GetString("UserName"), "player4908");
  for (const char* gone : {"SignedIn", "IntroPlayed"}) EXPECT_FALSE(Prefs::HasKey(gone)) << gone;
  EXPECT_EQ(Prefs::GetInt("Language"), 0) << "the language chosen before is lost";
  EXPECT_EQ(Get<engine::Text>("GameplayCurrencyText")->GetText(), "9999") << "a new round starts with a new install's currency";
  EXPECT_TRUE(Find("SolarPanel5")->ActiveSelf()) << "the finished play-through's panels still show";
  StepSeconds(2.1);
  EXPECT_TRUE(Find("Level1")->ActiveSelf());
}

// Rounds of play and Home, as a player repeats them: each round's scenes take the component
// memory the round before gave back.
TEST_F(SceneFlowTest, PlayingAndGoingHomeOverAndOverHoldsTheComponentMemoryOfOneRound) {
  // Null when components are not allocated from slabs, in which case there are no chunks to count.
  const engine::SlabAllocator* slabs = engine::ComponentSlabs();
  if (!slabs) GTEST_SKIP() << "components come from the global heap in this build";
  Prefs::SetInt("IntroPlayed", 1);
  Launch();
  // Taken in round 1 and compared in rounds 2 to 5, at the same point of play each time.
  // Components that a scene change failed to give back would push the count up.
  size_t chunksInPlay = 0;
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_TRUE(Tap("PlayButton"));
    StepSeconds(1.2);
    ASSERT_EQ(Active(), 2);
    StepSeconds(2.5);
    ASSERT_TRUE(Find("Level1")->ActiveSelf());
    FinishConversation();
    // The first round also fills the spare chunks that later rounds start from.
    if (round == 1) chunksInPlay = slabs->ChunkCount();
    if (round > 1) {
      EXPECT_EQ(slabs->ChunkCount(), chunksInPlay);
    }
    ASSERT_TRUE(Tap(*Find("GameUI", "HomeButton")));
    // The way home has the same 0.9 s bar, and the menu then shows its splash for 2 s before the
    // home panel whose Play button the next round taps.
    StepSeconds(1.2);
    ASSERT_EQ(Active(), 1);
    StepSeconds(2.1);
    ASSERT_TRUE(Shown("Home"));
  }
}

}  // namespace
