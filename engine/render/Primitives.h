#pragma once
// Triangle meshes of the primitive shapes, built on the CPU. Sizes: box, sphere, cylinder and
// cone fit a unit cube centred on the origin; the capsule is 1 wide and 2 tall, centred (a
// character's size); the plane is 10 x 10 on XZ facing +Y. Winding is clockwise seen from the
// front, as a left-handed view expects.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class Primitive : uint8_t { Box, Sphere, Cylinder, Cone, Capsule, Plane, Pyramid, Disc, Count };

struct Vertex {
  Vec3 position;
  Vec3 normal;
};

struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  Vec3 boundsMin{0};
  Vec3 boundsMax{0};
};

std::string_view PrimitiveName(Primitive p);
// The primitive of a scene name ("box", "sphere", ...); false when there is none.
bool FindPrimitive(std::string_view name, Primitive& out);

MeshData BuildPrimitive(Primitive p);

}  // namespace engine
