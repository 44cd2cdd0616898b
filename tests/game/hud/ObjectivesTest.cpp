// The objective line and the two step-by-step objectives, their steps run from a bound widget.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/prefs/PreferenceStore.h"
#include "engine/render/MeshRenderer.h"
#include "game/hud/ObjectiveManager.h"
#include "game/hud/objectives/CollectRainWaterObjective.h"
#include "game/hud/objectives/ConvinceNeighborsForRainWater.h"
#include "tests/game/HudFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;
using engine::Prefs;
using mvtest::Spot;

// An objective of the given type with two step markers, the second with a mesh and two hidden
// children, and a button bound to its next step.
std::string ObjectiveScene(const char* type) {
  // The type name is put in twice, as the goal's component and in the button's target, so the
  // button calls the very component under test. Marker1 starts inactive, which lets a test see the
  // first step show it.
  return std::string(R"({"objects": [
    {"id": "goal", "name": "Goal", "components": [{"type": ")") + type + R"(", "fields": {
      "_exp": 100, "_currentObjective": "Collect rain water", "_currentTask": "Buckets",
      "_SubObjectiveGOs": ["#m0", "#m1"]}}]},
    {"id": "step", "name": "Step", "components": [{"type": "Button", "fields": {
      "onClick": [{"target": "#goal/)" + type + R"(", "call": "ExecuteCurrentSubobjective"}]}}]},
    {"id": "m0", "name": "Marker0"},
    {"id": "m1", "name": "Marker1", "active": false, "components": [{"type": "MeshRenderer"}]},
    {"id": "c0", "name": "Child0", "parent": "#m1", "active": false},
    {"id": "c1", "name": "Child1", "parent": "#m1", "active": false}]})";
}

struct ObjectivesTest : mvtest::HudTest {
  ObjectiveManager& Objectives() { return *ObjectiveManager::Instance; }
  // The frame after loading lets the objective start and write its text to the objective line.
  void Begin(const char* type) {
    LoadObjects(ObjectiveScene(type));
    StepFrames(1);
  }
  // Each step hides the prompt a spot showed.
  void Step() {
    // The prompt is shown first so that its absence afterwards proves the step hid it. The log is
    // cleared last before the press, so it holds only what the step itself wrote.
    Ui().UpdateInteractionText("Take buckets");
    log.Clear();
    Press("Step");
  }
};

TEST_F(ObjectivesTest, TheObjectiveLineShowsWhatItIsGivenAndRunsTheCurrentObjective) {
  Objectives().SetObjectiveText("Find 9 buckets");
  EXPECT_EQ(TextOf("Objective"), "Find 9 buckets");
  Objectives().SetObjectiveText("");
  EXPECT_EQ(TextOf("Objective"), "");
  EXPECT_TRUE(Active("Objective"));

  Objectives().UpdateObjectiveStatus();  // nothing stored: nothing runs
  // Storing the action does not run it. The single "take" at the end comes from the one
  // UpdateObjectiveStatus after it; HandleSubobjectiveExecution and Complete add none.
  Objectives().SetCurrentObjective(Take());
  Objectives().UpdateObjectiveStatus();
  Objectives().HandleSubobjectiveExecution();
  Objectives().Complete(50);
  EXPECT_THAT(Spot::journal, ElementsAre("take"));
}

