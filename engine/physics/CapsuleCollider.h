#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// Upright along the object's y axis; the radius scales with the larger of x and z.
class CapsuleCollider : public Collider {
  MV_COMPONENT(CapsuleCollider)
 public:
  float radius = 0.5f;
  float height = 2.0f;  // end to end, caps included

  template <class B>
  static void Describe(B& t) {
    DescribeCommon<CapsuleCollider>(t);
    t.Field("radius", &CapsuleCollider::radius).Field("height", &CapsuleCollider::height);
  }

  ColliderShape WorldShape() const override;
};

// The capsule shape for a radius and end-to-end height at a given object scale.
ColliderShape ScaledCapsule(float radius, float height, Vec3 scale);

}  // namespace engine
