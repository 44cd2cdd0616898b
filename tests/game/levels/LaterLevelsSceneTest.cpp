// Levels 4 to 8 in the gameplay scene as a person plays them: stepping into the neighbours' talk
// spots and the installation spots, taking prompts with a tap or the confirm key, reading the
// conversations with the continue button, the help's skip, the shop's buy buttons, and the level
// screen's Next.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/View.h"
#include "engine/ui/Widgets.h"
#include "game/gameplay/GameManager.h"
#include "game/state/InventoryManager.h"
#include "game/hud/MiniMapManager.h"
#include "game/hud/Script.h"
#include "game/gameplay/UIManager.h"
#include "tests/support/HeadlessGame.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using engine::Prefs;
using engine::Vec3;

// Plays the later levels in the real gameplay scene through what a player can do: moving, tapping
// and pressing the confirm key. Begin stores the level and language, loads the scene and waits for
// the level to activate; the helpers then walk to spots, read conversations, buy and install. Each
// test chains them in the level's own order, since a spot or prompt appears once the step before
// it is done. Results are read from the screen texts, the managers and the stored preferences. The
// assertions inside the helpers leave just the helper on failure, so a test goes on to its next
// line.
struct LaterLevelsSceneTest : mvtest::HeadlessGame {
  engine::NullAudioOutput sounds;

  // The action slots are static and outlive a scene, so they are emptied here; otherwise a prompt
  // or skip left by one test could run in the next.
  void SetUp() override {
    engine::Audio::SetOutput(&sounds);
    UIManager::_CurrentAction = {};
    UIManager::_CurrentSkipAction = {};
    Prefs::SetInt("IntroPlayed", 1);  // the intro would hold the view
  }
  // The audio output points at a member of this fixture, so it is detached before that member is
  // destroyed.
  void TearDown() override { engine::Audio::SetOutput(nullptr); }

  // The gameplay scene with the stored level activated.
  void Begin(int level, int language = 0) {
    // The preferences must be stored before the scene loads, as they choose the level and its
    // language. The level becomes active about two seconds after loading, hence the 2.1 seconds
    // stepped before the check.
    Prefs::SetInt("Level", level);
    Prefs::SetInt("Language", language);
    LoadScene(2);
    StepSeconds(2.1);
    ASSERT_TRUE(Find("Level" + std::to_string(level))->ActiveSelf());
  }
  // Stands the player at a place of the scene (a spot's, a talk model's) and lets the triggers answer.
  void StepTo(std::string_view place) {
    // Setting the position skips the walk between places, so triggers along the way are not
    // touched. The frames stepped afterwards let the one at the destination notice the player and
    // show its prompt.
    Find("Player")->GetTransform().SetPosition(Find(place)->GetTransform().Position());
    StepFrames(2);
  }
  // The first speaker of a conversation asset.
  std::string FirstSpeaker(const std::string& asset) {
    // Taken from the asset itself, so the tests compare against whatever name it holds rather than
    // repeating it.
    return Runtime().Assets().Get<Script>(asset)->dialogues.front().Name;
  }
  std::string Speaker() { return Shown("DialogueBox") ? TextOf("Speaker") : ""; }
  // Every sentence passed with the continue button, each once it may be.
  void ReadConversation() {
    ASSERT_TRUE(Shown("DialogueBox")) << "no conversation plays";
    // The 0.55 seconds let the continue button accept the next press. The limit of 40 ends the
    // loop if a conversation never closes, and the assertion after it then reports that.
    for (int sentence = 0; sentence < 40 && Shown("DialogueBox"); ++sentence) {
      StepSeconds(0.55);
      ASSERT_TRUE(Tap("ContinueButton"));
    }
    ASSERT_FALSE(Shown("DialogueBox"));
  }
  void TalkTo(std::string_view neighbour) {
    StepTo(std::string(neighbour) + "TalkModel");
    ASSERT_TRUE(Shown("InteractionPrompt"));
    EXPECT_EQ(TextOf("InteractionPrompt"), "Talk");
    ASSERT_TRUE(Tap("InteractionPrompt"));
  }
  void InstallAt(std::string_view spot, bool byKey) {
    StepTo(spot);
    ASSERT_TRUE(Shown("InteractionPrompt")) << spot;
    ASSERT_TRUE(byKey ? PressConfirmKey() : Tap("InteractionPrompt"));
    StepFrames(1);
  }
  // The shop is opened and closed once around all the purchases, and each tap buys one item.
  void Buy(std::string_view kind, int count) {
    ASSERT_TRUE(Tap("ShopButton"));
    for (int i = 0; i < count; ++i) ASSERT_TRUE(Tap(std::string(kind) + "BuyButton"));
    ASSERT_TRUE(Tap("CloseShopButton"));
  }
  // The level-complete screen three seconds after the completion banner, the level's object hidden.
  void ExpectCompleted(int level, const char* banner) {
    // The banner is checked before time moves on, because the level screen follows three seconds
    // later; 3.1 seconds passes that point with a little to spare.
    EXPECT_TRUE(Shown("Banner"));
    EXPECT_EQ(TextOf("Banner"), banner);
    StepSeconds(3.1);
    EXPECT_FALSE(Find("Level" + std::to_string(level))->ActiveSelf());
    EXPECT_TRUE(Shown("LevelComplete"));
    EXPECT_TRUE(Shown("NextButton"));
  }
  std::vector<std::string> Errors() {
    auto errors = log.Texts(engine::LogLevel::Error);
    // This message is expected in a run without a services runtime, so it is dropped and the tests
    // can require that nothing else was logged as an error.
    std::erase(errors, "Hosted services are not available: the game runs without a services runtime");
    return errors;
  }
  // Whether the screen shows what the named object's camera sees.
  bool ScreenShows(std::string_view camera) {
    // Compares positions exactly, which works because the screen's view takes its position from
    // the active camera. Two cameras at the same place could not be told apart.
    return engine::ScreenView(World()).position == Find(camera)->GetTransform().Position();
  }
};

