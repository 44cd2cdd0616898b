#pragma once
// The boat spot: whoever steps onto the boat is offered the trip across the river, to the
// garden from the village and back to the village from the garden. It serves every level.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/scene/Describe.h"

class BoatTrigger : public engine::Component {
  MV_COMPONENT(BoatTrigger)
 public:
  int32_t _language = 0;

  static void Describe(engine::TypeBuilder<BoatTrigger>& t);

 protected:
  void Start() override;
  // Any collider: the boat carries no one but the player.
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};
