#pragma once
// Textures of shaped text. A label's texture is kept under the label's own key and made again
// only when its text revision, pixel size, wrap width or alignment changes; labels showing the
// same text at the same size share one texture. Textures unused for a while are dropped.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/Texture.h"
#include "engine/render/text/TextShaper.h"

namespace engine {

struct TextTexture {
  Texture texture;
  int lineSkip = 0;
  std::vector<ShapedLine> lines;
  uint64_t lastUsed = 0;
};

class TextCache {
 public:
  explicit TextCache(TextShaper& shaper) : shaper_(shaper) {}

  // The cached texture of an owner's text if it is still current, else nullptr: then Store it.
  const TextTexture* Find(uint64_t owner, uint64_t revision, const TextStyle& style, uint64_t frame);
  const TextTexture* Store(uint64_t owner, uint64_t revision, std::string_view text, const TextStyle& style, uint64_t frame);
  // Drops what has not been drawn for `frames` frames.
  void Evict(uint64_t frame, uint64_t frames = 600);

  size_t ShapedCount() const { return shaped_; }
  size_t TextureCount() const { return textures_.size(); }
  TextShaper& Shaper() { return shaper_; }

 private:
  struct Label {
    uint64_t revision;
    TextStyle style;
    TextTexture* texture;
  };
  TextShaper& shaper_;
  std::unordered_map<std::string, std::unique_ptr<TextTexture>> textures_;
  std::unordered_map<uint64_t, Label> labels_;
  TextBitmap bitmap_;
  size_t shaped_ = 0;
};

}  // namespace engine
