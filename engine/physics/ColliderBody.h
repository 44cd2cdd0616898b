#pragma once
// A collider's object in the collision world. Private to engine/physics.

#include <memory>

#include <btBulletCollisionCommon.h>

#include "engine/physics/Collider.h"

namespace engine {

struct ColliderBody {
  btCollisionObject object;
  std::unique_ptr<btCollisionShape> shape;
  ColliderShape built;  // what `shape` was made from
  Vec3 position{0.0f, 0.0f, 0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }

// The collider a collision object belongs to.
inline Collider* ColliderOf(const btCollisionObject* object) {
  return object ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
}

}  // namespace engine
