// The inventory: start-up read and cards, obtaining and removing, the change notification.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/Toast.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Widgets.h"
#include "game/state/InventoryManager.h"
#include "game/state/Inventoryitem.h"
#include "tests/support/HeadlessGame.h"

namespace {

using ::testing::ElementsAre;
using engine::Prefs;

// Checks the inventory's counts, cards and change notifications against the preference store, the
// log and the toast history. Anything a test wants read at start-up must be stored before Begin,
// which loads the scene and steps one frame. From then on, obtaining or removing an item updates
// the store and runs the subscribed listeners inside the call, so the journal can be read straight
// away. A card made by such a call fills itself only at its own start, one frame later.
constexpr const char* kInventoryScene = R"({"objects": [
  {"id": "inv", "name": "InventoryManager", "components": [{"type": "InventoryManager", "fields": {
    "_BucketPrefab": "template:inventory-bucket", "_WaterPrefab": "template:inventory-water",
    "_SolarPanelPrefab": "template:inventory-solar-panel", "_WindTurbinePrefab": "template:inventory-wind-turbine",
    "_FlowerPrefab": "template:inventory-flower", "_SeedPrefab": "template:inventory-seed",
    "_WaterCollectorPrefab": "template:inventory-water-collector", "_Content": "#content"}}]},
  {"id": "content", "name": "Content"}]})";

// A level-check stand-in: listeners with names, writing what ran into a journal.
class Check : public engine::Component {
  MV_COMPONENT(Check)
 public:
  // Borrowed from the fixture and set by MakeCheck; both listeners write through it without a null
  // check.
  std::vector<std::string>* journal = nullptr;
  std::function<void()> inFirst;
  // The journal line is written before inFirst runs, so a nested notification started from inFirst
  // appears after the entry of the listener that caused it.
  void First() {
    journal->push_back("first");
    if (inFirst) inFirst();
  }
  void Second() { journal->push_back("second"); }
};

struct InventoryTest : mvtest::HeadlessGame {
  std::vector<std::string> journal;

  InventoryManager& Inventory() { return *InventoryManager::Instance; }
  // Loads the inventory over what the store holds now and runs its start.
  void Begin() {
    LoadObjects(kInventoryScene);
    StepFrames(1);
  }
  std::vector<std::string> Cards() {
    std::vector<std::string> names;
    engine::GameObject* content = Find("Content");
    for (size_t i = 0; i < content->ChildCount(); ++i) names.push_back(content->Child(i)->Name());
    return names;
  }
  // The card must already exist. Before its first frame the text is still empty, which the tests
  // tell apart from "0".
  std::string CardCount(const std::string& card) {
    return Find(card)->GetComponent<Inventoryitem>()->_ItemNoRef->GetText();
  }
  // The object's name matters to tests that compare log lines: "Level3" is reported there as
  // "Level3 (Check)".
  Check* MakeCheck(const char* name) {
    auto* c = World().CreateObject(name)->AddComponent<Check>();
    c->journal = &journal;
    return c;
  }
  // The three lines logged for each listener after a notification.
  std::vector<std::string> ListenerLines() {
    std::vector<std::string> out;
    // rfind with start position 0 can only match at the beginning of the line, so it works as a
    // starts-with test.
    for (const auto& t : log.Texts())
      if (t.rfind("Method Name: ", 0) == 0 || t.rfind("Declaring Type: ", 0) == 0 || t.rfind("Target: ", 0) == 0)
        out.push_back(t);
    return out;
  }
};

