/*
 * Moves a clock along a timeline and applies its tracks. Play restarts the clock and evaluates at
 * once; Update then advances it by the frame's delta, holds it at the duration and stops there.
 * Evaluate sets activations and transforms before it fires signals, so a signal's call finds the
 * scene already at that time. play_ changes whenever a run starts or stops, which lets a caller
 * further up the stack notice that a callback did either.
 */
#include "engine/anim/TimelineDirector.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

void Place(TransformTrack& track, double t) {
  Transform* target = track.target.GetOrNull();
  if (!target || track.keys.empty()) return;
  const auto& keys = track.keys;
  size_t next = 0;
  while (next < keys.size() && keys[next].time < t) ++next;
  if (next == 0 || next == keys.size()) {
    const TransformKey& k = keys[next == 0 ? 0 : keys.size() - 1];
    target->SetPosition(k.position);
    target->SetRotation(QuatFromEuler(k.rotation));
    return;
  }
  const TransformKey& a = keys[next - 1];
  const TransformKey& b = keys[next];
  float span = b.time - a.time;
  // Keys at 1 and 3 seconds with t at 1.5 give f = 0.25.
  float f = span > 0 ? static_cast<float>((t - a.time) / span) : 1.0f;
  target->SetPosition(glm::mix(a.position, b.position, f));
  target->SetRotation(glm::slerp(QuatFromEuler(a.rotation), QuatFromEuler(b.rotation), f));
}

}  // namespace

double TimelineDirector::Duration() const {
  if (duration > 0) return duration;
  double end = 0;
  for (const auto& c : activations) end = std::max(end, static_cast<double>(c.end));
  for (const auto& m : moves)
    if (!m.keys.empty()) end = std::max(end, static_cast<double>(m.keys.back().time));
  for (const auto& s : signals) end = std::max(end, static_cast<double>(s.time));
  return end;
}

void TimelineDirector::SetTime(double time) { time_ = std::clamp(time, 0.0, Duration()); }

void TimelineDirector::Play() {
  ++play_;
  playing_ = true;
  time_ = 0;
  // A last evaluation before the start lets a signal at time 0 fire in the Evaluate below.
  evaluated_ = -1.0;
  Evaluate();
}

void TimelineDirector::Stop() {
  if (!playing_) return;
  playing_ = false;
  ++play_;
  stopped_.Invoke();
}

void TimelineDirector::Evaluate() {
  const double t = time_;
  for (ActivationClip& c : activations)
    if (GameObject* target = c.target.GetOrNull()) target->SetActive(t >= c.start && t <= c.end);
  for (TransformTrack& m : moves) Place(m, t);
  double from = evaluated_;
  // Updated before the signals fire, so a call that evaluates again at the same time does not fire
  // them twice.
  evaluated_ = t;
  if (t > from) FireSignals(from, t);
}

void TimelineDirector::FireSignals(double from, double to) {
  // In (time, place in the list) order, each once; a signal that stops or restarts the director
  // ends the pass.
  constexpr size_t kNone = static_cast<size_t>(-1);
  const uint64_t play = play_;
  double lastTime = from;
  size_t last = kNone;
  for (;;) {
    size_t next = kNone;
    for (size_t i = 0; i < signals.size(); ++i) {
      double t = signals[i].time;
      // Equal times fall back to the list index. While `last` is kNone, a signal exactly at `from`
      // is skipped, as the previous evaluation already covered it.
      bool after = t > lastTime || (t == lastTime && last != kNone && i > last);
      if (!after || t > to) continue;
      if (next == kNone || t < signals[next].time) next = i;
    }
    if (next == kNone) return;
    lastTime = signals[next].time;
    last = next;
    signals[next].call.Invoke();
    if (play_ != play) return;
  }
}

void TimelineDirector::OnEnable() {
  if (playOnAwake) Play();
}

void TimelineDirector::OnDisable() { Stop(); }

void TimelineDirector::Update() {
  if (!playing_) return;
  const uint64_t play = play_;
  double end = Duration();
  time_ = std::min(time_ + GetGameObject().GetWorld().GetClock().DeltaTime(), end);
  Evaluate();
  // A signal may have restarted the director during Evaluate; the comparison keeps this frame from
  // stopping the new run.
  if (play_ == play && time_ >= end) Stop();
}

}  // namespace engine
