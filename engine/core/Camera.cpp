/*
 * Converts points between world, camera and viewport space, and finds the main camera. Both
 * viewport conversions pass through camera space and scale by the same HalfExtent, so they undo
 * each other while the projection settings and aspect stay the same. Main reads the current World
 * and returns nullptr when there is none.
 */
#include "engine/core/Camera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// Depths this close to the camera plane would divide by nearly zero.
constexpr float kMinDepth = 1e-6f;

float SafeDepth(float z) {
  if (std::abs(z) >= kMinDepth) return z;
  // Keeps the sign, so a point just behind the camera stays behind it; zero counts as in front.
  return z < 0 ? -kMinDepth : kMinDepth;
}
}  // namespace

float Camera::Aspect() const {
  if (aspect > 0) return aspect;
  return viewAspect_ > 0 ? viewAspect_ : Screen::Aspect();
}

Vec2 Camera::HalfExtent() const {
  // The tangent of half the angle is the half height at distance 1: 60 degrees gives about 0.577.
  float halfHeight = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * kDeg2Rad);
  return {halfHeight * Aspect(), halfHeight};
}

Vec3 Camera::WorldToCameraPoint(Vec3 world) const {
  const Transform& t = GetTransform();
  return glm::inverse(t.Rotation()) * (world - t.Position());
}

Vec3 Camera::CameraToWorldPoint(Vec3 camera) const {
  const Transform& t = GetTransform();
  return t.Position() + t.Rotation() * camera;
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec3 c = WorldToCameraPoint(world);
  Vec2 half = HalfExtent();
  // In perspective the visible half extent grows with depth; an orthographic view has the same
  // extent at any depth.
  float scale = orthographic ? 1.0f : SafeDepth(c.z);
  float nx = c.x / (half.x * scale);
  float ny = c.y / (half.y * scale);
  return {(nx + 1.0f) * 0.5f, (ny + 1.0f) * 0.5f, c.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  Vec2 half = HalfExtent();
  float scale = orthographic ? 1.0f : viewport.z;
  Vec3 c{(viewport.x * 2.0f - 1.0f) * half.x * scale, (viewport.y * 2.0f - 1.0f) * half.y * scale, viewport.z};
  return CameraToWorldPoint(c);
}

Camera* Camera::Main() {
  World* world = World::CurrentOrNull();
  if (!world) return nullptr;
  for (size_t i = 0; i < world->ObjectCount(); ++i) {
    GameObject* o = world->ObjectAt(i);
    if (!o->IsAlive() || !o->ActiveInHierarchy() || !o->CompareTag("MainCamera")) continue;
    // A tagged object whose cameras are all disabled does not end the search; the loop goes on to
    // later objects.
    for (Camera* c : o->GetComponents<Camera>())
      if (c->Enabled()) return c;
  }
  return nullptr;
}

}  // namespace engine
