// Level 3 and its lessons: the collector shown in parts, the learning help of its main volume and
// the skip, the six part volumes and their texts, the black screen and the free collector (once),
// and the installation that completes the level; the lessons learned kept for the whole run.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/gameplay/GameManager.h"
#include "game/levels/Level3.h"
#include "game/hud/MiniMapManager.h"
#include "game/hud/TimerManager.h"
#include "game/levels/WaterCollectorLearningTrigger.h"
#include "tests/game/LevelFixture.h"

namespace {

using ::testing::ElementsAre;
using engine::Prefs;
using engine::Vec3;
using Part = RainWaterCollectorPartType;

// The collector stands at (10, 0, 0) inside its main volume (10 m square); the six part volumes
// are inside that, three a side, none touching another.
constexpr std::array<Vec3, 6> kParts{{{7, 0.02f, -3}, {10, 0.02f, -3}, {13, 0.02f, -3},
                                      {7, 0.02f, 3}, {10, 0.02f, 3}, {13, 0.02f, 3}}};
// kCollector is inside the main volume only: the part boxes are 1.5 m deep around z = -3 and z =
// 3, so they start 2.25 m from the middle line. kAway is outside everything, because the main
// volume spans x from 5 to 15.
constexpr Vec3 kCollector{10, 0.02f, 0}, kAway{1, 0.02f, -4};
// Each entry is both the object's name and its _Type in the scene, and its index is the one used
// for kParts. Index 3 is therefore the Filter and index 5 the Platform; reordering one array alone
// would make the tests stand at one part and expect the text of another.
constexpr const char* kPartNames[] = {"Catcher", "RawWaterDrums", "Pipes", "Filter", "FilteredWaterContainer",
                                      "Platform"};

// Builds a bare list of scene objects without enclosing brackets, so a test can append ", {...}"
// for an object of its own. The level starts inactive, which leaves time to assign its
// conversations before it runs. The collector is inactive too, so its triggers cannot react until
// the level shows it.
std::string Level3Scene() {
  std::string s = R"(
  {"id": "level", "name": "TheLevel3", "active": false, "components": [{"type": "Level3", "fields": {
    "_LevelTime": 600, "_LevelEXP": 200, "_DisassembledWaterCollector": "#collector",
    "_DisassembledWaterCollectorIcon": "#collectorIcon", "_WaterCollectorPosTrigger": "#installSpot",
    "_WaterCollectorPosTriggerIcon": "#installSpotIcon", "_MainTrigger": "#mainTrigger"}}]},
  {"id": "collector", "name": "Collector", "parent": "#level", "active": false, "transform": {"position": [10, 0, 0]}},
  {"id": "collectorIcon", "name": "CollectorIcon", "parent": "#collector"},
  {"id": "mainTrigger", "name": "MainTrigger", "parent": "#collector", "components": [
    {"type": "BoxCollider", "fields": {"size": [10, 2, 10], "center": [0, 1, 0], "isTrigger": true}},
    {"type": "WaterCollectorLearningMainTrigger"}]},
  {"id": "installSpot", "name": "InstallSpot", "parent": "#level", "active": false, "transform": {"position": [-10, 0, 0]}},
  {"id": "installSpotIcon", "name": "InstallSpotIcon", "parent": "#level"},
  {"id": "cart", "name": "Cart", "transform": {"position": [-20, 0.02, 0]},
   "components": [{"type": "CharacterMover", "fields": {"radius": 0.3, "height": 1, "center": [0, 0.5, 0]}}]})";
  // Positions in the scene are relative to the collector, hence the 10 taken from x: part 0 at
  // world x 7 is written as -3. Each object starts with a comma because the list already ends with
  // the cart.
  for (size_t i = 0; i < kParts.size(); ++i) {
    s += R"(, {"id": "part)" + std::to_string(i) + R"(", "name": ")" + kPartNames[i] +
         R"(", "parent": "#collector", "transform": {"position": [)" + std::to_string(kParts[i].x - 10) + ", 0, " +
         std::to_string(kParts[i].z) + R"(]}, "components": [
      {"type": "BoxCollider", "fields": {"size": [1.5, 2, 1.5], "center": [0, 1, 0], "isTrigger": true}},
      {"type": "WaterCollectorLearningTrigger", "fields": {"_Type": ")" +
         kPartNames[i] + R"("}}]})";
  }
  return s;
}

