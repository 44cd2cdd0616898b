// check_scenes CONTENT_DIR: loads every scene and template of a content folder through the
// game's own loader, as a scene load does but without starting anything, and prints the
// loader's message for each file it refuses ("scenes/1-menu.json: object 'play': ..."), one
// line each. Exits 1 when any file is refused, 2 on bad usage.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/runtime/EngineComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneBuilder.h"
#include "game/GameComponents.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> JsonFiles(const fs::path& content, const char* folder) {
  std::vector<std::string> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(content / folder, ec))
    if (entry.path().extension() == ".json") files.push_back(std::string(folder) + "/" + entry.path().filename().string());
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: check_scenes CONTENT_DIR\n";
    return 2;
  }
  const fs::path content = argv[1];
  engine::ComponentRegistry& registry = engine::ComponentRegistry::Global();
  engine::RegisterEngineComponents(registry);
  RegisterGameComponents(registry);
  engine::VirtualClock clock(1.0f / 60.0f);
  engine::World world(clock);
  engine::AssetStore assets(content);
  engine::RegisterEngineAssets(assets, registry);
  RegisterGameAssets(assets);

  int refused = 0;
  for (const char* folder : {"scenes", "templates"}) {
    for (const std::string& file : JsonFiles(content, folder)) {
      try {
        engine::Staging staging;  // never committed: no component starts
        engine::LoadContext ctx(file, assets, registry);
        engine::BuildObjects(world, staging, engine::ReadJsonFile(content / file, file), ctx);
      } catch (const engine::LoadError& e) {
        std::cout << e.what() << "\n";
        ++refused;
      }
    }
  }
  return refused == 0 ? 0 : 1;
}
