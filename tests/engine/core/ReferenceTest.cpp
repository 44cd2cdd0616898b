// References that go empty, the callback boundary, actions and events.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "tests/engine/core/Recorder.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// Counts its calls so that a test can tell whether an action really ran; Other exists to give a
// second method on the same target.
struct Target : Component {
  MV_COMPONENT(Target)
 public:
  int calls = 0;
  void Hit() { ++calls; }
  void Other() {}
};

// Members are destroyed in reverse order, so the world goes before the clock it was built on and
// the journal it writes to.
struct ReferenceTest : ::testing::Test {
  Journal j;  // outlives the world, whose teardown still reports moments
  VirtualClock clock;
  World world{clock};
  LogCapture log;
};

// References go empty inside Destroy, before a frame has freed the memory. IsSet stays true, which
// tells a reference that lost its target from one that never had any; using either throws
// MissingReference.
TEST_F(ReferenceTest, RefGoesEmptyWhenItsTargetIsDestroyedAndThrowsWhenUsed) {
  GameObject* o = world.CreateObject("o");
  Ref<Target> component = o->AddComponent<Target>();
  Ref<GameObject> object = o;
  Ref<Transform> transform = &o->GetTransform();
  ASSERT_TRUE(component && object && transform);
  world.Destroy(o);
  EXPECT_FALSE(component);
  EXPECT_FALSE(object);
  EXPECT_FALSE(transform);
  EXPECT_TRUE(component.IsSet());
  EXPECT_THROW(component->Hit(), MissingReference);
  EXPECT_THROW(Ref<Target>()->Hit(), MissingReference);
  world.Frame();  // memory freed; the handle must still answer empty
  EXPECT_FALSE(component);
  EXPECT_EQ(component.GetOrNull(), nullptr);
}

TEST_F(ReferenceTest, StaleRefStaysEmptyWhenItsSlotIsReused) {
  GameObject* first = world.CreateObject("first");
  Ref<GameObject> stale = first;
  world.Destroy(first);
  world.Frame();
  // The frame above released the first object, so these new ones can take its slot. The old handle
  // must not take a new occupant for its own target.
  for (int i = 0; i < 8; ++i) world.CreateObject("new");
  EXPECT_FALSE(stale);
}

TEST_F(ReferenceTest, CallbackBoundaryLogsTheExceptionAndGoesOn) {
  GameObject* o = world.CreateObject("o");
  Recorder* thrower = AddRecorder(o, j, "thrower");
  AddRecorder(o, j, "next");
  // The recorder notes "update" before it calls this hook, so the exception leaves Update after
  // its entry is written.
  thrower->onUpdate = [](Recorder&) { Ref<Target>()->Hit(); };
  world.Frame();
  // The message is built from the exception type, the component type and the object's name.
  // Exactly one error is expected.
  EXPECT_THAT(log.Texts(LogLevel::Error),
              ElementsAre("MissingReference in Recorder on 'o': the reference was never set but is being used"));
  EXPECT_THAT(j, ::testing::Contains("next.update"));
  // The component that threw still gets its LateUpdate in the same frame; it is not switched off.
  EXPECT_THAT(j, ::testing::Contains("thrower.late"));
}

TEST_F(ReferenceTest, ActionCarriesItsNamesAndRunsOnlyWhileItsTargetLives) {
  GameObject* o = world.CreateObject("Spot");
  Target* t = o->AddComponent<Target>();
  // The macro records the method and type names along with the target, which is where the three
  // texts below come from.
  Action a = MV_ACTION(t, Target::Hit);
  EXPECT_EQ(a.MethodName(), "Hit");
  EXPECT_EQ(a.DeclaringType(), "Target");
  EXPECT_EQ(a.TargetText(), "Spot (Target)");
  a();
  EXPECT_EQ(t->calls, 1);
  world.Destroy(o);
  EXPECT_FALSE(a.IsAlive());
  a();  // empty: nothing runs, nothing throws
  // The component can still be read here because no frame has run since Destroy, and memory is
  // released in the frame.
  EXPECT_EQ(t->calls, 1);
  EXPECT_EQ(a.TargetText(), "null");
  EXPECT_EQ(Action::FromFunction([] {}).TargetText(), "null");
}

// An action made from a function equals its own copy but not one made from another lambda, even
// with an equally empty body. Two empty actions are equal, and an empty one differs from one that
// is set.
TEST_F(ReferenceTest, ActionsAreEqualForTheSameOperationOnTheSameTarget) {
  Target* t1 = world.CreateObject("1")->AddComponent<Target>();
  Target* t2 = world.CreateObject("2")->AddComponent<Target>();
  auto lambda = Action::FromFunction([] {});
  struct Case {
    Action a, b;
    bool equal;
  } cases[] = {
      {MV_ACTION(t1, Target::Hit), MV_ACTION(t1, Target::Hit), true},
      {MV_ACTION(t1, Target::Hit), MV_ACTION(t2, Target::Hit), false},
      {MV_ACTION(t1, Target::Hit), MV_ACTION(t1, Target::Other), false},
      {lambda, lambda, true},
      {lambda, Action::FromFunction([] {}), false},
      {Action(), Action(), true},
      {Action(), MV_ACTION(t1, Target::Hit), false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.a == c.b, c.equal) << c.a.MethodName() << " vs " << c.b.MethodName();
}

TEST_F(ReferenceTest, EventRunsASnapshotInSubscriptionOrder) {
  Event e;
  std::vector<std::string> seen;
  Action second = Action::FromFunction([&] { seen.push_back("second"); });
  Action late = Action::FromFunction([&] { seen.push_back("late"); });
  Action first;
  first = Action::FromFunction([&] {
    seen.push_back("first");
    e.Remove(second);  // still called in this run
    e.Add(late);       // first called in the next run
  });
  e.Add(first);
  e.Add(second);
  e.Invoke();
  EXPECT_THAT(seen, ElementsAre("first", "second"));
  seen.clear();
  // The first run left the list as first, late. In this run first finds no second to remove and
  // adds late again, but the snapshot was already taken, so late is seen once.
  e.Invoke();
  EXPECT_THAT(seen, ElementsAre("first", "late"));
}

TEST_F(ReferenceTest, EventRunsNestAndRemoveTakesTheLastEqualEntry) {
  Event e;
  std::vector<std::string> seen;
  int depth = 0;
  Action a = Action::FromFunction([&] {
    seen.push_back("a" + std::to_string(depth));
    // Only the outermost call nests. It writes a0 and raises depth to 1; the inner run writes a1
    // and b, then the outer run goes on to its own b.
    if (depth++ == 0) e.Invoke();
  });
  Action b = Action::FromFunction([&] { seen.push_back("b"); });
  e.Add(a);
  e.Add(b);
  e.Invoke();
  EXPECT_THAT(seen, ElementsAre("a0", "a1", "b", "b"));

  Event twice;
  twice.Add(a);
  twice.Add(b);
  twice.Add(a);
  // From a, b, a the last entry goes and a, b is left; removing the first match would have left b,
  // a. The result says whether an entry was found.
  EXPECT_TRUE(twice.Remove(a));
  ASSERT_EQ(twice.Count(), 2u);
  EXPECT_EQ(twice[0], a);
  EXPECT_EQ(twice[1], b);
  EXPECT_FALSE(twice.Remove(Action::FromFunction([] {})));
}

}  // namespace
}  // namespace engine::test
