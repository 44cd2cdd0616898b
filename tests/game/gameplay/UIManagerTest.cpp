// The display: the prompt protocol and its slots (across a scene reload too), the item prompt,
// the help panel's skip, the banner's timing, panels and screens, the click sound.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/game/HudFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using engine::Prefs;
using mvtest::Spot;
using Journal = std::vector<std::string>;

// Drives the UIManager by direct calls and by presses on the display's objects. The actions from
// Take and Next write "take" and "next" to Spot::journal, so the journal tells which actions ran
// and in what order. The three action slots are static members of UIManager: they outlive the
// object and carry over a reload, which is why tests check or reset them apart from the display.
struct UIManagerTest : mvtest::HudTest {
  void Tap() { Press("Prompt"); }
  // Offers Take, which offers Next in its turn, as the collector lessons' steps do.
  void OfferTwoSteps() {
    Ui().SetCurrentAction(Take());
    Ui().UpdateInteractionText("Take");
    // Runs inside the Take action, while the tap is still being handled. What it stores survives
    // only because the tap has already hidden the prompt and emptied the slot.
    TheSpot()->alsoOnTake = [this] {
      Ui().UpdateInteractionText("Next step");
      Ui().SetCurrentAction(Next());
    };
  }
};

// Each case plays a few calls and taps, then states what ran, whether the prompt shows, its text,
// and whether the slot still holds an action.
TEST_F(UIManagerTest, PromptProtocol) {
  struct Case {
    const char* name;
    std::function<void(UIManagerTest&)> play;
    Journal ran;
    bool shown;
    std::string text;
    bool slotHolds;
  } cases[] = {
      {"a tap hides the prompt, then runs the action it took out of the slot",
       [](UIManagerTest& t) {
         t.Ui().UpdateInteractionText("Take");
         t.Ui().SetCurrentAction(t.Take());
         t.Tap();
       },
       {"take"}, false, "", false},
      {"an action that offers the next step leaves the prompt shown with it",
       [](UIManagerTest& t) {
         t.OfferTwoSteps();
         // The tap empties the slot and hides the prompt, then runs Take, which shows "Next step"
         // and stores Next. Clearing after the run would wipe out both.
         t.Tap();
       },
       {"take"}, true, "Next step", true},
      {"and the next tap runs the new action",
       [](UIManagerTest& t) {
         t.OfferTwoSteps();
         t.Tap();
         t.Tap();
       },
       {"take", "next"}, false, "", false},
      {"a second tap after an action that stored nothing only hides the prompt",
       [](UIManagerTest& t) {
         t.Ui().UpdateInteractionText("Take");
         t.Ui().SetCurrentAction(t.Take());
         t.Tap();
         t.Ui().UpdateInteractionText("Wait");
         // The first tap used up Take and nothing was stored since, so the journal keeps its
         // single "take".
         t.Tap();
       },
       {"take"}, false, "", false},
      {"the last caller to set the slot wins",
       [](UIManagerTest& t) {
         t.Ui().SetCurrentAction(t.Take());
         t.Ui().SetCurrentAction(t.Next());
         t.Ui().UpdateInteractionText("Go");
         t.Tap();
       },
       {"next"}, false, "", false},
      {"an empty action empties the slot",
       [](UIManagerTest& t) {
         t.Ui().SetCurrentAction(t.Take());
         // An empty action is a valid way to clear the slot and logs nothing, unlike an action
         // without an owner, which is refused with an error.
         t.Ui().SetCurrentAction({});
         t.Ui().UpdateInteractionText("Go");
         t.Tap();
       },
       {}, false, "", false},
      {"hiding the prompt keeps the slot: shown again, it offers the same action",
       [](UIManagerTest& t) {
         t.Ui().SetCurrentAction(t.Take());
         t.Ui().UpdateInteractionText("Take");
         // Hiding touches the display only. A spot that must withdraw its offer has to empty the
         // slot as well.
         t.Ui().DisableInteractionText();
         t.Ui().UpdateInteractionText("Take again");
       },
       {}, true, "Take again", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one display and the slot is static, so whatever the previous case left has
    // to be cleared first.
    UIManager::_CurrentAction = {};
    Ui().DisableInteractionText();
    Spot::journal.clear();
    log.Clear();
    c.play(*this);
    EXPECT_EQ(Spot::journal, c.ran);
    EXPECT_EQ(Active("Prompt"), c.shown);
    EXPECT_EQ(TextOf("Prompt"), c.text);
    EXPECT_EQ(static_cast<bool>(UIManager::_CurrentAction), c.slotHolds);
    // Holds for the taps on an empty slot too: this prompt ignores them silently, while the item
    // prompt and Skip log an error.
    EXPECT_THAT(log.Texts(), IsEmpty());
  }
}

TEST_F(UIManagerTest, ItemPromptNamesTheKindInTheStoredLanguage) {
  // Absent and 0 give the English wording, 1 and 2 the Bangla one. The item's own name stays the
  // same in both.
  const struct {
    int language;  // -1: absent
    ItemName item;
    const char* text;
  } cases[] = {
      {-1, ItemName::WindTurbine, "Obtain WindTurbine"},
      {0, ItemName::WaterCollector, "Obtain WaterCollector"},
      {1, ItemName::WindTurbine, "WindTurbine নিন"},
      {2, ItemName::Bucket, "Bucket নিন"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Prefs::DeleteKey("Language");
    if (c.language >= 0) Prefs::SetInt("Language", c.language);
    // Loaded after the preference is set, so the new display starts with this case's language.
    LoadHud();
    Ui().EnableItemInteractionText(c.item, Take());
    EXPECT_TRUE(Active("ItemPrompt"));
    EXPECT_EQ(TextOf("ItemPrompt"), c.text);
    // The default of -1 tells a missing key from a stored 0, so this shows that the key was really
    // written.
    EXPECT_EQ(Prefs::GetInt("Language", -1), c.language >= 0 ? c.language : 0) << "an absent language is stored as 0";
  }
}

TEST_F(UIManagerTest, ItemPromptTapRunsTheActionThenEmptiesTheSlotAndHides) {
  Ui().EnableItemInteractionText(ItemName::Seed, Next());
  Ui().EnableItemInteractionText(ItemName::Bucket, Take());  // replaces the first offer
  Press("ItemPrompt");
  // Only the second offer ran: the slot holds one action, and Next was dropped without being run.
  EXPECT_THAT(Spot::journal, ElementsAre("take"));
  EXPECT_FALSE(Active("ItemPrompt"));
  EXPECT_EQ(TextOf("ItemPrompt"), "");
  EXPECT_FALSE(UIManager::_CurrentItemAction);

  // With nothing in the slot the tap is an error and the prompt stays.
  Find("ItemPrompt")->SetActive(true);
  // The slot was emptied by the first tap, so this one finds nothing to run, logs the error and
  // leaves the prompt on screen.
  Press("ItemPrompt");
  EXPECT_THAT(log.Texts(engine::LogLevel::Error), ElementsAre("No action provided"));
  EXPECT_TRUE(Active("ItemPrompt"));
  EXPECT_THAT(Spot::journal, ElementsAre("take"));
}

TEST_F(UIManagerTest, SkipRunsItsActionOnEveryPressAndKeepsSlotAndPanel) {
  Ui().UpdateHelpText("Buy four panels in the shop");
  Press("Skip");
  EXPECT_THAT(log.Texts(engine::LogLevel::Error), ElementsAre("Skip action is empty"));

  Ui().SetSkipAction(Next());
  Ui().SetSkipAction(Take());
  Press("Skip");
  Press("Skip");
  // Set twice, the slot keeps the later action, and both presses run it. The two prompts use their
  // action up on a tap; this slot keeps it until another is set.
  EXPECT_THAT(Spot::journal, ElementsAre("take", "take"));
  // Take is called anew here, so equality goes by what the action refers to and not by which copy
  // it is.
  EXPECT_TRUE(UIManager::_CurrentSkipAction == Take());
  EXPECT_TRUE(Active("Help"));
  EXPECT_EQ(TextOf("HelpText"), "Buy four panels in the shop");
}

TEST_F(UIManagerTest, AnActionWithoutAnOwnerIsRefusedAndEmptiesTheSlot) {
  // Made from a bare function, it has no owner whose lifetime could tell the slot when the action
  // has gone stale.
  const engine::Action ownerless = engine::Action::FromFunction([] { Spot::journal.push_back("ownerless"); });
  const struct {
    const char* slot;
    std::function<void(UIManagerTest&, const engine::Action&)> set;
    // A reference to the static slot itself, so reading it after the calls shows the slot's
    // present content and not a copy from when the table was built.
    engine::Action& held;
    std::function<void(UIManagerTest&)> run;
  } cases[] = {
      {"_CurrentAction", [](UIManagerTest& t, const engine::Action& a) { t.Ui().SetCurrentAction(a); },
       UIManager::_CurrentAction, [](UIManagerTest& t) { t.Ui().InteractionTextClicked(); }},
      {"_CurrentItemAction",
       [](UIManagerTest& t, const engine::Action& a) { t.Ui().EnableItemInteractionText(ItemName::Water, a); },
       UIManager::_CurrentItemAction, [](UIManagerTest& t) { t.Ui().ObtainItem(); }},
      {"_CurrentSkipAction", [](UIManagerTest& t, const engine::Action& a) { t.Ui().SetSkipAction(a); },
       UIManager::_CurrentSkipAction, [](UIManagerTest& t) { t.Ui().SkipHelp(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    log.Clear();
    // Fills the slot with a valid action first, so the refusal is seen to drop that one as well:
    // the run below must find neither.
    c.set(*this, Take());
    c.set(*this, ownerless);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              std::vector<std::string>{"Refused an action without an owner for " + std::string(c.slot)});
    EXPECT_FALSE(c.held);
    c.run(*this);
    EXPECT_THAT(Spot::journal, IsEmpty());
  }
}

TEST_F(UIManagerTest, ActionsLeftFromTheSceneBeforeAReloadNeverRun) {
  Ui().SetCurrentAction(Take());
  Ui().EnableItemInteractionText(ItemName::Bucket, Take());
  Ui().SetSkipAction(Take());
  // Kept only to compare addresses, which shows that the reload built a new UIManager; it is not
  // dereferenced afterwards.
  UIManager* before = &Ui();
  LoadHud();  // the next level: every object is new, the slots are not
  ASSERT_NE(&Ui(), before);
  // The slots still test true although the owners of their actions went with the old scene, so a
  // true slot does not promise that its action will run.
  EXPECT_TRUE(UIManager::_CurrentAction && UIManager::_CurrentItemAction && UIManager::_CurrentSkipAction);
  EXPECT_FALSE(Active("Prompt")) << "the prompts start as the scene sets them";

  Ui().UpdateInteractionText("Talk");  // a spot that shows the prompt and stores nothing
  Press("Prompt");
  EXPECT_FALSE(Active("Prompt"));
  Ui().ObtainItem();
  Ui().UpdateHelpText("Help");
  Press("Skip");
  EXPECT_THAT(Spot::journal, IsEmpty());
  // Stale actions are treated as an empty slot: the item prompt and Skip log their usual errors,
  // and the plain prompt, pressed first, adds no entry.
  EXPECT_THAT(log.Texts(engine::LogLevel::Error), ElementsAre("No action provided", "Skip action is empty"));

  // The new scene's own actions run as usual.
  Ui().SetSkipAction(Take());
  Press("Skip");
  EXPECT_THAT(Spot::journal, ElementsAre("take"));
}

TEST_F(UIManagerTest, EachBannerHidesTheBannerThreeSecondsAfterItsOwnCall) {
  Ui().SetAdventureTextText("Level 1");
  EXPECT_TRUE(Active("Banner"));
  StepSeconds(2.9);
  EXPECT_TRUE(Active("Banner"));
  StepSeconds(0.2);
  EXPECT_FALSE(Active("Banner"));
  EXPECT_EQ(TextOf("Banner"), "Level 1") << "the text stays";

  // Two banners 2 s apart: the first one's routine hides the second after 1 s, for good.
  Ui().SetAdventureTextText("Find 9 buckets");
  // Counted from the first banner: the second comes at 2.0 s, still shows at 2.9 s and is gone at
  // 3.1 s, when it is only 1.1 s old. Its own routine ends at 5.0 s, and the last check at 6.1 s
  // finds the banner still hidden.
  StepSeconds(2.0);
  Ui().SetAdventureTextText("Level complete");
  StepSeconds(0.9);
  EXPECT_TRUE(Active("Banner"));
  EXPECT_EQ(TextOf("Banner"), "Level complete");
  StepSeconds(0.2);
  EXPECT_FALSE(Active("Banner"));
  StepSeconds(3.0);
  EXPECT_FALSE(Active("Banner"));
}

TEST_F(UIManagerTest, PanelsAndScreensShowAndHideAsAsked) {
  Ui().UpdateBlackScreen("Unlocked water collector");
  EXPECT_TRUE(Active("BlackScreen"));
  EXPECT_EQ(TextOf("BlackScreenText"), "Unlocked water collector");
  Ui().SetBlackScreenText("Still dark");
  EXPECT_TRUE(Active("BlackScreen"));
  EXPECT_EQ(TextOf("BlackScreenText"), "Still dark");
  Ui().DisableBlackScreen();
  EXPECT_FALSE(Active("BlackScreen"));
  // Disabling the black screen clears its text, whereas the help panel below keeps its text when
  // hidden.
  EXPECT_EQ(TextOf("BlackScreenText"), "");

  Ui().UpdateHelpText("Press Skip");
  EXPECT_TRUE(Active("Help") && Active("HelpText"));
  Ui().DisableHelpText();
  // With "or" inside EXPECT_FALSE, both the panel and its text object must be off.
  EXPECT_FALSE(Active("Help") || Active("HelpText"));
  EXPECT_EQ(TextOf("HelpText"), "Press Skip");

  Ui().DisableGameUI();
  EXPECT_FALSE(Active("GameUI") || Active("UIControls"));
  Ui().EnableGameUI();
  EXPECT_TRUE(Active("GameUI") && Active("UIControls"));

  Ui().OpenInventory();
  EXPECT_TRUE(Active("Inventory"));
  // The same call closes an open inventory, so callers have to know its state before they use it
  // to open one.
  Ui().OpenInventory();
  EXPECT_FALSE(Active("Inventory"));

  Ui().LevelFail();
  Ui().LevelComplete();
  // Neither screen hides the other; a caller that wants only one must hide the other itself.
  EXPECT_TRUE(Active("LevelFail") && Active("LevelComplete"));
  Ui().ShowWarning("Not enough seeds");
  EXPECT_FALSE(Active("Prompt"));
}

TEST_F(UIManagerTest, ButtonClickSoundsOnlyWithSoundStoredAsOne) {
  engine::AudioClip click;
  // Only a stored 1 plays the sound. A missing key counts as 1 and is written back as 1, while 2
  // stays stored as it is and is silent.
  const struct {
    int stored;  // -1: absent
    bool plays;
  } cases[] = {{-1, true}, {1, true}, {0, false}, {2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    Prefs::DeleteKey("Sound");
    if (c.stored >= 0) Prefs::SetInt("Sound", c.stored);
    LoadHud();
    // Set after LoadHud because each load builds a new UIManager, which would not have this clip.
    Ui()._ButtonClick = &click;
    // The count runs on across the cases, so the difference is checked and not the total.
    const uint64_t before = engine::Audio::NullOutput().PlayCount();
    Ui().ButtonClick();
    EXPECT_EQ(engine::Audio::NullOutput().PlayCount() - before, c.plays ? 1u : 0u);
    EXPECT_EQ(Prefs::GetInt("Sound", -1), c.stored >= 0 ? c.stored : 1);
  }
}

}  // namespace
