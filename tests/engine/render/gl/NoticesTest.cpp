// Notices shown one after another take one place under the top edge: the newest replaces the
// ones before it, so they never pile up over a panel in the middle of the screen.

#include "engine/platform/Toast.h"
#include "tests/engine/render/gl/GlScene.h"

namespace engine::test {
namespace {

struct NoticesTest : GlScene {
  // The rows of the middle column that the notices' dark box covers, top down.
  std::vector<int> DarkRows() const {
    std::vector<int> rows;
    for (int y = 0; y < kHeight; ++y) {
      Rgb c = At({kWidth / 2.0f, static_cast<float>(kHeight - 1 - y)});
      if (c.r < 70 && c.g < 70 && c.b < 70) rows.push_back(y);
    }
    return rows;
  }
};

TEST_F(NoticesTest, TheNewestReplacesTheOthersInOnePlaceUnderTheTopEdge) {
  // A white page over the whole window, so the dark box stands out.
  Load(R"({"objects": [{"id": "canvas", "components": [{"type": "Canvas"}]},
    {"id": "page", "parent": "#canvas", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
      {"type": "Image", "fields": {"color": [1, 1, 1, 1]}}]}]})");
  Toast::Clear();
  for (const char* text : {"1 Solar Panel added", "1 Solar Panel added", "1 Solar Panel added"})
    Toast::Show(text, Toast::Length::Long);
  Draw(0);
  const std::vector<int> rows = DarkRows();
  ASSERT_FALSE(rows.empty()) << "a notice is drawn";
  // One box about a line and its padding high, in the top quarter: clear of a centred panel.
  EXPECT_LT(rows.back() - rows.front(), 40) << "one box, not a stack";
  EXPECT_LT(rows.back(), kHeight / 4);
  Toast::Clear();
}

}  // namespace
}  // namespace engine::test
