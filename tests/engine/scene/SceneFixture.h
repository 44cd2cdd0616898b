#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/scene/SceneTestTypes.h"

namespace engine::test {

// A world with a content folder of its own, written by each test.
struct SceneFixture : ::testing::Test {
  std::filesystem::path dir;
  VirtualClock clock;
  World world{clock};
  ComponentRegistry registry;
  AssetStore assets{MakeDir()};
  LogCapture log;

  SceneFixture() {
    registry.Register<Probe>();
    registry.Register<Counter>();
    RegisterTemplateLoader(assets, registry);
  }
  ~SceneFixture() override { std::filesystem::remove_all(dir); }

  std::filesystem::path MakeDir() {
    dir = std::filesystem::temp_directory_path() /
          ("mv-scene-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "templates");
    return dir;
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
