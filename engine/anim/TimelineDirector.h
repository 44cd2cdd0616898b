#pragma once
// Plays a timeline: its tracks activate objects, move transforms and call bound operations at
// their times.
//
// - It plays from the start each time its object is activated (with `playOnAwake`), and its
//   time runs with scaled game time. At the end it shows the end state and stops.
// - Evaluate() makes every track show its state at the current time. Signals whose time the
//   director's time moved past, forwards, since the last evaluation fire then, in time order;
//   going back fires none.
// - Stopped() fires once per play: at the end, on Stop(), or when its object is deactivated or
//   the director disabled while it plays. A handler may deactivate the director's own object;
//   the stop has already happened, so nothing fires again.

#include <vector>

#include "engine/anim/TimelineTracks.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class TimelineDirector : public Component {
  MV_COMPONENT(TimelineDirector)
 public:
  bool playOnAwake = true;
  float duration = 0.0f;  // 0: where the last track ends
  std::vector<ActivationClip> activations;
  std::vector<TransformTrack> moves;
  std::vector<SignalMarker> signals;

  template <class B>
  static void Describe(B& t) {
    t.Field("playOnAwake", &TimelineDirector::playOnAwake)
        .Field("duration", &TimelineDirector::duration)
        .Field("activations", &TimelineDirector::activations)
        .Field("moves", &TimelineDirector::moves)
        .Field("signals", &TimelineDirector::signals);
  }

  void Play();
  void Stop();
  void Evaluate();
  bool IsPlaying() const { return playing_; }
  double Time() const { return time_; }
  void SetTime(double time);
  double Duration() const;

  Event& Stopped() { return stopped_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void FireSignals(double from, double to);

  Event stopped_;
  double time_ = 0.0;
  double evaluated_ = -1.0;  // time of the last evaluation; before the start at first
  bool playing_ = false;
  uint64_t play_ = 0;        // counts plays, so a stop inside a signal ends the pass
};

}  // namespace engine
