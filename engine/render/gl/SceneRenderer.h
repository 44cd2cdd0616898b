#pragma once
// Draws the 3D scene for one view into the bound framebuffer: sun and ambient light, fog
// towards the sky colour, and the shadows of the quality level (a shadow map, or soft blobs
// under characters). One instanced draw per batch of the draw list. The shadow map of the casters
// that stand still is kept between frames and drawn again only when the sun, the map's snapped
// focus or a still caster in it changes; the casters that move are drawn each frame into a small
// map of their own that covers only them, and a point is lit where both maps let the sun in.

#include <memory>

#include "engine/render/Quality.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShadowCasterSplit.h"
#include "engine/render/View.h"
#include "engine/render/gl/MeshBank.h"
#include "engine/render/gl/RenderTarget.h"
#include "engine/render/gl/Shader.h"

namespace engine {

struct SceneStats {
  size_t instances = 0;
  size_t drawCalls = 0;
  size_t culled = 0;
  size_t shadowCasters = 0;     // model parts that cast into the shadow map's box
  size_t movingCasters = 0;     // of those, the ones drawn into the moving casters' map
  bool shadowMapDrawn = false;  // false: the still casters' map of an earlier frame still held
};

class SceneRenderer {
 public:
  SceneRenderer();
  bool Valid() const { return lit_.Valid() && depth_.Valid() && blob_.Valid(); }

  // Draws into the framebuffer bound now, projecting with `aspect` (width over height), leaving
  // out objects on the hidden layers (one bit each).
  void Draw(const World& world, const View& view, const Environment& env, const QualityProfile& quality, float aspect,
            uint32_t hiddenLayers = 0);
  const SceneStats& Stats() const { return stats_; }

 private:
  static constexpr float kShadowRadius = 30;         // half the side of the square the map covers, metres
  static constexpr float kShadowDepthStep = 4;      // the focus's steps along the sun, metres
  static constexpr float kShadowLightDistance = 100;  // from the light's eye to the focus, metres
  static constexpr int kShadowFocusTexels = 64;      // the focus's steps across the light, in texels
  static constexpr int kMovingMapSize = 1024;
  static Mat4 LightViewProjection(const View& view, const Environment& env, const QualityProfile& q);
  void DrawShadowMap(const World& world, const View& view, const Environment& env, const QualityProfile& q,
                     uint32_t hiddenLayers, Mat4& lightViewProj);
  void DrawShadowMaps(const World& world, const View& view, const QualityProfile& q, uint32_t hiddenLayers,
                      const Mat4& lightViewProj);
  // The moving casters' map: the part of the light's box they cover, drawn afresh.
  void DrawMovingMap(const Mat4& lightViewProj);
  void DrawDepth(const RenderTarget& target, const InstanceBuffer& buffer, std::span<const Batch> batches,
                 const Mat4& viewProj);
  MeshBank meshes_;
  Shader lit_, depth_, blob_;
  RenderQueue queue_, casters_;
  InstanceBuffer instances_, casterInstances_, movingInstances_, blobInstances_;
  std::vector<DrawInstance> blobs_;
  RenderTarget shadowMap_{RenderTarget::Kind::ShadowDepth};
  RenderTarget movingMap_{RenderTarget::Kind::ShadowDepth};
  // The light's box the still casters' map was last drawn in.
  bool shadowValid_ = false;
  Mat4 shadowLight_{1};
  ShadowCasterSplit split_;
  bool movingShadows_ = false;  // this frame's moving casters' map is in use
  Vec4 movingRect_{0};          // the part of the shadow map it covers: corner, size (0..1)
  SceneStats stats_;
  struct {
    GLint viewProj, lightViewProj, sunDir, sunColor, ambient, fogColor, eye, fogStart, fogEnd, shadows, shadowMap, texel;
    GLint moving, movingMap, movingRect, movingTexel;
  } u_{};
  GLint depthViewProj_ = -1, blobViewProj_ = -1;
};

}  // namespace engine
