#pragma once
// A window, the renderer and a runtime for tests that look at the drawn picture: load objects
// from scene JSON, draw frames at a quality level, read pixels back.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Screen.h"
#include "engine/host/Window.h"
#include "engine/platform/Application.h"
#include "engine/render/gl/FramebufferPixels.h"
#include "engine/render/gl/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneBuilder.h"
#include "tests/support/TempDir.h"

namespace engine::test {

struct Rgb {
  int r, g, b;
};

class GlScene : public ::testing::Test {
 protected:
  static constexpr int kWidth = 640, kHeight = 360;

  GlScene() : data_("mv-gl"), runtime_(Options(data_.Path())), quality_(QualitySettings::GetQualityLevel()) {
    Screen::SetSize(kWidth, kHeight);
  }
  ~GlScene() override {
    if (render_) runtime_.GetWorld().RemovePhaseHook(render_);
    runtime_.GetWorld().DestroyAll();
    Screen::SetSize(1280, 720);
    QualitySettings::SetQualityLevel(quality_);
  }
  void SetUp() override {
    std::string error;
    window_ = Window::Open({kWidth, kHeight, false, false, "test"}, error);
    ASSERT_TRUE(window_) << error;
    renderer_ = Renderer::Create(error);
    ASSERT_TRUE(renderer_) << error;
    World& world = runtime_.GetWorld();
    render_ = world.AddPhaseHook(FramePhase::Render, [this] { renderer_->Render(runtime_.GetWorld(), window_->DrawableSize(), nullptr); });
  }

  void Load(std::string_view json) {
    Staging staging;
    LoadContext ctx("test scene", runtime_.Assets(), runtime_.Registry());
    BuildObjects(runtime_.GetWorld(), staging, Json::parse(json), ctx);
    runtime_.GetWorld().Commit(staging);
  }
  // Runs frames at a quality level and reads what the last one drew (rows top down).
  void Draw(int quality, int frames = 1) {
    QualitySettings::SetQualityLevel(quality);
    for (int i = 0; i < frames; ++i) runtime_.Frame();
    image_ = ReadFramebufferPixels(window_->DrawableSize());
  }
  // A pixel of the last picture, from the bottom left as the layout counts.
  Rgb At(Vec2 p) const {
    int x = std::clamp(static_cast<int>(p.x), 0, image_.width - 1);
    int y = std::clamp(image_.height - 1 - static_cast<int>(p.y), 0, image_.height - 1);
    const uint8_t* px = image_.At(x, y);
    return {px[0], px[1], px[2]};
  }
  GameObject* Find(std::string_view name) { return runtime_.GetWorld().Find(name, true); }
  Renderer& GetRenderer() { return *renderer_; }
  World& GetWorld() { return runtime_.GetWorld(); }

 private:
  static RuntimeOptions Options(const std::filesystem::path& data) {
    RuntimeOptions o;
    o.contentDir = MV_TEST_DIR "/engine/render/gl/content";
    o.dataDir = data;
    return o;
  }
  mvtest::TempDir data_;
  Runtime runtime_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
  int quality_;
  int render_ = 0;
  RgbaImage image_;
};

}  // namespace engine::test
