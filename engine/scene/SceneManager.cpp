/*
 * Builds a scene file's objects into a staging area apart from the world, then swaps them in, so a
 * file that fails to build leaves the running scene alone. LoadScene and LoadSceneAsync only
 * record a request in pending_, where a newer one replaces one still waiting; the SceneSwitch
 * phase hook acts on it. LoadNow stages and swaps within the call.
 */
#include "engine/scene/SceneManager.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneBuilder.h"

namespace engine {
namespace {
SceneManager* g_current = nullptr;
}

struct SceneManager::Pending {
  int buildIndex;
  std::shared_ptr<AsyncOperation> operation;  // null for a plain LoadScene
  int stage = 0;                              // async: 0 requested, 1 staged and held
  Staging staging;
};

SceneManager::SceneManager(World& world, AssetStore& assets, const ComponentRegistry& registry,
                           std::filesystem::path scenesDir)
    : world_(world), assets_(assets), registry_(registry), scenesDir_(std::move(scenesDir)) {
  hookId_ = world_.AddPhaseHook(FramePhase::SceneSwitch, [this] { OnSceneSwitchPhase(); });
  g_current = this;
}

SceneManager::~SceneManager() {
  world_.RemovePhaseHook(hookId_);
  // A manager built later has already taken over g_current, and destroying an older one must not
  // clear it.
  if (g_current == this) g_current = nullptr;
}

SceneManager& SceneManager::Current() {
  if (!g_current) throw MissingReference("no scene manager is running");
  return *g_current;
}

// The name must start with the number and a dash: "3-Cave.json" matches 3, "3.json" and
// "Cave-3.json" match nothing. Leading zeros are accepted, so "03-Cave.json" is also 3. If two
// files share an index, the one listed first wins, in an unspecified order.
std::filesystem::path SceneManager::SceneFile(int buildIndex) const {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(scenesDir_, ec)) {
    const std::string name = entry.path().filename().string();
    int index = -1;
    auto [end, err] = std::from_chars(name.data(), name.data() + name.size(), index);
    if (err == std::errc() && index == buildIndex && end < name.data() + name.size() && *end == '-' &&
        entry.path().extension() == ".json")
      return entry.path();
  }
  return {};
}

bool SceneManager::Stage(int buildIndex, Staging& staging) {
  std::filesystem::path file = SceneFile(buildIndex);
  if (file.empty()) {
    Console::Error("Scene with build index " + std::to_string(buildIndex) + " not found in " + scenesDir_.string());
    return false;
  }
  std::string display = "scenes/" + file.filename().string();
  try {
    Json doc = ReadJsonFile(file, display);
    LoadContext ctx(display, assets_, registry_);
    BuildObjects(world_, staging, doc, ctx);
    return true;
  } catch (const LoadError& e) {
    Console::Error(e.what());
    return false;
  }
}

void SceneManager::Replace(int buildIndex, Staging& staging) {
  world_.DestroyAll();
  // Set before Commit, so code that runs during the commit already reads the new index.
  activeIndex_ = buildIndex;
  world_.Commit(staging);
}

bool SceneManager::LoadNow(int buildIndex) {
  Staging staging;
  if (!Stage(buildIndex, staging)) return false;
  Replace(buildIndex, staging);
  return true;
}

void SceneManager::LoadScene(int buildIndex) {
  pending_ = std::make_unique<Pending>();
  pending_->buildIndex = buildIndex;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  pending_ = std::make_unique<Pending>();
  pending_->buildIndex = buildIndex;
  pending_->operation = std::make_shared<AsyncOperation>();
  return pending_->operation;
}

void SceneManager::OnSceneSwitchPhase() {
  if (!pending_) return;
  Pending& p = *pending_;
  if (!p.operation) {
    // Emptying pending_ before the load lets a LoadScene call made during it stand as a new
    // request.
    std::unique_ptr<Pending> done = std::move(pending_);
    LoadNow(done->buildIndex);
    return;
  }
  AsyncOperation& op = *p.operation;
  if (p.stage == 0) {
    if (!Stage(p.buildIndex, p.staging)) {
      // Written before the reset, which may release the last reference to the operation.
      op.failed = true;
      pending_.reset();
      return;
    }
    p.stage = 1;
    op.progress = 0.9f;
    return;  // activation comes at the earliest in the next frame
  }
  if (!op.allowSceneActivation) return;
  std::unique_ptr<Pending> done = std::move(pending_);
  Replace(done->buildIndex, done->staging);
  // Until the swap has finished, holders of the operation still see 0.9 and isDone false.
  done->operation->progress = 1.0f;
  done->operation->isDone = true;
}

}  // namespace engine
