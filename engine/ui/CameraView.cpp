#include "engine/ui/CameraView.h"

#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

bool CameraView::Shows(const World& world, const Camera* camera) {
  for (size_t i = 0, n = world.ObjectCount(); i < n; ++i) {
    const GameObject* o = world.ObjectAt(i);
    if (!o->ActiveInHierarchy() || !o->IsAlive()) continue;
    const CameraView* v = o->GetComponent<CameraView>();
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
    if (v && v->Enabled() && v->ownLayer >= 0 && v->ownLayer < 32) mask |= 1u << v->ownLayer;
  }
  return mask;
}

void CameraView::Describe(TypeBuilder<CameraView>& t) {
  t.Field("camera", &CameraView::camera).Field("color", &CameraView::color).Field("ownLayer", &CameraView::ownLayer);
}

}  // namespace engine
