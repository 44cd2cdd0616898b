/*
 * Keeps a count per item kind in two places, the preference store and a member field, and turns
 * changes into cards and notifications. Find maps a kind to its key, count field and prefab, so
 * most methods need no switch on the kind. Start loads the counts and then creates cards for the
 * kinds in stock. ObtainItem and RemoveItem work from the stored number, write the result to the
 * store and the field, and then call UpdateAction, whose listeners read the field through
 * GetItemCount.
 */
#include "game/state/InventoryManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Toast.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/state/PlayerPrefsKeys.h"
#include "game/state/PrefsDefault.h"
#include "game/state/PrettyDebug.h"

namespace {

using engine::Console;
using engine::Prefs;
using IM = InventoryManager;

// Counts wrap like the game's 32-bit integers instead of overflowing into undefined behaviour.
int32_t Add(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }

// Start-up order of the kinds, which is also the order of their cards.
constexpr ItemName kStartOrder[] = {ItemName::Bucket, ItemName::Water,  ItemName::SolarPanel, ItemName::WindTurbine,
                                    ItemName::Flower, ItemName::Seed,   ItemName::WaterCollector};

void NotImplemented(ItemName itemName) {
  PrettyDebug::Log("Item not implemented: " + ItemNameText(itemName), PrettyColor::Red, false, false);
}

}  // namespace

const IM::Kind* IM::Find(ItemName itemName) {
  // The rows must stay in the numeric order of ItemName, because the enum value is the index:
  // SolarPanel is 4 and picks the fifth row. A new kind needs a row here, a higher bound below, a
  // place in kStartOrder and a larger _cards array.
  static const Kind kinds[] = {
      {PlayerPrefsKeys::ItemBucket, &IM::_Buckets, &IM::_BucketPrefab},
      {PlayerPrefsKeys::ItemWater, &IM::_Water, &IM::_WaterPrefab},
      {PlayerPrefsKeys::ItemSeed, &IM::_Seeds, &IM::_SeedPrefab},
      {PlayerPrefsKeys::ItemWaterCollector, &IM::_WaterCollectors, &IM::_WaterCollectorPrefab},
      {PlayerPrefsKeys::ItemSolarPanel, &IM::_SolarPanels, &IM::_SolarPanelPrefab},
      {PlayerPrefsKeys::ItemFlower, &IM::_Flowers, &IM::_FlowerPrefab},
      {PlayerPrefsKeys::ItemWindTurbine, &IM::_WindTurbines, &IM::_WindTurbinePrefab},
  };
  auto i = static_cast<int32_t>(itemName);
  return i >= 0 && i < 7 ? &kinds[i] : nullptr;
}

void IM::OnCreate() {
  // The first manager created keeps the role while its reference holds; a later one does not
  // replace it.
  if (!Instance) Instance = this;
}

void IM::Start() {
  // All counts are loaded before any card is made, since a card reads its number from these
  // fields.
  for (ItemName item : kStartOrder) {
    const Kind* kind = Find(item);
    GetItemCount(kind->key, this->*kind->count);
  }
  InstiateAvailableItems();
}

// A key that is absent is also written as 0, so the later reads find a stored value.
void IM::GetItemCount(std::string_view key, int32_t& value) { value = GetIntOrStore(key, 0); }

void IM::InstiateAvailableItems() {
  for (ItemName item : kStartOrder)
    if (Prefs::GetInt(Find(item)->key) > 0) InstantiateItem(item);
}

void IM::InstantiateItem(ItemName itemName) {
  const Kind* kind = Find(itemName);
  if (!kind) {
    NotImplemented(itemName);
    return;
  }
  // Find has already limited the value to 0 to 6, which makes it a valid index into the seven
  // cards.
  auto& card = _cards[static_cast<size_t>(itemName)];
  // An existing card stays, so calling this again for the same kind adds nothing.
  if (card) return;
  if (!_Content) {
    Console::Error("No inventory panel (_Content) to place the " + ItemNameText(itemName) + " card under");
    return;
  }
  card = engine::Instantiate(this->*kind->prefab, _Content.Get());
}

