// Placement under parents, Euler conventions, tags and lookups.

#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace engine::test {
namespace {

// Each axis gets an absolute tolerance of 1e-4, because rotations are built from sines and cosines
// and rarely land on exact values.
void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(MathTest, YawTurnsForwardTowardsRightAndPitchLooksDown) {
  ExpectNear(QuatFromEuler(0, 90, 0) * kForward, kRight);
  ExpectNear(QuatFromEuler(90, 0, 0) * kForward, -kUp);
}

TEST(MathTest, EulerRoundTripsInZeroTo360) {
  const Vec3 cases[] = {{10, 20, 30}, {350, 45, 0}, {0, 270, 0}, {30, 0, 200}};
  for (Vec3 e : cases) ExpectNear(EulerFromQuat(QuatFromEuler(e)), e);
  // The angles are compared as plain numbers, so -90 has to come back as 270; an equal rotation
  // written in another range would fail.
  ExpectNear(EulerFromQuat(QuatFromEuler(0, -90, 0)), {0, 270, 0});
}

TEST(TransformTest, ChildPlacementFollowsItsParent) {
  VirtualClock clock;
  World world(clock);
  GameObject* parent = world.CreateObject("parent");
  parent->GetTransform().SetLocalPosition({10, 0, 0});
  parent->GetTransform().SetLocalEulerAngles({0, 90, 0});
  parent->GetTransform().SetLocalScale({2, 2, 2});
  GameObject* child = world.CreateObject("child", parent);
  child->GetTransform().SetLocalPosition({0, 0, 1});
  // The parent's scale doubles (0, 0, 1) to (0, 0, 2), its yaw of 90 turns that to (2, 0, 0), and
  // its position moves it to (12, 0, 0).
  ExpectNear(child->GetTransform().Position(), {12, 0, 0});
  ExpectNear(child->GetTransform().EulerAngles(), {0, 90, 0});

  child->GetTransform().SetPosition({10, 5, 0});
  // The world offset from the parent is (0, 5, 0). Yaw leaves y alone and the scale of 2 halves it
  // to 2.5.
  ExpectNear(child->GetTransform().LocalPosition(), {0, 2.5f, 0});
  ExpectNear(parent->GetTransform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});

  child->SetParent(nullptr, /*keepWorld=*/true);
  ExpectNear(child->GetTransform().Position(), {10, 5, 0});
  EXPECT_EQ(parent->ChildCount(), 0u);
}

TEST(TransformTest, FindByNameAndTag) {
  VirtualClock clock;
  World world(clock);
  GameObject* cam = world.CreateObject("Camera");
  cam->SetTag("MainCamera");
  GameObject* hidden = world.CreateObject("Hidden");
  hidden->SetTag("MainCamera");
  hidden->SetActive(false);
  // Both objects carry the tag, but the inactive one must not be found.
  EXPECT_EQ(world.FindWithTag("MainCamera"), cam);
  EXPECT_TRUE(cam->CompareTag("MainCamera"));
  EXPECT_EQ(world.Find("Hidden"), nullptr);
  EXPECT_EQ(world.Find("Hidden", /*includeInactive=*/true), hidden);
  cam->SetActive(false);
  EXPECT_EQ(world.FindWithTag("MainCamera"), nullptr);
}

}  // namespace
}  // namespace engine::test
