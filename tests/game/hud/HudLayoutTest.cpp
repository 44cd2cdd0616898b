// The gameplay scene's heads-up display, laid out for windows from 4:3 to 21:9: the top bar's
// buttons and currency, the objective, the countdown, the minimap and both prompts each keep a
// place of their own, inside the window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/UiLayout.h"
#include "tests/support/HeadlessGame.h"

namespace {

using engine::GameObject;
using engine::UiRect;
using engine::Vec2;

bool Overlap(const UiRect& a, const UiRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Two screens have a Home button: widgets are found under their parents.
struct HudLayoutTest : mvtest::HeadlessGame {};

TEST_F(HudLayoutTest, NothingOverlapsFromFourByThreeToTwentyOneByNine) {
  LoadScene(2);
  const std::vector<std::pair<std::string, GameObject*>> widgets{
      {"shop", Find("GameUI", "ShopButton")},       {"currency", Find("GameUI", "CurrencyBox")},
      {"leaderboard", Find("GameUI", "LeaderboardButton")}, {"home", Find("GameUI", "HomeButton")},
      {"objective", Find("GameUI", "ObjectivePanel")}, {"timer", Find("GameUI", "TimerPanel")},
      {"minimap", Find("Canvas", "MiniMap")},       {"interaction prompt", Find("Canvas", "InteractionPrompt")},
      {"item prompt", Find("Canvas", "ItemPrompt")}};
  for (const auto& [name, object] : widgets) ASSERT_NE(object, nullptr) << name;
  for (Vec2 screen : {Vec2{1024, 768}, Vec2{1280, 720}, Vec2{1920, 1080}, Vec2{2560, 1080}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y)));
    std::vector<UiRect> rects;
    for (const auto& [name, object] : widgets) {
      const UiRect r = engine::UiLayout::RectOf(*object, screen);
      EXPECT_GT(r.Size().x, 0) << name;
      EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= screen.x && r.max.y <= screen.y) << name << " leaves the window";
      rects.push_back(r);
    }
    for (size_t a = 0; a < rects.size(); ++a)
      for (size_t b = a + 1; b < rects.size(); ++b)
        EXPECT_FALSE(Overlap(rects[a], rects[b])) << widgets[a].first << " covers " << widgets[b].first;
  }
}

}  // namespace
