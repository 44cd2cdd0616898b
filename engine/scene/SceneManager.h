#pragma once
// Scenes by build index: content/scenes/<index>-<name>.json. A load replaces the scene: every
// object of the old one is destroyed, statics survive. A bad scene file loads nothing, keeps
// the old scene and says why on the console.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/scene/Asset.h"

namespace engine {

class ComponentRegistry;

// A scene load in progress. With allowSceneActivation false the load stops at exactly 0.9 and
// waits; once allowed, the new scene replaces the old at the next frame's start.
struct AsyncOperation {
  float progress = 0.0f;
  bool allowSceneActivation = true;
  bool isDone = false;
  bool failed = false;
};

class SceneManager {
 public:
  SceneManager(World& world, AssetStore& assets, const ComponentRegistry& registry, std::filesystem::path scenesDir);
  ~SceneManager();

  static SceneManager& Current();

  // Replaces the scene at the start of the next frame; the caller's code goes on meanwhile.
  void LoadScene(int buildIndex);
  // Loads over the next frames; see AsyncOperation.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // Replaces the scene now (start-up, tools, tests). False, with the reason logged, on failure.
  bool LoadNow(int buildIndex);

  int ActiveSceneBuildIndex() const { return activeIndex_; }
  // The file of a build index, or an empty path.
  std::filesystem::path SceneFile(int buildIndex) const;

  AssetStore& Assets() { return assets_; }
  const ComponentRegistry& Registry() const { return registry_; }
  World& GetWorld() { return world_; }

 private:
  struct Pending;
  void OnSceneSwitchPhase();
  // Reads and stages a scene; false (logged) on failure.
  bool Stage(int buildIndex, Staging& staging);
  void Replace(int buildIndex, Staging& staging);

  World& world_;
  AssetStore& assets_;
  const ComponentRegistry& registry_;
  std::filesystem::path scenesDir_;
  int activeIndex_ = -1;
  int hookId_ = 0;
  std::unique_ptr<Pending> pending_;
};

}  // namespace engine
