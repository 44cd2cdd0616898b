// The gameplay scene's display played as a person plays it: taps, clicks and the confirm key on
// the prompts, the skip button, the dialogue box's continue button, the inventory button; the
// countdown running out; captions in both languages. A stand-in does what a spot or a level
// script would do: offer an action, start a conversation, run the countdown.

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/View.h"
#include "engine/ui/Widgets.h"
#include "game/player/CharacterControllerCustom.h"
#include "game/hud/DialogueManager.h"
#include "game/hud/Script.h"
#include "game/hud/TimerManager.h"
#include "game/gameplay/UIManager.h"
#include "tests/support/HeadlessGame.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Put into the loaded scene as an object of its own, so its methods can be bound as actions the
// way a scene script's would be. Each action appends a word to ran, which lets a test check the
// order and the number of runs, not just that something ran.
class StandIn : public engine::Component {
  MV_COMPONENT(StandIn)
 public:
  // Across scenes: the stand-in of an earlier scene is gone, what it ran is not.
  static inline std::vector<std::string> ran;
  // Off by default, so the timer is driven from here only in the test that turns it on; Update
  // then calls UpdateTimer once a frame.
  bool countingDown = false;
  void Take() { ran.push_back("take"); }
  void Talked() { ran.push_back("talked"); }

 protected:
  void Update() override {
    if (countingDown) TimerManager::Instance->UpdateTimer();
  }
};

struct HudSceneTest : mvtest::HeadlessGame {
  StandIn* level = nullptr;
  // Both ran and _CurrentAction are static and outlive a test's world. They are emptied before the
  // scene loads, or a word or an action left by one test would show up in the next.
  void SetUp() override {
    StandIn::ran.clear();
    UIManager::_CurrentAction = {};
    Begin();
  }
  // Also called again inside a test to reload the scene after a preference has changed. Each call
  // replaces level, because the earlier pointer belongs to an object of the scene that was left.
  void Begin() {
    engine::Prefs::SetInt("IntroPlayed", 1);  // the intro would hold the view and cover the HUD
    LoadScene(2);
    StepFrames(2);
    level = World().CreateObject("Level")->AddComponent<StandIn>();
  }
  UIManager& Ui() { return *UIManager::Instance; }
};

TEST_F(HudSceneTest, StartsWithTheGameUIAloneShown) {
  for (const char* shown : {"ObjectiveText", "GameplayCurrencyText", "MiniMapView", "InventoryButton"})
    EXPECT_TRUE(Shown(shown)) << shown;
  EXPECT_TRUE(Find("Joystick")->ActiveInHierarchy());
  for (const char* hidden : {"TimerPanel", "Inventory", "InteractionPrompt", "ItemPrompt", "Banner", "HelpPanel",
                             "BlackScreen", "DialogueBox", "LevelComplete", "LevelFail"})
    EXPECT_FALSE(Shown(hidden)) << hidden;
  auto errors = log.Texts(engine::LogLevel::Error);
  // This one message is expected in a headless run, so every copy of it is dropped; any other
  // error logged while the scene loads and starts fails the test.
  std::erase(errors, "Hosted services are not available: the game runs without a services runtime");
  EXPECT_THAT(errors, IsEmpty());
}

