#pragma once
// A game runtime of its own, without a test framework (allocation checks and benchmarks): a
// fresh data folder, the game's content and registrations, and objects built from scene JSON.

#include <string_view>

#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneBuilder.h"
#include "game/GameComponents.h"
#include "tests/support/TempDir.h"

namespace mvtest {

struct GameRuntime {
  TempDir data;
  engine::Runtime runtime;

  explicit GameRuntime(const char* tempPrefix) : data(tempPrefix), runtime(Options(data)) {
    RegisterGameComponents(runtime.Registry());
    RegisterGameAssets(runtime.Assets());
  }
  // Builds the document's objects into the scene now; throws LoadError when they do not load.
  void Load(const engine::Json& doc, std::string_view name) {
    engine::Staging staging;
    engine::LoadContext ctx(std::string(name), runtime.Assets(), runtime.Registry());
    engine::BuildObjects(runtime.GetWorld(), staging, doc, ctx);
    runtime.GetWorld().Commit(staging);
  }
  static engine::RuntimeOptions Options(const TempDir& dir) {
    engine::RuntimeOptions o;
    o.contentDir = MV_CONTENT_DIR;
    o.dataDir = dir.Path();
    return o;
  }
};

}  // namespace mvtest
