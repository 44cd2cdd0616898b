// Levels 5, 6 and 8: the start dialogue, four of the item bought once the help's skip has armed
// the level, its four spots shown and targeted, the fifth installed completing the level once.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/game/LaterLevelFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using engine::Prefs;

// Runs the same play-through against three levels that share one pattern, with their differences
// held as rows of a table. Begin remembers a row, stores its level and language and starts the
// scene; Spot, ActiveSpots and Buy read that remembered row, so they need Begin first. Control
// goes from the start dialogue to the skip that arms the first check, then to the purchases that
// swap it for the second check, and on to the stored installed count of five that completes the
// level. The checks run on inventory changes, which is why several steps obtain an item just to
// trigger one.
struct Member {
  int level;
  const char* object;
  ItemName item;
  const char* spot;          // spots are spot1 .. spot4
  const char* installedKey;  // the stored installed count
  const char* buy[2];        // English, Bengali
  const char* install[2];
  const char* help[2];
  int currency, water, seeds;  // the completion's rewards
  // False means the four spots are expected to remain minimap targets after completion.
  bool clearsTargets;
  int exp;
  const char* banner;
};

// The order matters: tests below take level 5 as kMembers[0] and level 6 as kMembers[1].
const Member kMembers[] = {
    {5, "Level5Object", ItemName::SolarPanel, "PanelSpot", "SolarPanelsInstalled",
     {"Buy 4 Solar Panels", "৪টি সৌর প্যানেল কিনুন"},
     {"Install 4 Solar Panels", "৪টি সৌর প্যানেল ইনস্টল করুন"},
     {"You have to install 4 solar panels \nSolar panels can be bought from shop using game currency \nYou can earn "
      "game currency by growing many plants in garden",
      "আপনাকে ৪টি সৌর প্যানেল ইনস্টল করতে হবে \nগেমের মুদ্রা ব্যবহার করে দোকান থেকে সৌর প্যানেল কিনতে পারবেন\nবাগানে "
      "অনেক গাছ লাগিয়ে গেমের মুদ্রা অর্জন করতে পারবেন"},
     600, 60, 100, true, 300, "Level 5 complete"},
    {6, "Level6Object", ItemName::WaterCollector, "CollectorSpot", "WaterCollectorsInstalled",
     {"Buy 4 Rain water collectors", "৪টি বৃষ্টির জল সংগ্রাহক কিনুন"},
     {"Install 4 Rain Water Collectors", "৪টি বৃষ্টির জল সংগ্রাহক ইনস্টল করুন"},
     {"You have to install 4 water collectors \nWater collectors can be bought from shop using game currency \nYou "
      "can earn game currency by growing many plants in garden",
      "আপনাকে ৪টি জল সংগ্রাহক ইনস্টল করতে হবে  \nগেমের মুদ্রা ব্যবহার করে দোকান থেকে জল সংগ্রাহক কিনতে পারবেন \nবাগানে "
      "অনেক গাছ লাগিয়ে গেমের মুদ্রা অর্জন করতে পারবেন"},
     0, 60, 100, true, 350, "Level 6 complete"},
    {8, "Level8Object", ItemName::WindTurbine, "TurbineSpot", "WindTurbinesInstalled",
     {"Buy 4 Wind Turbines", "৪টি বায়ু টারবাইন কিনুন "},
     {"Install 4 Wind Turbines", "৪টি বায়ু টারবাইন ইনস্টল করুন"},
     {"You have to install 4 wind turbines \nYou can earn game currency by growing many plants in garden",
      "আপনাকে ৪টি বায়ু টারবাইন ইনস্টল করতে হবে \nবাগানে অনেক গাছ লাগিয়ে গেমের মুদ্রা অর্জন করতে পারবেন"},
     0, 0, 0, false, 500, "Level 8 complete"},
};

struct BuyAndInstallLevelsTest : mvtest::LaterLevelTest {
  const Member* member = nullptr;

