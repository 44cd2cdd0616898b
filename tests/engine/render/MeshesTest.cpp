// Primitive meshes and composite models: the winding the renderer culls by, and the models the
// scenes name.

#include <gtest/gtest.h>

#include "engine/render/Models.h"
#include "engine/render/Primitives.h"

namespace engine::test {
namespace {

TEST(MeshesTest, EveryTriangleWindsClockwiseSeenFromItsFront) {
  // Relies on the enumerators running from 0 without gaps, with Count last, so a shape added
  // before Count is tested with no change here.
  for (int i = 0; i < static_cast<int>(Primitive::Count); ++i) {
    auto p = static_cast<Primitive>(i);
    MeshData m = BuildPrimitive(p);
    ASSERT_FALSE(m.indices.empty()) << PrimitiveName(p);
    // Checked first because the loop reads t + 1 and t + 2 without a bounds test.
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (size_t t = 0; t < m.indices.size(); t += 3) {
      const Vertex& a = m.vertices[m.indices[t]];
      const Vertex& b = m.vertices[m.indices[t + 1]];
      const Vertex& c = m.vertices[m.indices[t + 2]];
      // For a = (0,0,0), b = (0,1,0), c = (1,0,0) this gives (0,0,-1), towards a viewer on the
      // negative z side, who sees up, then right: clockwise. The sum of the three vertex normals
      // stands for the front, so only the sign of the dot product matters.
      Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
      // A triangle without area has no direction to test, so it is reported under its own message.
      ASSERT_GT(glm::length(face), 0) << PrimitiveName(p) << " triangle " << t / 3 << " is degenerate";
      // In a left-handed frame, clockwise from the front makes this cross product point out.
      EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0) << PrimitiveName(p) << " triangle " << t / 3;
    }
  }
}

TEST(MeshesTest, PrimitivesHaveTheirDocumentedSizes) {
  struct Case {
    Primitive p;
    Vec3 lo, hi;
  };
  // Most shapes fill a unit cube around the origin. The capsule is 2 high, from y = -1 to 1, and
  // the plane is a flat 10 by 10 square at y = 0.
  const Case cases[] = {
      {Primitive::Box, Vec3(-0.5f), Vec3(0.5f)},
      {Primitive::Sphere, Vec3(-0.5f), Vec3(0.5f)},
      {Primitive::Cylinder, Vec3(-0.5f), Vec3(0.5f)},
      {Primitive::Cone, Vec3(-0.5f), Vec3(0.5f)},
      {Primitive::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {Primitive::Plane, {-5, 0, -5}, {5, 0, 5}},
  };
  for (const auto& c : cases) {
    MeshData m = BuildPrimitive(c.p);
    for (int k = 0; k < 3; ++k) {
      // The tolerance leaves room for round shapes made of flat facets, whose corners may fall
      // slightly short of the full radius.
      EXPECT_NEAR(m.boundsMin[k], c.lo[k], 0.01f) << PrimitiveName(c.p) << " axis " << k;
      EXPECT_NEAR(m.boundsMax[k], c.hi[k], 0.01f) << PrimitiveName(c.p) << " axis " << k;
    }
  }
}

TEST(MeshesTest, ScenesFindEveryModelByName) {
  const char* names[] = {"box", "sphere", "cylinder", "cone", "capsule", "plane", "house", "tree", "boat", "bucket",
                         "solar-panel", "wind-turbine", "wind-turbine-rotor", "collector-catcher", "collector-filter",
                         "collector-first-flush", "collector-pipes", "collector-tank", "collector-platform",
                         "rain-water-collector", "flower", "person"};
  for (const char* name : names) {
    const Model* m = FindModel(name);
    ASSERT_NE(m, nullptr) << name;
    EXPECT_FALSE(m->parts.empty()) << name;
    // Compares x and not y, since a flat model such as the plane has equal bounds in y.
    EXPECT_LT(m->boundsMin.x, m->boundsMax.x) << name;
  }
  // An unknown name must give null rather than a substitute, so that callers can report it.
  EXPECT_EQ(FindModel("castle"), nullptr);
  // The whole collector is its six parts, placed where each part model puts them.
  size_t partsOfSix = 0;
  for (const char* part : {"collector-catcher", "collector-filter", "collector-first-flush", "collector-pipes",
                           "collector-tank", "collector-platform"})
    partsOfSix += FindModel(part)->parts.size();
  // Comparing the totals catches a part that was dropped from the whole or added twice.
  EXPECT_EQ(FindModel("rain-water-collector")->parts.size(), partsOfSix);
  // Models stand on the ground at their origin.
  for (const char* name : {"house", "tree", "person", "wind-turbine", "rain-water-collector"})
    EXPECT_NEAR(FindModel(name)->boundsMin.y, 0, 0.01f) << name;
}

}  // namespace
}  // namespace engine::test
