#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/scene/SceneTestTypes.h"
#include "tests/support/TempDir.h"

namespace engine::test {

// A world with a content folder of its own, written by each test.
struct SceneFixture : ::testing::Test {
  mvtest::TempDir tmp{"mv-scene"};
  std::filesystem::path dir = MakeDir();
  VirtualClock clock;
  World world{clock};
  ComponentRegistry registry;
  AssetStore assets{dir};
  LogCapture log;

  SceneFixture() {
    registry.Register<Probe>();
    registry.Register<Counter>();
    RegisterTemplateLoader(assets, registry);
  }
  std::filesystem::path MakeDir() {
    std::filesystem::create_directories(tmp.Path() / "scenes");
    std::filesystem::create_directories(tmp.Path() / "templates");
    return tmp.Path();
  }
  void Write(const std::string& relative, const std::string& text) {
    std::ofstream(dir / relative) << text;
  }
  // Builds and commits a document; rethrows the LoadError of a bad one.
  std::vector<GameObject*> Load(const std::string& json, GameObject* parent = nullptr) {
    Staging staging;
    LoadContext ctx("inline.json", assets, registry);
    auto roots = BuildObjects(world, staging, Json::parse(json), ctx, parent);
    world.Commit(staging);
    return roots;
  }
};

}  // namespace engine::test