TEST_F(LaterLevelsSceneTest, Level4FromTheNeighbourToTheLevelCompleteScreen) {
  Prefs::SetInt("Currency", 9999);
  Begin(4);
  EXPECT_EQ(TextOf("ObjectiveText"), "Find neighbor");
  EXPECT_TRUE(Find("Neighbour")->ActiveSelf());

  TalkTo("Neighbour");
  EXPECT_EQ(Speaker(), FirstSpeaker("level4-neighbor.en"));
  EXPECT_TRUE(ScreenShows("NeighbourTalkCamera")) << "the talk is framed";
  EXPECT_TRUE(Find("NeighbourTalkModel")->ActiveSelf());
  ReadConversation();
  EXPECT_TRUE(ScreenShows("Main Camera"));
  EXPECT_FALSE(Find("Neighbour")->ActiveSelf()) << "its talk spot goes with it";
  EXPECT_EQ(TextOf("ObjectiveText"), "Install Solar Panel");
  EXPECT_EQ(InventoryManager::Instance->SolarPanel(), 1);
  ASSERT_TRUE(Shown("HelpPanel"));
  // The spot stays hidden until the help is skipped: the skip is what arms the installation.
  EXPECT_FALSE(Find("SolarPanelSpot1")->ActiveSelf());

  ASSERT_TRUE(Tap("SkipButton"));
  EXPECT_FALSE(Shown("HelpPanel"));
  EXPECT_TRUE(Find("Level4SpotIcon")->ActiveInHierarchy()) << "shown with its spot";
  InstallAt("SolarPanelSpot1", /*byKey=*/true);
  EXPECT_TRUE(Find("SolarPanel1")->ActiveSelf());
  // The initial 9999 plus a reward of 600.
  EXPECT_EQ(GameManager::Instance->TotalCurrency(), 10599);
  EXPECT_EQ(TextOf("GameplayCurrencyText"), "10599");
  EXPECT_EQ(Prefs::GetInt("SolarPanelsInstalled"), 1);
  EXPECT_EQ(Prefs::GetInt("EXP"), 250);
  // The garden's help shows in every level, and its skip runs what the skip slot holds: level 4's
  // skip action, which has armed already and shows no installed spot again.
  StepTo("GardenEntrance");
  ASSERT_TRUE(Shown("GardenHelp"));
  ASSERT_TRUE(Tap("GardenHelpSkipButton"));
  EXPECT_FALSE(Find("SolarPanelSpot1")->ActiveSelf());
  ExpectCompleted(4, "Level 4 complete");
  EXPECT_EQ(Prefs::GetInt("Level"), 4) << "until Next";
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(LaterLevelsSceneTest, Level5BuyingFourPanelsAndInstallingThem) {
  Prefs::SetInt("Currency", 9999);
  // The stored count of one also decides where installing goes on: the spots used below are 2 to
  // 5.
  Prefs::SetInt("SolarPanelsInstalled", 1);  // level 4's
  Begin(5, 1);
  EXPECT_EQ(Speaker(), FirstSpeaker("level5-start.bn"));
  ReadConversation();
  EXPECT_EQ(TextOf("ObjectiveText"), "৪টি সৌর প্যানেল কিনুন");
  ASSERT_TRUE(Tap("SkipButton"));
  Buy("SolarPanel", 4);
  EXPECT_EQ(TextOf("ObjectiveText"), "৪টি সৌর প্যানেল ইনস্টল করুন");
  EXPECT_EQ(InventoryManager::Instance->SolarPanel(), 4);
  EXPECT_EQ(MiniMapManager::Instance->_TargetObjects.size(), 4u);

  for (int n = 2; n <= 5; ++n) {
    SCOPED_TRACE(n);
    // Alternates the two ways of taking a prompt: spots 2 and 4 use the confirm key, 3 and 5 a
    // tap.
    InstallAt("SolarPanelSpot" + std::to_string(n), /*byKey=*/n % 2 == 0);
    EXPECT_TRUE(Find("SolarPanel" + std::to_string(n))->ActiveSelf());
  }
  EXPECT_EQ(TextOf("ObjectiveText"), "");
  EXPECT_EQ(InventoryManager::Instance->SolarPanel(), 0);
  EXPECT_EQ(Prefs::GetInt("SolarPanelsInstalled"), 5);
  // Four panels at 1000 each cost 4000 and the completion gives 600, so 6599 is left.
  EXPECT_EQ(GameManager::Instance->TotalCurrency(), 9999 - 4000 + 600);
  EXPECT_EQ(Prefs::GetInt("EXP"), 300);
  ExpectCompleted(5, "স্তর ৫ সম্পূর্ণ");
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(LaterLevelsSceneTest, Level6GrantsSixThousandAtEachStart) {
  Prefs::SetInt("Currency", 100);
  Begin(6);
  EXPECT_EQ(TextOf("GameplayCurrencyText"), "6100");
  // The second start reads the total saved by the first: 100 + 6000 = 6100, then 6100 + 6000 =
  // 12100.
  Begin(6);  // as the level-fail screen's Replay reloads the scene
  EXPECT_EQ(TextOf("GameplayCurrencyText"), "12100");
  EXPECT_EQ(Prefs::GetInt("Currency"), 12100);
}

TEST_F(LaterLevelsSceneTest, Level7TheTwoNeighboursInOrderThenTheTurbine) {
  Prefs::SetInt("WindTurbinesInstalled", 0);
  Begin(7);
  EXPECT_EQ(TextOf("ObjectiveText"), "Find neighbor");
  EXPECT_TRUE(Find("Neighbour1")->ActiveSelf());
  EXPECT_FALSE(Find("Neighbour2")->ActiveSelf()) << "the second one comes after the first";

  TalkTo("Neighbour1");
  EXPECT_EQ(Speaker(), FirstSpeaker("level7-neighbor1.en"));
  EXPECT_TRUE(ScreenShows("Neighbour1TalkCamera"));
  ReadConversation();
  EXPECT_EQ(TextOf("ObjectiveText"), "Find second neighbor");
  EXPECT_FALSE(Find("Neighbour1")->ActiveSelf());
  EXPECT_TRUE(Find("Neighbour2")->ActiveSelf());

  TalkTo("Neighbour2");
  EXPECT_EQ(Speaker(), FirstSpeaker("level7-neighbor2.en"));
  EXPECT_TRUE(ScreenShows("Neighbour2TalkCamera"));
  ReadConversation();
  // The self-talk does not open in the same frame as the second neighbour's last sentence, so a
  // short wait comes before its speaker is read.
  StepSeconds(0.15);
  EXPECT_EQ(Speaker(), FirstSpeaker("level7-start.en")) << "the self-talk a moment later";
  ReadConversation();
  EXPECT_EQ(TextOf("ObjectiveText"), "Install Wind Turbine");
  EXPECT_EQ(InventoryManager::Instance->WindTurbines(), 1);

  ASSERT_TRUE(Tap("SkipButton"));
  InstallAt("WindTurbineSpot1", /*byKey=*/false);
  EXPECT_TRUE(Find("WindTurbine1")->ActiveSelf());
  EXPECT_EQ(Prefs::GetInt("WindTurbinesInstalled"), 1);
  EXPECT_EQ(Prefs::GetInt("EXP"), 400);
  EXPECT_EQ(MiniMapManager::Instance->_TargetObjects.size(), 3u) << "level 7 keeps its targets";
  ExpectCompleted(7, "Level 7 complete");
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(LaterLevelsSceneTest, Level8CompletedThenNextResetsTheGame) {
  Prefs::SetInt("Currency", 9999);
  Prefs::SetInt("WindTurbinesInstalled", 1);
  Prefs::SetInt("EXP", 1900);
  Prefs::SetString("UserName", "player4908");
  Begin(8);
  ReadConversation();
  EXPECT_EQ(TextOf("ObjectiveText"), "Buy 4 Wind Turbines");
  ASSERT_TRUE(Tap("SkipButton"));
  Buy("WindTurbine", 4);
  for (int n = 2; n <= 5; ++n) InstallAt("WindTurbineSpot" + std::to_string(n), /*byKey=*/true);
  EXPECT_EQ(Prefs::GetInt("WindTurbinesInstalled"), 5);
  // Four turbines at 1200 each cost 4800, which leaves 5199 and no reward on top.
  EXPECT_EQ(GameManager::Instance->TotalCurrency(), 9999 - 4800) << "level 8 gives no currency";
  EXPECT_EQ(InventoryManager::Instance->Water(), 0);
  EXPECT_EQ(MiniMapManager::Instance->_TargetObjects.size(), 4u) << "nor clears its targets";
  ExpectCompleted(8, "Level 8 complete");
  // The stored 1900 plus the level's 500.
  EXPECT_EQ(Prefs::GetInt("EXP"), 2400);
  EXPECT_THAT(Errors(), IsEmpty());

  ASSERT_TRUE(Tap("NextButton"));
  StepSeconds(1.2);
  // After the last level, Next goes back to level 1. Experience and user name survive, while the
  // installed count returns to zero and the currency shown goes from 5199 to 9999.
  EXPECT_EQ(Prefs::GetInt("Level"), 1);
  EXPECT_EQ(Prefs::GetInt("EXP"), 2400);
  EXPECT_EQ(Prefs::GetString("UserName"), "player4908");
  EXPECT_EQ(Prefs::GetInt("WindTurbinesInstalled"), 0);
  EXPECT_EQ(TextOf("GameplayCurrencyText"), "9999");
  // The level is activated some time after its scene loads, the same delay that Begin waits out.
  StepSeconds(2.1);
  EXPECT_TRUE(Find("Level1")->ActiveSelf());
}

}  // namespace
