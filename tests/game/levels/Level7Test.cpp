// Level 7: two neighbours in turn, the self-talk a moment after the second, the free wind turbine
// and the one installation that completes the level, once.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/player/CharacterControllerCustom.h"
#include "tests/game/LaterLevelFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using engine::Prefs;

// Runs level 7 by calling its steps directly. The two conversations have to be held in turn; the
// self-talk follows the second by itself after a short delay, and its end gives the turbine. The
// skip then shows the spot and starts the watch for an installation.
struct Level7Test : mvtest::LaterLevelTest {
  void Begin(int language = 0) {
    Prefs::SetInt("Level", 7);
    Prefs::SetInt("Language", language);
    Play();
  }
  Level7& Level() { return *Level7::Instance; }
  // Separate from the player object being active: during the self-talk the player is in the scene
  // but the controller is disabled.
  bool PlayerCanMove() { return GameManager::Instance->_PlayerController->Enabled(); }
  void ExpectTalkShown(const char* n) {
    // The names are std::string so that + joins them to the number; two plain character pointers
    // could not be added.
    for (std::string shown : {"TalkModel", "TalkCamera", "Neighbour"}) EXPECT_TRUE(Active(shown + n)) << shown + n;
    for (const char* hidden : {"Player", "Main Camera"}) EXPECT_FALSE(Active(hidden)) << hidden;
    EXPECT_FALSE(Minimap()._Tracking);
  }
  // Checks only what is shown, not whether the player can move, because movement is taken away
  // again when the self-talk starts.
  void ExpectTalkOver(const char* n) {
    for (std::string hidden : {"TalkModel", "TalkCamera", "Neighbour"}) EXPECT_FALSE(Active(hidden + n)) << hidden + n;
    for (const char* shown : {"Player", "Main Camera"}) EXPECT_TRUE(Active(shown)) << shown;
  }
  // Both conversations and the self-talk.
  void TalkToBoth() {
    Level().TalkToNeighbor1();
    EndTalk();
    Level().TalkToNeighbor2();
    EndTalk();
    // Long enough for the delayed self-talk to begin. Without the wait the last EndTalk would find
    // no conversation to end, and no turbine would be given.
    StepSeconds(0.15);
    EndTalk();
  }
};

