// Who takes part in the each-frame and late passes, and in what order, as components are
// enabled, disabled, activated, created and destroyed between frames and during a pass.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/core/World.h"
#include "tests/engine/core/Recorder.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using Steps = std::vector<std::string>;

// Three objects a, b, c in scene order, each with a recorder, started by a first frame.
struct Scene {
  // Members are built in this order and destroyed in reverse: the journal exists before the
  // recorders that write to it and outlives the world that holds them. Creating a, b and c in turn
  // is what sets the scene order.
  Journal j;
  VirtualClock clock;
  World world{clock};
  GameObject* a = world.CreateObject("a");
  GameObject* b = world.CreateObject("b");
  GameObject* c = world.CreateObject("c");
  Recorder* ra = AddRecorder(a, j, "a");
  Recorder* rb = AddRecorder(b, j, "b");
  Recorder* rc = AddRecorder(c, j, "c");

  Scene() { world.Frame(); }
  // The per-frame steps of one frame, without the other moments.
  Steps Frame() {
    // Drops the lines of earlier frames and of changes made between frames, so the result holds
    // this frame's steps alone.
    j.clear();
    world.Frame();
    Steps steps;
    for (const auto& line : j)
      if (line.ends_with(".update") || line.ends_with(".late")) steps.push_back(line);
    return steps;
  }
};

const Steps kAll = {"a.update", "b.update", "c.update", "a.late", "b.late", "c.late"};
const Steps kAB = {"a.update", "b.update", "a.late", "b.late"};

// Either change may be null. The frame in which inBsUpdate runs is compared with thatFrame, and
// the one after it with nextFrame, which shows whether the effect lasts.
struct Case {
  const char* name;
  std::function<void(Scene&)> before;      // between the frames
  std::function<void(Scene&)> inBsUpdate;  // during the next frame's pass, in b's step
  Steps thatFrame;
  Steps nextFrame;
};

// Changes are made from b's step because a has then had its update and c has not. A change to c
// therefore shows in the same pass, while a change to a shows from the late pass on: enabling a
// there gives updates of b and c, then late steps of a, b and c.
const Case kCases[] = {
    {"nothing changes", nullptr, nullptr, kAll, kAll},
    {"a later component disabled in the pass is skipped at once", nullptr,
     [](Scene& s) { s.rc->SetEnabled(false); }, kAB, kAB},
    {"a later component enabled in the pass runs in it", [](Scene& s) { s.rc->SetEnabled(false); },
     [](Scene& s) { s.rc->SetEnabled(true); }, kAll, kAll},
    {"an earlier component enabled in the pass waits for the late pass",
     [](Scene& s) { s.ra->SetEnabled(false); }, [](Scene& s) { s.ra->SetEnabled(true); },
     {"b.update", "c.update", "a.late", "b.late", "c.late"}, kAll},
    {"an earlier component switched off and on in the pass is not run twice", nullptr,
     [](Scene& s) {
       // a has already had its update in this frame, so coming back must not earn it a second one,
       // yet it must still get its late step.
       s.ra->SetEnabled(false);
       s.ra->SetEnabled(true);
     },
     kAll, kAll},
    {"the running component switched off and on is not run twice", nullptr,
     [](Scene& s) {
       // b is switched while its own update is still on the stack.
       s.rb->SetEnabled(false);
       s.rb->SetEnabled(true);
     },
     kAll, kAll},
    {"the running component disabled misses its late step", nullptr, [](Scene& s) { s.rb->SetEnabled(false); },
     {"a.update", "b.update", "c.update", "a.late", "c.late"}, {"a.update", "c.update", "a.late", "c.late"}},
    {"a later object deactivated in the pass is skipped", nullptr, [](Scene& s) { s.c->SetActive(false); }, kAB,
     kAB},
    {"a later object activated in the pass runs in it", [](Scene& s) { s.c->SetActive(false); },
     [](Scene& s) { s.c->SetActive(true); }, kAll, kAll},
    {"a later object moved under an inactive parent is skipped",
     [](Scene& s) { s.world.CreateObject("shelf")->SetActive(false); },
     [](Scene& s) { s.c->SetParent(s.world.Find("shelf", true)); }, kAB, kAB},
    {"a later object destroyed in the pass is skipped", nullptr, [](Scene& s) { s.world.Destroy(s.c); }, kAB, kAB},
    {"the running component destroyed misses its late step", nullptr, [](Scene& s) { s.world.Destroy(s.rb); },
     {"a.update", "b.update", "c.update", "a.late", "c.late"}, {"a.update", "c.update", "a.late", "c.late"}},
    {"a component added to an earlier object starts next frame in its object's place", nullptr,
     [](Scene& s) { AddRecorder(s.a, s.j, "a2"); }, kAll,
     {"a.update", "a2.update", "b.update", "c.update", "a.late", "a2.late", "b.late", "c.late"}},
    {"an object made in the pass starts next frame after every older one", nullptr,
     [](Scene& s) { AddRecorder(s.world.CreateObject("d"), s.j, "d"); }, kAll,
     {"a.update", "b.update", "c.update", "d.update", "a.late", "b.late", "c.late", "d.late"}},
    {"switched off and on between frames keeps its place",
     [](Scene& s) {
       s.rb->SetEnabled(false);
       s.rb->SetEnabled(true);
     },
     nullptr, kAll, kAll},
    {"all switched off and back on in another order keep scene order",
     [](Scene& s) {
       // Switched back on as c, a, b but expected as a, b, c: the place in a pass comes from the
       // scene, not from the order of enabling.
       for (Recorder* r : {s.ra, s.rb, s.rc}) r->SetEnabled(false);
       for (Recorder* r : {s.rc, s.ra, s.rb}) r->SetEnabled(true);
     },
     nullptr, kAll, kAll},
    {"objects reactivated in another order keep scene order",
     [](Scene& s) {
       // The same rule when the components stop and resume through their objects, with their own
       // enabled flags untouched.
       for (GameObject* o : {s.a, s.b, s.c}) o->SetActive(false);
       for (GameObject* o : {s.c, s.b, s.a}) o->SetActive(true);
     },
     nullptr, kAll, kAll},
};

