// A turned widget is drawn turned, its child turning with it about the parent's pivot, and a
// press lands on it exactly where it is drawn.

#include "tests/engine/render/gl/GlScene.h"

namespace engine::test {
namespace {

// A red 60x300 button turned 30 degrees left in the middle of the canvas, with a green child at
// its top end.
constexpr const char* kScene = R"({"objects": [
  {"id": "canvas", "components": [{"type": "Canvas"}]},
  {"id": "bar", "name": "Bar", "parent": "#canvas", "transform": {"rotation": [0, 0, 30]}, "components": [
    {"type": "RectTransform", "fields": {"sizeDelta": [60, 300]}},
    {"type": "Image", "fields": {"color": [1, 0, 0, 1]}}, {"type": "Button"}]},
  {"id": "tip", "name": "Tip", "parent": "#bar", "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 0],
                                         "sizeDelta": [60, 60]}},
    {"type": "Image", "fields": {"color": [0, 1, 0, 1]}}]}
]})";

using TurnedWidgetTest = GlScene;

TEST_F(TurnedWidgetTest, DrawnTurnedWherePressesLand) {
  Load(kScene);
  Draw(2);
  auto onWidget = [&](Vec2 p) {
    Rgb c = At(p);
    return (c.r > 200 && c.g < 60) || (c.g > 200 && c.r < 60);
  };
  // The far ends: the tip up and to the left of the middle, the bar's foot down and to the right.
  const Vec2 middle{kWidth / 2.0f, kHeight / 2.0f};
  const Vec2 along{-0.5f, 0.866f};  // the bar's length, turned 30 degrees left
  // At the canvas's scale of one half: the bar reaches 75 pixels either way, the tip 30 beyond.
  EXPECT_GT(At(middle + along * 90.0f).g, 200) << "the tip";
  EXPECT_GT(At(middle - along * 70.0f).r, 200) << "the bar's foot";
  EXPECT_FALSE(onWidget(middle + Vec2(0, 90))) << "where the tip would be unturned";

  // Where it is drawn and where presses land agree, but for pixels on the drawn edge.
  const UiLayout& layout = GetRenderer().GetLayout();
  int checked = 0;
  for (float y = 20; y < kHeight - 20; y += 3)
    for (float x = 20; x < kWidth - 20; x += 3) {
      const Vec2 p{x + 0.5f, y + 0.5f};
      bool drawn = onWidget(p);
      bool edge = false;
      for (Vec2 d : {Vec2(1, 0), Vec2(-1, 0), Vec2(0, 1), Vec2(0, -1)}) edge = edge || onWidget(p + d) != drawn;
      if (edge) continue;
      ++checked;
      const UiNode* hit = layout.HitTest(p);
      EXPECT_EQ(hit != nullptr, drawn) << x << "," << y;
      if (hit) {
        EXPECT_EQ(hit->object, Find("Bar"));
      }
    }
  EXPECT_GT(checked, 20000);
}

}  // namespace
}  // namespace engine::test
