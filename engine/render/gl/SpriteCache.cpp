#include "engine/render/gl/SpriteCache.h"

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/render/image/Png.h"

namespace engine {

GLuint SpriteCache::TextureOf(const Sprite* sprite) {
  if (!sprite) return 0;
  auto it = textures_.find(sprite);
  if (it == textures_.end()) {
    // Decoded once, whatever the outcome: a sprite that cannot be used is drawn as nothing
    // and named once, not decoded and reported again every frame.
    Texture t;
    RgbaImage image;
    std::string error;
    if (ReadPng(sprite->file, image, error)) t.CreateRgba(image.width, image.height, image.pixels.data());
    else Console::Error("Renderer: sprite '" + LogSafe(sprite->name) + "' cannot be drawn: " + LogSafe(error, 300));
    it = textures_.emplace(sprite, std::move(t)).first;
  }
  return it->second.Id();
}

}  // namespace engine
