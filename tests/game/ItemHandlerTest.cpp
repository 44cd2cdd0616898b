// World pick-ups: the item prompt on entry, one unit per take, the pick-up gone afterwards.

#include <string>

#include <gtest/gtest.h>

#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Widgets.h"
#include "game/InventoryManager.h"
#include "game/ItemHandler.h"
#include "game/UIManager.h"
#include "tests/support/HeadlessGame.h"

namespace {

using engine::Prefs;

// A bucket and a wind turbine lying apart, and the item and interaction prompts.
constexpr const char* kPickUpScene = R"({"objects": [
  {"id": "inv", "name": "InventoryManager", "components": [{"type": "InventoryManager", "fields": {
    "_BucketPrefab": "template:inventory-bucket", "_WindTurbinePrefab": "template:inventory-wind-turbine",
    "_Content": "#content"}}]},
  {"id": "content", "name": "Content"},
  {"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"}]},
  {"id": "prompt", "name": "Prompt", "parent": "#canvas", "components": [
    {"type": "RectTransform", "fields": {"sizeDelta": [300, 60], "anchoredPosition": [0, 100]}}, {"type": "Text"},
    {"type": "Button", "fields": {"onClick": [{"target": "#ui/UIManager", "call": "InteractionTextClicked"}]}}]},
  {"id": "itemPrompt", "name": "ItemPrompt", "parent": "#canvas", "active": false, "components": [
    {"type": "RectTransform", "fields": {"sizeDelta": [300, 60]}}, {"type": "Text"},
    {"type": "Button", "fields": {"keyTarget": true, "onClick": [{"target": "#ui/UIManager", "call": "ObtainItem"}]}}]},
  {"id": "ui", "name": "UIManager", "components": [{"type": "UIManager", "fields": {
    "_InteactionText": "#prompt/Text", "_ItemInteactionText": "#itemPrompt/Text"}}]},
  {"id": "bucket", "name": "Bucket", "transform": {"position": [-5, 0, 0]}, "components": [
    {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [1.5, 2, 1.5], "center": [0, 1, 0]}},
    {"type": "ItemHandler", "fields": {"_ItemName": "Bucket"}}]},
  {"id": "turbine", "name": "Turbine", "transform": {"position": [5, 0, 0]}, "components": [
    {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [1.5, 2, 1.5], "center": [0, 1, 0]}},
    {"type": "ItemHandler", "fields": {"_ItemName": "WindTurbine"}}]},
  {"id": "player", "name": "Player", "tag": "Player", "components": [
    {"type": "CharacterMover", "fields": {"radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]}}]}
]})";

struct ItemHandlerTest : mvtest::HeadlessGame {
  // The frame after loading lets the scene's components start before a test moves the player or
  // reads a prompt.
  void Begin() {
    LoadObjects(kPickUpScene);
    StepFrames(1);
  }
  // Places the player directly at x with no path in between, then steps one frame so that the
  // triggers notice. The boxes span -5.75 to -4.25 and 4.25 to 5.75, so with a radius of 0.3 the
  // player at 0 touches neither.
  void WalkTo(float x) {
    Find("Player")->GetTransform().SetPosition({x, 0, 0});
    StepFrames(1);
  }
  const std::string& ItemPromptText() { return Get<engine::Text>("ItemPrompt")->GetText(); }
  bool ItemPromptShown() { return Find("ItemPrompt")->ActiveSelf(); }
  // Builds a fresh action for the named pick-up's IsObtained, to be compared with the one waiting
  // in UIManager's static slot.
  engine::Action TakeOf(const char* name) { return MV_ACTION(Get<ItemHandler>(name), ItemHandler::IsObtained); }
};

TEST_F(ItemHandlerTest, EnteringOffersTheItemAndLeavingHidesTheOfferButKeepsItsAction) {
  // The text uses the handler's _ItemName, not the object's name, so "Turbine" is offered as
  // "WindTurbine". Language 1 also puts the item before the verb.
  const struct {
    int language;
    float at;
    const char* name;
    const char* text;
  } cases[] = {{0, -5, "Bucket", "Obtain Bucket"}, {0, 5, "Turbine", "Obtain WindTurbine"},
               {1, 5, "Turbine", "WindTurbine নিন"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Clears the previous case's objects, since every case loads the same ids and names again. The
    // language is set before loading, so it is in place whenever the scene reads it.
    World().DestroyAll();
    Prefs::SetInt("Language", c.language);
    Begin();
    WalkTo(c.at);
    EXPECT_TRUE(ItemPromptShown());
    EXPECT_EQ(ItemPromptText(), c.text);
    EXPECT_EQ(UIManager::_CurrentItemAction, TakeOf(c.name));
    // Leaving only hides the prompt. The action stays in the slot, so the slot alone does not tell
    // whether the player is still at a pick-up.
    WalkTo(0);
    EXPECT_FALSE(ItemPromptShown());
    EXPECT_EQ(UIManager::_CurrentItemAction, TakeOf(c.name)) << "the next pick-up entered replaces it";
  }
}

TEST_F(ItemHandlerTest, TakingAddsExactlyOneAndRemovesThePickUp) {
  // Stored before the scene loads, so the inventory starts from two buckets and the single take
  // must end at three.
  Prefs::SetInt("ItemBucket", 2);
  Begin();
  for (int i = 0; i < 3; ++i) {  // offered three times, taken once
    WalkTo(-5);
    WalkTo(0);
  }
  // This is the fourth entry. If each offer added another action instead of replacing the last,
  // the one press below would add more than one bucket.
  WalkTo(-5);
  // The press runs the prompt's onClick binding, UIManager's ObtainItem, rather than calling the
  // pick-up directly, so the whole route from button to inventory is covered.
  Press("ItemPrompt");
  EXPECT_EQ(InventoryManager::Instance->Buckets(), 3);
  // The stored count has to follow the one in memory, or the bucket would be missing after the
  // next load.
  EXPECT_EQ(Prefs::GetInt("ItemBucket"), 3);
  EXPECT_FALSE(Find("Bucket")->ActiveSelf());
  EXPECT_FALSE(ItemPromptShown());
  // This prompt is active in the scene as loaded, unlike the item prompt, so finding it hidden is
  // a real change.
  EXPECT_FALSE(Find("Prompt")->ActiveSelf()) << "the interaction prompt goes too";
  // Taking empties the slot, whereas leaving does not. That is what keeps a second tap from adding
  // the same bucket again.
  EXPECT_FALSE(UIManager::_CurrentItemAction);

  // A second tap finds no action; the turbine lying elsewhere is untouched.
  Press("ItemPrompt");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No action provided"));
  EXPECT_EQ(InventoryManager::Instance->Buckets(), 3);
  EXPECT_EQ(InventoryManager::Instance->WindTurbines(), 0);
  EXPECT_TRUE(Find("Turbine")->ActiveSelf());
}

}  // namespace
