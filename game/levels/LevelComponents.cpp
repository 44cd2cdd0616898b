/*
 * Registers the level scripts and their trigger components with the engine's registry, one call
 * per type, so that scene files can name them.
 */
#include "game/levels/LevelComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/levels/BucketsHandler.h"
#include "game/levels/GardenEnterTrigger.h"
#include "game/levels/Level1.h"
#include "game/levels/Level2.h"
#include "game/levels/Level3.h"
#include "game/levels/Level4.h"
#include "game/levels/Level5.h"
#include "game/levels/Level6.h"
#include "game/levels/Level7.h"
#include "game/levels/Level8.h"
#include "game/levels/TalkToNeighbor1.h"
#include "game/levels/WaterCollectorLearningMainTrigger.h"
#include "game/levels/WaterCollectorLearningTrigger.h"

// A new component in this folder needs its header included above and its own line here. Helpers
// such as LevelFlow and NeighbourTalk are not listed, since levels hold or build them as plain
// objects.
void RegisterLevelComponents(engine::ComponentRegistry& registry) {
  registry.Register<BucketsHandler>();
  registry.Register<GardenEnterTrigger>();
  registry.Register<Level1>();
  registry.Register<Level2>();
  registry.Register<Level3>();
  registry.Register<Level4>();
  registry.Register<Level5>();
  registry.Register<Level6>();
  registry.Register<Level7>();
  registry.Register<Level8>();
  registry.Register<TalkToNeighbor1>();
  registry.Register<WaterCollectorLearningMainTrigger>();
  registry.Register<WaterCollectorLearningTrigger>();
}
