// The timeline director: play on activation, evaluation, signals, and the stop notification.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/TimelineDirector.h"
#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneBuilder.h"

namespace engine::test {
namespace {

// Builds a small scene from JSON, with a director, a boat it moves and shows, and a receiver for
// its signals, and checks evaluating, playing, skipping and stopping. The receiver lists its calls
// in order and the fixture counts stop notifications, so a test activates the timeline's object,
// steps 0.1 s frames and compares both. Timeline and boat start inactive: nothing plays until a
// test activates the timeline, though Evaluate can be called without that.
struct Receiver : Component {
  MV_COMPONENT(Receiver)
 public:
  std::vector<std::string> calls;
  // Runs inside the signal's call, after "Second" is recorded, so a test can change the scene in
  // the middle of the director's step; left empty, it is skipped.
  std::function<void()> onSecond;
  void First() { calls.push_back("First"); }
  void Second() {
    calls.push_back("Second");
    if (onSecond) onSecond();
  }
  // The scene's signals name their calls by these strings, so they must match the JSON in SetUp.
  static void Describe(TypeBuilder<Receiver>& t) { t.Operation("First", &Receiver::First).Operation("Second", &Receiver::Second); }
};

struct TimelineTest : ::testing::Test {
  VirtualClock clock{0.1f};
  World world{clock};
  ComponentRegistry registry;
  AssetStore assets{MV_CONTENT_DIR};
  TimelineDirector* director = nullptr;
  Receiver* receiver = nullptr;
  int stops = 0;

  // A boat that shows from 1 s to 3 s and moves from x 0 to x 10 over 4 s, two signals.
  void SetUp() override {
    // Both registrations come before BuildObjects, which needs the component types that the JSON
    // names.
    RegisterAnimComponents(registry);
    registry.Register<Receiver>();
    // The signals are listed out of time order, 3.5 s before 0.5 s, while the tests expect First
    // before Second. The last move key, at 4 s, sets the duration, as the activation ends at 3 s
    // and the last signal is at 3.5 s.
    Json doc = Json::parse(R"({ "objects": [
      { "id": "gm", "components": [ { "type": "Receiver" } ] },
      { "id": "boat", "active": false },
      { "id": "timeline", "active": false, "components": [ { "type": "TimelineDirector", "fields": {
          "activations": [ { "target": "#boat", "start": 1, "end": 3 } ],
          "moves": [ { "target": "#boat", "keys": [ { "time": 0, "position": [0, 0, 0] },
                                                    { "time": 4, "position": [10, 0, 0], "rotation": [0, 90, 0] } ] } ],
          "signals": [ { "time": 3.5, "call": [ { "target": "#gm/Receiver", "call": "Second" } ] },
                       { "time": 0.5, "call": [ { "target": "#gm/Receiver", "call": "First" } ] } ] } } ] }
    ] })");
    Staging staging;
    LoadContext ctx("timeline.json", assets, registry);
    BuildObjects(world, staging, doc, ctx);
    world.Commit(staging);
    // The objects are looked up after the commit puts them in the world; true also finds inactive
    // ones, which the timeline is at this point.
    director = world.Find("timeline", true)->GetComponent<TimelineDirector>();
    receiver = world.Find("gm")->GetComponent<Receiver>();
    director->Stopped().Add(Action::FromFunction([this] { ++stops; }));
  }
  GameObject* Boat() { return world.Find("boat", true); }
  GameObject* Timeline() { return &director->GetGameObject(); }
  void Run(float seconds) {
    // Rounded to the nearest frame, as a quotient just under 20 would otherwise lose one.
    for (int i = 0; i < static_cast<int>(seconds / 0.1f + 0.5f); ++i) world.Frame();
  }
};

