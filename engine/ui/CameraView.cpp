#include "engine/ui/CameraView.h"

#include "engine/core/World.h"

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

void CameraView::Describe(TypeBuilder<CameraView>& t) {
  t.Field("camera", &CameraView::camera).Field("color", &CameraView::color);
}

}  // namespace engine