TEST_F(InventoryTest, StartReadsEveryCountAndMakesCardsInKindOrder) {
  // Stored out of order on purpose for the card check below: cards follow the order of the kinds,
  // not of the writes, and Water with a count of 0 gets none.
  Prefs::SetInt("ItemSeed", 20);
  Prefs::SetInt("ItemBucket", 3);
  Prefs::SetInt("ItemWindTurbine", 1);
  Prefs::SetInt("ItemWater", 0);
  Begin();
  EXPECT_EQ(Inventory()._Seeds, 20);
  EXPECT_EQ(Inventory().Buckets(), 3);
  EXPECT_EQ(Inventory().WindTurbines(), 1);
  for (const char* key : {"ItemFlower", "ItemSolarPanel", "ItemWaterCollector"}) {
    EXPECT_TRUE(Prefs::HasKey(key)) << key;
    // The fallback of -1 tells a stored 0 from a key that is missing; the start writes 0 for the
    // kinds it does not find.
    EXPECT_EQ(Prefs::GetInt(key, -1), 0) << key;
  }
  EXPECT_THAT(Cards(), ElementsAre("BucketCard", "WindTurbineCard", "SeedCard"));
  StepFrames(1);  // each card fills itself at its own start
  EXPECT_EQ(Find("SeedCard")->Child(0)->GetComponent<engine::Text>()->GetText(), "Seed");
  EXPECT_EQ(CardCount("SeedCard"), "20");
}

TEST_F(InventoryTest, ObtainingStoresShowsToastsMakesOneCardAndNotifies) {
  Begin();
  Check* check = MakeCheck("Level4");
  Inventory().InjectOnInventoryChangeAction(MV_ACTION(check, Check::Second));
  Inventory().ObtainItem(ItemName::SolarPanel, 1);
  // The second call finds the kind's card in place and must not add another.
  Inventory().ObtainItem(ItemName::SolarPanel, 1);
  EXPECT_EQ(Prefs::GetInt("ItemSolarPanel"), 2);
  EXPECT_EQ(Inventory().SolarPanel(), 2);
  EXPECT_THAT(Cards(), ElementsAre("SolarPanelCard"));
  EXPECT_THAT(journal, ElementsAre("second", "second"));
  ASSERT_EQ(engine::Toast::History().size(), 2u);
  EXPECT_EQ(engine::Toast::History()[0].text, "1 Solar Panel added");
  EXPECT_EQ(engine::Toast::History()[0].length, engine::Toast::Length::Long);

  // A count of 0 still writes the key and notifies, which makes the third journal entry, but it
  // creates no card.
  Inventory().ObtainItem(ItemName::Seed, 0);
  EXPECT_TRUE(Prefs::HasKey("ItemSeed"));
  EXPECT_THAT(Cards(), ElementsAre("SolarPanelCard"));
  EXPECT_EQ(journal.size(), 3u);
  Inventory().ObtainItem(ItemName::Water, 5);
  EXPECT_EQ(engine::Toast::History().size(), 2u);  // only installables have toasts
}

TEST_F(InventoryTest, CardMadeDuringPlayFillsItselfAfterTheNotificationThatMadeIt) {
  Begin();
  Inventory().ObtainItem(ItemName::Seed, 20);
  // The card exists by now, but its start has not run, so the notification that made it left the
  // text empty.
  EXPECT_EQ(CardCount("SeedCard"), "");
  StepFrames(1);
  EXPECT_EQ(CardCount("SeedCard"), "20");
  Inventory().RemoveItem(ItemName::Seed, 20);  // the card stays and shows 0
  // No frame is stepped in between: a card that has started is refreshed within the call itself.
  EXPECT_EQ(CardCount("SeedCard"), "0");
  Inventory().ObtainItem(ItemName::Seed, 20);  // back from 0: the kind keeps its one card
  EXPECT_THAT(Cards(), ElementsAre("SeedCard"));
  EXPECT_EQ(CardCount("SeedCard"), "20");
}

