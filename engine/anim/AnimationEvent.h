#pragma once
// An event that an animation clip raises at a point of its time line, for the components of the
// animator's object: footsteps of the walk and run clips, the landing of the landing clip.

#include <string_view>

namespace engine {

struct AnimationEvent {
  std::string_view functionName;  // the operation it calls: "OnFootstep", "OnLand"
  std::string_view clipName;      // the clip that raised it
  float clipWeight = 0.0f;        // that clip's weight in the blend when it raised it
};

// What a component implements to hear the animation events of an animator on its object.
class AnimationEventReceiver {
 public:
  virtual void OnAnimationEvent(const AnimationEvent& event) = 0;

 protected:
  ~AnimationEventReceiver() = default;
};

}  // namespace engine
