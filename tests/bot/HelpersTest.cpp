// The bot's hands in the gameplay scene's display: a dialogue advanced to its end by the continue
// button, prompts taken by the confirm key or a tap, widgets tapped, the wall clock moved on. A
// stand-in starts the dialogue and offers the prompts, as a level or a spot would.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/hud/DialogueManager.h"
#include "game/hud/ObjectiveManager.h"
#include "game/hud/Script.h"
#include "game/gameplay/UIManager.h"
#include "tests/bot/Bot.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

class StandIn : public engine::Component {
  MV_COMPONENT(StandIn)
 public:
  std::vector<std::string> ran;
  void Take() { ran.push_back("take"); }
  void Obtain() { ran.push_back("obtain"); }
  void Talked() { ran.push_back("talked"); }
};

struct BotHelpersTest : bot::BotGame {
  bot::Bot bot{*this};
  StandIn* level = nullptr;
  void SetUp() override {
    UIManager::_CurrentAction = {};
    engine::Prefs::SetInt("IntroPlayed", 1);
    LoadScene(2);
    StepFrames(2);
    level = World().CreateObject("Level")->AddComponent<StandIn>();
    ObjectiveManager::Instance->SetObjectiveText("Find 9 buckets");
  }
  // The failure of a step, which must fail.
  std::string FailureOf(const std::function<void()>& step) {
    try {
      step();
    } catch (const bot::BotFailure& e) {
      return e.what();
    }
    ADD_FAILURE() << "the step did not fail";
    return "";
  }
};

TEST_F(BotHelpersTest, ADialogueIsAdvancedToItsEndByTheContinueButtonAtTheBoxsPace) {
  Script talk;
  talk.dialogues = {{"Neighbour", {"The rain is coming.", "Set out the buckets."}}, {"You", {"I will."}}};
  talk.pAction = MV_ACTION(level, StandIn::Talked);
  DialogueManager::Instance->InitiateDialogue(&talk, true);
  const double start = Runtime().GetClock().Time();
  bot.FinishDialogue();
  EXPECT_THAT(level->ran, ElementsAre("talked"));
  EXPECT_FALSE(bot.DialogueShown());
  EXPECT_NEAR(Runtime().GetClock().Time() - start, 1.5, 0.1) << "three sentences, the next one half a second after each";
  EXPECT_THAT(FailureOf([&] { bot.FinishDialogue(); }),
              StartsWith("advancing the dialogue: no dialogue is shown; the player stood at ("));
}

TEST_F(BotHelpersTest, APromptIsTakenByTheConfirmKeyOrByATapWhileTheOtherPromptShowsToo) {
  UIManager& ui = *UIManager::Instance;
  ui.UpdateInteractionText("Install Solar Panel");
  ui.SetCurrentAction(MV_ACTION(level, StandIn::Take));
  bot.TakePrompt("Install Solar Panel");
  EXPECT_THAT(level->ran, ElementsAre("take"));
  EXPECT_FALSE(bot.PromptShows("Install Solar Panel"));

  // With both shown, the confirm key would take the item prompt, drawn on top.
  ui.UpdateInteractionText("Place buckets");
  ui.SetCurrentAction(MV_ACTION(level, StandIn::Take));
  ui.EnableItemInteractionText(ItemName::Bucket, MV_ACTION(level, StandIn::Obtain));
  bot.TakePrompt("Place buckets");
  bot.TakePrompt("Obtain Bucket");
  EXPECT_THAT(level->ran, ElementsAre("take", "take", "obtain"));

  EXPECT_EQ(FailureOf([&] { bot.TakePrompt("Talk", 1.0); }),
            "taking the prompt \"Talk\": waited 1 s for the prompt; the player stood at (0.0, 0.0, -4.0); "
            "objective \"Find 9 buckets\"");
}

TEST_F(BotHelpersTest, WidgetsAreTappedOnlyWhereTheyAreShownAndTheWallClockMovesOn) {
  bot.TapWidget("InventoryButton");
  EXPECT_TRUE(Shown("Inventory"));
  EXPECT_THAT(FailureOf([&] { bot.TapWidget("SkipButton"); }), StartsWith("tapping SkipButton: it is not on screen"));
  EXPECT_THAT(FailureOf([&] { bot.TapWidget("NoSuchButton"); }), HasSubstr("there is no such widget"));

  const auto before = Runtime().GetClock().Now();
  const double gameTime = Runtime().GetClock().Time();
  bot.WaitWallClock(std::chrono::seconds(31));
  EXPECT_GE(Runtime().GetClock().Now() - before, std::chrono::seconds(31));
  EXPECT_LT(Runtime().GetClock().Time() - gameTime, 0.1) << "one frame of game time";
}

}  // namespace
