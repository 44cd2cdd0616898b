/*
 * Eases values towards a target with a closed-form spring step, turning angles into a nearby
 * linear target first. The caller keeps one velocity per smoothed value between calls.
 */
#include "engine/core/Smoothing.h"

#include <algorithm>
#include <cmath>

namespace engine {

float DeltaAngle(float fromDegrees, float toDegrees) {
  // fmod keeps the sign of the difference: 350 to 10 gives -340, then 20; 10 to 350 gives 340,
  // then -20. A half turn either way gives 180.
  float d = std::fmod(toDegrees - fromDegrees, 360.0f);
  if (d < 0) d += 360.0f;
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  if (deltaTime <= 0) return current;
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x) and stays within 0..1 for positive x, so a long frame cannot make the
  // step blow up.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float goal = target;
  const float maxChange = maxSpeed * smoothTime;
  // Capping the distance caps the speed; `goal` keeps the real target for the overshoot test.
  const float change = std::clamp(current - target, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // Never past the goal.
  if ((goal - current > 0.0f) == (result > goal)) {
    result = goal;
    velocity = 0.0f;
  }
  return result;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, deltaTime, maxSpeed);
}

}  // namespace engine
