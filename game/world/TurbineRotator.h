#pragma once
// Turns a wind turbine's rotor about an axis of its own, 30 degrees per second of game time.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/Describe.h"

class TurbineRotator : public engine::Component {
  MV_COMPONENT(TurbineRotator)
 public:
  engine::Vec3 axis{0.0f, 1.0f, 0.0f};  // in the object's own space

  static void Describe(engine::TypeBuilder<TurbineRotator>& t);

 protected:
  void Update() override;
};
