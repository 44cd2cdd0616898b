#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  MV_COMPONENT(BoxCollider)
 public:
  Vec3 size{1.0f, 1.0f, 1.0f};  // edge lengths in the object's own space

  template <class B>
  static void Describe(B& t) {
    DescribeCommon<BoxCollider>(t);
    t.Field("size", &BoxCollider::size);
  }

  ColliderShape WorldShape() const override;
};

}  // namespace engine
