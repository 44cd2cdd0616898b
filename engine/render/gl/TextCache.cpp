/*
 * Keeps text textures in two maps: textures_ owns them by style and text, while labels_ remembers
 * which one each owner last used. A caller tries Find first and calls Store on a miss; both stamp
 * the frame that Evict later judges by.
 */
#include "engine/render/gl/TextCache.h"

namespace engine {
namespace {

bool SameStyle(const TextStyle& a, const TextStyle& b) {
  return a.pixels == b.pixels && a.wrapWidth == b.wrapWidth && a.alignment == b.alignment;
}

}  // namespace

const TextTexture* TextCache::Find(uint64_t owner, uint64_t revision, const TextStyle& style, uint64_t frame) {
  auto it = labels_.find(owner);
  if (it == labels_.end() || it->second.revision != revision || !SameStyle(it->second.style, style)) return nullptr;
  it->second.texture->lastUsed = frame;
  return it->second.texture;
}

const TextTexture* TextCache::Store(uint64_t owner, uint64_t revision, std::string_view text, const TextStyle& style,
                                    uint64_t frame) {
  // The text goes last, so a '|' inside it cannot be mistaken for a separator.
  std::string key = std::to_string(style.pixels) + '|' + std::to_string(style.wrapWidth) + '|' +
                    std::to_string(static_cast<int>(style.alignment)) + '|' + std::string(text);
  auto& slot = textures_[key];
  if (!slot) {
    slot = std::make_unique<TextTexture>();
    shaper_.Rasterize(text, style, bitmap_);
    slot->texture.CreateCoverage(bitmap_.width, bitmap_.height, bitmap_.coverage.data());
    slot->lineSkip = bitmap_.lineSkip;
    slot->lines = bitmap_.lines;
    ++shaped_;
  }
  slot->lastUsed = frame;
  labels_[owner] = {revision, style, slot.get()};
  return slot.get();
}

void TextCache::Evict(uint64_t frame, uint64_t frames) {
  if (frame < frames) return;
  for (auto it = textures_.begin(); it != textures_.end();) {
    // With the default 600, a texture last used in frame 100 stays through frame 700 and may go
    // from 701.
    if (it->second->lastUsed + frames < frame) {
      TextTexture* gone = it->second.get();
      // Labels hold plain pointers, so they must go before the texture they point to.
      std::erase_if(labels_, [gone](const auto& l) { return l.second.texture == gone; });
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
