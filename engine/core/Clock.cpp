/*
 * Advances game time by one frame for each Tick. The derived clock supplies the real frame length,
 * and Tick builds the scaled delta and both running totals from it.
 */
#include "engine/core/Clock.h"

#include <algorithm>

namespace engine {

void Clock::Tick() {
  unscaledDeltaTime_ = NextFrameSeconds();
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  unscaledTime_ += unscaledDeltaTime_;
  time_ += deltaTime_;
  ++frameCount_;
}

VirtualClock::VirtualClock(float frameSeconds, WallTime start) : frameSeconds_(frameSeconds), start_(start) {}

Clock::WallTime VirtualClock::Now() const {
  // Built on unscaled time, so the time scale does not slow the wall clock.
  auto elapsed = std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::duration<double>(UnscaledTime()));
  return start_ + wallOffset_ + elapsed;
}

RealClock::RealClock(float maxFrameSeconds) : maxFrameSeconds_(maxFrameSeconds) {}

float RealClock::NextFrameSeconds() {
  auto now = std::chrono::steady_clock::now();
  // The first frame has nothing to measure against: it counts as one nominal frame.
  float s = first_ ? 1.0f / 60.0f : std::chrono::duration<float>(now - last_).count();
  first_ = false;
  // Stores the uncapped time, so the excess of a stall is dropped, not carried over: 0.5 s with a
  // 0.1 s cap adds 0.1 s.
  last_ = now;
  return std::min(s, maxFrameSeconds_);
}

}  // namespace engine