TEST(UpdateOrderTest, PassesFollowSceneOrderAndTheMomentsOfEachComponent) {
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.name);
    // A new scene for each case, so objects destroyed, moved or added by one case cannot reach the
    // next.
    Scene s;
    if (k.before) k.before(s);
    bool done = false;  // once: b may be gone by the next frame
    // The lambda holds references to locals of this loop turn, which is enough because both frames
    // run before the turn ends.
    if (k.inBsUpdate) s.rb->onUpdate = [&s, &k, &done](Recorder&) {
      // exchange sets the flag before the change runs and returns its old value, so b's update in
      // the second frame does nothing. Without it the case that makes d would make another object
      // in each frame.
      if (!std::exchange(done, true)) k.inBsUpdate(s);
    };
    EXPECT_EQ(s.Frame(), k.thatFrame);
    EXPECT_EQ(s.Frame(), k.nextFrame);
  }
}

// Its step is the base one after a first call: it is never called again, re-enabled or not.
struct StepOnce : Component {
  MV_COMPONENT(StepOnce)
 public:
  int updates = 0, lates = 0;

 protected:
  void Update() override {
    // Counted before the base call, so the one call that is allowed shows up as 1.
    ++updates;
    // Reaching the base step is what takes the component out of this pass; the late pass is left
    // separately through its own base call.
    Component::Update();
  }
  void LateUpdate() override {
    ++lates;
    Component::LateUpdate();
  }
};

TEST(UpdateOrderTest, AComponentWithoutAStepLeavesThePassesForGood) {
  VirtualClock clock;
  World world(clock);
  auto* once = world.CreateObject("o")->AddComponent<StepOnce>();
  for (int i = 0; i < 3; ++i) world.Frame();
  // Both ways of leaving and rejoining are tried, the component's flag and the object's activity,
  // since either could wrongly put it back into the passes.
  once->SetEnabled(false);
  once->SetEnabled(true);
  once->GetGameObject().SetActive(false);
  once->GetGameObject().SetActive(true);
  for (int i = 0; i < 3; ++i) world.Frame();
  EXPECT_EQ(once->updates, 1);
  EXPECT_EQ(once->lates, 1);
}

TEST(UpdateOrderTest, ManyObjectsSwitchedOnAndOffKeepSceneOrder) {
  // Enough entries for slots to be swept between the changes.
  Journal j;
  VirtualClock clock;
  World world(clock);
  std::vector<Recorder*> rs;
  // The objects share a name, so the recorders are named by number to tell their journal lines
  // apart.
  for (int i = 0; i < 40; ++i) rs.push_back(AddRecorder(world.CreateObject("o"), j, std::to_string(i)));
  world.Frame();
  for (int round = 0; round < 4; ++round) {
    // Leaves one in three on and shifts which ones each round: round 0 keeps 0, 3, 6 up to 39 and
    // switches off the other 26, round 1 keeps 2, 5, 8 and so on.
    for (size_t i = 0; i < rs.size(); ++i)
      if ((i + static_cast<size_t>(round)) % 3 != 0) rs[i]->SetEnabled(false);
    world.Frame();
    // The test comes before the decrement, so the unsigned index runs from 39 down to 0 without
    // wrapping. Enabling goes against scene order, and for those still on it must change nothing.
    for (size_t i = rs.size(); i-- > 0;) rs[i]->SetEnabled(true);
  }
  j.clear();
  world.Frame();
  Steps expected;
  // All updates come before the first late step, so the expected list is two full runs from 0 to
  // 39.
  for (int i = 0; i < 40; ++i) expected.push_back(std::to_string(i) + ".update");
  for (int i = 0; i < 40; ++i) expected.push_back(std::to_string(i) + ".late");
  EXPECT_EQ(j, expected);
}

}  // namespace
}  // namespace engine::test
