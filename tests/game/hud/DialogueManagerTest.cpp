// The dialogue player: sentence by sentence behind the half-second gate, blocks without
// sentences passed over, the HUD hidden while it plays, the end action run once (and not at all
// when its owner went with an earlier scene), a new conversation asked for while one plays.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/hud/DialogueManager.h"
#include "game/hud/Script.h"
#include "tests/game/HudFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;
using mvtest::Spot;

struct DialogueManagerTest : mvtest::HudTest {
  DialogueManager& Player() { return *DialogueManager::Instance; }
  Script* Asset(const char* name) { return Runtime().Assets().Get<Script>(name); }
  void Play(Script* asset, engine::Action end) {
    asset->pAction = end;
    Player().InitiateDialogue(asset, true);
  }
  // A press on the box's button once the gate is open again.
  void Advance() {
    StepSeconds(0.55);
    Press("DialogueBox");
  }
  std::string Line() { return TextOf("Speaker") + ": " + TextOf("Sentence"); }
  size_t Ends() {
    size_t n = 0;
    for (const auto& t : log.Texts()) n += t.find("] No more dialogues<") != std::string::npos;
    return n;
  }
  bool HudShown() { return Active("GameUI") && Active("UIControls"); }
};

TEST_F(DialogueManagerTest, PlaysSentenceBySentenceAndEndsOnce) {
  Play(Asset("two-blocks.en"), Take());
  EXPECT_TRUE(Active("DialogueBox"));
  EXPECT_FALSE(Active("GameUI") || Active("UIControls"));
  EXPECT_EQ(Line(), "Neighbour: The rain is coming.");

  // Presses before the gate opens are lost.
  Press("DialogueBox");
  StepSeconds(0.45);
  Press("DialogueBox");
  EXPECT_EQ(Line(), "Neighbour: The rain is coming.");
  StepSeconds(0.1);
  Press("DialogueBox");
  EXPECT_EQ(Line(), "Neighbour: Set out the buckets.");

  Advance();
  EXPECT_EQ(Line(), "You: Where shall I put them?");
  EXPECT_EQ(Player().CurrentSpeaker, "You");
  Advance();
  EXPECT_EQ(Line(), "You: By the house, then.");
  EXPECT_THAT(Spot::journal, IsEmpty());
  Advance();  // the fourth press after the first sentence ends it
  EXPECT_FALSE(Active("DialogueBox"));
  EXPECT_TRUE(HudShown());
  EXPECT_THAT(Spot::journal, ElementsAre("take"));
  EXPECT_THAT(log.Texts(), ElementsAre(MatchesRegex(
                               R"(\[DialogueManager\.cpp:[0-9]+\] No more dialogues<color=white>No more dialogues</color>)")));

  // Nothing is left to end: a further press (from code, the box being hidden) does nothing.
  StepSeconds(0.55);
  Player().ContinueDialogue();
  EXPECT_THAT(Spot::journal, ElementsAre("take"));
  EXPECT_EQ(log.Texts().size(), 1u);
}

TEST_F(DialogueManagerTest, BlocksWithoutSentencesArePassedOver) {
  Play(Asset("empty-blocks.en"), Take());
  EXPECT_EQ(Line(), "Neighbour: Only this.");
  Advance();  // the last block is empty too: the press ends the dialogue
  EXPECT_FALSE(Active("DialogueBox"));
  EXPECT_THAT(Spot::journal, ElementsAre("take"));

  // A conversation of one empty block opens and closes within the call.
  Spot::journal.clear();
  Play(Asset("silent.en"), Take());
  EXPECT_FALSE(Active("DialogueBox"));
  EXPECT_TRUE(HudShown());
  EXPECT_EQ(TextOf("Speaker"), "Nobody");
  EXPECT_THAT(Spot::journal, ElementsAre("take"));
  EXPECT_EQ(Ends(), 2u);
}

TEST_F(DialogueManagerTest, ANewConversationReplacesThePlayingOneWhoseEndNeverRuns) {
  Play(Asset("two-blocks.en"), Next());
  StepSeconds(0.2);
  Play(Asset("two-blocks.bn"), Take());
  // The new speaker shows at once; the old sentence stays until a press after the gate opens.
  EXPECT_EQ(Line(), "প্রতিবেশী: The rain is coming.");
  Press("DialogueBox");
  EXPECT_EQ(Line(), "প্রতিবেশী: The rain is coming.");
  StepSeconds(0.35);
  Press("DialogueBox");
  EXPECT_EQ(Line(), "প্রতিবেশী: বৃষ্টি আসছে।");
  for (int press = 0; press < 3; ++press) Advance();
  EXPECT_EQ(Line(), "আপনি: তাহলে বাড়ির পাশে।");
  Advance();
  EXPECT_FALSE(Active("DialogueBox"));
  EXPECT_THAT(Spot::journal, ElementsAre("take"));
  EXPECT_EQ(Ends(), 1u);
}

TEST_F(DialogueManagerTest, AnEndActionThatPlaysTheNextConversationShowsItsFirstSentenceAtOnce) {
  Script* next = Asset("two-blocks.bn");
  TheSpot()->alsoOnTake = [&] { Play(next, Next()); };
  Play(Asset("silent.en"), Take());
  EXPECT_TRUE(Active("DialogueBox"));
  EXPECT_EQ(Line(), "প্রতিবেশী: বৃষ্টি আসছে।");
  EXPECT_FALSE(HudShown());
  EXPECT_THAT(Spot::journal, ElementsAre("take"));
}

TEST_F(DialogueManagerTest, AnEndActionLeftFromTheSceneBeforeAReloadNeverRuns) {
  Script* asset = Asset("silent.en");
  asset->pAction = Take();
  LoadHud();  // the asset outlives the scene, and keeps the action
  Player().InitiateDialogue(asset, true);
  EXPECT_FALSE(Active("DialogueBox"));
  EXPECT_TRUE(HudShown());
  EXPECT_THAT(Spot::journal, IsEmpty());
  EXPECT_EQ(Ends(), 1u);
}

TEST_F(DialogueManagerTest, WhatCannotBePlayedIsReportedAndChangesNothing) {
  Script noBlocks;
  Script* ownerless = Asset("silent.en");
  const struct {
    const char* name;
    Script* asset;
    const char* error;
    bool ends;
  } cases[] = {
      {"no asset", nullptr, "InitiateDialogue: no dialogue asset to play", false},
      {"no block", &noBlocks, "InitiateDialogue: the dialogue has no block 0", false},
      {"an end action without an owner", ownerless, "Refused a dialogue end action without an owner", true},
  };
  ownerless->pAction = engine::Action::FromFunction([] { Spot::journal.push_back("ownerless"); });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    Player().InitiateDialogue(c.asset, true);
    EXPECT_THAT(log.Texts(engine::LogLevel::Error), ElementsAre(c.error));
    EXPECT_EQ(Ends(), c.ends ? 1u : 0u);
    EXPECT_FALSE(Active("DialogueBox"));
    EXPECT_TRUE(HudShown());
    EXPECT_THAT(Spot::journal, IsEmpty());
  }
}

}  // namespace