TEST_F(InventoryTest, RemovalNeverGoesBelowZeroAndAnEmptyKindIsLeftAlone) {
  Begin();
  Inventory().InjectOnInventoryChangeAction(MV_ACTION(MakeCheck("check"), Check::Second));
  // Begin writes 0 for absent kinds, so the loop deletes each key before storing its own value,
  // and the Bucket row really runs without one. The Water row takes 100 from 60: it ends at 0,
  // logs the overdraw and still notifies.
  struct Case {
    ItemName item;
    int stored;        // -1: absent
    int count;
    int expectStored;  // -1: still absent
    bool notified;
    bool overdrawn;
  } cases[] = {
      {ItemName::Seed, 20, 20, 0, true, false},
      {ItemName::Bucket, -1, 1, -1, false, false},
      {ItemName::Water, 60, 100, 0, true, true},
      {ItemName::Flower, 40, 15, 25, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ItemNameText(c.item));
    std::string key = "Item" + ItemNameText(c.item);
    Prefs::DeleteKey(key);
    // The store is changed directly, with no word to the manager, so the removal has to start from
    // the stored count and not from one read earlier.
    if (c.stored >= 0) Prefs::SetInt(key, c.stored);
    journal.clear();
    log.Clear();
    Inventory().RemoveItem(c.item, c.count);
    EXPECT_EQ(log.Texts().front(), "Item removed: " + ItemNameText(c.item));
    EXPECT_EQ(Prefs::HasKey(key), c.expectStored >= 0);
    if (c.expectStored >= 0) {
      EXPECT_EQ(Prefs::GetInt(key), c.expectStored);
    }
    // An absent kind counts as 0, hence max(-1, 0).
    EXPECT_EQ(Inventory().GetItemCount(c.item), std::max(c.expectStored, 0));
    EXPECT_EQ(journal.size(), c.notified ? 1u : 0u);
    EXPECT_EQ(log.Contains("Removing more items than present in the inventory"), c.overdrawn);
    if (!c.notified) {
      // A refused removal logs just the "Item removed" line, even though nothing was taken.
      EXPECT_EQ(log.Texts().size(), 1u);
    }
  }
}