// Drives level 3 through the real trigger volumes and prompts. The two scripts are members because
// the level is given only their addresses, so they have to stay alive as long as it may play them.
// The helpers build on one another: Play brings the collector out, Learn and LearnAll work its
// parts, and Install stands in for the player's installation.
struct Level3Test : mvtest::LevelTest {
  Script start = Talk("A collector in six parts."), startBn = Talk("ছয় অংশে একটি সংগ্রাহক।");

  GameManager& Gm() { return *GameManager::Instance; }
  MiniMapManager& Minimap() { return *MiniMapManager::Instance; }
  // The scene with level 3 past its start conversation.
  void Play() {
    Begin(Level3Scene());
    // Both conversations have to be set before Activate, since the level begins speaking as soon
    // as it becomes active.
    Get<Level3>("TheLevel3")->_StartDialogue = &start;
    Get<Level3>("TheLevel3")->_StartDialogueBANGLA = &startBn;
    Activate("TheLevel3");
    // The collector appears only when this conversation ends; without this call there are no parts
    // to visit.
    EndTalk();
  }
  // At part i, "Show information" taken: its text is shown.
  void Learn(size_t i) {
    // Moving into the volume makes the offer and the tap accepts it, so the order matters. The
    // player is left standing at the part with its text open, and nothing here closes it.
    PlayerAt(kParts[i]);
    TapPrompt();
  }
  void LearnAll() {
    // Ends at part 5 with the platform's text open and the black screen just begun. Callers step
    // three seconds before they expect the free collector.
    for (size_t i = 0; i < kParts.size(); ++i) Learn(i);
  }
  // Goes straight to the game manager, without the player walking to the spot or a collector
  // having been given. That lets a test install too early on purpose.
  void Install() { Gm().InstallWaterCollector(Find("Collector1")->GetTransform()); }
  // Tells what the next tap would do: GetInfo while a part is only offering,
  // DisableInteractionText while its text is open.
  std::string_view Pending() { return UIManager::_CurrentAction.MethodName(); }
};

