#pragma once
// A widget that shows what a camera sees, drawn into its rectangle (the minimap: an
// orthographic camera above the village, shown in a corner of the HUD). A camera shown by one
// of these draws only there, never on the screen, and projects with the rectangle's width over
// height (unless its own aspect is set), so its viewport points are the widget's. Objects on
// the view's own layer (the minimap's icons) are drawn in camera views only, never on the screen.
//
//   { "type": "CameraView", "fields": { "camera": "#minimap-camera/Camera", "ownLayer": 8 } }

#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Describe.h"

namespace engine {

class World;

class CameraView : public Component {
  MV_COMPONENT(CameraView)
 public:
  Ref<Camera> camera;
  Color color = Color::White();
  int ownLayer = -1;  // 0..31, or none

  // Whether an active, enabled view of the world shows this camera.
  static bool Shows(const World& world, const Camera* camera);
  // The layers that active views keep to themselves, one bit each.
  static uint32_t OwnLayers(const World& world);
  // Gives the camera of every active view its rectangle's aspect for a window of this size.
  // The frame does it before the each-frame pass; a view does it as it is enabled.
  static void FitCameras(const World& world, Vec2 screenSize);

  static void Describe(TypeBuilder<CameraView>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FitCamera(Vec2 screenSize) const;
};

}  // namespace engine
