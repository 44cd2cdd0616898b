// Drawing a steady scene of 500 objects and 50 labels allocates nothing, at every quality level.
// This binary counts every operator new.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/platform/Application.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/window/Window.h"
#include "engine/runtime/Runtime.h"
#include "tests/engine/render/GlDriverLeaks.h"
#include "tests/support/TempDir.h"

namespace {
std::atomic<long> g_allocations{0};
}

// Every form is replaced: the GL driver's JIT allocates with several of them, and a form left
// to the runtime would be freed by ours.
namespace {
void* Count(std::size_t n, std::size_t align = 0) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (align > alignof(std::max_align_t)) return std::aligned_alloc(align, (n + align - 1) / align * align);
  return std::malloc(n ? n : 1);
}
void* CountOrThrow(std::size_t n, std::size_t align = 0) {
  if (void* p = Count(n, align)) return p;
  throw std::bad_alloc();
}
}  // namespace
void* operator new(std::size_t n) { return CountOrThrow(n); }
void* operator new[](std::size_t n) { return CountOrThrow(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Count(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Count(n); }
void* operator new(std::size_t n, std::align_val_t a) { return CountOrThrow(n, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return CountOrThrow(n, static_cast<std::size_t>(a)); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace engine::test {
namespace {

TEST(FrameAllocationTest, SteadyFramesAllocateNothing) {
  IgnoreGlDriverLeaks();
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
      long before = g_allocations.load();
      for (int i = 0; i < 10; ++i) runtime.Frame();
      EXPECT_EQ(g_allocations.load() - before, 0) << "scene " << scene << ", quality " << quality;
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
