// Level 4: the neighbour found and talked with, the free solar panel, the skip that arms its spot,
// the one installation that completes the level, once.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/player/CharacterControllerCustom.h"
#include "tests/game/LaterLevelFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using engine::Prefs;

// Runs level 4 from saved settings and calls its steps directly instead of walking the player to
// them. The order is Begin, Talk, SkipHelp, then an installation: the conversation gives the
// panel, and only the skip shows its spot and starts watching the inventory.
struct Level4Test : mvtest::LaterLevelTest {
  void Begin(int language = 0) {
    Prefs::SetInt("Level", 4);
    // A negative language leaves the setting unwritten, which is how the missing key is tested.
    // Both settings have to be stored before Play, because they are read at start.
    if (language >= 0) Prefs::SetInt("Language", language);
    Play();
  }
  Level4& Level() { return *Level4::Instance; }
  // Through the conversation to the help with its skip action.
  void Talk() {
    // Starts the conversation without a walk to the neighbour. Afterwards the panel is in the
    // inventory and the help is up, but its spot is still hidden.
    Level().TalkToNeighbor();
    EndTalk();
  }
};

TEST_F(Level4Test, TheConversationAndItsEndInTheLanguageReadAtStart) {
  const struct {
    int language;  // -1: absent, read as English
    const char* find;
    const char* speaker;
    const char* install;
    const char* help;
  } cases[] = {
      {-1, "Find neighbor", "_NeighborDialogue", "Install Solar Panel",
       "You have received a free solar panel \nGo near location on map near house and install the solar panel"},
      {1, "প্রতিবেশী খুঁজুন", "_NeighborDialogueBANGLA", "সৌর প্যানেল ইনস্টল করুন",
       "আপনি একটি বিনামূল্যে সৌর প্যানেল পেয়েছেন \nমানচিত্রে বাড়ির কাছের অবস্থানে যান এবং সৌর প্যানেল ইনস্টল করুন"},
      {2, "প্রতিবেশী খুঁজুন", "_NeighborDialogueBANGLA", "সৌর প্যানেল ইনস্টল করুন",
       "আপনি একটি বিনামূল্যে সৌর প্যানেল পেয়েছেন \nমানচিত্রে বাড়ির কাছের অবস্থানে যান এবং সৌর প্যানেল ইনস্টল করুন"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    // Clears what the round before stored; without it a language written earlier could stand in
    // for a missing one. Language 2 expects the same texts as 1.
    Fresh();
    Begin(c.language);
    // The tolerance allows for the moments the countdown has already run while the level was
    // starting.
    EXPECT_NEAR(TimerManager::Instance->timeRemaining, 480.0f, 0.1f);
    EXPECT_EQ(TextOf("Objective"), c.find);
    EXPECT_TRUE(Active("Neighbour"));
    EXPECT_THAT(Targets(), ElementsAre("Neighbour"));
    EXPECT_EQ(Minimap()._IconObjects[0]->Name(), "NeighbourIcon");
    EXPECT_TRUE(Minimap()._Tracking);

    Level().TalkToNeighbor();
    EXPECT_EQ(Speaking(), c.speaker);
    EXPECT_FALSE(Minimap()._Tracking);
    EXPECT_THAT(Targets(), ElementsAre("Neighbour")) << "kept while tracking is off";
    EXPECT_EQ(TextOf("Objective"), c.find);
    for (const char* shown : {"TalkModel", "TalkCamera", "Neighbour"}) EXPECT_TRUE(Active(shown)) << shown;
    for (const char* hidden : {"Player", "Main Camera"}) EXPECT_FALSE(Active(hidden)) << hidden;

    EndTalk();
    EXPECT_EQ(Speaking(), "(none)");
    for (const char* shown : {"Player", "Main Camera"}) EXPECT_TRUE(Active(shown)) << shown;
    for (const char* hidden : {"TalkModel", "TalkCamera", "Neighbour"}) EXPECT_FALSE(Active(hidden)) << hidden;
    EXPECT_TRUE(GameManager::Instance->_PlayerController->Enabled()) << "the player is back before movement returns";
    EXPECT_EQ(TextOf("Objective"), c.install);
    EXPECT_THAT(Targets(), ElementsAre("PanelSpot0"));
    EXPECT_TRUE(Minimap()._Tracking);
    EXPECT_EQ(Inventory()._SolarPanels, 1);
    EXPECT_TRUE(Active("Help"));
    EXPECT_EQ(TextOf("HelpText"), c.help);
    EXPECT_FALSE(Active("PanelSpot0")) << "until the skip";
    // Nothing watches the inventory yet, so an installation at this point would not complete the
    // level.
    EXPECT_EQ(Subscribed("CheckIfSolarPanelIsInstalled"), 0);
  }
}

TEST_F(Level4Test, OneInstallationAfterTheSkipCompletesTheLevelOnce) {
  Prefs::SetInt("SolarPanelsInstalled", 3);  // restored at start: never enough by itself
  Prefs::SetInt("Currency", 1000);
  Prefs::SetInt("EXP", 40);
  Begin();
  Talk();
  // The 3 restored installations become the starting count, and the level completes when the count
  // rises above it, here to 4.
  EXPECT_EQ(Level()._installedSolarPanels, 3);
  SkipHelp();
  SkipHelp();  // the slot keeps the action: the second press arms nothing more
  EXPECT_TRUE(Active("PanelSpot0"));
  EXPECT_EQ(Subscribed("CheckIfSolarPanelIsInstalled"), 1);

  Inventory().ObtainItem(ItemName::Bucket, 1);  // any other change leaves the level as it is
  // The check runs on each inventory change but stays subscribed until an installation is found,
  // so the bucket neither ends the level nor stops the watching.
  EXPECT_EQ(Subscribed("CheckIfSolarPanelIsInstalled"), 1);
  EXPECT_EQ(GameManager::Instance->TotalEXP(), 40);

  Install(ItemName::SolarPanel, "PanelSpot0");
  EXPECT_EQ(Subscribed("CheckIfSolarPanelIsInstalled"), 0);
  EXPECT_FALSE(TimerManager::Instance->timerRunning);
  // 1000 saved plus 600 earned; the experience below goes from 40 to 290 in the same way, by 250.
  EXPECT_EQ(GameManager::Instance->TotalCurrency(), 1600);
  EXPECT_EQ(Inventory()._Water, 60);
  EXPECT_EQ(Inventory()._Seeds, 100);
  // The installation used up the free panel, the only one held.
  EXPECT_EQ(Inventory()._SolarPanels, 0);
  EXPECT_THAT(Targets(), ElementsAre());
  EXPECT_EQ(Prefs::GetInt("SolarPanelsInstalled"), 4);
  EXPECT_EQ(GameManager::Instance->TotalEXP(), 290);
  EXPECT_EQ(TextOf("Banner"), "Level 4 complete");

  // The slot still holds the skip action: a press now shows no spot that has installed.
  SkipHelp();
  EXPECT_FALSE(Active("PanelSpot0"));
  // 2.9 and then 0.2 seconds enclose the three seconds for which the finished level stays in the
  // scene.
  StepSeconds(2.9);
  EXPECT_TRUE(Active("Level4Object"));
  StepSeconds(0.2);
  EXPECT_FALSE(Active("Level4Object"));
  EXPECT_TRUE(Active("LevelCompleteScreen"));
  // Read again after the level has closed, to show that neither the late skip nor the closing paid
  // the reward twice.
  EXPECT_EQ(GameManager::Instance->TotalEXP(), 290);
  EXPECT_EQ(GameManager::Instance->TotalCurrency(), 1600);
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(Level4Test, ACountdownRunOutLeavesTheLevelToComplete) {
  Begin(1);
  Talk();
  SkipHelp();
  // One second more than the level's 480, so the fail screen is certain to be up. The level goes
  // on watching the inventory, and the installation below still completes it.
  StepSeconds(481);
  EXPECT_TRUE(Active("LevelFailScreen"));
  Install(ItemName::SolarPanel, "PanelSpot0");
  EXPECT_EQ(TextOf("Banner"), "স্তর ৪ সম্পূর্ণ");
  StepSeconds(3.1);
  EXPECT_TRUE(Active("LevelCompleteScreen"));
}

}  // namespace