TEST_F(Level7Test, TwoNeighboursInTurnThenTheSelfTalkAMomentLater) {
  const struct {
    int language;
    const char* suffix;  // of the conversation fields played
    const char* find;
    const char* findSecond;
    const char* install;
    const char* help;
  } cases[] = {
      {0, "", "Find neighbor", "Find second neighbor", "Install Wind Turbine",
       "You have received a free wind turbine \nGo near location on map near house and install the wind turbine"},
      {1, "BANGLA", "প্রতিবেশী খুঁজুন", "দ্বিতীয় প্রতিবেশী খুঁজুন", "বায়ু টারবাইন ইনস্টল করুন",
       "আপনি একটি বিনামূল্যে বায়ু টারবাইন পেয়েছেন \nমানচিত্রে বাড়ির কাছের অবস্থানে যান এবং বায়ু টারবাইন ইনস্টল করুন"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    Fresh();
    Begin(c.language);
    EXPECT_EQ(Level().TalktoNeighbor, 1);
    EXPECT_EQ(TextOf("Objective"), c.find);
    EXPECT_THAT(Targets(), ElementsAre("Neighbour1"));
    EXPECT_TRUE(Active("Neighbour1"));
    EXPECT_FALSE(Active("Neighbour2"));

    Level().TalkToNeighbor1();
    // The suffix picks the conversation field, so language 1 expects _Neighbor1DialogueBANGLA.
    EXPECT_EQ(Speaking(), std::string("_Neighbor1Dialogue") + c.suffix);
    ExpectTalkShown("1");
    EndTalk();
    ExpectTalkOver("1");
    // Moves from 1 to 2 when the first conversation ends and then stays there; the second
    // conversation and the self-talk leave it alone.
    EXPECT_EQ(Level().TalktoNeighbor, 2);
    EXPECT_TRUE(Active("Neighbour2"));
    EXPECT_EQ(TextOf("Objective"), c.findSecond);
    // Targets are added, not replaced: the first neighbour stays in the list although it is now
    // hidden.
    EXPECT_THAT(Targets(), ElementsAre("Neighbour1", "Neighbour2"));
    EXPECT_TRUE(Minimap()._Tracking);

    Level().TalkToNeighbor2();
    EXPECT_EQ(Speaking(), std::string("_Neighbor2Dialogue") + c.suffix);
    ExpectTalkShown("2");
    EndTalk();
    ExpectTalkOver("2");
    // The self-talk waits until the conversation has closed and given the controls back.
    EXPECT_EQ(Speaking(), "(none)");
    EXPECT_TRUE(PlayerCanMove());
    // Silent at 0.05 seconds and speaking at 0.15, so the delay lies between the two.
    StepSeconds(0.05);
    EXPECT_EQ(Speaking(), "(none)");
    StepSeconds(0.1);
    EXPECT_EQ(Speaking(), std::string("_StartDialogue") + c.suffix);
    EXPECT_FALSE(PlayerCanMove());
    // The objective does not change until the self-talk is over, although both neighbours have
    // been met.
    EXPECT_EQ(TextOf("Objective"), c.findSecond);
    EXPECT_FALSE(Minimap()._Tracking);

    EndTalk();
    EXPECT_TRUE(PlayerCanMove());
    EXPECT_EQ(Level().TalktoNeighbor, 2);
    EXPECT_EQ(TextOf("Objective"), c.install);
    EXPECT_EQ(Inventory()._WindTurbines, 1);
    EXPECT_THAT(Targets(), ElementsAre("Neighbour1", "Neighbour2", "TurbineSpot0"));
    EXPECT_TRUE(Minimap()._Tracking);
    EXPECT_EQ(TextOf("HelpText"), c.help);
    EXPECT_FALSE(Active("TurbineSpot0")) << "until the skip";
    EXPECT_EQ(Subscribed("CheckIfWindTurbineIsInstalled"), 0);
  }
}

TEST_F(Level7Test, OneInstallationAfterTheSkipCompletesTheLevelOnceKeepingTheTargets) {
  Prefs::SetInt("WindTurbinesInstalled", 1);  // a replay: the count is taken after the gift
  Prefs::SetInt("Currency", 200);
  Prefs::SetInt("EXP", 1000);
  Begin();
  TalkToBoth();
  // The gift itself does not raise the installed count, so it is still the 1 restored at start and
  // one more installation is needed.
  EXPECT_EQ(Level()._windTurbinesCount, 1);
  SkipHelp();
  // The second press finds the same action in the slot; the check on the subscription below shows
  // that it does not subscribe twice.
  SkipHelp();
  EXPECT_TRUE(Active("TurbineSpot0"));
  EXPECT_EQ(Subscribed("CheckIfWindTurbineIsInstalled"), 1);
  // An inventory change that is not an installation, made while the level is watching: the
  // experience stays at 1000.
  Inventory().ObtainItem(ItemName::Seed, 20);
  EXPECT_EQ(GameManager::Instance->TotalEXP(), 1000);

  Install(ItemName::WindTurbine, "TurbineSpot0");
  EXPECT_EQ(Subscribed("CheckIfWindTurbineIsInstalled"), 0);
  EXPECT_FALSE(TimerManager::Instance->timerRunning);
  // 200 saved plus 600 earned. The experience rises by 400, from 1000 to 1400, and the saved
  // installations from 1 to 2.
  EXPECT_EQ(GameManager::Instance->TotalCurrency(), 800);
  EXPECT_EQ(Inventory()._Water, 60);
  EXPECT_EQ(Inventory()._Seeds, 120);
  EXPECT_EQ(Prefs::GetInt("WindTurbinesInstalled"), 2);
  EXPECT_EQ(GameManager::Instance->TotalEXP(), 1400);
  EXPECT_EQ(TextOf("Banner"), "Level 7 complete");
  // Completion leaves all three targets in the list, where level 4 empties its own.
  EXPECT_THAT(Targets(), ElementsAre("Neighbour1", "Neighbour2", "TurbineSpot0"));

  // The skip action outlives the level's completion; pressed now, it must not bring back a spot
  // that already has its turbine.
  SkipHelp();
  EXPECT_FALSE(Active("TurbineSpot0"));
  StepSeconds(3.1);
  EXPECT_FALSE(Active("Level7Object"));
  EXPECT_TRUE(Active("LevelCompleteScreen"));
  // Unchanged after the three seconds, so closing the level adds no second reward.
  EXPECT_EQ(GameManager::Instance->TotalEXP(), 1400);
  EXPECT_THAT(Errors(), IsEmpty());
}

}  // namespace
