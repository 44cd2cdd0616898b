#include "game/levels/WaterCollectorLearningMainTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/levels/Level3.h"

void WaterCollectorLearningMainTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.GetGameObject().CompareTag("Player")) return;
  // A level-3 script of an earlier scene counts as none.
  if (Level3* level = Level3::Instance.GetOrNull()) level->ReachedWaterCollector();
}

void WaterCollectorLearningMainTrigger::Describe(engine::TypeBuilder<WaterCollectorLearningMainTrigger>&) {}