TEST_F(HudSceneTest, APromptIsTakenByATapAClickOrTheConfirmKey) {
  for (bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "E or Enter" : "tap or click");
    // The key press names no prompt, unlike the tap, so in the second pass it has to reach
    // whichever prompt is shown. The two prompts are therefore offered one after the other, each
    // gone before the next.
    auto take = [&](const char* prompt) { return byKey ? PressConfirmKey() : Tap(prompt); };
    StandIn::ran.clear();
    Ui().UpdateInteractionText("Install Solar Panel");
    Ui().SetCurrentAction(MV_ACTION(level, StandIn::Take));
    EXPECT_TRUE(Shown("InteractionPrompt"));
    EXPECT_TRUE(take("InteractionPrompt"));
    EXPECT_THAT(StandIn::ran, ElementsAre("take"));
    EXPECT_FALSE(Shown("InteractionPrompt"));

    // Here the action comes with the text in one call, and the caption is built from the item:
    // ItemName::Bucket gives "Obtain Bucket".
    Ui().EnableItemInteractionText(ItemName::Bucket, MV_ACTION(level, StandIn::Take));
    EXPECT_EQ(TextOf("ItemPrompt"), "Obtain Bucket");
    EXPECT_TRUE(take("ItemPrompt"));
    // The list is not cleared between the two prompts, so a second "take" means that each prompt
    // ran its action exactly once.
    EXPECT_THAT(StandIn::ran, ElementsAre("take", "take"));
    EXPECT_FALSE(Shown("ItemPrompt"));
  }
  EXPECT_FALSE(PressConfirmKey()) << "no prompt is shown";
}

TEST_F(HudSceneTest, SkipRunsItsActionAndTakesTheHelpPanelAway) {
  Ui().UpdateHelpText("You have to install 4 solar panels");
  Ui().SetSkipAction(MV_ACTION(level, StandIn::Take));
  EXPECT_TRUE(Shown("HelpText"));
  // Counted from here and compared as a difference, so sounds played while the scene loaded do not
  // matter.
  const uint64_t clicks = engine::Audio::NullOutput().PlayCount();
  EXPECT_TRUE(Tap("SkipButton"));
  EXPECT_THAT(StandIn::ran, ElementsAre("take"));
  EXPECT_FALSE(Shown("HelpPanel"));
  EXPECT_FALSE(Shown("SkipButton")) << "so one showing of the panel skips once";
  EXPECT_EQ(engine::Audio::NullOutput().PlayCount(), clicks + 1) << "the button's click";
}

TEST_F(HudSceneTest, ADialogueIsAdvancedByTheContinueButtonOrTheConfirmKeyToItsEndAction) {
  Script talk;
  // Three sentences by two speakers need three advances: to the neighbour's second sentence, to
  // the next speaker's only one, and past the end, where pAction runs. The script is a local that
  // stays in scope until the last tap, so the address handed over below remains valid for the
  // whole conversation.
  talk.dialogues = {{"Neighbour", {"The rain is coming.", "Set out the buckets."}}, {"You", {"I will."}}};
  talk.pAction = MV_ACTION(level, StandIn::Talked);
  DialogueManager::Instance->InitiateDialogue(&talk, true);
  EXPECT_TRUE(Shown("DialogueBox"));
  EXPECT_FALSE(Shown("ObjectiveText")) << "the game UI is hidden while it plays";
  EXPECT_FALSE(Find("Joystick")->ActiveInHierarchy());
  EXPECT_TRUE(Shown("MiniMapView"));
  EXPECT_FALSE(Get<CharacterControllerCustom>("Player")->Enabled()) << "the player is held still";
  EXPECT_EQ(engine::ScreenView(World()).position, Find("Main Camera")->GetTransform().Position())
      << "the screen keeps the player's camera";
  EXPECT_EQ(TextOf("Sentence"), "The rain is coming.");

  // An advance counts only some time after the one before; 0.6 seconds is enough, so the same wait
  // comes before every press that has to work.
  StepSeconds(0.6);
  EXPECT_TRUE(Tap("ContinueButton"));
  EXPECT_EQ(TextOf("Sentence"), "Set out the buckets.");
  // The result tells that the press landed on a button, not that it had an effect: no time has
  // passed since the tap, so it is true while the sentence stays the same.
  EXPECT_TRUE(PressConfirmKey()) << "too soon: the press is lost";
  EXPECT_EQ(TextOf("Sentence"), "Set out the buckets.");
  StepSeconds(0.6);
  EXPECT_TRUE(PressConfirmKey());
  EXPECT_EQ(TextOf("Speaker"), "You");
  EXPECT_EQ(TextOf("Sentence"), "I will.");
  // Showing the last sentence is not the end; the action waits until that sentence is dismissed
  // too.
  EXPECT_THAT(StandIn::ran, IsEmpty());
  StepSeconds(0.6);
  EXPECT_TRUE(Tap("ContinueButton"));
  EXPECT_THAT(StandIn::ran, ElementsAre("talked"));
  EXPECT_FALSE(Shown("DialogueBox"));
  EXPECT_TRUE(Shown("ObjectiveText"));
  EXPECT_TRUE(Find("Joystick")->ActiveInHierarchy());
  EXPECT_TRUE(Get<CharacterControllerCustom>("Player")->Enabled());
  EXPECT_TRUE(Find("PlayerFollowCamera")->ActiveSelf());
}

