#include "engine/render/gl/FramebufferPixels.h"

#include <cstring>

#include "engine/render/gl/Gl.h"

namespace engine {

RgbaImage ReadFramebufferPixels(Vec2 size) {
  RgbaImage image;
  image.width = static_cast<int>(size.x);
  image.height = static_cast<int>(size.y);
  image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
  std::vector<uint8_t> flipped(image.pixels.size());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  // GL rows run bottom to top; files run top to bottom.
  size_t row = static_cast<size_t>(image.width) * 4;
  for (int y = 0; y < image.height; ++y)
    std::memcpy(image.pixels.data() + static_cast<size_t>(y) * row,
                flipped.data() + static_cast<size_t>(image.height - 1 - y) * row, row);
  // The window is opaque whatever the alpha left behind.
  for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  return image;
}

}  // namespace engine
