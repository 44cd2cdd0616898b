#pragma once
// The trigger volume of one garden patch: tells the garden when the player steps in, and
// withdraws the patch's prompt and action when the player steps out.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/scene/Describe.h"

class GardenTrigger : public engine::Component {
  MV_COMPONENT(GardenTrigger)
 public:
  int32_t _PatchNumber = 0;  // index of its patch in the garden's arrays

  static void Describe(engine::TypeBuilder<GardenTrigger>& t);

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};
