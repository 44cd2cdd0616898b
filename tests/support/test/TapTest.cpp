// The test fixture's tap goes where a player's tap goes: to the shown widget on top.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "tests/support/HeadlessGame.h"
#include "tests/support/PressCounter.h"

namespace {

// Registers PressCounter before a test body runs, since the JSON names that type.
struct TapTest : mvtest::HeadlessGame {
  TapTest() { Runtime().Registry().Register<mvtest::PressCounter>(); }
};

TEST_F(TapTest, TapsTheShownWidgetAndRefusesHiddenOrCoveredOnes) {
  // Cover comes after Play under the same canvas and is larger, 400x400 against 200x80, but starts
  // inactive so that the first tap gets through.
  LoadObjects(R"({"objects": [
    {"id": "gm", "name": "Counter", "components": [{"type": "PressCounter"}]},
    {"id": "canvas", "components": [{"type": "Canvas"}]},
    {"id": "play", "name": "Play", "parent": "#canvas", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [200, 80]}}, {"type": "Image"},
      {"type": "Button", "fields": {"onClick": [{"target": "#gm/PressCounter", "call": "Count"}]}}]},
    {"id": "hidden", "name": "Hidden", "parent": "#canvas", "active": false, "components": [
      {"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
    {"id": "cover", "name": "Cover", "parent": "#canvas", "active": false, "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [400, 400]}}, {"type": "Image"}]}]})");
  auto* counter = Get<mvtest::PressCounter>("Counter");
  EXPECT_TRUE(Tap("Play"));
  EXPECT_EQ(counter->presses, 1);
  // The macro swallows the failure Tap records and itself fails if none with this text appears.
  EXPECT_NONFATAL_FAILURE(Tap("Hidden"), "Hidden is not shown");
  Find("Cover")->SetActive(true);
  // Cover has an Image but no Button, so it blocks Play without being reported as the hit.
  EXPECT_NONFATAL_FAILURE(Tap("Play"), "a tap on Play lands on nothing");
  // Still 1, because a refused tap returns before the pointer goes down.
  EXPECT_EQ(counter->presses, 1);
}

}  // namespace