TEST_F(Level3Test, EveryStepSpeaksTheLanguageReadAtStart) {
  // The strings follow the order in which the level shows them, from the opening conversation to
  // the help that comes with the free collector.
  struct Case {
    int language;
    std::string talk, toCollector, help, learn, showInfo, platform, black, install, collectorHelp;
  } cases[] = {
      {0, "A collector in six parts.", "Go to location on map",
       "Go to each part and click on \"Show Info\" and learn about each part to continue", "Learn about each part",
       "Show information", "Provides a sturdy base, keeping all components of the system organized and functional",
       "Unlocked water collector", "Install rain water collector",
       "You have received a free water collector \nOpen inventory to check \n"
       "Go to the location and install the water collector"},
      {1, "ছয় অংশে একটি সংগ্রাহক।", "মানচিত্রে অবস্থানে যান",
       "প্রতিটি অংশে যান এবং ক্লিক করুন  \"তথ্য দেখান\"এবং চালিয়ে যেতে প্রতিটি অংশ সম্পর্কে জানুন",
       "প্রতিটি অংশ সম্পর্কে জানুন", "তথ্য দেখান",
       "সিস্টেমের সমস্ত উপাদানকে সংগঠিত এবং কার্যকরী রেখে একটি বলিষ্ঠ ভিত্তি প্রদান করে", "জল সংগ্রাহক আনলক হয়েছে!",
       "বৃষ্টির জল সংগ্রাহক ইনস্টল করুন",
       "আপনি একটি বিনামূল্যে জল সংগ্রাহক পেয়েছেন\nইনভেন্টরিতে যাচাই করতে খুলুন\n"
       "অবস্থানে যান এবং জল সংগ্রাহক ইনস্টল করুন"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // The learned flags are static and outlive the scene, so the first language's round would
    // otherwise leave its lessons to the second. The language is stored before the scene begins
    // because it is read at start.
    ForgetLessons();
    Prefs::SetInt("Language", c.language);
    Begin(Level3Scene());
    Get<Level3>("TheLevel3")->_StartDialogue = &start;
    Get<Level3>("TheLevel3")->_StartDialogueBANGLA = &startBn;
    Activate("TheLevel3");
    EXPECT_EQ(Speaking(), c.talk);
    EXPECT_FALSE(Active("Collector"));
    EndTalk();
    EXPECT_TRUE(Active("Collector"));
    EXPECT_EQ(Objective(), c.toCollector);
    EXPECT_THAT(Minimap()._TargetObjects, ElementsAre(Find("Collector")));
    EXPECT_THAT(Minimap()._IconObjects, ElementsAre(Find("CollectorIcon")));

    // Stands in the main volume but in no part, so the help and the objective checked here come
    // from the main volume alone.
    PlayerAt(kCollector);
    EXPECT_EQ(TextOf("HelpText"), c.help);
    EXPECT_TRUE(Active("Help"));
    EXPECT_EQ(Objective(), c.learn);
    // Looks at the offer before it is taken; Learn would replace it with the part's text at once.
    PlayerAt(kParts[5]);
    EXPECT_EQ(PromptText(), c.showInfo);
    // Part 5 comes last, so the text still open afterwards is the platform's, and the sixth lesson
    // has already put up the black screen.
    for (size_t i = 0; i < kParts.size(); ++i) Learn(i);
    EXPECT_EQ(PromptText(), c.platform);
    EXPECT_EQ(TextOf("BlackScreenText"), c.black);
    StepSeconds(3.0);
    EXPECT_EQ(Objective(), c.install);
    EXPECT_EQ(TextOf("HelpText"), c.collectorHelp);
    Install();
    EXPECT_EQ(TextOf("Banner"), c.language ? "স্তর ৩ সম্পূর্ণ" : "Level 3 complete");
  }
}

TEST_F(Level3Test, EachEntryOfTheMainVolumeShowsTheLearningHelpUntilItsSkipRemovesTheVolume) {
  Play();
  // The cart has a character mover like a walking figure, so it can set off the volume; the frame
  // gives the trigger time to notice it.
  Find("Cart")->GetTransform().SetPosition(kCollector);
  StepFrames(1);
  EXPECT_FALSE(Active("Help")) << "not the player";

  // Goes in twice, hiding the help and walking out in between, so the help found on the second
  // round can only come from the second entry.
  for (int entry = 0; entry < 2; ++entry) {
    PlayerAt(kCollector);
    EXPECT_TRUE(Active("Help"));
    EXPECT_EQ(Objective(), "Learn about each part");
    EXPECT_EQ(UIManager::_CurrentSkipAction.MethodName(), "SkippedHelp");
    UIManager::Instance->DisableHelpText();
    PlayerAt(kAway);
  }
  // The help was hidden by hand in the loop, so the skip had not run yet. This third entry is the
  // one that is skipped, and it takes the volume away for good.
  PlayerAt(kCollector);
  Press("Skip");
  EXPECT_FALSE(Active("MainTrigger"));
  EXPECT_EQ(Objective(), "Go to location on map");
  // Hides the help before walking back in, so that help found active at the end could only have
  // been shown by a new entry.
  UIManager::Instance->DisableHelpText();
  PlayerAt(kAway);
  PlayerAt(kCollector);
  EXPECT_FALSE(Active("Help"));
}

TEST_F(Level3Test, APartOffersItsInformationWhoseTextTheNextTapClosesAndLeavingWithdrawsIt) {
  Play();
  const std::array<std::string, 6> texts{
      "This surface collects rainwater, channeling it into the system for storage and use",
      "These drums temporarily hold the unfiltered rainwater, ready for processing",
      "These connect the system, guiding water from the catcher to the drums and through the filter",
      "Purifies the collected water by removing debris and contaminants, making it safe to use",
      "Stores the clean, filtered water, keeping it ready for the village\u2019s needs",
      "Provides a sturdy base, keeping all components of the system organized and functional"};
  // Stops before the platform: a sixth lesson would start the black screen and take the collector
  // away, and the checks below need it standing.
  for (size_t i = 0; i < kParts.size() - 1; ++i) {
    SCOPED_TRACE(kPartNames[i]);
    PlayerAt(kParts[i]);
    EXPECT_EQ(PromptText(), "Show information");
    EXPECT_EQ(Pending(), "GetInfo");
    TapPrompt();
    EXPECT_EQ(PromptText(), texts[i]);
    EXPECT_EQ(Pending(), "DisableInteractionText");
    // The first tap swapped the offer for the text and put the closing action in the slot; this
    // second one closes the text and leaves the slot empty.
    TapPrompt();
    EXPECT_EQ(PromptText(), "(hidden)");
    EXPECT_FALSE(UIManager::_CurrentAction);
    // Leaves the part but stays in the main volume, so the next round begins with a fresh entry.
    PlayerAt(kCollector);
  }
  // Learned, and still offered; leaving withdraws the offer.
  PlayerAt(kParts[0]);
  EXPECT_EQ(PromptText(), "Show information");
  PlayerAt(kCollector);
  EXPECT_EQ(PromptText(), "(hidden)");
  EXPECT_FALSE(UIManager::_CurrentAction);
  // The flags are static members, so they can be read without finding the part. The container was
  // the fifth lesson and the platform was never visited.
  EXPECT_TRUE(WaterCollectorLearningTrigger::_learnedAboutFilteredWaterContainer);
  EXPECT_FALSE(WaterCollectorLearningTrigger::_learnedAboutPlatform);
  EXPECT_TRUE(Active("Collector")) << "five of six";
}

TEST_F(Level3Test, APartOfNoKnownTypeSaysSoAndChangesNothing) {
  Play();
  PlayerAt(kParts[2]);
  // Changed after the player has entered, so the offer is already up and only the tap meets the
  // unknown type.
  Get<WaterCollectorLearningTrigger>("Pipes")->_Type = static_cast<Part>(7);
  log.Clear();
  TapPrompt();
  EXPECT_THAT(log.Texts(), ElementsAre("[WaterCollectorLearningTrigger:99] Invalid water catcher part type: 7"
                                       "<color=white>Invalid water catcher part type: 7</color>"));
  // The tap takes the offer down before the type is looked at, and with no text to show nothing
  // replaces it.
  EXPECT_EQ(PromptText(), "(hidden)") << "as the tap left it";
  EXPECT_FALSE(WaterCollectorLearningTrigger::_learnedAboutPipes);
}

TEST_F(Level3Test, AllSixLearnedInAnyOrderUnlockTheCollectorOnceAfterThreeSecondsOfBlackScreen) {
  Play();
  // Leaves out only index 3, the Filter, so the next lesson is the sixth although it is not the
  // last part in the list.
  for (size_t i : {5u, 2u, 0u, 4u, 1u}) Learn(i);
  EXPECT_FALSE(Active("BlackScreen"));
  Learn(3);
  EXPECT_TRUE(Active("BlackScreen"));
  EXPECT_EQ(PromptText(), "Purifies the collected water by removing debris and contaminants, making it safe to use");

  // Meanwhile another part asked again: no second collector.
  StepSeconds(1.0);
  // All six are already learned here, so this tap meets the complete set again while the first
  // wait is still running.
  Learn(4);
  // 1.0 and 1.9 seconds make 2.9, just short of the three; the 0.1 below carries the wait over the
  // end.
  StepSeconds(1.9);
  EXPECT_TRUE(Active("BlackScreen"));
  EXPECT_EQ(Inventory().WaterCollectors(), 0);
  StepSeconds(0.1);
  EXPECT_FALSE(Active("BlackScreen"));
  EXPECT_EQ(TextOf("BlackScreenText"), "");
  EXPECT_EQ(PromptText(), "(hidden)") << "the last text closed";
  EXPECT_FALSE(UIManager::_CurrentAction);
  EXPECT_THAT(Minimap()._TargetObjects, ElementsAre(Find("InstallSpot")));
  EXPECT_THAT(Minimap()._IconObjects, ElementsAre(Find("InstallSpotIcon")));
  EXPECT_EQ(Objective(), "Install rain water collector");
  EXPECT_FALSE(Active("Collector"));
  EXPECT_TRUE(Active("InstallSpot"));
  EXPECT_TRUE(Active("Help"));
  EXPECT_EQ(Inventory().WaterCollectors(), 1);
  // A second wait started by the repeated lesson would have ended about a second after the first,
  // so five seconds are enough to show that none was running.
  StepSeconds(5.0);
  EXPECT_EQ(Inventory().WaterCollectors(), 1);
  EXPECT_EQ(Gm().TotalEXP(), 0) << "the free collector does not complete the level";
}

TEST_F(Level3Test, OnlyAnInstallationAfterTheCollectorIsGivenCompletesTheLevel) {
  // Stored before Play because the count is restored at start. It shows that installations from
  // earlier play do not count towards this level.
  Prefs::SetInt("WaterCollectorsInstalled", 2);  // restored from earlier play
  Play();
  // Raises the count from 2 to 3 while the level is not yet watching for it.
  Install();
  EXPECT_EQ(Gm().TotalEXP(), 0) << "before the collector is given nothing is checked";
  LearnAll();
  StepSeconds(3.0);
  // Obtaining seeds changes the inventory without an installation, so the level has to tell the
  // two apart.
  Inventory().ObtainItem(ItemName::Seed, 5);
  EXPECT_EQ(Gm().TotalEXP(), 0);

  Install();
  EXPECT_EQ(Gm().TotalEXP(), 200);
  EXPECT_EQ(Inventory().Water(), 60);
  EXPECT_EQ(Inventory().Seeds(), 105);
  // 2 restored, one too early and one that counted make 4. The further installation below comes
  // after this check.
  EXPECT_EQ(Prefs::GetInt("WaterCollectorsInstalled"), 4) << "saved at completion";
  EXPECT_EQ(TextOf("Banner"), "Level 3 complete");
  Install();
  EXPECT_EQ(Gm().TotalEXP(), 200) << "once";
  // The level object stays for about three seconds after completion, then gives way to the
  // complete screen.
  StepSeconds(3.1);
  EXPECT_FALSE(Active("TheLevel3"));
  EXPECT_TRUE(Active("LevelCompleteScreen"));
}

TEST_F(Level3Test, TheSkipKeepsItsActionSoAPressDuringTheCollectorHelpRestoresTheEarlierObjective) {
  Play();
  // Entering the main volume puts its SkippedHelp in the skip slot. The collector's help later
  // leaves that action in place, so the press below runs it: the objective goes back and the main
  // volume is switched off.
  PlayerAt(kCollector);
  LearnAll();
  StepSeconds(3.0);
  EXPECT_EQ(Objective(), "Install rain water collector");
  Press("Skip");
  EXPECT_EQ(Objective(), "Go to location on map");
  EXPECT_FALSE(Active("MainTrigger"));
}

// A replay, or a second round, in the same run: the lessons learned before do not end this one early.
TEST_F(Level3Test, AReplayInTheSameRunTeachesEveryPartAgain) {
  Play();
  LearnAll();
  StepSeconds(3.0);
  EXPECT_EQ(Inventory().WaterCollectors(), 1);

  // Play does not forget the lessons, so all six static flags may still be set from the first
  // round. If they counted, the single Learn(1) would bring up the black screen.
  Play();  // replayed: the scene reloaded, the run goes on
  Learn(1);
  EXPECT_FALSE(Active("BlackScreen"));
  LearnAll();
  EXPECT_TRUE(Active("BlackScreen"));
  StepSeconds(3.0);
  // The inventory carries over, so this round's collector adds to the 1 from the first.
  EXPECT_EQ(Inventory().WaterCollectors(), 2);
}

TEST_F(Level3Test, WithoutARunningLevel3ThePartsStillTeachAndNothingElseHappens) {
  Play();
  LearnAll();
  StepSeconds(3.0);
  // The next scene, with level 3 not running and a part of a collector outside any level.
  Begin(Level3Scene() + R"(, {"id": "stray", "name": "StrayPart", "transform": {"position": [-30, 0, 0]},
    "components": [{"type": "BoxCollider", "fields": {"size": [2, 2, 2], "center": [0, 1, 0], "isTrigger": true}},
                   {"type": "WaterCollectorLearningTrigger", "fields": {"_Type": "Filter"}}]})");
  // All six lessons were learned in the first scene and this one never activates the level, so a
  // tap here has a complete set but no running level to report to. The stray part is 10 m beyond
  // the cart, clear of the other volumes.
  PlayerAt({-30, 0.02f, 0});
  TapPrompt();
  EXPECT_EQ(PromptText(), "Purifies the collected water by removing debris and contaminants, making it safe to use");
  // Slightly more than the three seconds after which a running level would have given a collector.
  StepSeconds(3.1);
  EXPECT_FALSE(Active("BlackScreen"));
  EXPECT_EQ(Inventory().WaterCollectors(), 1);
}

}  // namespace
