#pragma once
// A camera: where the view is taken from (its object's position and rotation, looking along the
// object's forward axis) and how it projects, perspective or orthographic.
//
// Viewport coordinates run from (0, 0) at the bottom-left of the view to (1, 1) at the top-right;
// their z is the distance in front of the camera along its forward axis.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
  MV_COMPONENT(Camera)
 public:
  float fieldOfView = 60.0f;      // vertical, degrees (perspective)
  float orthographicSize = 5.0f;  // half the view's height in metres (orthographic)
  bool orthographic = false;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float aspect = 0.0f;            // width / height; 0 follows the camera view showing it, else the screen

  template <class B>
  static void Describe(B& t) {
    t.Field("fieldOfView", &Camera::fieldOfView)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("orthographic", &Camera::orthographic)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("aspect", &Camera::aspect);
  }

  float Aspect() const;
  // The aspect of the camera view widget that shows this camera, which keeps it; 0 for none.
  float ViewAspect() const { return viewAspect_; }
  void SetViewAspect(float a) { viewAspect_ = a; }

  // A point in front of the camera lands inside 0..1 when it is in view; points outside the view
  // land outside that range on their side. z is negative for points behind the camera.
  Vec3 WorldToViewportPoint(Vec3 world) const;
  // The inverse: the world point seen at viewport (x, y) at distance z in front of the camera.
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;

  // Camera space: x right, y up, z forward, in metres, without the object's scale.
  Vec3 WorldToCameraPoint(Vec3 world) const;
  Vec3 CameraToWorldPoint(Vec3 camera) const;

  // The enabled camera on the first active object tagged "MainCamera", or nullptr.
  static Camera* Main();

 private:
  // Half the view's width and height at distance 1 (perspective) or in metres (orthographic).
  Vec2 HalfExtent() const;
  float viewAspect_ = 0.0f;
};

}  // namespace engine
