#pragma once
// The volume around level 3's collector shown in parts: each time the player walks in, the
// learning help is shown.

#include "engine/core/Component.h"
#include "engine/scene/Describe.h"

class WaterCollectorLearningMainTrigger : public engine::Component {
  MV_COMPONENT(WaterCollectorLearningMainTrigger)
 public:
  static void Describe(engine::TypeBuilder<WaterCollectorLearningMainTrigger>& t);

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};
