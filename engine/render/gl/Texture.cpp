/*
 * Creates, fills and releases one GL texture; both Create methods go through Begin, which leaves
 * it bound for the upload that follows.
 */
#include "engine/render/gl/Texture.h"

namespace engine {

Texture& Texture::operator=(Texture&& o) noexcept {
  if (this != &o) {
    Reset();
    id_ = o.id_;
    width_ = o.width_;
    height_ = o.height_;
    // Clearing the source's id keeps its destructor from deleting the texture taken over here.
    o.id_ = 0;
  }
  return *this;
}

void Texture::Begin(int width, int height) {
  // An existing name is reused, so Id() stays the same when the texture is filled again.
  if (!id_) glGenTextures(1, &id_);
  width_ = width;
  height_ = height;
  glBindTexture(GL_TEXTURE_2D, id_);
  // No mipmaps are uploaded, and GL's default minifying filter would need them.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void Texture::CreateRgba(int width, int height, const uint8_t* pixels) {
  Begin(width, height);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

void Texture::CreateCoverage(int width, int height, const uint8_t* coverage) {
  Begin(width, height);
  // Rows are tightly packed bytes: at alignment 4, a row 5 wide would be read as 8 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage);
  const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

void Texture::Reset() {
  if (id_) glDeleteTextures(1, &id_);
  id_ = 0;
  width_ = height_ = 0;
}

}  // namespace engine
