// The character mover: collision, sliding, steps, slopes, velocity and teleports.

#include <gtest/gtest.h>

#include "engine/core/Log.h"

#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::test {
namespace {

struct MoverTest : PhysicsFixture {
  // Moves like a walking character: a horizontal step plus a small push down each frame.
  void Walk(CharacterMover* m, Vec3 perSecond, int frames) {
    for (int i = 0; i < frames; ++i) {
      // The frame comes first because it advances the clock whose DeltaTime scales the step. The
      // push of 2 m/s down is 0.04 in a frame of 0.02 s, which keeps the mover in touch with the
      // floor.
      world.Frame();
      m->Move((perSecond + Vec3(0, -2, 0)) * clock.DeltaTime());
    }
  }
  Vec3 Pos(CharacterMover* m) { return m->GetTransform().Position(); }
};

TEST_F(MoverTest, FallsOntoTheGroundAndStandsOnIt) {
  Ground();
  CharacterMover* m = Mover({0, 1, 0});
  world.Frame();
  // Twenty steps of 0.2 cover 4 m, far more than the drop of 1 m, so the loop ends even if the
  // ground is missed.
  for (int i = 0; i < 20 && !m->IsGrounded(); ++i) m->Move({0, -0.2f, 0});
  EXPECT_TRUE(m->IsGrounded());
  // The mover's position is at its feet, and it comes to rest its skin width above the surface.
  EXPECT_NEAR(Pos(m).y, m->skinWidth, 0.01f);
  EXPECT_TRUE(m->LastCollisionFlags() & kCollidedBelow);
}

TEST_F(MoverTest, VelocityIsTheAchievedMovementOverTheFrameTime) {
  Ground();
  CharacterMover* m = Mover({0, 0.02f, 0});
  world.Frame();
  m->Move({0.1f, 0, 0});
  // The clock steps 0.02 s a frame, so 0.1 m makes 5 m/s.
  EXPECT_NEAR(m->Velocity().x, 0.1f / 0.02f, 1e-3f);
  EXPECT_NEAR(m->Velocity().y, 0, 1e-3f);
  // Against a wall most of the step is lost, and so is the speed.
  Box("wall", {0.9f, 1, 0}, {0.2f, 2, 10});
  m->Move({0.5f, 0, 0});
  // The wall's face is at 0.8 and the capsule's radius is 0.5, so the centre stops near 0.3. From
  // 0.1 that leaves about 0.2 of the 0.5 asked for, or 10 m/s; the limit of 15 is loose on purpose
  // of comparison only.
  EXPECT_LT(m->Velocity().x, 0.3f / 0.02f);
  EXPECT_LT(Pos(m).x, 0.9f - 0.1f - 0.5f + 0.001f);
}

TEST_F(MoverTest, SlidesAlongAWallItWalksIntoAtAnAngle) {
  Ground();
  Box("wall", {2, 1, 0}, {1, 4, 40});
  CharacterMover* m = Mover({0, 0.02f, 0});
  Walk(m, {3, 0, 3}, 50);  // 3 m/s into the wall and 3 m/s along it, for a second
  // The face is at 2 - 0.5 = 1.5, and the radius keeps the centre a further 0.5 away, near 1.
  EXPECT_LT(Pos(m).x, 2 - 0.5f - 0.5f + 0.001f) << "never enters the wall";
  EXPECT_GT(Pos(m).x, 0.9f);
  EXPECT_GT(Pos(m).z, 2.5f) << "keeps moving along the wall";
  EXPECT_TRUE(m->IsGrounded());
}

TEST_F(MoverTest, ClimbsStepsUpToTheStepOffset) {
  // The heights 0.29 and 0.5 lie on either side of the mover's default step offset, which is left
  // unchanged here.
  struct Case {
    float stepHeight;
    bool climbs;
  } cases[] = {{0.2f, true}, {0.29f, true}, {0.5f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stepHeight);
    // Each case gets its own clock, world and physics, so the step of the last case is not in the
    // way.
    VirtualClock clk{0.02f};
    World w{clk};
    PhysicsWorld p{w};
    auto box = [&](Vec3 at, Vec3 size) {
      GameObject* o = w.CreateObject("box");
      o->GetTransform().SetPosition(at);
      o->AddComponent<BoxCollider>()->size = size;
    };
    box({0, -0.5f, 0}, {100, 1, 100});
    // Centred at half its height, the box stands on the floor at y = 0 with its top at stepHeight.
    // Its front face is at 3 - 1 = 2.
    box({3, c.stepHeight / 2, 0}, {2, c.stepHeight, 10});
    GameObject* player = w.CreateObject("player");
    player->GetTransform().SetPosition({0, 0.02f, 0});
    auto* m = player->AddComponent<CharacterMover>();
    // 60 frames of 0.02 s at 2 m/s make 2.4 m, enough to pass x = 2.2 unless the step stops the
    // mover at about 1.5.
    for (int i = 0; i < 60; ++i) {
      w.Frame();
      m->Move(Vec3(2, -2, 0) * clk.DeltaTime());
    }
    Vec3 at = player->GetTransform().Position();
    if (c.climbs) {
      EXPECT_GT(at.x, 2.2f);
      EXPECT_NEAR(at.y, c.stepHeight + m->skinWidth, 0.03f);
    } else {
      EXPECT_LT(at.x, 2 - 0.5f + 0.001f);
      EXPECT_NEAR(at.y, m->skinWidth, 0.03f);
    }
  }
}

TEST_F(MoverTest, WalksUpAGentleSlopeButNotASteepOne) {
  struct Case {
    float degrees;
    bool climbs;
  } cases[] = {{20, true}, {60, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    VirtualClock clk{0.02f};
    World w{clk};
    PhysicsWorld p{w};
    GameObject* ground = w.CreateObject("ground");
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {100, 1, 100};
    // A ramp rising towards +x from x = 2, tilted about the z axis.
    GameObject* ramp = w.CreateObject("ramp");
    float a = c.degrees * kDeg2Rad;
    // Puts the lower edge of the ramp's top face at floor level: half the length, 5, and half the
    // thickness, 0.5, are turned by the angle and cancel out in y. The edge lies at x = 2 - 0.5
    // sin(a), about 1.83 for 20 degrees, so there is no lip to climb.
    ramp->GetTransform().SetPosition({2 + 5 * std::cos(a), 5 * std::sin(a) - 0.5f * std::cos(a), 0});
    ramp->GetTransform().SetLocalEulerAngles({0, 0, c.degrees});
    ramp->AddComponent<BoxCollider>()->size = {10, 1, 10};
    GameObject* player = w.CreateObject("player");
    player->GetTransform().SetPosition({0, 0.02f, 0});
    auto* m = player->AddComponent<CharacterMover>();
    // 100 frames make 4 m of intended travel, about 2 m of it past the foot of the ramp.
    for (int i = 0; i < 100; ++i) {
      w.Frame();
      m->Move(Vec3(2, -2, 0) * clk.DeltaTime());
    }
    float height = player->GetTransform().Position().y;
    if (c.climbs) {
      EXPECT_GT(height, 0.5f);
    } else {
      EXPECT_LT(height, 0.35f) << "no higher than a step";
    }
  }
}

TEST_F(MoverTest, IgnoresTriggersAndItsOwnCapsule) {
  Ground();
  Box("zone", {1, 1, 0}, {1, 2, 10}, true);
  CharacterMover* m = Mover({0, 0.02f, 0});
  Walk(m, {2, 0, 0}, 50);
  // The zone begins at x = 0.5. If it were solid, the capsule would be held near 0 instead of
  // covering the full 2 m.
  EXPECT_NEAR(Pos(m).x, 2.0f, 0.05f);
}

TEST_F(MoverTest, APositionSetFromOutsideSticksAndStartsTheNextMove) {
  Ground();
  CharacterMover* m = Mover({0, 0.02f, 0});
  Walk(m, {1, 0, 0}, 5);
  m->GetTransform().SetPosition({40, 0.02f, 40});
  Walk(m, {1, 0, 0}, 1);
  // One frame at 1 m/s adds 0.02 to the new position; nothing pulls the mover back to where its
  // last move ended.
  EXPECT_NEAR(Pos(m).x, 40.02f, 1e-3f);
  EXPECT_NEAR(Pos(m).z, 40, 1e-4f);
  EXPECT_NEAR(m->Velocity().x, 1, 1e-3f) << "the teleport itself is not movement";
}

TEST_F(MoverTest, StartingInsideABoxItIsPushedOut) {
  Ground();
  CharacterMover* m = Mover({0, 0.02f, 0});
  world.Frame();
  Box("crate", {0.6f, 0.5f, 0}, {1, 1, 1});  // appears overlapping the capsule by 0.4
  m->Move({0, -0.01f, 0});
  // The crate's face is at 0.1, so the centre has to end up near -0.4. The move asks only for a
  // step down, so all of the sideways shift comes from the push out of the overlap.
  EXPECT_LT(Pos(m).x, 0.6f - 0.5f - 0.5f + 0.01f);
}

TEST_F(MoverTest, MovingWhileInactiveLogsAndStays) {
  CharacterMover* m = Mover({0, 0, 0});
  m->SetEnabled(false);
  LogCapture log;
  m->Move({1, 0, 0});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "CharacterMover.Move called on an inactive mover on 'player'"));
  // Compared exactly, since a refused move must not shift the position at all.
  EXPECT_EQ(Pos(m), Vec3(0, 0, 0));
}

}  // namespace
}  // namespace engine::test
