/*
 * Places the camera from a world phase hook that exists only while the component is enabled. Each
 * run finds the wanted line from the target, shortens it to the clear distance and sets the
 * camera's position and rotation.
 */
#include "engine/core/FollowCamera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SightCaster.h"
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
  const Quat r = t->Rotation();
  const Vec3 from = t->Position();
  const Vec3 line = r * shoulderOffset - r * kForward * distance;
  const float full = glm::length(line);
  World& world = GetGameObject().GetWorld();
  float clear = full;
  if (const SightCaster* sight = SightCaster::Of(world); sight && full > 0) clear = sight->Clearance(from, from + line, kSightRadius);
  // Moving in is immediate, as is the first run, when reach_ is negative.
  if (reach_ < 0 || clear < reach_) {
    reach_ = clear;
  } else {
    // Uses scaled time: a 0.05 s frame moves the camera out by up to 0.2 m, and a time scale of 0
    // holds it.
    reach_ = std::min(clear, reach_ + kReturnSpeed * world.GetClock().DeltaTime());
  }
  cam.SetRotation(r);
  // A zero-length line would divide by zero, so the camera sits on the target.
  cam.SetPosition(full > 0 ? from + line * (reach_ / full) : from);
}

}  // namespace engine