TEST_F(InventoryTest, KindOutsideTheTableIsReportedAndStillNotifies) {
  Begin();
  Check* check = MakeCheck("check");
  Inventory().InjectOnInventoryChangeAction(MV_ACTION(check, Check::Second));
  log.Clear();
  // The cast makes a value with no entry in the table of kinds, so nothing is stored, yet the
  // listeners still run.
  Inventory().ObtainItem(static_cast<ItemName>(7), 1);
  auto texts = log.Texts();
  ASSERT_FALSE(texts.empty());
  // The message appears twice, plain and then coloured. The pattern accepts any source line
  // number, so edits to the manager do not break it.
  EXPECT_THAT(texts[0], ::testing::MatchesRegex(R"(\[InventoryManager\.cpp:[0-9]+\] Item not implemented: 7<color=red>Item not implemented: 7</color>)"));
  EXPECT_THAT(journal, ElementsAre("second"));
  EXPECT_FALSE(Prefs::HasKey("Item7"));

  log.Clear();
  EXPECT_EQ(Inventory().GetItemCount(static_cast<ItemName>(9)), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Type not implemented: 9"));
}

TEST_F(InventoryTest, ListenerSwappingItselfTakesEffectFromTheNextNotification) {
  Begin();
  Check* check = MakeCheck("Level3");
  // Both changes happen while the notification is running. It works through the listeners it
  // started with, so Second does not run until the next one.
  check->inFirst = [&] {
    Inventory().RemoveOnInventoryChangeAction(MV_ACTION(check, Check::First));
    Inventory().InjectOnInventoryChangeAction(MV_ACTION(check, Check::Second));
  };
  Inventory().InjectOnInventoryChangeAction(MV_ACTION(check, Check::First));
  log.Clear();
  Inventory().ObtainItem(ItemName::Water, 1);
  EXPECT_THAT(journal, ElementsAre("first"));
  // These lines are logged after the listeners have run, so they already name the new subscriber.
  EXPECT_THAT(ListenerLines(), ElementsAre("Method Name: Second", "Declaring Type: Check", "Target: Level3 (Check)"));
  Inventory().ObtainItem(ItemName::Water, 1);
  EXPECT_THAT(journal, ElementsAre("first", "second"));
}

TEST_F(InventoryTest, LastListenerLeavingEndsWithActionIsNull) {
  Begin();
  Check* check = MakeCheck("Level1");
  check->inFirst = [&] { Inventory().RemoveOnInventoryChangeAction(MV_ACTION(check, Check::First)); };
  Inventory().InjectOnInventoryChangeAction(MV_ACTION(check, Check::First));
  log.Clear();
  Inventory().ObtainItem(ItemName::Bucket, 1);
  // The only listener removed itself during the run, so none is left to describe at the end.
  EXPECT_EQ(log.Texts().back(), "Action is null.");
  log.Clear();
  // Notifying with no listeners is allowed and only logs that one line.
  Inventory().UpdateAction();
  EXPECT_THAT(log.Texts(), ElementsAre("Action is null."));
}

TEST_F(InventoryTest, NestedNotificationRunsTheListenersOfThatMoment) {
  Begin();
  Check* level = MakeCheck("Level2");
  Check* card = MakeCheck("Card");
  // A satisfied check leaves first, then hands out its rewards from inside the notification.
  level->inFirst = [&] {
    // Leaving has to come first: if it were still subscribed, the nested ObtainItem would run this
    // listener again, and so on without end.
    Inventory().RemoveOnInventoryChangeAction(MV_ACTION(level, Check::First));
    Inventory().ObtainItem(ItemName::Water, 10);
  };
  Inventory().InjectOnInventoryChangeAction(MV_ACTION(level, Check::First));
  Inventory().InjectOnInventoryChangeAction(MV_ACTION(card, Check::Second));
  Inventory().ObtainItem(ItemName::Flower, 20);
  // The outer run starts with level and card. Level writes "first" and its reward starts an inner
  // run, which holds only card and gives "second"; the outer run then reaches card for the other
  // "second".
  EXPECT_THAT(journal, ElementsAre("first", "second", "second"));
  EXPECT_EQ(Inventory().Water(), 10);
}

TEST_F(InventoryTest, SubscriptionsAreLoggedAndNullOnesRefused) {
  Begin();
  Check* check = MakeCheck("check");
  log.Clear();
  Inventory().InjectOnInventoryChangeAction(engine::Action());
  Inventory().RemoveOnInventoryChangeAction(nullptr);
  Inventory().InjectOnInventoryChangeAction(MV_ACTION(check, Check::Second));
  Inventory().InjectOnInventoryChangeAction(MV_ACTION(check, Check::Second));  // runs once per subscription
  Inventory().RemoveOnInventoryChangeAction(MV_ACTION(check, Check::First));   // not there: no change
  // Each call logs its own line before it looks at the action, so a null one leaves a pair of
  // lines. An empty Action and nullptr count as the same thing.
  EXPECT_THAT(log.Texts(), ElementsAre("Function injected in Inventory", "Injected a null action",
                                       "Function removed from Inventory", "Injected a null action",
                                       "Function injected in Inventory", "Function injected in Inventory",
                                       "Function removed from Inventory"));
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 2u);
  Inventory().UpdateAction();
  EXPECT_THAT(journal, ElementsAre("second", "second"));
}

TEST_F(InventoryTest, InstanceIsClaimedOnlyWhenNoLiveInventoryHoldsIt) {
  Begin();
  InventoryManager* first = &Inventory();
  // The first inventory is still alive, so the newcomer must not take over Instance.
  LoadObjects(R"({"objects": [{"id": "other", "components": [{"type": "InventoryManager"}]}]})");
  EXPECT_EQ(InventoryManager::Instance.GetOrNull(), first);
  World().Destroy(&first->GetGameObject());
  LoadObjects(R"({"objects": [{"id": "third", "components": [{"type": "InventoryManager"}]}]})");
  // The object has no name in the scene text, so its id serves as the name.
  EXPECT_EQ(InventoryManager::Instance->GetGameObject().Name(), "third");
}

}  // namespace
