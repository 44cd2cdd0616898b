#pragma once
// An off-screen framebuffer: a colour texture and a depth buffer, or depth only (shadow map).

#include "engine/render/gl/Gl.h"

namespace engine {

class RenderTarget {
 public:
  enum class Kind { ColorDepth, ShadowDepth };
  explicit RenderTarget(Kind kind) : kind_(kind) {}
  ~RenderTarget() { Release(); }
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // Makes sure the buffers have this size; false (logged) if the framebuffer is incomplete.
  bool Ensure(int width, int height);
  void Bind() const;
  GLuint Framebuffer() const { return fbo_; }
  GLuint ColorTexture() const { return color_; }
  GLuint DepthTexture() const { return depth_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  void Release();
  Kind kind_;
  GLuint fbo_ = 0, color_ = 0, depth_ = 0, depthBuffer_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace engine
