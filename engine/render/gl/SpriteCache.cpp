#include "engine/render/gl/SpriteCache.h"

#include "engine/core/Log.h"
#include "engine/render/image/Png.h"

namespace engine {

GLuint SpriteCache::TextureOf(const Sprite* sprite) {
  if (!sprite) return 0;
  auto it = textures_.find(sprite);
  if (it == textures_.end()) {
    Texture t;
    RgbaImage image;
    std::string error;
    if (ReadPng(sprite->file, image, error)) t.CreateRgba(image.width, image.height, image.pixels.data());
    else Console::Error("Renderer: sprite " + sprite->name + " cannot be read: " + error);
    it = textures_.emplace(sprite, std::move(t)).first;
  }
  return it->second.Id();
}

}  // namespace engine
