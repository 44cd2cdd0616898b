/*
 * Draws one view of the world: shadow maps first, then the lit instances, then blob shadows where
 * the quality asks for them. The still casters' map is kept between frames and redrawn when the
 * light's box or those casters change, while moving casters get a small map cropped to their
 * footprint. Both maps share the light's projection, so the lit shader is given one light matrix
 * plus the crop's rectangle. The caller binds the target and viewport before Draw; the shadow pass
 * leaves them and puts them back.
 */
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

// Puts the shared instance inputs ahead of a vertex shader's body, so the three programs read the
// same attributes MeshBank sets.
std::string WithInputs(const char* body) { return std::string(shaders::kInstanceInputs) + body; }

}  // namespace

SceneRenderer::SceneRenderer() {
  lit_.Build("lit", WithInputs(shaders::kLitVertex).c_str(), shaders::kLitFragment);
  depth_.Build("shadow depth", WithInputs(shaders::kDepthVertex).c_str(), shaders::kDepthFragment);
  blob_.Build("blob shadow", WithInputs(shaders::kBlobVertex).c_str(), shaders::kBlobFragment);
  // Filled by position: the order here must match the order of the struct's members.
  u_ = {lit_.Uniform("uViewProj"), lit_.Uniform("uLightViewProj"), lit_.Uniform("uSunDir"), lit_.Uniform("uSunColor"),
        lit_.Uniform("uAmbient"),  lit_.Uniform("uFogColor"),      lit_.Uniform("uEye"),    lit_.Uniform("uFogStart"),
        lit_.Uniform("uFogEnd"),   lit_.Uniform("uShadows"),       lit_.Uniform("uShadowMap"), lit_.Uniform("uTexel"),
        lit_.Uniform("uMoving"),   lit_.Uniform("uMovingMap"),     lit_.Uniform("uMovingRect"), lit_.Uniform("uMovingTexel")};
  depthViewProj_ = depth_.Uniform("uViewProj");
  blobViewProj_ = blob_.Uniform("uViewProj");
  blobs_.reserve(32);
}

Mat4 SceneRenderer::LightViewProjection(const View& view, const Environment& env, const QualityProfile& q) {
  // The map covers a square around the ground ahead of the view. The focus snaps to steps of
  // whole texels across the light and to whole steps along it, so the shadows do not crawl as
  // the view moves, and a walking player's view keeps the map it has for a couple of metres.
  const float step = 2 * kShadowRadius / static_cast<float>(q.shadowMapSize) * kShadowFocusTexels;
  // A look-at matrix breaks down when up is parallel to the line of sight, so a sun within about
  // 18 degrees of the vertical uses forward instead.
  const Vec3 up = std::abs(env.sunDirection.y) > 0.95f ? kForward : kUp;
  // A pure rotation about the world's origin. Snapping in this frame gives the same grid wherever
  // the view stands, as long as the sun stays put.
  const Mat4 turn = glm::lookAtLH(Vec3(0), env.sunDirection, up);
  const Vec3 focus = Vec3(turn * Vec4(view.position + view.Forward() * (kShadowRadius * 0.6f), 1));
  // Floor keeps the cells even across zero: with a step of 2, 5.3 goes to 4 and -0.5 to -2, where
  // truncation would make the cell around zero twice as wide.
  const Vec3 snapped{std::floor(focus.x / step) * step, std::floor(focus.y / step) * step,
                     std::floor(focus.z / kShadowDepthStep) * kShadowDepthStep};
  // The light looks at the focus from 100 m up the sun.
  const Mat4 lightView = glm::translate(Mat4(1), Vec3(-snapped.x, -snapped.y, kShadowLightDistance - snapped.z)) * turn;
  // With the light 100 m from the focus, the box reaches 99 m towards the sun and 150 m beyond the
  // focus; casters outside it leave no shadow.
  return glm::orthoLH(-kShadowRadius, kShadowRadius, -kShadowRadius, kShadowRadius, 1.0f, 250.0f) * lightView;
}

