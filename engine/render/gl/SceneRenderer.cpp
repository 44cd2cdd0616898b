#include "engine/render/gl/SceneRenderer.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/SceneShaders.h"

namespace engine {
namespace {

std::string WithInputs(const char* body) { return std::string(shaders::kInstanceInputs) + body; }

}  // namespace

SceneRenderer::SceneRenderer() {
  lit_.Build("lit", WithInputs(shaders::kLitVertex).c_str(), shaders::kLitFragment);
  depth_.Build("shadow depth", WithInputs(shaders::kDepthVertex).c_str(), shaders::kDepthFragment);
  blob_.Build("blob shadow", WithInputs(shaders::kBlobVertex).c_str(), shaders::kBlobFragment);
  u_ = {lit_.Uniform("uViewProj"), lit_.Uniform("uLightViewProj"), lit_.Uniform("uSunDir"), lit_.Uniform("uSunColor"),
        lit_.Uniform("uAmbient"),  lit_.Uniform("uFogColor"),      lit_.Uniform("uEye"),    lit_.Uniform("uFogStart"),
        lit_.Uniform("uFogEnd"),   lit_.Uniform("uShadows"),       lit_.Uniform("uShadowMap"), lit_.Uniform("uTexel")};
  depthViewProj_ = depth_.Uniform("uViewProj");
  blobViewProj_ = blob_.Uniform("uViewProj");
  blobs_.reserve(32);
  shadowInstances_.reserve(1024);
  shadowBatches_.reserve(64);
}

Mat4 SceneRenderer::LightViewProjection(const View& view, const Environment& env, const QualityProfile& q) {
  // The map covers a square around the ground ahead of the view. The focus snaps to whole
  // texels across the light and to whole steps along it, so the shadows do not crawl as the
  // view moves and a view that moves less than a texel keeps the map it has.
  const float texel = 2 * kShadowRadius / static_cast<float>(q.shadowMapSize);
  const Vec3 up = std::abs(env.sunDirection.y) > 0.95f ? kForward : kUp;
  const Mat4 turn = glm::lookAtLH(Vec3(0), env.sunDirection, up);
  const Vec3 focus = Vec3(turn * Vec4(view.position + view.Forward() * (kShadowRadius * 0.6f), 1));
  const Vec3 snapped{std::floor(focus.x / texel) * texel, std::floor(focus.y / texel) * texel,
                     std::floor(focus.z / kShadowDepthStep) * kShadowDepthStep};
  // The light looks at the focus from 100 m up the sun.
  const Mat4 lightView = glm::translate(Mat4(1), Vec3(-snapped.x, -snapped.y, kShadowLightDistance - snapped.z)) * turn;
  return glm::orthoLH(-kShadowRadius, kShadowRadius, -kShadowRadius, kShadowRadius, 1.0f, 250.0f) * lightView;
}

bool SceneRenderer::ShadowMapCurrent(const Mat4& lightViewProj) const {
  if (!shadowValid_ || lightViewProj != shadowLight_) return false;
  auto now = casters_.Instances();
  auto batches = casters_.Batches();
  return now.size() == shadowInstances_.size() && batches.size() == shadowBatches_.size() &&
         (now.empty() || std::memcmp(now.data(), shadowInstances_.data(), now.size_bytes()) == 0) &&
         std::equal(batches.begin(), batches.end(), shadowBatches_.begin(), [](const Batch& a, const Batch& b) {
           return a.mesh == b.mesh && a.first == b.first && a.count == b.count;
         });
}

void SceneRenderer::DrawShadowMap(const World& world, const View& view, const Environment& env, const QualityProfile& q,
                                  uint32_t hiddenLayers, Mat4& lightViewProj) {
  lightViewProj = LightViewProjection(view, env, q);
  if (shadowMap_.Width() != q.shadowMapSize) shadowValid_ = false;  // a new texture: nothing drawn in it yet
  if (!shadowMap_.Ensure(q.shadowMapSize, q.shadowMapSize)) return;
  // What the light's box holds, but for what only receives (the ground).
  casters_.Build(world, {view.position, std::numeric_limits<float>::max(), &lightViewProj, hiddenLayers}, true);
  stats_.shadowCasters = casters_.Instances().size();
  // The village stands still most of the time: the map is drawn again only when the light's
  // box or a caster in it has changed.
  if (ShadowMapCurrent(lightViewProj)) return;
  shadowLight_ = lightViewProj;
  shadowInstances_.assign(casters_.Instances().begin(), casters_.Instances().end());
  shadowBatches_.assign(casters_.Batches().begin(), casters_.Batches().end());
  shadowValid_ = true;
  stats_.shadowMapDrawn = true;

  casterInstances_.Upload(casters_.Instances());
  GLint previous = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  shadowMap_.Bind();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  glDisable(GL_CULL_FACE);
  depth_.Use();
  glUniformMatrix4fv(depthViewProj_, 1, GL_FALSE, glm::value_ptr(lightViewProj));
  meshes_.Bind();
  for (const Batch& b : casters_.Batches()) {
    meshes_.Draw(casterInstances_, b.mesh, b.first, b.count);
    ++stats_.drawCalls;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

void SceneRenderer::Draw(const World& world, const View& view, const Environment& env, const QualityProfile& q, float aspect,
                         uint32_t hiddenLayers) {
  stats_ = {};
  View v = view;
  v.farClip = std::min(v.farClip, q.drawDistance * 1.1f);
  Mat4 viewProj = v.Projection(aspect) * v.ViewMatrix();

  Mat4 lightViewProj(1);
  bool shadowMap = q.shadows == ShadowMode::Map && q.shadowMapSize > 0;
  if (shadowMap) DrawShadowMap(world, v, env, q, hiddenLayers, lightViewProj);

  queue_.Build(world, {v.position, q.drawDistance, &viewProj, hiddenLayers});
  stats_.instances = queue_.Instances().size();
  stats_.culled = queue_.CulledRenderers();
  instances_.Upload(queue_.Instances());

  glClearColor(env.sky.r, env.sky.g, env.sky.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // left-handed meshes wind clockwise seen from the front

  lit_.Use();
  glUniformMatrix4fv(u_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniformMatrix4fv(u_.lightViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
  glUniform3f(u_.sunDir, env.sunDirection.x, env.sunDirection.y, env.sunDirection.z);
  glUniform3f(u_.sunColor, env.sun.r, env.sun.g, env.sun.b);
  glUniform3f(u_.ambient, env.ambient.r, env.ambient.g, env.ambient.b);
  glUniform3f(u_.fogColor, env.sky.r, env.sky.g, env.sky.b);
  glUniform3f(u_.eye, v.position.x, v.position.y, v.position.z);
  glUniform1f(u_.fogStart, q.drawDistance * env.fogStart);
  glUniform1f(u_.fogEnd, q.drawDistance);
  glUniform1i(u_.shadows, shadowMap && shadowMap_.DepthTexture() ? 1 : 0);
  glUniform1i(u_.shadowMap, 0);
  glUniform1f(u_.texel, q.shadowMapSize > 0 ? 1.0f / static_cast<float>(q.shadowMapSize) : 0.0f);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadowMap_.DepthTexture());

  meshes_.Bind();
  bool blending = false;
  for (const Batch& b : queue_.Batches()) {
    if (b.material == Material::Transparent && !blending) {
      blending = true;
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    }
    meshes_.Draw(instances_, b.mesh, b.first, b.count);
    ++stats_.drawCalls;
  }

  if (q.shadows == ShadowMode::Blob && !queue_.Blobs().empty()) {
    blobs_.clear();
    for (const BlobShadow& s : queue_.Blobs())
      blobs_.push_back({glm::translate(Mat4(1), s.ground) * glm::scale(Mat4(1), Vec3(s.radius * 2, 1, s.radius * 2)),
                        {0, 0, 0, 0.45f}});
    blobInstances_.Upload(blobs_);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    blob_.Use();
    glUniformMatrix4fv(blobViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    meshes_.Draw(blobInstances_, Primitive::Disc, 0, static_cast<uint32_t>(blobs_.size()));
    ++stats_.drawCalls;
    glDisable(GL_POLYGON_OFFSET_FILL);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace engine
