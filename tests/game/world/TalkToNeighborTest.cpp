// The neighbour talk spots: the spot of levels 4 and 7, which offers the running level's
// conversation, and the plain one, which offers none; walked into and out of as the player does.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Transform.h"
#include "game/world/TalkToNeighbor.h"
#include "tests/game/LaterLevelFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using engine::Prefs;
using engine::Vec3;

// Stands in for another spot's action left in the interaction slot.
class Other : public engine::Component {
  MV_COMPONENT(Other)
 public:
  // Counts the taps that reached this action, so a test can tell a slot left alone from one that
  // was emptied or replaced.
  int runs = 0;
  void Act() { ++runs; }
};

// A talk spot of levels 4 and 7 outside every level, a plain one with its model elsewhere, and a
// cart: a mover that is not the player.
constexpr const char* kSpots = R"({"objects": [
  {"id": "spot", "name": "TalkSpot", "transform": {"position": [0, 0, 20]}, "components": [
    {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 2, 2], "center": [0, 1, 0]}},
    {"type": "TalkToNeighbor1"}]},
  {"id": "plain", "name": "PlainSpot", "transform": {"position": [20, 0, 20]}, "components": [
    {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 2, 2], "center": [0, 1, 0]}},
    {"type": "TalkToNeighbor", "fields": {"_Model": "#model"}}]},
  {"id": "model", "name": "Model", "transform": {"position": [30, 1, -30], "rotation": [0, 90, 0]}},
  {"id": "cart", "name": "Cart", "transform": {"position": [0, 0, -30]}, "components": [
    {"type": "CharacterMover", "fields": {"radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]}}]}
]})";

// Loads a level with the extra spots, moves the player or the cart by setting positions, and reads
// the result from the prompt, the static action slot and the conversation being spoken.
struct TalkToNeighborTest : mvtest::LaterLevelTest {
  // Belongs to the world that Begin loaded, so each Begin sets it anew and a pointer kept from an
  // earlier one must not be used.
  Other* other = nullptr;

  // The level's scene with the spots; `activate` false stops before the level's activation.
  void Begin(int level, int language = 0, bool activate = true) {
    // Level and language are stored before Load, so that the scene starts with them.
    Prefs::SetInt("Level", level);
    Prefs::SetInt("Language", language);
    Load([&] { LoadObjects(kSpots); });
    other = World().CreateObject("Other")->AddComponent<Other>();
    // The level's activation falls between these two times: 0.5 s stops short of it and 2.05 s is
    // past it.
    StepSeconds(activate ? 2.05 : 0.5);
  }
  // Position changes take effect on the triggers only when a frame runs, hence the single step.
  void Move(const char* who, Vec3 to) {
    Find(who)->GetTransform().SetPosition(to);
    StepFrames(1);
  }
  // Uses the spot's present position, so it still works after a test has moved the spot.
  void WalkInto(const char* spot) { Move("Player", Find(spot)->GetTransform().Position()); }
  void WalkAway() { Move("Player", {0, 0, -40}); }
  // An empty slot gives an empty name, which the tests read as no offer.
  std::string Offered() { return std::string(UIManager::_CurrentAction.MethodName()); }
  bool PromptShown() { return Active("Prompt"); }
};

TEST_F(TalkToNeighborTest, OffersTheConversationOfTheRunningLevelAndNeighbour) {
  // In level 7 the counter picks the conversation, not the spot: Neighbour1 offers TalkToNeighbor2
  // once the counter is 2, and TalkSpot gives the same answers for the same counters.
  const struct {
    int level;
    int counter;  // level 7's neighbour counter at the entry; 0: as the level left it
    const char* spot;
    const char* offered;
    const char* speaker;  // of the conversation a tap starts
  } cases[] = {
      {4, 0, "Neighbour", "TalkToNeighbor", "_NeighborDialogue"},
      {7, 0, "Neighbour1", "TalkToNeighbor1", "_Neighbor1Dialogue"},
      {7, 2, "Neighbour1", "TalkToNeighbor2", "_Neighbor2Dialogue"},
      {7, 1, "TalkSpot", "TalkToNeighbor1", "_Neighbor1Dialogue"},
      {7, 2, "TalkSpot", "TalkToNeighbor2", "_Neighbor2Dialogue"},
  };
  for (int language : {0, 1})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.spot) + " in level " + std::to_string(c.level) + ", language " +
                   std::to_string(language));
      Fresh();
      Begin(c.level, language);
      // Set once the level exists and before the player walks in, because the conversation is
      // chosen on entry.
      if (c.counter) Level7::Instance->TalktoNeighbor = c.counter;
      WalkInto(c.spot);
      EXPECT_TRUE(PromptShown());
      EXPECT_EQ(TextOf("Prompt"), "Talk") << "in every language";
      EXPECT_EQ(Offered(), c.offered);
      Press("Prompt");
      // In language 1 the same conversation comes from the speaker name with BANGLA added, as in
      // _NeighborDialogueBANGLA.
      EXPECT_EQ(Speaking(), std::string(c.speaker) + (language ? "BANGLA" : ""));
      EXPECT_THAT(Errors(), IsEmpty());
    }
}

