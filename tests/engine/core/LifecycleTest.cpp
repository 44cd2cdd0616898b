// The moments of components and their order within and across frames.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/engine/core/Recorder.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

struct Focus : Component {
  MV_COMPONENT(Focus)
 public:
  std::vector<bool> seen;

 protected:
  void OnFocusChange(bool f) override { seen.push_back(f); }
};
// Changes the world from inside its own destruction: it destroys the next object, if there is one,
// and creates a new one. The new object has no Chain, so the sequence ends.
struct Chain : Component {
  MV_COMPONENT(Chain)
 public:
  GameObject* next = nullptr;
  Journal* j = nullptr;

 protected:
  void OnDestroy() override {
    j->push_back(GetGameObject().Name() + ".destroy");
    if (next) GetGameObject().GetWorld().Destroy(next);
    GetGameObject().GetWorld().CreateObject("made-in-destroy");
  }
};
struct LifecycleTest : ::testing::Test {
  Journal j;  // outlives the world, whose teardown still reports moments
  VirtualClock clock;
  World world{clock};
};

TEST_F(LifecycleTest, CreationIsImmediateStartWaitsForTheNextStartPass) {
  GameObject* a = world.CreateObject("a");
  // The object is already active, so create and enable run inside this call, while start waits for
  // a frame.
  AddRecorder(a, j, "a");
  EXPECT_THAT(j, ElementsAre("a.create", "a.enable"));
  world.Frame();
  EXPECT_THAT(j, ElementsAre("a.create", "a.enable", "a.start", "a.update", "a.late"));
}

TEST_F(LifecycleTest, StagedObjectsRunCreationOnCommitInStagingOrder) {
  Staging staging;
  GameObject* first = world.CreateStaged(staging, "first");
  GameObject* second = world.CreateStaged(staging, "second");
  GameObject* hidden = world.CreateStaged(staging, "hidden");
  hidden->SetActive(false);
  // Added to the second object first, on purpose: the moments below follow the order of staging
  // and not that in which components were added.
  AddRecorder(second, j, "second");
  AddRecorder(first, j, "first");
  AddRecorder(hidden, j, "hidden");
  EXPECT_TRUE(j.empty());
  world.Commit(staging);
  // The hidden object reports nothing, not even its creation, which waits until it is first
  // active.
  EXPECT_THAT(j, ElementsAre("first.create", "first.enable", "second.create", "second.enable"));
  j.clear();
  world.Frame();
  // A frame goes through the scene once per moment: both starts, then both updates, then both late
  // updates.
  EXPECT_THAT(j, ElementsAre("first.start", "second.start", "first.update", "second.update", "first.late",
                             "second.late"));
}

TEST_F(LifecycleTest, StartPassFollowsSceneOrderNotCreationOrder) {
  Staging staging;
  GameObject* early = world.CreateStaged(staging, "early");
  // Inactive at the commit, so its creation is put off until it is switched on below, after that
  // of "late". Its place in the scene was fixed by the staging, and the start pass goes by that
  // place.
  early->SetActive(false);
  GameObject* late = world.CreateStaged(staging, "late");
  AddRecorder(early, j, "early");
  AddRecorder(late, j, "late");
  world.Commit(staging);
  early->SetActive(true);  // created after `late`, but first in the scene
  j.clear();
  world.Frame();
  EXPECT_THAT(j, ElementsAre("early.start", "late.start", "early.update", "late.update", "early.late", "late.late"));
}

TEST_F(LifecycleTest, ActivationInsideCreationNestsAndStartStaysDeferred) {
  GameObject* inner = world.CreateObject("inner");
  inner->SetActive(false);
  AddRecorder(inner, j, "inner");
  GameObject* outer = world.CreateObject("outer");
  outer->SetActive(false);
  Recorder* r = AddRecorder(outer, j, "outer");
  r->onCreate = [&](Recorder&) {
    // Runs while the outer object is still being created. The inner one's create and enable finish
    // before this call returns, and the outer one is enabled only after its own callback. No frame
    // has run, so neither has started.
    inner->SetActive(true);
    j.push_back("outer.after-activate");
  };
  outer->SetActive(true);
  EXPECT_THAT(j, ElementsAre("outer.create", "inner.create", "inner.enable", "outer.after-activate", "outer.enable"));
}

TEST_F(LifecycleTest, ChildrenFollowTheirParentsActivity) {
  GameObject* parent = world.CreateObject("parent");
  GameObject* child = world.CreateObject("child", parent);
  AddRecorder(child, j, "child");
  parent->SetActive(false);
  // The child's own flag is untouched by its parent; only the combined state changes, and the
  // child is disabled because of that.
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());
  world.Frame();
  EXPECT_THAT(j, ElementsAre("child.create", "child.enable", "child.disable"));
  parent->SetActive(true);
  world.Frame();
  // Creation is not repeated when the parent comes back, but enable is. Start runs only now,
  // because the child was inactive in the first frame.
  EXPECT_THAT(j, ElementsAre("child.create", "child.enable", "child.disable", "child.enable", "child.start",
                             "child.update", "child.late"));
}

