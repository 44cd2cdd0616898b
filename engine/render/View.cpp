/*
 * Turns a camera's placement and lens into matrices, and tests spheres against what those matrices
 * show. ScreenView chooses a camera and copies it through ViewOf into a plain View, which keeps no
 * link to the camera. Projection times ViewMatrix is the matrix Frustum takes apart, so its planes
 * lie in world space.
 */
#include "engine/render/View.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Camera.h"
#include "engine/core/World.h"
#include "engine/ui/CameraView.h"

namespace engine {

// Up turns with the same rotation as forward, so roll is kept and looking straight down still
// gives a valid matrix.
Mat4 View::ViewMatrix() const { return glm::lookAtLH(position, position + Forward(), rotation * kUp); }

Mat4 View::Projection(float aspect) const {
  if (orthographic) {
    float h = orthographicSize, w = h * aspect;
    return glm::orthoLH(-w, w, -h, h, nearClip, farClip);
  }
  return glm::perspectiveLH(fieldOfView * kDeg2Rad, aspect, nearClip, farClip);
}

View ViewOf(const Camera& camera) {
  View v;
  const Transform& t = camera.GetTransform();
  v.position = t.Position();
  v.rotation = t.Rotation();
  v.orthographic = camera.orthographic;
  v.fieldOfView = camera.fieldOfView;
  v.orthographicSize = camera.orthographicSize;
  v.nearClip = camera.nearClipPlane;
  v.farClip = camera.farClipPlane;
  return v;
}

View ScreenView(const World& world) {
  const Camera* chosen = nullptr;
  for (size_t i = 0, n = world.ObjectCount(); i < n; ++i) {
    const GameObject* o = world.ObjectAt(i);
    if (!o->ActiveInHierarchy() || !o->IsAlive()) continue;
    const Camera* c = o->GetComponent<Camera>();
    // A later match replaces an earlier one, so the loop has to run to the end.
    if (c && c->Enabled() && !CameraView::Shows(world, c)) chosen = c;
  }
  if (chosen) return ViewOf(*chosen);
  View v;
  if (const GameObject* camera = world.FindWithTag("MainCamera")) {
    v.position = camera->GetTransform().Position();
    v.rotation = camera->GetTransform().Rotation();
  }
  return v;
}

Frustum::Frustum(const Mat4& m) {
  // Rows of the matrix (glm stores columns).
  auto row = [&](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
  // A point is inside when -w <= x <= w; x + w >= 0 gives row 3 plus row 0, and the other planes
  // follow alike.
  planes[0] = row(3) + row(0);
  planes[1] = row(3) - row(0);
  planes[2] = row(3) + row(1);
  planes[3] = row(3) - row(1);
  planes[4] = row(3) + row(2);
  planes[5] = row(3) - row(2);
  // Unit normals make the plane test a true distance, comparable with a radius.
  for (auto& p : planes) p /= glm::length(Vec3(p));
}

// Errs towards true: a sphere just outside a corner of the frustum can still pass.
bool Frustum::IntersectsSphere(Vec3 c, float r) const {
  for (const auto& p : planes)
    if (glm::dot(Vec3(p), c) + p.w < -r) return false;
  return true;
}

}  // namespace engine
