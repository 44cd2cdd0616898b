#include "engine/render/Primitives.h"

#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;
constexpr std::array<std::string_view, static_cast<size_t>(Primitive::Count)> kNames{
    "box", "sphere", "cylinder", "cone", "capsule", "plane", "pyramid", "disc"};

struct Builder {
  MeshData mesh;
  uint32_t Add(Vec3 p, Vec3 n) {
    mesh.vertices.push_back({p, glm::normalize(n)});
    return static_cast<uint32_t>(mesh.vertices.size() - 1);
  }
  // a, b, c clockwise seen from the side the normal points to (left-handed front faces).
  void Tri(uint32_t a, uint32_t b, uint32_t c) { mesh.indices.insert(mesh.indices.end(), {a, b, c}); }
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {  // a b c d clockwise
    Tri(a, b, c);
    Tri(a, c, d);
  }
  MeshData Done() {
    Vec3 lo(1e9f), hi(-1e9f);
    for (const auto& v : mesh.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
    mesh.boundsMin = lo;
    mesh.boundsMax = hi;
    return std::move(mesh);
  }
};

// Clockwise as seen from outside along the face normal, in a left-handed frame.
void Face(Builder& b, Vec3 n, Vec3 u, Vec3 v) {
  Vec3 c = n * 0.5f;
  uint32_t i0 = b.Add(c - u * 0.5f - v * 0.5f, n);
  uint32_t i1 = b.Add(c - u * 0.5f + v * 0.5f, n);
  uint32_t i2 = b.Add(c + u * 0.5f + v * 0.5f, n);
  uint32_t i3 = b.Add(c + u * 0.5f - v * 0.5f, n);
  b.Quad(i0, i1, i2, i3);
}

MeshData Box() {
  Builder b;
  // For each face, u x v = n in a right-handed cross product; with the left-handed view
  // that makes (i0, i1, i2) clockwise from outside.
  Face(b, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});
  Face(b, {-1, 0, 0}, {0, 0, -1}, {0, 1, 0});
  Face(b, {0, 1, 0}, {1, 0, 0}, {0, 0, 1});
  Face(b, {0, -1, 0}, {1, 0, 0}, {0, 0, -1});
  Face(b, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0});
  Face(b, {0, 0, -1}, {1, 0, 0}, {0, 1, 0});
  return b.Done();
}

// A surface of revolution about Y from a profile of (radius, y) points, bottom to top, with
// normals smooth around the axis. Flat caps close ends whose radius is not zero.
MeshData Lathe(const std::vector<Vec2>& profile, int segments, float angleOffset = 0) {
  Builder b;
  auto dir = [&](int s) {
    float a = angleOffset + 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
    return Vec3(std::cos(a), 0, std::sin(a));
  };
  for (size_t k = 0; k + 1 < profile.size(); ++k) {
    Vec2 p0 = profile[k], p1 = profile[k + 1];
    Vec2 edge = p1 - p0;
    Vec2 outward = glm::normalize(Vec2(edge.y, -edge.x));
    for (int s = 0; s < segments; ++s) {
      Vec3 d0 = dir(s), d1 = dir(s + 1);
      Vec3 n0 = d0 * outward.x + Vec3(0, outward.y, 0);
      Vec3 n1 = d1 * outward.x + Vec3(0, outward.y, 0);
      uint32_t a = b.Add(d0 * p0.x + Vec3(0, p0.y, 0), n0);
      uint32_t c = b.Add(d1 * p0.x + Vec3(0, p0.y, 0), n1);
      uint32_t e = b.Add(d1 * p1.x + Vec3(0, p1.y, 0), n1);
      uint32_t f = b.Add(d0 * p1.x + Vec3(0, p1.y, 0), n0);
      // Where the profile meets the axis, one of the quad's triangles collapses.
      if (p1.x > 1e-6f) b.Tri(a, f, e);
      if (p0.x > 1e-6f) b.Tri(a, e, c);
    }
  }
  auto cap = [&](Vec2 p, float ny) {
    if (p.x <= 1e-6f) return;
    uint32_t centre = b.Add({0, p.y, 0}, {0, ny, 0});
    for (int s = 0; s < segments; ++s) {
      uint32_t i = b.Add(dir(s) * p.x + Vec3(0, p.y, 0), {0, ny, 0});
      uint32_t j = b.Add(dir(s + 1) * p.x + Vec3(0, p.y, 0), {0, ny, 0});
      if (ny > 0) b.Tri(centre, j, i);
      else b.Tri(centre, i, j);
    }
  };
  cap(profile.front(), -1);
  cap(profile.back(), 1);
  return b.Done();
}

