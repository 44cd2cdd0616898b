// World pick-ups: the item prompt on entry, one unit per take, the pick-up gone afterwards.

#include <string>

#include <gtest/gtest.h>

#include "game/state/InventoryManager.h"
#include "game/world/ItemHandler.h"
#include "tests/game/world/WorldSpotFixture.h"

namespace {

using engine::Prefs;

// A bucket and a wind turbine lying apart on the line z = 0.
constexpr const char* kPickUps = R"(
  {"id": "bucket", "name": "Bucket", "transform": {"position": [-5, 0, 0]}, "components": [
    {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [1.5, 2, 1.5], "center": [0, 1, 0]}},
    {"type": "ItemHandler", "fields": {"_ItemName": "Bucket"}}]},
  {"id": "turbine", "name": "Turbine", "transform": {"position": [5, 0, 0]}, "components": [
    {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [1.5, 2, 1.5], "center": [0, 1, 0]}},
    {"type": "ItemHandler", "fields": {"_ItemName": "WindTurbine"}}]})";

struct ItemHandlerTest : mvtest::WorldSpotTest {
  void Begin() { WorldSpotTest::Begin(kPickUps); }
  engine::Action TakeOf(const char* name) { return MV_ACTION(Get<ItemHandler>(name), ItemHandler::IsObtained); }
};

TEST_F(ItemHandlerTest, EnteringOffersTheItemAndLeavingHidesTheOfferButKeepsItsAction) {
  const struct {
    int language;
    float at;
    const char* name;
    const char* text;
  } cases[] = {{0, -5, "Bucket", "Obtain Bucket"}, {0, 5, "Turbine", "Obtain WindTurbine"},
               {1, 5, "Turbine", "WindTurbine নিন"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Prefs::SetInt("Language", c.language);
    Begin();
    WalkTo(c.at);
    EXPECT_TRUE(ItemPromptShown());
    EXPECT_EQ(ItemPromptText(), c.text);
    EXPECT_EQ(UIManager::_CurrentItemAction, TakeOf(c.name));
    WalkTo(0);
    EXPECT_FALSE(ItemPromptShown());
    EXPECT_EQ(UIManager::_CurrentItemAction, TakeOf(c.name)) << "the next pick-up entered replaces it";
  }
}

TEST_F(ItemHandlerTest, TakingAddsExactlyOneAndRemovesThePickUp) {
  Prefs::SetInt("ItemBucket", 2);
  Begin();
  for (int i = 0; i < 3; ++i) {  // offered three times, taken once
    WalkTo(-5);
    WalkTo(0);
  }
  WalkTo(-5);
  UIManager::Instance->UpdateInteractionText("Talk");  // a prompt of some other spot
  Press("ItemPrompt");
  EXPECT_EQ(InventoryManager::Instance->Buckets(), 3);
  EXPECT_EQ(Prefs::GetInt("ItemBucket"), 3);
  EXPECT_FALSE(Find("Bucket")->ActiveSelf());
  EXPECT_FALSE(ItemPromptShown());
  EXPECT_FALSE(Find("Prompt")->ActiveSelf()) << "the interaction prompt goes too";
  EXPECT_FALSE(UIManager::_CurrentItemAction);

  // Gone: walking there again offers nothing; the turbine lying elsewhere is untouched.
  WalkTo(0);
  WalkTo(-5);
  EXPECT_FALSE(ItemPromptShown());
  EXPECT_EQ(InventoryManager::Instance->Buckets(), 3);
  EXPECT_EQ(InventoryManager::Instance->WindTurbines(), 0);
  EXPECT_TRUE(Find("Turbine")->ActiveSelf());
}

}  // namespace
