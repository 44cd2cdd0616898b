#pragma once
// Conventions: Y up, Z forward, X right (left-handed, as a camera sees it). Euler angles are
// degrees, applied Z first, then X, then Y, so yaw is outermost: positive yaw turns forward
// towards +X and positive pitch looks down.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kRad2Deg = 57.29578f;
inline constexpr float kDeg2Rad = 0.017453292f;

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kRight{1, 0, 0};

Quat QuatFromEuler(Vec3 degrees);
// Degrees in [0, 360).
Vec3 EulerFromQuat(Quat q);
inline Quat QuatFromEuler(float x, float y, float z) { return QuatFromEuler({x, y, z}); }
Quat AngleAxis(float degrees, Vec3 axis);

// Angle wrapped into [0, 360).
float WrapDegrees(float degrees);

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace engine
