#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// Scaled by the largest axis of the object's scale, so it stays a sphere.
class SphereCollider : public Collider {
  MV_COMPONENT(SphereCollider)
 public:
  float radius = 0.5f;

  template <class B>
  static void Describe(B& t) {
    DescribeCommon<SphereCollider>(t);
    t.Field("radius", &SphereCollider::radius);
  }

  ColliderShape WorldShape() const override;
};

}  // namespace engine
