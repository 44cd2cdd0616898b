// The world shapes of the plain colliders.

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

// Combines a collider's own dimensions with its transform's lossy scale into a world shape that
// carries no position. Absolute values keep mirrored scales from giving negative sizes: a box size
// of 2 under scale -3 gives a half extent of 3.
ColliderShape BoxCollider::WorldShape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.halfExtents = glm::abs(size * GetTransform().LossyScale()) * 0.5f;
  return s;
}

// Radius 0.5 under scale (1, -4, 2) becomes 2.
ColliderShape SphereCollider::WorldShape() const {
  Vec3 scale = glm::abs(GetTransform().LossyScale());
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.radius = std::abs(radius) * std::max({scale.x, scale.y, scale.z});
  return s;
}

// Y scales only the height; the larger of X and Z scales the radius.
ColliderShape ScaledCapsule(float radius, float height, Vec3 scale) {
  scale = glm::abs(scale);
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.radius = std::abs(radius) * std::max(scale.x, scale.z);
  s.height = std::abs(height) * scale.y;
  return s;
}

ColliderShape CapsuleCollider::WorldShape() const {
  return ScaledCapsule(radius, height, GetTransform().LossyScale());
}

}  // namespace engine