TEST_F(TimelineTest, EvaluateShowsEveryTrackAtTheTime) {
  EXPECT_DOUBLE_EQ(director->Duration(), 4.0);
  // x is 10 * time / 4, so 1 s gives 2.5 and 3.5 s gives 8.75. The boat shows at both ends of its
  // range, 1 s and 3 s, and is hidden again by 3.5 s.
  struct Case {
    double time;
    bool boatActive;
    float x;
  } cases[] = {{0, false, 0}, {1, true, 2.5f}, {2, true, 5}, {3, true, 7.5f}, {3.5, false, 8.75f}, {4, false, 10}};
  for (const Case& c : cases) {
    director->SetTime(c.time);
    director->Evaluate();
    EXPECT_EQ(Boat()->ActiveSelf(), c.boatActive) << c.time;
    EXPECT_NEAR(Boat()->GetTransform().Position().x, c.x, 1e-4f) << c.time;
  }
  EXPECT_NEAR(Boat()->GetTransform().EulerAngles().y, 90, 1e-3f);
  // A time past the end is clamped to the duration.
  director->SetTime(99);
  EXPECT_DOUBLE_EQ(director->Time(), 4.0);
}

TEST_F(TimelineTest, PlaysOnActivationAndStopsOnceAtTheEnd) {
  Timeline()->SetActive(true);
  EXPECT_TRUE(director->IsPlaying());
  Run(2);
  EXPECT_TRUE(Boat()->ActiveSelf());
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"First"}));
  // Makes 5 s in all, past the 4 s duration, so the play has ended by itself.
  Run(3);
  EXPECT_FALSE(director->IsPlaying());
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"First", "Second"}));
  EXPECT_NEAR(Boat()->GetTransform().Position().x, 10, 1e-4f) << "the end state stays";
  EXPECT_EQ(stops, 1);
  Timeline()->SetActive(false);
  EXPECT_EQ(stops, 1) << "deactivating a stopped director reports nothing";

  Timeline()->SetActive(true);  // each activation plays again from the start
  EXPECT_DOUBLE_EQ(director->Time(), 0.0);
  Run(1);
  Timeline()->SetActive(false);
  EXPECT_EQ(stops, 2) << "deactivating a playing director stops it";
}

TEST_F(TimelineTest, AStopHandlerMayHideTheDirectorsOwnObject) {
  // Added once per trip and never removed: each handler hides the object, none loops.
  for (int trip = 0; trip < 3; ++trip)
    director->Stopped().Add(Action::FromFunction([this] { Timeline()->SetActive(false); }));
  Timeline()->SetActive(true);
  Run(5);
  EXPECT_FALSE(Timeline()->ActiveSelf());
  // Hiding the object from within the stop notification must not count as a second stop.
  EXPECT_EQ(stops, 1);
  Timeline()->SetActive(true);
  Run(1);
  Timeline()->SetActive(false);
  EXPECT_EQ(stops, 2);
}

TEST_F(TimelineTest, SkippingToTheEndFiresTheSkippedSignalsOnce) {
  Timeline()->SetActive(true);
  Run(1);
  // Jumps from 1 s to 4 s, over the signal at 3.5 s; First, fired at 0.5 s, must not fire again.
  director->SetTime(director->Duration());
  director->Evaluate();
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"First", "Second"}));
  EXPECT_NEAR(Boat()->GetTransform().Position().x, 10, 1e-4f);
  Timeline()->SetActive(false);
  // Read after the deactivation, so it also shows that hiding the object adds no second stop to
  // the one at the end.
  EXPECT_EQ(stops, 1);

  // Skipping a finished director again changes nothing.
  director->SetTime(director->Duration());
  director->Evaluate();
  Timeline()->SetActive(false);
  EXPECT_EQ(receiver->calls.size(), 2u);
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(Boat()->ActiveSelf());
}

TEST_F(TimelineTest, ASignalThatHidesTheDirectorEndsThePlay) {
  // Called while the director is firing its 3.5 s signal, so the object is hidden halfway through
  // that step.
  receiver->onSecond = [this] {
    Timeline()->SetActive(true);  // already active: no replay
    Timeline()->SetActive(false);
  };
  // Lies between the 3.5 s signal and the 4 s end, so a play that went on would add a second
  // "First" to the calls.
  director->signals.push_back(SignalMarker{3.8f, {}});
  director->signals.back().call.Add(MV_ACTION(receiver, Receiver::First));
  Timeline()->SetActive(true);
  Run(5);
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"First", "Second"})) << "the 3.8 s signal never fires";
  EXPECT_EQ(stops, 1);
}

}  // namespace
}  // namespace engine::test
