#pragma once
// A sprite: an image from content/sprites/<name>.png, drawn by the renderer.

#include <filesystem>
#include <string>

#include "engine/scene/Asset.h"

namespace engine {

struct Sprite {
  static constexpr std::string_view kAssetKind = "sprite";
  std::string name;
  std::filesystem::path file;
};

void RegisterSpriteLoader(AssetStore& assets);

}  // namespace engine