// Adds to the stored count, not to the field: 5 stored and an amount of 20 give 25 in both. An
// unknown kind changes no count but still notifies the listeners.
void IM::ObtainItem(ItemName itemName, int amount) {
  const Kind* kind = Find(itemName);
  if (!kind) {
    NotImplemented(itemName);
    UpdateAction();
    return;
  }
  int previous = Prefs::GetInt(kind->key, 0);
  int now = Add(previous, amount);
  Prefs::SetInt(kind->key, now);
  this->*kind->count = now;

  if (itemName == ItemName::WaterCollector) WaterCollector();
  if (itemName == ItemName::SolarPanel) Solar();
  if (itemName == ItemName::WindTurbine) WindTurbine();

  // Only a rise from exactly 0 asks for a card, and the count field is already up to date by then.
  if (amount >= 1 && previous == 0) InstantiateItem(itemName);
  UpdateAction();
}

void IM::RemoveItem(ItemName itemName, int count) {
  Console::Log("Item removed: " + ItemNameText(itemName));
  const Kind* kind = Find(itemName);
  if (!kind) {
    NotImplemented(itemName);
    UpdateAction();
    return;
  }
  int present = Prefs::GetInt(kind->key, 0);
  // The check also does the subtraction, leaving the new count in present. When nothing was in
  // stock it returns false, and neither the store nor the listeners are touched.
  if (!ValidateItemRemoval(count, present)) return;
  Prefs::SetInt(kind->key, present);
  this->*kind->count = present;
  UpdateAction();
}

// Changes presentItemCount in place and tells whether there was anything to remove. With 25
// present, removing 20 leaves 5; with 5 present, removing 8 gives -3, which is logged and raised
// to 0, and the removal still counts as done.
bool IM::ValidateItemRemoval(int& toRemoveItemCount, int& presentItemCount) {
  if (presentItemCount <= 0) return false;
  presentItemCount = Add(presentItemCount, -toRemoveItemCount);
  if (presentItemCount < 0) {
    Console::Log("Removing more items than present in the inventory");
    presentItemCount = 0;
  }
  return true;
}

int IM::GetItemCount(ItemName itemName) {
  const Kind* kind = Find(itemName);
  if (!kind) {
    NotImplemented(itemName);
    Console::Error("Type not implemented: " + ItemNameText(itemName));
    return 0;
  }
  // Comes from the field, not the store, so a value written to the store elsewhere does not show
  // here until the field is set again.
  return this->*kind->count;
}

void IM::InjectOnInventoryChangeAction(const engine::Action& callback) {
  Console::Log("Function injected in Inventory");
  if (!callback) {
    Console::Error("Injected a null action");
    return;
  }
  _InjectedAction.Add(callback);
}

void IM::RemoveOnInventoryChangeAction(const engine::Action& callback) {
  Console::Log("Function removed from Inventory");
  if (!callback) {
    Console::Error("Injected a null action");
    return;
  }
  _InjectedAction.Remove(callback);
}

void IM::UpdateAction() {
  if (_InjectedAction.Empty()) {
    Console::Log("Action is null.");
    return;
  }
  _InjectedAction.Invoke();
  // A listener may have taken itself off during Invoke, so the list is tested again before it is
  // walked for the log.
  if (_InjectedAction.Empty()) {
    Console::Log("Action is null.");
    return;
  }
  for (const engine::Action& listener : _InjectedAction) {
    Console::Log("Method Name: " + std::string(listener.MethodName()));
    Console::Log("Declaring Type: " + std::string(listener.DeclaringType()));
    Console::Log("Target: " + listener.TargetText());
  }
}

void IM::Solar() { engine::Toast::Show("1 Solar Panel added", engine::Toast::Length::Long); }

void IM::WindTurbine() { engine::Toast::Show("1 Wind Turbine added", engine::Toast::Length::Long); }

void IM::WaterCollector() { engine::Toast::Show("1 Water Collector added", engine::Toast::Length::Long); }

void IM::Describe(engine::TypeBuilder<InventoryManager>& t) {
  MV_FIELDS(t, _BucketPrefab, _WaterPrefab, _SolarPanelPrefab, _WindTurbinePrefab, _FlowerPrefab,
             _SeedPrefab, _WaterCollectorPrefab, _Content);
  MV_OPERATIONS(t, UpdateAction);
}