TEST_F(TalkToNeighborTest, WithNoConversationToOfferItSaysSoAndLeavesTheSlot) {
  const struct {
    const char* why;
    int level;
    bool activated;
    int counter;
  } cases[] = {
      {"another level", 5, true, 0},
      {"level 4 not yet activated", 4, false, 0},
      {"level 7 not yet activated", 7, false, 0},
      {"a counter neither 1 nor 2", 7, true, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    Fresh();
    // Cleared before the load, so the single error expected below also shows that loading the
    // level logged none.
    log.Clear();
    Begin(c.level, 0, c.activated);
    if (c.counter) Level7::Instance->TalktoNeighbor = c.counter;
    // Noted before the entry, since level 5 may already be speaking and the tap must not change
    // that.
    const std::string playing = Speaking();  // level 5's start dialogue, or none
    // Fills the slot before the entry, so that a spot which cleared or overwrote it would be
    // noticed by the tap.
    UIManager::Instance->SetCurrentAction(MV_ACTION(other, Other::Act));
    WalkInto("TalkSpot");
    EXPECT_TRUE(PromptShown());
    EXPECT_EQ(TextOf("Prompt"), "Talk");
    // Exactly one error is expected for the one entry, although the prompt is shown all the same.
    EXPECT_THAT(Errors(), ElementsAre("invalid value"));
    Press("Prompt");
    EXPECT_EQ(other->runs, 1) << "the tap runs what the slot held";
    EXPECT_EQ(Speaking(), playing);
  }
}

TEST_F(TalkToNeighborTest, LeavingWithdrawsTheOfferAndOnlyThePlayerCounts) {
  Begin(4);
  // The cart goes in first, while the player is outside, so a prompt here could only come from the
  // cart.
  Move("Cart", Find("Neighbour")->GetTransform().Position());
  EXPECT_FALSE(PromptShown());
  EXPECT_EQ(Offered(), "");
  WalkInto("Neighbour");
  // Now the player is inside and the cart leaves, which must not withdraw the player's offer.
  Move("Cart", {0, 0, -30});
  EXPECT_EQ(Offered(), "TalkToNeighbor") << "a cart leaving changes nothing";
  WalkAway();
  EXPECT_FALSE(PromptShown());
  EXPECT_EQ(TextOf("Prompt"), "");
  EXPECT_EQ(Offered(), "");
  // The tap finds an empty slot, so no conversation begins.
  Press("Prompt");
  EXPECT_EQ(Speaking(), "(none)") << "no conversation can start from elsewhere";
}

TEST_F(TalkToNeighborTest, ThePlainSpotStandsItsModelThereAndOffersOnlyItsWord) {
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    Fresh();
    Begin(5, language);
    const engine::Transform& model = Find("Model")->GetTransform();
    // The model starts at (30, 1, -30) and takes over the spot's position, height included, but
    // keeps its own turn of 90 degrees.
    EXPECT_EQ(model.Position(), Find("PlainSpot")->GetTransform().Position());
    EXPECT_NEAR(model.EulerAngles().y, 90.0f, 0.01f);
    // Moving the spot afterwards shows that the model does not follow it: the spot is now at z =
    // 10, the model still at z = 20.
    Find("PlainSpot")->GetTransform().SetPosition({20, 0, 10});
    StepFrames(1);
    EXPECT_EQ(model.Position(), Vec3(20, 0, 20)) << "placed once, at start";

    UIManager::Instance->SetCurrentAction(MV_ACTION(other, Other::Act));
    WalkInto("PlainSpot");
    // Unlike the spot of levels 4 and 7, the plain one translates its word.
    EXPECT_EQ(TextOf("Prompt"), language ? "কথা" : "Talk");
    WalkAway();
    EXPECT_FALSE(PromptShown());
    // The plain spot neither stores an action on entry nor clears one on leaving, so the action
    // set before is still there.
    EXPECT_EQ(Offered(), "Act") << "the slot is left as it was";
    EXPECT_THAT(Errors(), IsEmpty());
  }
}

}  // namespace
