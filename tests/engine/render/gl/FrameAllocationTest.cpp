// Drawing a steady scene of 500 objects and 50 labels, or the village with its minimap, allocates
// nothing, at every quality level. This binary counts every operator new.

#include <gtest/gtest.h>

#include "engine/host/Window.h"
#include "engine/platform/Application.h"
#include "engine/render/gl/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TempDir.h"

namespace engine::test {
namespace {

TEST(FrameAllocationTest, SteadyFramesAllocateNothing) {
  std::string error;
  auto window = Window::Open({640, 360, false, false, "test"}, error);
  ASSERT_TRUE(window) << error;
  auto renderer = Renderer::Create(error);
  ASSERT_TRUE(renderer) << error;
  mvtest::TempDir data("mv-alloc");
  RuntimeOptions options;
  options.contentDir = MV_TEST_DIR "/../bench/content";
  options.dataDir = data.Path();
  Runtime runtime(options);
  World& world = runtime.GetWorld();
  world.AddPhaseHook(FramePhase::Render, [&] { renderer->Render(world, window->DrawableSize(), nullptr); });

  // The crowd of 500 objects and 50 labels, and the village with its minimap, blobs and joystick.
  for (int scene : {1, 0}) {
    ASSERT_TRUE(runtime.Scenes().LoadNow(scene));
    for (int quality = 0; quality < QualitySettings::kLevelCount; ++quality) {
      QualitySettings::SetQualityLevel(quality);
      for (int i = 0; i < 3; ++i) runtime.Frame();  // targets, text textures, buffers grow once
      long before = mvtest::AllocationCount();
      for (int i = 0; i < 10; ++i) runtime.Frame();
      EXPECT_EQ(mvtest::AllocationCount() - before, 0) << "scene " << scene << ", quality " << quality;
      if (scene == 1) {
        EXPECT_GT(renderer->Stats().scene.instances, 500u);
        // Batched by mesh and material: far fewer draws than instances.
        EXPECT_LT(renderer->Stats().scene.drawCalls, 40u) << "quality " << quality;
      }
    }
  }
  world.DestroyAll();
}

}  // namespace
}  // namespace engine::test
