// Trigger volumes: when entries and exits are sent, to whom, and in what order.

#include <functional>

#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::test {
namespace {

using Journal = std::vector<std::string>;

// Writes each event as a line such as "zone.enter(player)". The journal is a reference to the
// test's own list, so several logs can share it and their lines show the order in which events
// were sent across volumes.
struct TriggerLog : Component {
  MV_COMPONENT(TriggerLog)
 public:
  TriggerLog(Journal& j, std::string l) : journal(j), label(std::move(l)) {}
  Journal& journal;
  std::string label;
  std::function<void(Collider&)> onEnter;

 protected:
  void OnTriggerEnter(Collider& other) override {
    journal.push_back(label + ".enter(" + other.GetGameObject().Name() + ")");
    // Runs after the line is written, so the entry is on record whatever the handler then does to
    // the volume or the mover.
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit(Collider& other) override {
    journal.push_back(label + ".exit(" + other.GetGameObject().Name() + ")");
  }
};

// Volumes are triggers of 2 by 2 by 2 whose log carries the object's own name, and all of them
// write to the one journal j.
struct TriggerTest : PhysicsFixture {
  Journal j;
  GameObject* Volume(const std::string& name, Vec3 position) {
    GameObject* o = Box(name, position, {2, 2, 2}, true);
    o->AddComponent<TriggerLog>(j, name);
    return o;
  }
  // Sets the transform and nothing else: no event comes from the call itself, and the tests run a
  // frame to have the new place noticed.
  void Teleport(CharacterMover* m, Vec3 p) { m->GetTransform().SetPosition(p); }
};

// The zone spans x 9 to 11 and y 0 to 2. The mover is well clear of it at x 0, and at x 10 its
// whole capsule is inside.
TEST_F(TriggerTest, EntryAndExitReachEveryComponentOfTheVolumeWithTheMover) {
  GameObject* zone = Volume("zone", {10, 1, 0});
  auto* second = zone->AddComponent<TriggerLog>(j, "zone2");
  second->SetEnabled(false);  // disabled components hear it too
  CharacterMover* player = Mover({0, 0, 0});
  world.Frame();
  EXPECT_TRUE(j.empty());
  Teleport(player, {10, 0, 0});
  world.Frame();
  EXPECT_EQ(j, (Journal{"zone.enter(player)", "zone2.enter(player)"}));
  world.Frame();
  EXPECT_EQ(j.size(), 2u) << "staying inside sends nothing more";
  Teleport(player, {0, 0, 0});
  world.Frame();
  EXPECT_EQ(j, (Journal{"zone.enter(player)", "zone2.enter(player)", "zone.exit(player)", "zone2.exit(player)"}));
}

TEST_F(TriggerTest, ExitsComeBeforeEntriesEachInSceneOrder) {
  Volume("a", {0, 1, 0});
  Volume("b", {0, 1, 1});  // overlaps a
  Volume("c", {20, 1, 0});
  Volume("d", {20, 1, 1});
  // At z 0.5 the mover is inside both volumes of a pair, as a spans z -1 to 1 and b spans 0 to 2;
  // c and d repeat this at x 20. One teleport therefore ends two overlaps and starts two in the
  // same phase.
  CharacterMover* player = Mover({0, 0, 0.5f});
  world.Frame();
  EXPECT_EQ(j, (Journal{"a.enter(player)", "b.enter(player)"}));
  j.clear();
  Teleport(player, {20, 0, 0.5f});  // across the map in one step
  world.Frame();
  EXPECT_EQ(j, (Journal{"a.exit(player)", "b.exit(player)", "c.enter(player)", "d.enter(player)"}));
}

// Ground and crate both overlap the zone, but neither has a mover. Two frames run so that a late
// entry would show as well.
TEST_F(TriggerTest, LevelGeometryNeverTripsAVolume) {
  Ground();
  Volume("zone", {0, 0, 0});  // sunk halfway into the ground
  Box("crate", {0, 0.5f, 0}, {1, 1, 1});
  world.Frame();
  world.Frame();
  EXPECT_TRUE(j.empty());
}

TEST_F(TriggerTest, DeactivationAndDestructionEndOverlapsSilently) {
  struct Case {
    const char* name;
    std::function<void(GameObject* zone, CharacterMover* player, World& w)> end;
  };
  const Case cases[] = {
      {"volume deactivated", [](GameObject* z, CharacterMover*, World&) { z->SetActive(false); }},
      {"volume destroyed", [](GameObject* z, CharacterMover*, World& w) { w.Destroy(z); }},
      {"collider disabled", [](GameObject* z, CharacterMover*, World&) { z->GetComponent<BoxCollider>()->SetEnabled(false); }},
      {"mover deactivated", [](GameObject*, CharacterMover* p, World&) { p->GetGameObject().SetActive(false); }},
      {"mover destroyed", [](GameObject*, CharacterMover* p, World& w) { w.Destroy(&p->GetGameObject()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own clock, world and journal, so what one case disabled or destroyed
    // cannot affect the next.
    VirtualClock clk;
    World w{clk};
    PhysicsWorld p{w};
    Journal journal;
    GameObject* zone = w.CreateObject("zone");
    // Zone and player both stay where they were created, so they overlap from the first frame
    // without being placed.
    zone->AddComponent<BoxCollider>()->isTrigger = true;
    zone->AddComponent<TriggerLog>(journal, "zone");
    GameObject* player = w.CreateObject("player");
    auto* mover = player->AddComponent<CharacterMover>();
    w.Frame();
    // The overlap has to exist before it is ended; otherwise the checks below would pass without
    // testing anything.
    ASSERT_EQ(journal, (Journal{"zone.enter(player)"}));
    c.end(zone, mover, w);
    w.Frame();
    w.Frame();
    EXPECT_EQ(journal, (Journal{"zone.enter(player)"}));
    // The pair must also be forgotten, not merely kept quiet: an overlap left in the count could
    // still refer to a destroyed object.
    EXPECT_EQ(p.OverlapCount(), 0u);
  }
}

TEST_F(TriggerTest, AVolumeActivatedAroundAStandingMoverSendsAnEntry) {
  GameObject* spot = Volume("spot", {0, 1, 0});
  spot->SetActive(false);
  Mover({0, 0, 0});
  world.Frame();
  EXPECT_TRUE(j.empty());
  spot->SetActive(true);
  EXPECT_TRUE(j.empty()) << "found at the next trigger phase, not inside the activation";
  world.Frame();
  EXPECT_EQ(j, (Journal{"spot.enter(player)"}));
  // Hidden and shown again while the player stands in it: a fresh entry, no exit.
  spot->SetActive(false);
  // This frame runs while the volume is hidden, and the journal compared below shows that it sent
  // no exit.
  world.Frame();
  spot->SetActive(true);
  world.Frame();
  EXPECT_EQ(j, (Journal{"spot.enter(player)", "spot.enter(player)"}));
}

// The mover at z 0.5 enters a and b in the same phase, and a is served first. Its handler switches
// b off before b's turn, so b's entry must be dropped even though the overlap had been found. The
// second frame shows that neither a late entry nor an exit follows.
TEST_F(TriggerTest, AHandlerMayDeactivateVolumesWhoseEventsAreStillDue) {
  GameObject* a = Volume("a", {0, 1, 0});
  GameObject* b = Volume("b", {0, 1, 1});
  a->GetComponent<TriggerLog>()->onEnter = [&](Collider&) {
    a->SetActive(false);  // its own object
    b->SetActive(false);  // a volume whose entry is queued behind this one
  };
  Mover({0, 0, 0.5f});
  world.Frame();
  EXPECT_EQ(j, (Journal{"a.enter(player)"}));
  world.Frame();
  EXPECT_EQ(j, (Journal{"a.enter(player)"}));
}

TEST_F(TriggerTest, ATeleportInsideAnEntryHandlerCountsAtTheNextPhase) {
  GameObject* dock = Volume("dock", {0, 1, 0});
  Volume("garden", {50, 1, 0});
  CharacterMover* player = Mover({0, 0, 0});
  // Moves the mover while the phase is still sending events. The first frame must end with the
  // dock's entry alone; the exit and the garden's entry come together in the next one, the exit
  // first.
  dock->GetComponent<TriggerLog>()->onEnter = [&](Collider& other) { other.GetTransform().SetPosition({50, 0, 0}); };
  world.Frame();
  EXPECT_EQ(j, (Journal{"dock.enter(player)"}));
  world.Frame();
  EXPECT_EQ(j, (Journal{"dock.enter(player)", "dock.exit(player)", "garden.enter(player)"}));
  // The position set in the handler must last through the frames and not be overwritten with an
  // older one.
  EXPECT_EQ(player->GetTransform().Position(), Vec3(50, 0, 0));
}

TEST_F(TriggerTest, AMovingVolumeFollowsItsTransform) {
  GameObject* zone = Volume("zone", {10, 1, 0});
  Mover({0, 0, 0});
  world.Frame();
  // Only the volume moves here. The mover stands still, so the overlap has to be found from the
  // volume's new place.
  zone->GetTransform().SetPosition({0, 1, 0});
  world.Frame();
  EXPECT_EQ(j, (Journal{"zone.enter(player)"}));
}

TEST_F(TriggerTest, TheOtherColliderCarriesItsObjectAndTag) {
  GameObject* zone = Volume("zone", {0, 1, 0});
  std::string tag;
  // The tag is read while the event is being sent; "Player" is what the fixture's Mover sets.
  zone->GetComponent<TriggerLog>()->onEnter = [&](Collider& other) { tag = other.GetGameObject().Tag(); };
  Mover({0, 0, 0});
  world.Frame();
  EXPECT_EQ(tag, "Player");
}

}  // namespace
}  // namespace engine::test
