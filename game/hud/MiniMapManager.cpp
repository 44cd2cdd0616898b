/*
 * Works on two parallel lists in which index i pairs a target with its icon, so anything that
 * changes one must change the other. Adding a pair also switches tracking on, and the per-frame
 * update then moves the icons.
 */
#include "game/hud/MiniMapManager.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"

void MiniMapManager::OnCreate() {
  Instance = this;
  _TargetObjects = {};
  _IconObjects = {};
}

void MiniMapManager::SetTarget(engine::GameObject* target, engine::GameObject* icon) {
  _TargetObjects.emplace_back(target);
  _IconObjects.emplace_back(icon);
  _Tracking = true;
}

void MiniMapManager::ClearTargets() {
  _TargetObjects.clear();
  _IconObjects.clear();
}

// The pairs are kept, so the next SetTarget resumes the old ones along with the new.
void MiniMapManager::StopTracking() { _Tracking = false; }

void MiniMapManager::Update() {
  if (!_Tracking) return;
  auto* camera = GetComponent<engine::Camera>();
  for (size_t i = 0; i < _TargetObjects.size(); ++i) {
    if (!_TargetObjects[i] || !_IconObjects[i]) {
      engine::Console::Error("Target object or icon object is null");
      return;
    }
    // Checked inside the loop, so a map with no pairs needs no camera.
    if (!camera) throw engine::MissingReference("the minimap has no camera on '" + GetGameObject().Name() + "'");
    engine::Vec3 viewport = camera->WorldToViewportPoint(_TargetObjects[i]->GetTransform().Position());
    // A target at viewport (1.3, 0.5) is held at (0.9, 0.5). z passes through unclamped to the
    // conversion back to world space.
    viewport.x = std::clamp(viewport.x, 0.1f, 0.9f);
    viewport.y = std::clamp(viewport.y, 0.1f, 0.9f);
    _IconObjects[i]->GetTransform().SetPosition(camera->ViewportToWorldPoint(viewport));
  }
}

void MiniMapManager::Describe(engine::TypeBuilder<MiniMapManager>& t) {
  MV_FIELDS(t, _TargetObjects, _IconObjects, _Tracking);
  MV_OPERATIONS(t, ClearTargets, StopTracking);
}
