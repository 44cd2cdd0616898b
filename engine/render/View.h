#pragma once
// What a camera sees: a placement and a projection, left-handed (glm's LH forms, GL's -1..1
// depth range).

#include "engine/core/Math.h"

namespace engine {

class World;

struct View {
  Vec3 position{0, 5, -10};
  Quat rotation = QuatFromEuler({20, 0, 0});
  bool orthographic = false;
  float fieldOfView = 60;        // vertical, degrees
  float orthographicSize = 5;    // half the view's height in metres
  float nearClip = 0.1f;
  float farClip = 1000;

  Vec3 Forward() const { return rotation * kForward; }
  Mat4 ViewMatrix() const;
  Mat4 Projection(float aspect) const;
};

// The view of the object tagged "MainCamera" (its transform, a 60-degree lens), else the default.
View MainView(const World& world);

// The six planes of a view-projection matrix, each (normal, distance) with the normal inwards.
struct Frustum {
  Vec4 planes[6];
  explicit Frustum(const Mat4& viewProjection);
  bool IntersectsSphere(Vec3 centre, float radius) const;
};

}  // namespace engine
