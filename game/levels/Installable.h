#pragma once
// An item the village installs, as the level checks count it: the inventory's count of it and
// the game state manager's installed count.

#include <cstdint>

#include "game/state/ItemName.h"

class GameManager;
class InventoryManager;

struct Installable {
  ItemName item;
  int32_t InventoryManager::*held;
  int32_t (GameManager::*installed)() const;

  int32_t Held() const;
  int32_t Installed() const;
};

extern const Installable kSolarPanels;
extern const Installable kWaterCollectors;
extern const Installable kWindTurbines;
