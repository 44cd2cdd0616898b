#include "engine/core/FollowCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void FollowCamera::OnEnable() {
  hook_ = GetGameObject().GetWorld().AddPhaseHook(FramePhase::AfterLate, [this] { Follow(); });
}

void FollowCamera::OnDisable() {
  GetGameObject().GetWorld().RemovePhaseHook(hook_);
  hook_ = 0;
}

void FollowCamera::Follow() {
  Transform* t = target.GetOrNull();
  if (!t) return;
  Transform& cam = camera ? *camera : GetTransform();
  Quat r = t->Rotation();
  cam.SetRotation(r);
  cam.SetPosition(t->Position() + r * shoulderOffset - r * kForward * distance);
}

}  // namespace engine
