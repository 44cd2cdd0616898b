#pragma once
// The minimap: keeps target objects, each with its icon, and each frame puts every icon where
// the minimap camera (on this component's object) sees its target, held inside the inner part
// of the view so that a target out of view shows at the edge on its side.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/Describe.h"

class MiniMapManager : public engine::Component {
  MV_COMPONENT(MiniMapManager)
 public:
  std::vector<engine::Ref<engine::GameObject>> _TargetObjects;
  std::vector<engine::Ref<engine::GameObject>> _IconObjects;
  static inline engine::Ref<MiniMapManager> Instance;
  bool _Tracking = false;

  void SetTarget(engine::GameObject* target, engine::GameObject* icon);
  void ClearTargets();
  void StopTracking();

  static void Describe(engine::TypeBuilder<MiniMapManager>& t);

 protected:
  void OnCreate() override;
  void Update() override;
};