TEST_F(LifecycleTest, DisabledComponentKeepsCreationButSkipsFrames) {
  GameObject* o = world.CreateObject("o");
  Recorder* r = AddRecorder(o, j, "o");
  // Switched off before its first frame, so start is still owed. It runs in the first frame that
  // finds the component enabled, ahead of the update.
  r->SetEnabled(false);
  world.Frame();
  EXPECT_THAT(j, ElementsAre("o.create", "o.enable", "o.disable"));
  r->SetEnabled(true);
  world.Frame();
  EXPECT_THAT(j, ElementsAre("o.create", "o.enable", "o.disable", "o.enable", "o.start", "o.update", "o.late"));
}

TEST_F(LifecycleTest, ActivatedAndDeactivatedBeforeAnyFrameRunsCreationOnly) {
  GameObject* o = world.CreateObject("o");
  o->SetActive(false);
  AddRecorder(o, j, "o");
  o->SetActive(true);
  o->SetActive(false);
  world.Frame();
  // A second frame, to show that the pending start was dropped and not merely put off by one
  // frame.
  world.Frame();
  EXPECT_THAT(j, ElementsAre("o.create", "o.enable", "o.disable"));
}

TEST_F(LifecycleTest, DestroyEndsMomentsNowAndFreesAtTheEndOfTheFrame) {
  GameObject* parent = world.CreateObject("parent");
  GameObject* child = world.CreateObject("child", parent);
  AddRecorder(parent, j, "parent");
  AddRecorder(child, j, "child");
  world.Frame();
  j.clear();
  Recorder* p = parent->GetComponent<Recorder>();
  p->onUpdate = [&](Recorder& self) {
    // Destroys the object from inside its own update. Disable runs at once for the parent and then
    // the child, so neither gets a late update and the child's update is skipped too. The destroy
    // moments come after the callback has returned, at the end of the frame.
    world.Destroy(&self.GetGameObject());
    EXPECT_FALSE(self.IsAlive());  // still safe to touch until the frame ends
    j.push_back("parent.after-destroy");
  };
  world.Frame();
  EXPECT_THAT(j, ElementsAre("parent.update", "parent.disable", "child.disable", "parent.after-destroy",
                             "parent.destroy", "child.destroy"));
  EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyedChildLeavesItsParentAtOnce) {
  GameObject* parent = world.CreateObject("parent");
  GameObject* a = world.CreateObject("a", parent);
  GameObject* b = world.CreateObject("b", parent);
  world.Destroy(a);
  // No frame has run: the child list shrinks inside Destroy, and b moves up from index 1 to 0.
  // Code that loops over children by index while destroying them must allow for that.
  EXPECT_EQ(parent->ChildCount(), 1u);
  EXPECT_EQ(parent->Child(0), b);
}

TEST_F(LifecycleTest, DestroyAllRunsDisableThenDestroyAndEmptiesTheWorld) {
  AddRecorder(world.CreateObject("a"), j, "a");
  world.Frame();
  j.clear();
  world.DestroyAll();
  // No frame is needed: DestroyAll runs both moments and frees the objects before it returns.
  EXPECT_THAT(j, ElementsAre("a.disable", "a.destroy"));
  EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, OnDestroyMayDestroyAndCreateMoreObjects) {
  GameObject* a = world.CreateObject("a");
  GameObject* b = world.CreateObject("b");
  // Only a has a next object, so b's own OnDestroy destroys nothing further.
  a->AddComponent<Chain>()->next = b;
  a->GetComponent<Chain>()->j = &j;
  b->AddComponent<Chain>()->j = &j;
  world.Destroy(a);
  world.Frame();
  // One frame is enough for both: b is destroyed while a is being destroyed, and the same pass
  // still reaches it.
  EXPECT_THAT(j, ElementsAre("a.destroy", "b.destroy"));
  EXPECT_EQ(world.ObjectCount(), 2u);  // the two made while destroying
  EXPECT_NE(world.Find("made-in-destroy"), nullptr);
}

TEST_F(LifecycleTest, PhaseHookMayAddAndRemoveHooks) {
  int added = 0, second = 0;
  // Captured by reference, because the hook needs its own id and that is known only once
  // AddPhaseHook has returned. The hook first runs in a frame, when the id is set.
  int id = 0;
  id = world.AddPhaseHook(FramePhase::Input, [&] {
    // Adds 64 hooks while one is running, enough to make a list of hooks grow during the walk over
    // it. The guard limits this to the first run, and a second run would show as added == 2.
    if (added++ == 0)
      for (int i = 0; i < 64; ++i) world.AddPhaseHook(FramePhase::Input, [&] { ++second; });
    world.RemovePhaseHook(id);
  });
  world.Frame();
  world.Frame();
  EXPECT_EQ(added, 1);
  // Hooks added during a phase already run in that same phase, so each of the 64 runs in both
  // frames. Starting them one frame later would give 64.
  EXPECT_EQ(second, 64 * 2);
}

TEST_F(LifecycleTest, FocusChangeReachesActiveComponents) {
  auto* on = world.CreateObject("on")->AddComponent<Focus>();
  GameObject* off = world.CreateObject("off");
  auto* hidden = off->AddComponent<Focus>();
  off->SetActive(false);
  world.SetFocus(false);
  world.SetFocus(true);
  // Both changes arrive in order and without a frame between them. The component on the inactive
  // object gets neither, and nothing is made up for later.
  EXPECT_THAT(on->seen, ElementsAre(false, true));
  EXPECT_TRUE(hidden->seen.empty());
}

}  // namespace
}  // namespace engine::test
