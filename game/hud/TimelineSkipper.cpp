#include "game/hud/TimelineSkipper.h"

#include "engine/anim/TimelineDirector.h"
#include "engine/scene/ComponentRegistry.h"

void TimelineSkipper::SkipTimeline() {
  engine::TimelineDirector& director = *_PlayableDirector;
  director.SetTime(director.Duration());
  // Every track shows its end state, and signals not yet reached fire, as if it had played out.
  director.Evaluate();
  director.GetGameObject().SetActive(false);
}

void TimelineSkipper::Describe(engine::TypeBuilder<TimelineSkipper>& t) {
  MV_FIELDS(t, _PlayableDirector);
  MV_OPERATIONS(t, SkipTimeline);
}
