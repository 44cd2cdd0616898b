// `monsoon --screenshot` on a scene with an English and a Bengali label: the picture is not
// blank, each label's text lands inside the rectangle the layout gives it, and the Bengali
// text is as wide as shaped text, not as its letters side by side.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>

#include "engine/core/World.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/image/Png.h"
#include "engine/render/text/FontSet.h"
#include "engine/render/text/TextShaper.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/Widgets.h"
#include "tests/support/RunProcess.h"
#include "tests/support/TempDir.h"

namespace engine::test {
namespace {

constexpr int kWidth = 960, kHeight = 540;
const std::filesystem::path kContent = MV_TEST_DIR "/engine/render/gl/content";

struct Ink {
  int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;
  int count = 0;
};

// Pixels of one pure colour channel (the labels' colours) over the black panels.
Ink FindInk(const RgbaImage& image, int channel) {
  Ink ink;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = image.At(x, y);
      bool on = p[channel] > 110;
      for (int c = 0; c < 3; ++c)
        if (c != channel && p[c] > 40) on = false;
      if (!on) continue;
      ++ink.count;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
    }
  return ink;
}

struct ScreenshotTest : ::testing::Test {
  mvtest::TempDir dir{"mv-shot"};
  VirtualClock clock;
  World world{clock};
  UiLayout layout;

  // The labels' rectangles as the game lays them out, in image rows (top down).
  UiRect RectOf(const char* id) {
    const UiNode* n = layout.Find(world.Find(id));
    EXPECT_NE(n, nullptr) << id;
    if (!n) return {};
    return {{n->rect.min.x, kHeight - n->rect.max.y}, {n->rect.max.x, kHeight - n->rect.min.y}};
  }
  void LoadLayout() {
    ComponentRegistry registry;
    RegisterUiComponents(registry);
    RegisterRenderComponents(registry);
    AssetStore assets(kContent);
    Staging staging;
    LoadContext ctx("0-labels.json", assets, registry);
    BuildObjects(world, staging, ReadJsonFile(kContent / "scenes/0-labels.json", "0-labels.json"), ctx);
    world.Commit(staging);
    layout.Update(world, {kWidth, kHeight});
  }
};

TEST_F(ScreenshotTest, LabelsAppearWhereTheLayoutPutsThemShapedAtTheirShapedWidth) {
  const auto png = dir.Path() / "labels.png";
  ASSERT_EQ(mvtest::RunProcess({MV_MONSOON, "--screenshot", png.string(), "--frames", "3", "--scene", "0", "--content-dir",
                 kContent.string(), "--data-dir", (dir.Path() / "data").string(), "--size",
                 std::to_string(kWidth) + "x" + std::to_string(kHeight), "--quality", "2"}),
            0);
  RgbaImage image;
  std::string error;
  ASSERT_TRUE(ReadPng(png, image, error)) << error;
  ASSERT_EQ(image.width, kWidth);
  ASSERT_EQ(image.height, kHeight);

  // Not blank: sky, ground, house and panels give many colours.
  std::set<uint32_t> colours;
  for (int y = 0; y < kHeight; y += 4)
    for (int x = 0; x < kWidth; x += 4) {
      const uint8_t* p = image.At(x, y);
      colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
    }
  EXPECT_GT(colours.size(), 50u);

  LoadLayout();
  struct Label {
    const char* id;
    int channel;
  };
  for (const Label& l : {Label{"english", 0}, Label{"bengali", 1}}) {
    UiRect r = RectOf(l.id);
    Ink ink = FindInk(image, l.channel);
    ASSERT_GT(ink.count, 200) << l.id << " left no pixels";
    EXPECT_GE(ink.left, r.min.x) << l.id;
    EXPECT_LE(ink.right, r.max.x) << l.id;
    EXPECT_GE(ink.top, r.min.y) << l.id;
    EXPECT_LE(ink.bottom, r.max.y) << l.id;
  }
  // Left-aligned English starts at its rectangle's left edge; right-aligned Bengali ends at its right.
  EXPECT_LE(FindInk(image, 0).left - RectOf("english").min.x, 6);
  EXPECT_LE(RectOf("bengali").max.x - FindInk(image, 1).right, 8);

  std::string fontError;
  auto fonts = FontSet::Open(fontError);
  ASSERT_TRUE(fonts) << fontError;
  TextShaper shaper(*fonts);
  const std::string text = world.Find("bengali")->GetComponent<Text>()->GetText();
  const int pixels = static_cast<int>(std::lround(48 * layout.Find(world.Find("bengali"))->scale));
  float shaped = shaper.Measure(text, pixels);
  float letters = 0;
  for (size_t pos = 0; pos < text.size();) {
    int a, b, c, d, advance = 0;
    TTF_GlyphMetrics32(fonts->AtSize(pixels).bengali, static_cast<Uint32>(NextCodePoint(text, pos)), &a, &b, &c, &d, &advance);
    letters += static_cast<float>(advance);
  }
  Ink bengali = FindInk(image, 1);
  float inkWidth = static_cast<float>(bengali.right - bengali.left + 1);
  EXPECT_NEAR(inkWidth, shaped, shaped * 0.08f) << "shaped " << shaped << ", letters " << letters;
  EXPECT_GT(std::abs(inkWidth - letters), letters * 0.1f) << "shaped " << shaped << ", letters " << letters;
}

TEST_F(ScreenshotTest, AFileThatCannotBeWrittenFailsTheRun) {
  EXPECT_NE(mvtest::RunProcess({MV_MONSOON, "--screenshot", (dir.Path() / "no-folder/x.png").string(), "--frames", "1",
                 "--content-dir", kContent.string(), "--data-dir", (dir.Path() / "data").string(), "--size", "320x200"}),
            0);
}

}  // namespace
}  // namespace engine::test
