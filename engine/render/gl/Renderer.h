#pragma once
// The frame's picture: the 3D view of the main camera at the quality level's render scale,
// scaled up to the window, then the canvases and toasts at full resolution. Needs a current
// GL 3.3 context.

#include <memory>
#include <string>

#include "engine/render/gl/RenderTarget.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/gl/UiRenderer.h"
#include "engine/render/text/FontSet.h"
#include "engine/render/text/ShapedTextMeasure.h"
#include "engine/render/text/TextShaper.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class World;
class UiPointer;

struct FrameStats {
  SceneStats scene;
  size_t uiDrawCalls = 0;
  int sceneWidth = 0, sceneHeight = 0;
};

class Renderer {
 public:
  // nullptr, with the reason in `error`, when fonts or shaders are missing.
  static std::unique_ptr<Renderer> Create(std::string& error);
  ~Renderer();

  // Lays out the canvases for the window; input handling reads Layout() between frames.
  void Layout(const World& world, Vec2 window);
  // Draws into the window's framebuffer (bound as framebuffer 0).
  void Render(const World& world, Vec2 window, const UiPointer* focus);

  const UiLayout& GetLayout() const { return layout_; }
  const FrameStats& Stats() const { return stats_; }
  UiRenderer& Ui() { return *ui_; }
  TextShaper& Shaper() { return *shaper_; }

 private:
  Renderer() = default;
  std::unique_ptr<FontSet> fonts_;
  std::unique_ptr<TextShaper> shaper_;
  std::unique_ptr<ShapedTextMeasure> measure_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<UiRenderer> ui_;
  RenderTarget sceneTarget_{RenderTarget::Kind::ColorDepth};
  std::vector<std::unique_ptr<RenderTarget>> viewTargets_;
  UiLayout layout_;
  FrameStats stats_;
};

}  // namespace engine