// Spheres and capsules: two hemispheres of `radius` whose centres sit halfCore below and above
// the origin; normals point away from the nearest point of the core segment.
MeshData RoundLathe(float radius, float halfCore, int segments, int rings) {
  Builder b;
  std::vector<Vec2> profile;
  for (int r = 0; r <= rings; ++r) {
    float t = -kPi / 2 + kPi * static_cast<float>(r) / static_cast<float>(rings);
    float centre = r * 2 < rings ? -halfCore : halfCore;
    profile.push_back({std::cos(t) * radius, std::sin(t) * radius + centre});
  }
  if (halfCore > 0) {  // the straight band between the hemispheres
    size_t mid = static_cast<size_t>(rings / 2);
    profile.insert(profile.begin() + static_cast<long>(mid), {radius, -halfCore});
    profile[mid + 1] = {radius, halfCore};
  }
  auto normalAt = [&](Vec3 p) {
    Vec3 n = p - Vec3(0, glm::clamp(p.y, -halfCore, halfCore), 0);
    return glm::length(n) < 1e-6f ? Vec3(0, p.y > 0 ? 1.0f : -1.0f, 0) : n;
  };
  for (size_t k = 0; k + 1 < profile.size(); ++k) {
    for (int s = 0; s < segments; ++s) {
      float a0 = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      float a1 = 2 * kPi * static_cast<float>(s + 1) / static_cast<float>(segments);
      Vec3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
      Vec3 p[4] = {d0 * profile[k].x + Vec3(0, profile[k].y, 0), d1 * profile[k].x + Vec3(0, profile[k].y, 0),
                   d1 * profile[k + 1].x + Vec3(0, profile[k + 1].y, 0),
                   d0 * profile[k + 1].x + Vec3(0, profile[k + 1].y, 0)};
      uint32_t i[4];
      for (int q = 0; q < 4; ++q) i[q] = b.Add(p[q], normalAt(p[q]));
      // Triangles that collapse at a pole are left out.
      if (profile[k + 1].x > 1e-6f) b.Tri(i[0], i[3], i[2]);
      if (profile[k].x > 1e-6f) b.Tri(i[0], i[2], i[1]);
    }
  }
  return b.Done();
}

MeshData Plane() {
  Builder b;
  uint32_t i0 = b.Add({-5, 0, -5}, {0, 1, 0});
  uint32_t i1 = b.Add({-5, 0, 5}, {0, 1, 0});
  uint32_t i2 = b.Add({5, 0, 5}, {0, 1, 0});
  uint32_t i3 = b.Add({5, 0, -5}, {0, 1, 0});
  b.Quad(i0, i1, i2, i3);
  return b.Done();
}

MeshData Disc() {
  Builder b;
  const int n = 24;
  uint32_t centre = b.Add({0, 0, 0}, {0, 1, 0});
  for (int s = 0; s < n; ++s) {
    float a0 = 2 * kPi * static_cast<float>(s) / n, a1 = 2 * kPi * static_cast<float>(s + 1) / n;
    uint32_t i = b.Add({0.5f * std::cos(a0), 0, 0.5f * std::sin(a0)}, {0, 1, 0});
    uint32_t j = b.Add({0.5f * std::cos(a1), 0, 0.5f * std::sin(a1)}, {0, 1, 0});
    b.Tri(centre, j, i);
  }
  return b.Done();
}

}  // namespace

std::string_view PrimitiveName(Primitive p) { return kNames[static_cast<size_t>(p)]; }

bool FindPrimitive(std::string_view name, Primitive& out) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) {
      out = static_cast<Primitive>(i);
      return true;
    }
  return false;
}

MeshData BuildPrimitive(Primitive p) {
  switch (p) {
    case Primitive::Box: return Box();
    case Primitive::Sphere: return RoundLathe(0.5f, 0, 16, 10);
    case Primitive::Cylinder: return Lathe({{0.5f, -0.5f}, {0.5f, 0.5f}}, 16);
    case Primitive::Cone: return Lathe({{0.5f, -0.5f}, {0, 0.5f}}, 16);
    case Primitive::Capsule: return RoundLathe(0.5f, 0.5f, 16, 10);
    case Primitive::Plane: return Plane();
    case Primitive::Pyramid: return Lathe({{0.7071f, -0.5f}, {0, 0.5f}}, 4, kPi / 4);
    case Primitive::Disc: return Disc();
    case Primitive::Count: break;
  }
  return Box();
}

}  // namespace engine
