#pragma once
// The player's counts of each item kind, kept in the preference store, shown as one card per
// kind under the inventory panel, with a change notification after every change.

#include <array>
#include <string_view>

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Describe.h"
#include "engine/scene/Template.h"
#include "game/state/ItemName.h"

class InventoryManager : public engine::Component {
  MV_COMPONENT(InventoryManager)
 public:
  static inline engine::Ref<InventoryManager> Instance;

  engine::Event _InjectedAction;

  const engine::Template* _BucketPrefab = nullptr;
  const engine::Template* _WaterPrefab = nullptr;
  const engine::Template* _SolarPanelPrefab = nullptr;
  const engine::Template* _WindTurbinePrefab = nullptr;
  const engine::Template* _FlowerPrefab = nullptr;
  const engine::Template* _SeedPrefab = nullptr;
  const engine::Template* _WaterCollectorPrefab = nullptr;

  engine::Ref<engine::GameObject> _Content;

  int32_t _Buckets = 0;
  int32_t _Water = 0;
  int32_t _SolarPanels = 0;
  int32_t _WindTurbines = 0;
  int32_t _Flowers = 0;
  int32_t _Seeds = 0;
  int32_t _WaterCollectors = 0;

  int Buckets() const { return _Buckets; }
  int Water() const { return _Water; }
  int SolarPanel() const { return _SolarPanels; }
  int WindTurbines() const { return _WindTurbines; }
  int Flowers() const { return _Flowers; }
  int Seeds() const { return _Seeds; }
  int WaterCollectors() const { return _WaterCollectors; }

  void ObtainItem(ItemName itemName, int amount);
  void RemoveItem(ItemName itemName, int count);
  int GetItemCount(ItemName itemName);
  void InjectOnInventoryChangeAction(const engine::Action& callback);
  void RemoveOnInventoryChangeAction(const engine::Action& callback);
  void UpdateAction();

  static void Describe(engine::TypeBuilder<InventoryManager>& t);

 protected:
  void OnCreate() override;
  void Start() override;

 private:
  struct Kind {
    std::string_view key;
    int32_t InventoryManager::*count;
    const engine::Template* InventoryManager::*prefab;
  };
  // The kinds of the table; nullptr for a value outside it.
  static const Kind* Find(ItemName itemName);

  void GetItemCount(std::string_view key, int32_t& value);
  void InstiateAvailableItems();
  void InstantiateItem(ItemName itemName);
  bool ValidateItemRemoval(int& toRemoveItemCount, int& presentItemCount);
  void Solar();
  void WindTurbine();
  void WaterCollector();

  // One card per kind and scene: a kind that drops to 0 and rises again keeps the card it has.
  std::array<engine::Ref<engine::GameObject>, 7> _cards;
};
