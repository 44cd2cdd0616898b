#pragma once
// GPU textures of sprites, read from their PNG file on first use. A sprite that cannot be read
// is logged once and drawn as a plain quad.

#include <map>

#include "engine/render/gl/Texture.h"
#include "engine/ui/Sprite.h"

namespace engine {

class SpriteCache {
 public:
  // 0 when the sprite has no usable image.
  GLuint TextureOf(const Sprite* sprite);

 private:
  std::map<const Sprite*, Texture> textures_;
};

}  // namespace engine
