#pragma once
// A 2D texture owned by one object.

#include <cstdint>

#include "engine/render/gl/Gl.h"

namespace engine {

class Texture {
 public:
  Texture() = default;
  ~Texture() { Reset(); }
  Texture(Texture&& o) noexcept : id_(o.id_), width_(o.width_), height_(o.height_) { o.id_ = 0; }
  Texture& operator=(Texture&& o) noexcept;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // RGBA8, rows top to bottom.
  void CreateRgba(int width, int height, const uint8_t* pixels);
  // One coverage byte per pixel, rows top to bottom; samples as white with that alpha.
  void CreateCoverage(int width, int height, const uint8_t* coverage);
  void Reset();

  GLuint Id() const { return id_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  void Begin(int width, int height);
  GLuint id_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace engine
