#pragma once
// A skip button's target: jumps a timeline to its end and hides it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Describe.h"

namespace engine {
class TimelineDirector;
}

class TimelineSkipper : public engine::Component {
  MV_COMPONENT(TimelineSkipper)
 public:
  engine::Ref<engine::TimelineDirector> _PlayableDirector;

  void SkipTimeline();

  static void Describe(engine::TypeBuilder<TimelineSkipper>& t);
};
