#pragma once
// A third-person camera rig: places a camera behind a target object, looking the way the target
// faces, `distance` metres back, shifted by `shoulderOffset` in the target's own axes. It runs
// after the late pass, so a target turned late in the frame is followed in the same frame.
// Hiding the rig's object stops it; the camera stays where it was last put.
//
// It keeps its line of sight to the target: where a solid collider stands between (the world's
// SightCaster), the camera comes in at once to just in front of it, so it is never inside a
// model, and goes back out smoothly once the way is clear.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class FollowCamera : public Component {
  MV_COMPONENT(FollowCamera)
 public:
  Ref<Transform> target;
  Ref<Transform> camera;  // the camera it places; its own object when unset
  float distance = 4.0f;
  Vec3 shoulderOffset{0.0f, 0.0f, 0.0f};
  static constexpr float kSightRadius = 0.3f;  // metres kept clear around the camera
  static constexpr float kReturnSpeed = 4.0f;  // metres a second back out

  template <class B>
  static void Describe(B& t) {
    t.Field("target", &FollowCamera::target)
        .Field("camera", &FollowCamera::camera)
        .Field("distance", &FollowCamera::distance)
        .Field("shoulderOffset", &FollowCamera::shoulderOffset);
  }

  // Puts the camera where the rig wants it now.
  void Follow();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int hook_ = 0;
  float reach_ = -1.0f;  // metres out along the rig's line last frame; below 0 before the first
};

}  // namespace engine
