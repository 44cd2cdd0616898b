// A prompt that grows to its text: the collector's longest lessons, in both languages, drawn in a
// one-line prompt box over a light scene. The box grows upwards from its bottom edge until every
// line of the dark text lies on it, and presses land on the grown box.

#include <climits>
#include <string>

#include "game/levels/WaterCollectorLearningTrigger.h"
#include "tests/engine/render/gl/GlScene.h"

namespace engine::test {
namespace {

// A white backdrop for the scene, and the game's prompt: 460x64 at the bottom centre, yellow,
// dark centred text of size 28 that grows its box.
constexpr const char* kScene = R"({"objects": [
  {"id": "canvas", "components": [{"type": "Canvas"}]},
  {"id": "backdrop", "parent": "#canvas", "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
    {"type": "Image", "fields": {"color": [1, 1, 1, 1]}}]},
  {"id": "prompt", "name": "Prompt", "parent": "#canvas", "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                                         "anchoredPosition": [0, 150], "sizeDelta": [460, 64]}},
    {"type": "Image", "fields": {"color": [0.95, 0.76, 0.31, 1]}},
    {"type": "Text", "fields": {"fontSize": 28, "color": [0.1, 0.13, 0.19, 1], "alignment": "Center",
                                "growToFit": true}},
    {"type": "Button"}]}
]})";

struct Rows {
  int low = INT_MAX, high = -1;  // from the bottom
};

using PromptFitTest = GlScene;

TEST_F(PromptFitTest, TheBoxGrowsUpwardsToHoldEveryLineInBothLanguages) {
  Load(kScene);
  using Trigger = WaterCollectorLearningTrigger;
  for (std::string_view lesson : {Trigger::_CatcherText, Trigger::_CatcherTextBANGLA, Trigger::_FilteredWaterContainerText,
                                  Trigger::_FilteredWaterContainerTextBANGLA}) {
    SCOPED_TRACE(std::string(lesson));
    Find("Prompt")->GetComponent<Text>()->SetText(lesson);
    Draw(2);
    const UiNode* node = GetRenderer().GetLayout().Find(Find("Prompt"));
    ASSERT_NE(node, nullptr);
    const UiRect box = node->rect;
    // Placed 150 units (75 pixels at the canvas's half scale) up, one line high (32 pixels).
    EXPECT_EQ(box.min.y, 75);
    EXPECT_GT(box.Size().y, 32 * 1.4f) << "several lines";

    // Dark ink rows anywhere across the prompt's width, and yellow rows of the box itself.
    Rows ink, yellow;
    for (int y = 0; y < kHeight; ++y)
      for (int x = static_cast<int>(box.min.x) + 2; x < static_cast<int>(box.max.x) - 2; ++x) {
        const Rgb c = At({x + 0.5f, y + 0.5f});
        if (c.r < 90 && c.g < 90) ink = {std::min(ink.low, y), std::max(ink.high, y)};
        if (c.r > 200 && c.g > 150 && c.b < 120) yellow = {std::min(yellow.low, y), std::max(yellow.high, y)};
      }
    ASSERT_GE(ink.high, 0) << "no text drawn";
    EXPECT_GT(ink.low, yellow.low) << "text below the box";
    EXPECT_LT(ink.high, yellow.high) << "text above the box";
    EXPECT_NEAR(yellow.low, box.min.y, 1);
    EXPECT_NEAR(yellow.high + 1, box.max.y, 1);
    // The top of the grown box takes a press.
    const UiNode* hit = GetRenderer().GetLayout().HitTest({box.Center().x, box.max.y - 3});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->object, Find("Prompt"));
  }
  // A one-line offer keeps the box's own height.
  Find("Prompt")->GetComponent<Text>()->SetText("Show information");
  Draw(2);
  EXPECT_EQ(GetRenderer().GetLayout().Find(Find("Prompt"))->rect.Size().y, 32);
}

}  // namespace
}  // namespace engine::test
