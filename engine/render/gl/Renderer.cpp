/*
 * Composes a frame from layout, 3D views and user interface. Render lays out the widgets first,
 * because their rectangles size the camera views' textures, then draws those views, then the
 * screen's scene into a scaled target that is stretched onto the window. The interface goes on top
 * at window resolution, showing the view textures made earlier in the same frame. Create and the
 * destructor keep the text objects alive for as long as something points at them.
 */
#include "engine/render/gl/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/World.h"
#include "engine/input/ScreenJoystick.h"
#include "engine/ui/CameraView.h"
#include "engine/platform/Application.h"
#include "engine/render/Quality.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/View.h"

namespace engine {
namespace {

// The longer side of a camera view's picture at most, in pixels.
constexpr float kMaxViewPixels = 1024;

// The first active, enabled settings in scene order win, unlike cameras, where ScreenView takes
// the last. Without any, the default Environment applies.
Environment FindEnvironment(const World& world) {
  for (size_t i = 0, n = world.ObjectCount(); i < n; ++i) {
    const GameObject* o = world.ObjectAt(i);
    if (!o->ActiveInHierarchy() || !o->IsAlive()) continue;
    if (const auto* s = o->GetComponent<RenderSettings>(); s && s->Enabled()) return s->Get();
  }
  return {};
}

}  // namespace

// Built in order of dependence: the shaper uses the fonts, the measure uses the shaper, and the
// layout is given a raw pointer to the measure. An early return destroys what was built so far.
std::unique_ptr<Renderer> Renderer::Create(std::string& error) {
  std::unique_ptr<Renderer> r(new Renderer());
  r->fonts_ = FontSet::Open(error);
  if (!r->fonts_) return nullptr;
  r->shaper_ = std::make_unique<TextShaper>(*r->fonts_);
  r->measure_ = std::make_unique<ShapedTextMeasure>(*r->shaper_);
  r->layout_.SetTextMeasure(r->measure_.get());
  r->scene_ = std::make_unique<SceneRenderer>();
  r->ui_ = std::make_unique<UiRenderer>(*r->shaper_);
  if (!r->scene_->Valid() || !r->ui_->Valid()) {
    error = "renderer: the shaders did not build (see the console)";
    return nullptr;
  }
  return r;
}

Renderer::~Renderer() {
  // GL objects go before the fonts they were made from.
  ui_.reset();
  scene_.reset();
  // Takes back the raw pointer before the measure it points to is destroyed.
  layout_.SetTextMeasure(nullptr);
  measure_.reset();
  shaper_.reset();
  fonts_.reset();
}

void Renderer::Layout(const World& world, Vec2 window) { layout_.Update(world, window); }

void Renderer::Render(const World& world, Vec2 window, const UiPointer* focus) {
  // A window without a whole pixel draws nothing and keeps the last stats.
  if (window.x < 1 || window.y < 1) return;
  const QualityProfile quality = QualityProfileFor(QualitySettings::GetQualityLevel());
  // A 1280x720 window at scale 0.75 gives a 960x540 scene; the floor of 1 keeps the target and the
  // aspect division valid.
  int w = std::max(1, static_cast<int>(std::lround(window.x * quality.renderScale)));
  int h = std::max(1, static_cast<int>(std::lround(window.y * quality.renderScale)));
  stats_.sceneWidth = w;
  stats_.sceneHeight = h;

  const GLint windowW = static_cast<GLint>(window.x), windowH = static_cast<GLint>(window.y);
  const Environment env = FindEnvironment(world);
  layout_.Update(world, window);

  // Camera views (the minimap) first, into textures of their widget's shape, without shadows,
  // projected with the camera's aspect as the camera's own viewport points are. The quality's
  // draw distance is measured for the screen's view: a view sees out to its own camera's far
  // plane, and fogs towards it, so a map seen from high above keeps its colours.
  size_t views = 0;
  for (const UiNode& n : layout_.Nodes()) {
    const Camera* camera = n.view ? n.view->camera.GetOrNull() : nullptr;
    if (!camera || !camera->IsActiveAndEnabled()) continue;
    QualityProfile viewQuality = quality;
    viewQuality.shadows = ShadowMode::None;
    viewQuality.drawDistance = camera->farClipPlane;
    // Targets are reused by order of appearance and the pool grows to the most views seen, so
    // steady widgets keep their textures from frame to frame.
    if (views == viewTargets_.size()) viewTargets_.push_back(std::make_unique<RenderTarget>(RenderTarget::Kind::ColorDepth));
    RenderTarget& target = *viewTargets_[views++];
    Vec2 pixels = n.rect.Size() * quality.renderScale;
    // Shrinks both sides alike and does not enlarge: 2048x1024 is halved to 1024x512. The 1 inside
    // the max avoids dividing by zero for an empty widget.
    pixels *= std::min(1.0f, kMaxViewPixels / std::max({pixels.x, pixels.y, 1.0f}));
    if (!target.Ensure(std::max(1, static_cast<int>(pixels.x)), std::max(1, static_cast<int>(pixels.y)))) continue;
    target.Bind();
    scene_->Draw(world, ViewOf(*camera), env, viewQuality, camera->Aspect());
    ui_->SetViewTexture(n.view, target.ColorTexture());
  }

  if (sceneTarget_.Ensure(w, h)) {
    sceneTarget_.Bind();
    scene_->Draw(world, ScreenView(world), env, quality, static_cast<float>(w) / static_cast<float>(h),
                 CameraView::OwnLayers(world));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneTarget_.Framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // At equal widths nearest copies pixels unchanged; otherwise linear smooths the stretch. Depth
    // is not copied.
    glBlitFramebuffer(0, 0, w, h, 0, 0, windowW, windowH, GL_COLOR_BUFFER_BIT, w == windowW ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  // SceneRenderer clears its counts at each Draw, so these describe the last one and do not add up
  // the camera views.
  stats_.scene = scene_->Stats();
  // Binding a target set the viewport to its size; the interface is drawn in window pixels.
  glViewport(0, 0, windowW, windowH);
  ui_->Begin();
  for (size_t i = 0, n = world.ObjectCount(); i < n; ++i) {
    const GameObject* o = world.ObjectAt(i);
    if (!o->ActiveInHierarchy() || !o->IsAlive()) continue;
    // The matrix turns the stick's direction by the joystick's own rotation: at 90 degrees (1, 0)
    // becomes (0, 1).
    if (const auto* j = o->GetComponent<ScreenJoystick>(); j && j->Enabled())
      ui_->Joystick(j->CenterPixels(), j->radius, glm::mat2(glm::cos(j->rotation * kDeg2Rad), glm::sin(j->rotation * kDeg2Rad),
                                                            -glm::sin(j->rotation * kDeg2Rad), glm::cos(j->rotation * kDeg2Rad)) *
                                                      j->Direction());
  }
  ui_->Draw(layout_, focus, world.GetClock().UnscaledTime(), world.FrameNumber());
  stats_.uiDrawCalls = ui_->DrawCalls();
}

}  // namespace engine
