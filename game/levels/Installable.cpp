/*
 * Ties each item to its two counts through member pointers, so that the level checks share one
 * code path whatever the item is.
 */
#include "game/levels/Installable.h"

#include "game/gameplay/GameManager.h"
#include "game/state/InventoryManager.h"

const Installable kSolarPanels{ItemName::SolarPanel, &InventoryManager::_SolarPanels,
                               &GameManager::InstalledSolarPanels};
const Installable kWaterCollectors{ItemName::WaterCollector, &InventoryManager::_WaterCollectors,
                                   &GameManager::InstalledWaterCollectors};
const Installable kWindTurbines{ItemName::WindTurbine, &InventoryManager::_WindTurbines,
                                &GameManager::InstalledWindTurbines};

// Read from the current manager at each call, with nothing cached, so the manager's Instance must
// be set by then.
int32_t Installable::Held() const { return (*InventoryManager::Instance).*held; }

// The outer parentheses are needed: a call binds tighter than .*, so the pointer has to be joined
// to its object first.
int32_t Installable::Installed() const { return ((*GameManager::Instance).*installed)(); }
