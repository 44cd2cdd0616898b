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

class Camera;

// The view a camera takes: its object's placement and its projection.
View ViewOf(const Camera& camera);
// What the screen shows: the latest active, enabled camera in scene order that no camera view
// widget draws (so switching cameras is activating one and deactivating the other); else the
// object tagged "MainCamera" with a 60-degree lens; else a default view.
View ScreenView(const World& world);

// The six planes of a view-projection matrix, each (normal, distance) with the normal inwards.
struct Frustum {
  Vec4 planes[6];
  explicit Frustum(const Mat4& viewProjection);
  bool IntersectsSphere(Vec3 centre, float radius) const;
};

}  // namespace engine
