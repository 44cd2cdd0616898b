/*
 * Registers this folder's component types, one call per type, with the registry passed in. The
 * installation spot helpers have no entry because they are free functions, not a component.
 */
#include "game/world/WorldComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/world/BoatTrigger.h"
#include "game/world/GardenManager.h"
#include "game/world/GardenTrigger.h"
#include "game/world/ItemHandler.h"
#include "game/world/SolarPanelInstallationTrigger.h"
#include "game/world/TalkToNeighbor.h"
#include "game/world/TurbineRotator.h"
#include "game/world/WaterCollectorInstallationTrigger.h"
#include "game/world/WindTurbineInstallTrigger.h"

// A new component type needs its header included above and a line here.
void RegisterWorldComponents(engine::ComponentRegistry& registry) {
  registry.Register<BoatTrigger>();
  registry.Register<GardenManager>();
  registry.Register<GardenTrigger>();
  registry.Register<ItemHandler>();
  registry.Register<SolarPanelInstallationTrigger>();
  registry.Register<TalkToNeighbor>();
  registry.Register<TurbineRotator>();
  registry.Register<WaterCollectorInstallationTrigger>();
  registry.Register<WindTurbineInstallTrigger>();
}
