#pragma once
// Draws the 3D scene for one view into the bound framebuffer: sun and ambient light, fog
// towards the sky colour, and the shadows of the quality level (a shadow map, or soft blobs
// under characters). One instanced draw per batch of the draw list.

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
  void DrawShadowMap(const World& world, const View& view, const Environment& env, const QualityProfile& q,
                     uint32_t hiddenLayers, Mat4& lightViewProj);
  MeshBank meshes_;
  Shader lit_, depth_, blob_;
  RenderQueue queue_, casters_;
  InstanceBuffer instances_, casterInstances_, blobInstances_;
  std::vector<DrawInstance> blobs_;
  RenderTarget shadowMap_{RenderTarget::Kind::ShadowDepth};
  SceneStats stats_;
  struct {
    GLint viewProj, lightViewProj, sunDir, sunColor, ambient, fogColor, eye, fogStart, fogEnd, shadows, shadowMap, texel;
  } u_{};
  GLint depthViewProj_ = -1, blobViewProj_ = -1;
};

}  // namespace engine