TEST_F(ObjectivesTest, BucketObjectiveTakesThenPlacesAndMovesItsMarkersOn) {
  // Some other text to begin with, so the objective is seen to replace it.
  Objectives().SetObjectiveText("before");
  Begin("CollectRainWaterObjective");
  auto* goal = Get<CollectRainWaterObjective>("Goal");
  EXPECT_EQ(TextOf("Objective"), "Collect rain water");
  EXPECT_EQ(goal->Description, "Collect rain water");
  EXPECT_FALSE(goal->IsCompleted);

  Step();
  EXPECT_THAT(log.Texts(), ElementsAre(MatchesRegex(
                               R"(\[CollectRainWaterObjective\.cpp:[0-9]+\] Took buckets<color=green>Took buckets</color>)")));
  EXPECT_FALSE(Active("Prompt"));
  EXPECT_FALSE(Active("Marker0"));
  EXPECT_TRUE(Active("Marker1"));

  Step();
  EXPECT_THAT(log.Texts(),
              ElementsAre(MatchesRegex(R"(\[CollectRainWaterObjective\.cpp:[0-9]+\] Buckets placed<color=blue>Buckets placed</color>)")));
  // Marker1 is inactive while its children count as active just below, so Active here reads an
  // object's own flag and not that of its parents.
  EXPECT_FALSE(Active("Marker1"));
  EXPECT_FALSE(Get<engine::MeshRenderer>("Marker1")->Enabled());
  EXPECT_TRUE(Active("Child0") && Active("Child1"));
  // The index stands one past the last step, 0 and 1 being done, which is how the next press finds
  // nothing to run.
  EXPECT_EQ(goal->_subObjectiveIndex, 2);

  Step();  // every step has run
  EXPECT_THAT(log.Texts(), IsEmpty());
  EXPECT_TRUE(Active("Prompt")) << "nothing ran, so the prompt stays";
  EXPECT_EQ(goal->_subObjectiveIndex, 2);
  // Running out of steps does not complete the objective; that takes a call to CompleteObjective.
  EXPECT_FALSE(goal->IsCompleted);
}

TEST_F(ObjectivesTest, NeighbourObjectiveTalksOnceThenOnlySaysSo) {
  Begin("ConvinceNeighborsForRainWater");
  Step();
  EXPECT_THAT(log.Texts(), ElementsAre("Talking to neighbor", "Talk to neighbor function"));
  EXPECT_FALSE(Active("Marker0"));
  EXPECT_TRUE(Active("Marker1"));
  // The second step writes only the first of the two lines and leaves its marker shown, unlike the
  // bucket objective's last step.
  Step();
  EXPECT_THAT(log.Texts(), ElementsAre("Talking to neighbor"));
  EXPECT_TRUE(Active("Marker1"));

  // Ending the objective removes its whole object, and Find reports a missing object by throwing
  // rather than by returning null.
  Get<ConvinceNeighborsForRainWater>("Goal")->EndObjective();
  StepFrames(1);
  EXPECT_THROW(Find("Goal"), std::runtime_error);
}

TEST_F(ObjectivesTest, CompletingAnObjectiveAddsItsExpToTheStoredTotal) {
  Begin("ConvinceNeighborsForRainWater");
  auto* goal = Get<ConvinceNeighborsForRainWater>("Goal");
  const struct {
    int stored;  // -1: absent
    int exp;
    int total;
  } cases[] = {{-1, 50, 50}, {100, 50, 150}, {100, 0, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    Prefs::DeleteKey("EXP");
    if (c.stored >= 0) Prefs::SetInt("EXP", c.stored);
    // One goal serves all the cases, so the flag is reset for each of them to see it being set
    // again.
    goal->IsCompleted = false;
    goal->CompleteObjective(c.exp);
    EXPECT_EQ(Prefs::GetInt("EXP"), c.total);
    EXPECT_TRUE(goal->IsCompleted);
  }
}

TEST_F(ObjectivesTest, AStepWithoutItsMarkerIsReported) {
  // One marker for an objective of two steps: the first step has its own, and the second, with
  // index 1, finds none.
  LoadObjects(R"({"objects": [{"id": "goal", "name": "Goal", "components": [{"type": "CollectRainWaterObjective",
    "fields": {"_SubObjectiveGOs": ["#m0"]}}]}, {"id": "m0", "name": "Marker0"}]})");
  StepFrames(1);
  auto* goal = Get<CollectRainWaterObjective>("Goal");
  goal->ExecuteCurrentSubobjective();
  // Cleared between the steps so that the error found below must come from the second one. The
  // index still moves on to 2, so a missing marker does not hold the step back.
  log.Clear();
  goal->ExecuteCurrentSubobjective();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CollectRainWaterObjective on 'Goal' has no step marker 1"));
  EXPECT_EQ(goal->_subObjectiveIndex, 2);
}

}  // namespace
