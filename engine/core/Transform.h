/*
 * Stores position, rotation and scale relative to a parent, and derives world values from them
 * through the chain of parents. World setters convert through the current parent and store only
 * local values, so a later move of the parent carries this object along. Parent and child pointers
 * mirror each other and change together through the two reparenting calls.
 */
#pragma once
// Placement of a scene object relative to its parent, and the parent/child links.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& GetGameObject() const { return owner_; }

  Vec3 LocalPosition() const { return localPosition_; }
  Quat LocalRotation() const { return localRotation_; }
  Vec3 LocalScale() const { return localScale_; }
  Vec3 LocalEulerAngles() const { return EulerFromQuat(localRotation_); }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  // Normalized so that repeated products do not drift from a pure rotation.
  void SetLocalRotation(Quat r) { localRotation_ = glm::normalize(r); }
  void SetLocalScale(Vec3 s) { localScale_ = s; }
  void SetLocalEulerAngles(Vec3 degrees) { localRotation_ = QuatFromEuler(degrees); }

  Vec3 Position() const;
  Quat Rotation() const;
  Vec3 EulerAngles() const { return EulerFromQuat(Rotation()); }
  Vec3 LossyScale() const;
  void SetPosition(Vec3 world);
  void SetRotation(Quat world);
  void SetEulerAngles(Vec3 degrees) { SetRotation(QuatFromEuler(degrees)); }

  // The direction axes are turned by rotation alone; scale does not change their length.
  Vec3 Forward() const { return Rotation() * kForward; }
  Vec3 Right() const { return Rotation() * kRight; }
  Vec3 Up() const { return Rotation() * kUp; }

  // Turns about an axis given in this transform's own space.
  void RotateLocal(Vec3 axis, float degrees);

  Mat4 LocalToWorld() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  Transform* Parent() const { return parent_; }
  size_t ChildCount() const { return children_.size(); }
  // Gives null for an index past the end.
  Transform* Child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  // A live view: reparenting a child while iterating over it invalidates the iterators.
  const std::vector<Transform*>& Children() const { return children_; }

  // Reparents keeping the local placement (what instantiation under a parent wants).
  void SetParentKeepLocal(Transform* parent);
  // Reparents keeping the world placement.
  void SetParentKeepWorld(Transform* parent);

 private:
  // Removes this from its parent's list, keeping the siblings' order; does nothing on a root.
  void Detach();
  GameObject& owner_;
  // Null for a root, whose local values are then its world values.
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
};

// A null transform gives a default Handle.
Handle HandleOf(const Transform* t);

}  // namespace engine
