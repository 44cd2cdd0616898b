#pragma once
// Critically damped smoothing towards a moving target (the spring model of Game Programming
// Gems 4, "Critically Damped Ease-In/Ease-Out Smoothing"), without overshoot.

#include <limits>

namespace engine {

// The signed shortest turn from one angle to another, in -180..180 degrees.
float DeltaAngle(float fromDegrees, float toDegrees);

// Moves `current` towards `target`, reaching it in about `smoothTime` seconds; `velocity` carries
// the rate from call to call.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = std::numeric_limits<float>::infinity());
// The same for angles in degrees, turning the short way round.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed = std::numeric_limits<float>::infinity());

}  // namespace engine
