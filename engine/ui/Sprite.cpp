/*
 * Registers the loader that turns a sprite's name into its file path; the image itself is not read
 * here.
 */
#include "engine/ui/Sprite.h"

#include "engine/core/LogText.h"
#include "engine/scene/LoadError.h"

namespace engine {

void RegisterSpriteLoader(AssetStore& assets) {
  assets.RegisterLoader<Sprite>([](const std::filesystem::path& dir, const std::string& name) {
    auto file = dir / "sprites" / (name + ".png");
    // A missing file fails at load.
    if (!std::filesystem::is_regular_file(file)) throw LoadError("sprites/" + LogSafe(name) + ".png: no such sprite");
    return std::make_unique<Sprite>(Sprite{name, file});
  });
}

}  // namespace engine