  // The preferences are written before Play because the level reads them as it starts. The row is
  // kept by pointer, which is fine for entries of kMembers but would dangle for a temporary.
  void Begin(const Member& m, int language = 0, const std::function<void()>& alter = {}) {
    member = &m;
    Prefs::SetInt("Level", m.level);
    Prefs::SetInt("Language", language);
    Play(alter);
  }
  std::string Spot(int n) { return member->spot + std::to_string(n); }
  std::vector<std::string> ActiveSpots() {
    std::vector<std::string> active;
    for (int n = 1; n <= 4; ++n)
      if (Active(Spot(n))) active.push_back(Spot(n));
    return active;
  }
  // Obtains the items one at a time, so the inventory reports a change for each and the checks can
  // react at the exact purchase that reaches four.
  void Buy(int count) {
    for (int i = 0; i < count; ++i) Inventory().ObtainItem(member->item, 1);
  }
  // Through the start dialogue and the skip.
  void Arm() {
    EndTalk();
    SkipHelp();
  }
};

TEST_F(BuyAndInstallLevelsTest, TheStartDialogueThenTheBuyingObjectiveAndTheHelp) {
  for (const Member& m : kMembers)
    for (int language : {0, 1, 2}) {
      SCOPED_TRACE(std::to_string(m.level) + " in " + std::to_string(language));
      Fresh();
      Begin(m, language);
      EXPECT_NEAR(TimerManager::Instance->timeRemaining, 600.0f, 0.1f);
      EXPECT_EQ(Speaking(), language == 0 ? "_StartDialogue" : "_StartDialogueBANGLA");
      EndTalk();
      // Languages 1 and 2 both select the Bengali texts: 0 gives index 0, 1 and 2 give index 1.
      const int l = language == 0 ? 0 : 1;
      EXPECT_EQ(TextOf("Objective"), m.buy[l]);
      EXPECT_TRUE(Active("Help"));
      EXPECT_EQ(TextOf("HelpText"), m.help[l]);
      Buy(4);  // before the skip nothing listens
      EXPECT_EQ(TextOf("Objective"), m.buy[l]);
      EXPECT_THAT(ActiveSpots(), IsEmpty());

      SkipHelp();
      // The four bought before the skip are still held, so this one makes five: the check passes
      // on four or more, and it takes this change to run it.
      Buy(1);
      EXPECT_EQ(TextOf("Objective"), m.install[l]);
    }
}