TEST_F(HudSceneTest, TheCountdownRunningOutShowsTheFailScreen) {
  // Run out before level 1 comes (two seconds in) with a countdown of its own.
  TimerManager::Instance->StartTimer(1.5f);
  EXPECT_TRUE(Shown("TimerText"));
  // The text shows whole seconds rounded down: 1.5 left reads 00:01, and after one second the
  // remaining 0.5 reads 00:00 although the time is not up yet.
  EXPECT_EQ(TextOf("TimerText"), "00:01");
  level->countingDown = true;
  StepSeconds(1.0);
  EXPECT_EQ(TextOf("TimerText"), "00:00");
  EXPECT_FALSE(Shown("LevelFail"));
  // Makes 1.6 seconds in all, past the 1.5 of the countdown but still short of the two seconds at
  // which level 1 would start its own.
  StepSeconds(0.6);
  EXPECT_TRUE(Shown("LevelFail"));
  EXPECT_TRUE(Shown("ReplayButton") && Shown("HomeButton"));
  // Tap itself reports a failure when nothing is hit. The macro catches that failure and passes
  // only if it was raised with this text.
  EXPECT_NONFATAL_FAILURE(Tap("InventoryButton"), "lands on nothing");  // the screen covers the game UI
}

TEST_F(HudSceneTest, TheLevelScreensButtonsLeaveTheLevelAndNoActionOfItOutlivesIt) {
  const struct {
    // A pointer to the method that opens the screen, so one loop can run all three ways out of a
    // level.
    void (UIManager::*screen)();
    const char* button;
    int scene;  // what is loaded afterwards
    int level;  // the stored level afterwards
  } cases[] = {{&UIManager::LevelFail, "ReplayButton", 2, 1},
               {&UIManager::LevelComplete, "NextButton", 2, 2},
               {&UIManager::LevelFail, "HomeButton", 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    // Stored anew for every case, because the next button raises it to 2 and the home case after
    // it expects to leave a 1 as it was.
    engine::Prefs::SetInt("Level", 1);
    Begin();
    StandIn::ran.clear();
    Ui().SetCurrentAction(MV_ACTION(level, StandIn::Take));  // offered, never taken in this scene
    Ui().SetSkipAction(MV_ACTION(level, StandIn::Take));
    // Kept only to compare addresses; it is not dereferenced once the scene it came from is gone.
    const UIManager* before = UIManager::Instance.GetOrNull();
    (Ui().*c.screen)();
    EXPECT_TRUE(Tap(c.button));
    EXPECT_TRUE(Shown("LoadingScreen"));
    // Until the scene is loaded and started, before its level comes.
    auto loaded = [&] {
      // The build index alone is not enough: replay and next load scene 2 from scene 2, so it
      // would match before anything had happened. A different UIManager shows that the new scene
      // has taken over.
      return Runtime().Scenes().ActiveSceneBuildIndex() == c.scene && UIManager::Instance.GetOrNull() != before;
    };
    // The limit of 300 frames keeps a load that does not finish from hanging the run; the checks
    // below then report it.
    for (int frame = 0; frame < 300 && !loaded(); ++frame) StepFrames(1);
    StepFrames(2);
    EXPECT_EQ(Runtime().Scenes().ActiveSceneBuildIndex(), c.scene);
    EXPECT_EQ(engine::Prefs::GetInt("Level"), c.level);
    // The home button leads to scene 1, while the checks that follow use the gameplay scene's
    // prompts.
    if (c.scene != 2) continue;
    ASSERT_NE(UIManager::Instance.GetOrNull(), before);
    EXPECT_FALSE(Shown("LevelFail") || Shown("LevelComplete"));
    Ui().UpdateInteractionText("Talk");  // a spot that stores nothing: the old action must not run
    EXPECT_TRUE(Tap("InteractionPrompt"));
    // The same for the skip button: its panel is shown without an action being set, so a tap must
    // log the error instead of running the one from the scene before.
    Ui().UpdateHelpText("Help");
    EXPECT_TRUE(Tap("SkipButton"));
    EXPECT_THAT(StandIn::ran, IsEmpty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Skip action is empty"));
  }
  EXPECT_EQ(engine::Prefs::GetInt("SignedIn"), 1) << "home marks the player signed in";
}

TEST_F(HudSceneTest, TheTestButtonAddsFiftyExp) {
  // Starting from a stored total shows that the 50 is added and does not replace it: 120 + 50 =
  // 170.
  engine::Prefs::SetInt("EXP", 120);
  Begin();
  Ui().TestButton();
  EXPECT_EQ(engine::Prefs::GetInt("EXP"), 170);
}

TEST_F(HudSceneTest, TheInventoryButtonShowsAndHidesTheInventory) {
  EXPECT_TRUE(Tap("InventoryButton"));
  EXPECT_TRUE(Shown("Inventory"));
  // The button must stay within reach while the inventory is open, since the same button closes
  // it.
  EXPECT_TRUE(Tap("InventoryButton"));
  EXPECT_FALSE(Shown("Inventory"));
}

TEST_F(HudSceneTest, BannerAndBlackScreen) {
  Ui().SetAdventureTextText("Level 3");
  EXPECT_TRUE(Shown("Banner"));
  // No call hides the banner; it goes by itself within this time. The black screen below is taken
  // away by a call.
  StepSeconds(3.1);
  EXPECT_FALSE(Shown("Banner"));
  Ui().UpdateBlackScreen("Unlocked water collector");
  EXPECT_TRUE(Shown("BlackScreenText"));
  Ui().DisableBlackScreen();
  EXPECT_FALSE(Shown("BlackScreen"));
}

TEST_F(HudSceneTest, CaptionsFollowTheStoredLanguage) {
  const struct {
    const char* caption;
    const char* english;
    const char* bangla;
  } captions[] = {
      {"inventory-button-caption", "Inventory", "ইনভেন্টরি"},
      {"skip-button-caption", "Skip", "এড়িয়ে যান"},
      {"continue-button-caption", "Continue", "চালিয়ে যান"},
      {"LevelCompleteTitle", "Level complete", "স্তর সম্পূর্ণ"},
      {"next-button-caption", "Next", "পরবর্তী"},
      {"LevelFailTitle", "Time is up", "সময় শেষ"},
      {"replay-button-caption", "Replay", "আবার খেলুন"},
      {"home-button-caption", "Home", "হোম"},
  };
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    engine::Prefs::SetInt("Language", language);
    Begin();
    // The help panel, the dialogue box and both level screens start hidden, so each is opened
    // here, and a frame is stepped before the captions inside them are read.
    Ui().UpdateHelpText("help");
    Find("DialogueBox")->SetActive(true);
    Ui().LevelComplete();
    Ui().LevelFail();
    StepFrames(1);
    for (const auto& c : captions) EXPECT_EQ(TextOf(c.caption), language == 0 ? c.english : c.bangla) << c.caption;
  }
}

}  // namespace
