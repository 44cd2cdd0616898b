/*
 * Computes world placement on demand by walking up the parent chain, and turns world values back
 * into local ones for storage. Nothing is cached, so a moved parent shows in its descendants at
 * the next read, at a cost that grows with depth.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {

Handle HandleOf(const Transform* t) { return t ? t->GetGameObject().GetHandle() : Handle{}; }

Mat4 Transform::LocalToWorld() const {
  // Applied right to left: scale, then rotation, then translation, so the position is not affected
  // by this transform's own scale.
  Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
               glm::scale(Mat4(1), localScale_);
  return parent_ ? parent_->LocalToWorld() * local : local;
}

Vec3 Transform::Position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::Rotation() const {
  return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::LossyScale() const {
  // A per-axis product that ignores rotation, so it is inexact under a rotated, unevenly scaled
  // parent.
  return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(Quat world) {
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->Rotation()) * world : world);
}

void Transform::RotateLocal(Vec3 axis, float degrees) {
  localRotation_ = glm::normalize(localRotation_ * AngleAxis(degrees, axis));
}

Vec3 Transform::TransformPoint(Vec3 local) const { return Vec3(LocalToWorld() * Vec4(local, 1)); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  // Needs non-zero scales up the whole chain, or the matrix has no inverse.
  return Vec3(glm::inverse(LocalToWorld()) * Vec4(world, 1));
}

void Transform::Detach() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  parent_ = nullptr;
}

void Transform::SetParentKeepLocal(Transform* parent) {
  // Both sides of the link are updated before the owner is told.
  Detach();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  owner_.OnParentChanged();
}

void Transform::SetParentKeepWorld(Transform* parent) {
  // Read under the old parent, since reparenting changes what they give. The local scale is not
  // adjusted.
  Vec3 p = Position();
  Quat r = Rotation();
  SetParentKeepLocal(parent);
  SetPosition(p);
  SetRotation(r);
}

}  // namespace engine