TEST_F(BuyAndInstallLevelsTest, TheFourthPurchaseOpensTheSpotsAndTheFifthInstalledCompletesOnce) {
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.level);
    Fresh();
    // With one already stored, the four installs below bring the count to five, the number that
    // completes the level.
    Prefs::SetInt(m.installedKey, 1);  // the one of an earlier level
    Prefs::SetInt("Currency", 100);
    Prefs::SetInt("EXP", 10);
    Begin(m);
    // Read after the start because level 6 adds 6000 there: its baseline is 100 + 6000 = 6100,
    // while level 5's is 100 and its completion brings it to 700.
    const int currency = GameManager::Instance->TotalCurrency();
    Arm();
    SkipHelp();  // the slot keeps the action: a second press arms nothing more
    EXPECT_EQ(Subscribed("Check1"), 1);

    Buy(3);
    EXPECT_THAT(ActiveSpots(), IsEmpty());
    Buy(1);
    EXPECT_EQ(TextOf("Objective"), m.install[0]);
    EXPECT_THAT(ActiveSpots(), ElementsAre(Spot(1), Spot(2), Spot(3), Spot(4)));
    EXPECT_THAT(Targets(), ElementsAre(Spot(1), Spot(2), Spot(3), Spot(4)));
    EXPECT_EQ(Minimap()._IconObjects[3]->Name(), Spot(4) + "Icon");
    EXPECT_EQ(Subscribed("Check1"), 0);
    EXPECT_EQ(Subscribed("Check2"), 1);

    for (int n = 1; n <= 3; ++n) Install(m.item, Spot(n));
    // Three installs make the stored count 1 + 3 = 4, one short, so the experience is still the
    // initial 10.
    EXPECT_EQ(GameManager::Instance->TotalEXP(), 10);
    Install(m.item, Spot(4));
    EXPECT_EQ(TextOf("Objective"), "");
    EXPECT_EQ(Subscribed("Check2"), 0);
    EXPECT_FALSE(TimerManager::Instance->timerRunning);
    EXPECT_EQ(GameManager::Instance->TotalCurrency(), currency + m.currency);
    EXPECT_EQ(Inventory()._Water, m.water);
    EXPECT_EQ(Inventory()._Seeds, m.seeds);
    EXPECT_EQ(Targets().size(), m.clearsTargets ? 0u : 4u);
    EXPECT_EQ(Prefs::GetInt(m.installedKey), 5);
    EXPECT_EQ(GameManager::Instance->TotalEXP(), 10 + m.exp);
    EXPECT_EQ(TextOf("Banner"), m.banner);

    // A press of the kept skip action now arms nothing: four more bought show no spot again.
    SkipHelp();
    // The spots would show here if the skip had armed the first check again, since four items are
    // held once more.
    Buy(4);
    EXPECT_THAT(ActiveSpots(), IsEmpty());
    StepSeconds(3.1);
    EXPECT_FALSE(Active(m.object));
    EXPECT_TRUE(Active("LevelCompleteScreen"));
    EXPECT_EQ(GameManager::Instance->TotalEXP(), 10 + m.exp);
    EXPECT_THAT(Errors(), IsEmpty());
  }
}

TEST_F(BuyAndInstallLevelsTest, WhatIsHeldAlreadyCountsAtTheNextChangeOfAnyItem) {
  // Both conditions hold before the level starts: four panels to install and five already counted
  // as installed. Each check still waits for an inventory change, so the first bucket opens the
  // spots and the second completes the level.
  Prefs::SetInt("ItemSolarPanel", 4);
  Prefs::SetInt("SolarPanelsInstalled", 5);
  Begin(kMembers[0]);
  Arm();
  EXPECT_THAT(ActiveSpots(), IsEmpty()) << "arming tests nothing";
  Inventory().ObtainItem(ItemName::Bucket, 1);
  EXPECT_EQ(ActiveSpots().size(), 4u);
  EXPECT_EQ(GameManager::Instance->TotalEXP(), 0) << "the second check first runs at the next change";
  Inventory().ObtainItem(ItemName::Bucket, 1);
  EXPECT_EQ(GameManager::Instance->TotalEXP(), 300);
}

TEST_F(BuyAndInstallLevelsTest, Level6GrantsItsCurrencyAtEveryStart) {
  Prefs::SetInt("Currency", 500);
  for (int start = 1; start <= 3; ++start) {
    Begin(kMembers[1]);
    // The grant is added to the stored total and saved, so starts accumulate: 6500, 12500, then
    // 18500.
    EXPECT_EQ(GameManager::Instance->TotalCurrency(), 500 + 6000 * start);
    EXPECT_EQ(Prefs::GetInt("Currency"), 500 + 6000 * start);
  }
}

TEST_F(BuyAndInstallLevelsTest, SpotsPastTheIconsAreShownUntargetedAndSaidSo) {
  // Dropping the last icon leaves three for four spots. Targets and icons are paired by index, so
  // the fourth spot has no partner, yet it is still shown for installing.
  Begin(kMembers[0], 0, [&] { Get<Level5>("Level5Object")->_SolarPanelPosTriggerIcons.pop_back(); });
  Arm();
  Buy(4);
  EXPECT_EQ(ActiveSpots().size(), 4u);
  EXPECT_THAT(Targets(), ElementsAre(Spot(1), Spot(2), Spot(3)));
  EXPECT_THAT(Errors(), ElementsAre("Only 3 minimap icons for 4 spots: the spots past them are not targeted"));
}

}  // namespace
