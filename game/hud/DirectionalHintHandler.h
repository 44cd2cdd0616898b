#pragma once
// Turns a HUD arrow each frame by the direction from the player to a target on the ground plane.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/Describe.h"

class DirectionalHintHandler : public engine::Component {
  MV_COMPONENT(DirectionalHintHandler)
 public:
  engine::Ref<engine::Transform> player;
  engine::Ref<engine::Transform> target;
  engine::Ref<engine::Transform> arrow;

  static void Describe(engine::TypeBuilder<DirectionalHintHandler>& t);

 protected:
  void Update() override;
};