// Wraps DrawShadowMaps so that its early returns, too, come back to the caller's framebuffer and
// viewport. Fills lightViewProj even when no map can be made.
void SceneRenderer::DrawShadowMap(const World& world, const View& view, const Environment& env, const QualityProfile& q,
                                  uint32_t hiddenLayers, Mat4& lightViewProj) {
  lightViewProj = LightViewProjection(view, env, q);
  // Making a map's texture binds the window's framebuffer: the scene's is put back at the end.
  GLint previous = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  DrawShadowMaps(world, view, q, hiddenLayers, lightViewProj);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

void SceneRenderer::DrawShadowMaps(const World& world, const View& view, const QualityProfile& q, uint32_t hiddenLayers,
                                   const Mat4& lightViewProj) {
  // Exact comparison works because the snapped focus yields the very same matrix until it crosses
  // a step or the sun turns.
  bool boxChanged = !shadowValid_ || lightViewProj != shadowLight_;
  // Must be read before Ensure, which replaces the texture and its recorded width.
  if (shadowMap_.Width() != q.shadowMapSize) boxChanged = true;  // a new texture: nothing drawn in it yet
  if (!shadowMap_.Ensure(q.shadowMapSize, q.shadowMapSize)) {
    // The kept map is gone, so both the split and the light matrix are forgotten and the next
    // success draws it whole.
    split_.Reset();
    shadowValid_ = false;
    return;
  }
  // What the light's box holds, but for what only receives (the ground).
  casters_.Build(world, {view.position, std::numeric_limits<float>::max(), &lightViewProj, hiddenLayers}, true);
  stats_.shadowCasters = casters_.Instances().size();
  shadowLight_ = lightViewProj;
  shadowValid_ = true;
  // Runs each frame, even with an unchanged box, because it also counts how long parts have
  // rested. When it returns false, the depth texture from an earlier frame is used as it is.
  if (split_.Split(casters_.Instances(), casters_.Batches(), boxChanged)) {
    stats_.shadowMapDrawn = true;
    casterInstances_.Upload(split_.StillInstances());
    DrawDepth(shadowMap_, casterInstances_, split_.StillBatches(), lightViewProj);
  }
  DrawMovingMap(lightViewProj);
}

void SceneRenderer::DrawMovingMap(const Mat4& lightViewProj) {
  // Cleared first, so an early return below leaves the moving map switched off in the lit shader.
  movingShadows_ = false;
  auto moving = split_.MovingInstances();
  stats_.movingCasters = moving.size();
  if (moving.empty()) return;
  // Their footprint in the light's box: the corners of each part's box (primitives lie within
  // a unit cube), with a margin of four texels for the filter's taps.
  Vec2 lo(1), hi(-1);
  for (const DrawInstance& d : moving) {
    const Vec3 c(d.model[3]);
    // Summing the absolute columns gives the full size of the world-aligned box around a turned
    // unit cube: at 45 degrees about y, x is 0.707 + 0.707 = 1.414.
    const Vec3 e = glm::abs(Vec3(d.model[0])) + glm::abs(Vec3(d.model[1])) + glm::abs(Vec3(d.model[2]));
    for (int k = 0; k < 8; ++k) {
      // The three bits of k choose the signs: k = 5 is +x, -y, +z. Half the size reaches from the
      // centre to a corner.
      Vec3 corner = c + Vec3(k & 1 ? e.x : -e.x, k & 2 ? e.y : -e.y, k & 4 ? e.z : -e.z) * 0.5f;
      // The light's projection is orthographic, so w stays 1 and no divide is needed.
      Vec4 p = lightViewProj * Vec4(corner, 1);
      lo = glm::min(lo, Vec2(p));
      hi = glm::max(hi, Vec2(p));
    }
  }
  const float margin = 4.0f / static_cast<float>(shadowMap_.Width());
  // From -1..1 to the 0..1 of texture space, where the margin is measured; clamping drops what
  // sticks out of the light's box.
  lo = glm::clamp(lo * 0.5f + 0.5f - margin, Vec2(0), Vec2(1));
  hi = glm::clamp(hi * 0.5f + 0.5f + margin, Vec2(0), Vec2(1));
  // An empty footprint would divide by zero in the crop below.
  if (hi.x <= lo.x || hi.y <= lo.y) return;
  if (!movingMap_.Ensure(kMovingMapSize, kMovingMapSize)) return;
  // The light's projection narrowed to the footprint: its corners go to the map's corners.
  const Vec2 size = hi - lo, centre = (lo + hi) - Vec2(1);
  // For lo 0.5 and hi 0.75, size is 0.25 and centre 0.25: the edges at 0 and 0.5 in -1..1 space go
  // to -1 and 1. Depth is left alone, so depths in both maps compare alike.
  const Mat4 crop = glm::scale(Mat4(1), Vec3(1 / size.x, 1 / size.y, 1)) * glm::translate(Mat4(1), Vec3(-centre, 0));
  movingInstances_.Upload(moving);
  DrawDepth(movingMap_, movingInstances_, split_.MovingBatches(), crop * lightViewProj);
  // Corner and size of the crop in the light's texture space, set together with the flag that
  // turns its use on.
  movingRect_ = Vec4(lo, size);
  movingShadows_ = true;
}

// The batches index into the buffer, so both must come from the same list. Changes the culling and
// depth state, which Draw sets again for the scene.
void SceneRenderer::DrawDepth(const RenderTarget& target, const InstanceBuffer& buffer, std::span<const Batch> batches,
                              const Mat4& viewProj) {
  target.Bind();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Clearing depth obeys the depth mask, so writing must be on before the clear.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depths away from the light, more on steep slopes, so that lit surfaces do not
  // shadow themselves.
  glPolygonOffset(1.5f, 2.0f);
  // Both sides of a surface cast, whichever way it faces the light.
  glDisable(GL_CULL_FACE);
  depth_.Use();
  glUniformMatrix4fv(depthViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
  meshes_.Bind();
  for (const Batch& b : batches) {
    meshes_.Draw(buffer, b.mesh, b.first, b.count);
    ++stats_.drawCalls;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::Draw(const World& world, const View& view, const Environment& env, const QualityProfile& q, float aspect,
                         uint32_t hiddenLayers) {
  stats_ = {};
  View v = view;
  // The far plane lies a tenth beyond the draw distance, 220 m for 200, so it does not cut before
  // the fog's end; a nearer camera plane still wins.
  v.farClip = std::min(v.farClip, q.drawDistance * 1.1f);
  Mat4 viewProj = v.Projection(aspect) * v.ViewMatrix();

  Mat4 lightViewProj(1);
  bool shadowMap = q.shadows == ShadowMode::Map && q.shadowMapSize > 0;
  // DrawMovingMap may not run this frame, so a flag left from the last Draw must not survive.
  movingShadows_ = false;
  // Comes before the scene's state is set up, since it changes the program, depth and culling
  // state.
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
  // A failed Ensure leaves texture 0, and the scene is then lit without shadows.
  glUniform1i(u_.shadows, shadowMap && shadowMap_.DepthTexture() ? 1 : 0);
  glUniform1i(u_.shadowMap, 0);
  glUniform1f(u_.texel, q.shadowMapSize > 0 ? 1.0f / static_cast<float>(q.shadowMapSize) : 0.0f);
  glUniform1i(u_.moving, movingShadows_ ? 1 : 0);
  glUniform1i(u_.movingMap, 1);
  glUniform4f(u_.movingRect, movingRect_.x, movingRect_.y, movingRect_.z, movingRect_.w);
  glUniform1f(u_.movingTexel, 1.0f / static_cast<float>(kMovingMapSize));
  // The moving map sits on unit 1 and the still one on unit 0, matching the sampler uniforms
  // above; unit 0 is left active.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, movingMap_.DepthTexture());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadowMap_.DepthTexture());

  meshes_.Bind();
  bool blending = false;
  for (const Batch& b : queue_.Batches()) {
    // Blending stays on once started, so the queue has to list opaque batches before transparent
    // ones.
    if (b.material == Material::Transparent && !blending) {
      blending = true;
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      // Transparent parts are still hidden by nearer opaque ones but write no depth, so they do
      // not hide each other.
      glDepthMask(GL_FALSE);
    }
    meshes_.Draw(instances_, b.mesh, b.first, b.count);
    ++stats_.drawCalls;
  }

  // Drawn after the lit batches, so the dark discs blend over ground already in the picture.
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
    // Pulls the flat discs towards the viewer in depth, or they would flicker against the ground
    // they lie on.
    glPolygonOffset(-1.0f, -4.0f);
    blob_.Use();
    glUniformMatrix4fv(blobViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    // One instanced call covers all blobs, using the vertex array still bound from the scene's
    // batches.
    meshes_.Draw(blobInstances_, Primitive::Disc, 0, static_cast<uint32_t>(blobs_.size()));
    ++stats_.drawCalls;
    glDisable(GL_POLYGON_OFFSET_FILL);
  }
  // Without depth writes back on, the next view's glClear would leave the old depth in place.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace engine
