/*
 * Answers which cameras and layers belong to camera views, and gives each viewed camera its
 * widget's aspect. The static queries walk the whole world on every call and count only enabled
 * views on live, active objects. Enabling a view fits its camera, FitCameras refreshes it, and
 * disabling clears it.
 */
#include "engine/ui/CameraView.h"

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiLayout.h"

namespace engine {

bool CameraView::Shows(const World& world, const Camera* camera) {
  for (size_t i = 0, n = world.ObjectCount(); i < n; ++i) {
    const GameObject* o = world.ObjectAt(i);
    if (!o->ActiveInHierarchy() || !o->IsAlive()) continue;
    const CameraView* v = o->GetComponent<CameraView>();
    // A null `camera` would match a view that has none set.
    if (v && v->Enabled() && v->camera.GetOrNull() == camera) return true;
  }
  return false;
}

uint32_t CameraView::OwnLayers(const World& world) {
  uint32_t mask = 0;
  for (size_t i = 0, n = world.ObjectCount(); i < n; ++i) {
    const GameObject* o = world.ObjectAt(i);
    if (!o->ActiveInHierarchy() || !o->IsAlive()) continue;
    const CameraView* v = o->GetComponent<CameraView>();
    // Shifting by a negative count or by 32 and more is undefined, so such layers add nothing;
    // layer 8 adds 0x100.
    if (v && v->Enabled() && v->ownLayer >= 0 && v->ownLayer < 32) mask |= 1u << v->ownLayer;
  }
  return mask;
}

void CameraView::FitCameras(const World& world, Vec2 screenSize) {
  for (size_t i = 0, n = world.ObjectCount(); i < n; ++i) {
    const GameObject* o = world.ObjectAt(i);
    if (!o->ActiveInHierarchy() || !o->IsAlive()) continue;
    if (const CameraView* v = o->GetComponent<CameraView>(); v && v->Enabled()) v->FitCamera(screenSize);
  }
}

void CameraView::FitCamera(Vec2 screenSize) const {
  Camera* c = camera.GetOrNull();
  if (!c) return;
  // RectOf works from the object tree, so no layout pass is needed first. Outside a canvas it
  // returns an empty rectangle, which ends as aspect 0.
  const Vec2 size = UiLayout::RectOf(GetGameObject(), screenSize).Size();
  // A rectangle without area has no aspect: the camera keeps the screen's.
  c->SetViewAspect(size.x > 0 && size.y > 0 ? size.x / size.y : 0);
}

void CameraView::OnEnable() { FitCamera({static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}); }

void CameraView::OnDisable() {
  if (Camera* c = camera.GetOrNull()) c->SetViewAspect(0);
}

void CameraView::Describe(TypeBuilder<CameraView>& t) {
  t.Field("camera", &CameraView::camera).Field("color", &CameraView::color).Field("ownLayer", &CameraView::ownLayer);
}

}  // namespace engine
