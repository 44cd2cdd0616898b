#pragma once
// Draws the 3D scene for one view into the bound framebuffer: sun and ambient light, fog
// towards the sky colour, and the shadows of the quality level (a shadow map, or soft blobs
// under characters). One instanced draw per batch of the draw list. The shadow map is kept
// between frames and drawn again only when the sun, the map's snapped focus or a caster in it
// changes.

#include <memory>

#include "engine/render/Quality.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderSettings.h"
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
  bool shadowMapDrawn = false;  // false: the map of an earlier frame still held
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
  static Mat4 LightViewProjection(const View& view, const Environment& env, const QualityProfile& q);
  // Whether the map holds what the light's box at lightViewProj shows of the casters listed now.
  bool ShadowMapCurrent(const Mat4& lightViewProj) const;
  void DrawShadowMap(const World& world, const View& view, const Environment& env, const QualityProfile& q,
                     uint32_t hiddenLayers, Mat4& lightViewProj);
  MeshBank meshes_;
  Shader lit_, depth_, blob_;
  RenderQueue queue_, casters_;
  InstanceBuffer instances_, casterInstances_, blobInstances_;
  std::vector<DrawInstance> blobs_;
  RenderTarget shadowMap_{RenderTarget::Kind::ShadowDepth};
  // What the shadow map was last drawn from.
  bool shadowValid_ = false;
  Mat4 shadowLight_{1};
  std::vector<DrawInstance> shadowInstances_;
  std::vector<Batch> shadowBatches_;
  SceneStats stats_;
  struct {
    GLint viewProj, lightViewProj, sunDir, sunColor, ambient, fogColor, eye, fogStart, fogEnd, shadows, shadowMap, texel;
  } u_{};
  GLint depthViewProj_ = -1, blobViewProj_ = -1;
};

}  // namespace engine
